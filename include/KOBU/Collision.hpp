#pragma once
// Tile collision records shared with game logic and mods: the per-tile collision shapes, the
// bits of a tile layout word and the probe point of the sensors. Game logic indexes the shape
// tables as [plane][variant] through GetCollisionInfo, so layouts and order are fixed.

#include "KOBU/Types.hpp"

constexpr int32_t COLLISION_PLANE_COUNT = 2;
constexpr int32_t COLLISION_TILE_COUNT = 1024;
// Tile number (0-1023) + 1024 x flip variant (0 as drawn, 1 mirrored in x, 2 in y, 3 in both):
// the low 12 bits of a tile layout word.
constexpr int32_t TILE_VARIANT_COUNT = 4 * COLLISION_TILE_COUNT;

// Bits of a tile layout word above the tile number (bits 0-9). 0xFFFF is an empty cell.
enum TileWordBits : uint16_t {
    TileIndexMask = 0x03FF,
    TileFlipX = 0x0400,
    TileFlipY = 0x0800,
    TileSolidTopA = 0x1000,   // solid from above on plane 0
    TileSolidSidesA = 0x2000, // solid from the sides and from below on plane 0
    TileSolidTopB = 0x4000,   // the same on plane 1
    TileSolidSidesB = 0x8000,
};

// Sides of a tile and collision modes of a moving entity.
enum CollisionSides : uint8_t {
    CSIDE_FLOOR = 0,
    CSIDE_LWALL = 1,
    CSIDE_ROOF = 2,
    CSIDE_RWALL = 3,
};
enum CollisionModes : uint8_t {
    CMODE_FLOOR = 0,
    CMODE_LWALL = 1,
    CMODE_ROOF = 2,
    CMODE_RWALL = 3,
};

// A mask value meaning: no solid pixel in this column or row.
constexpr uint8_t COLLISION_MASK_NONE = 0xFF;

// The shape of one tile variant on one plane, in pixels 0-15 inside the tile.
struct CollisionMask {
    uint8_t floorMask[16];     // per column: y of the topmost solid pixel
    uint8_t leftWallMask[16];  // per row: x of the leftmost solid pixel
    uint8_t rightWallMask[16]; // per row: x of the rightmost solid pixel
    uint8_t roofMask[16];      // per column: y of the bottommost solid pixel
};

// Surface angles (256 steps a turn, 0 a flat floor) and the game's own flag byte.
struct TileInfo {
    uint8_t floorAngle;
    uint8_t leftWallAngle;
    uint8_t rightWallAngle;
    uint8_t roofAngle;
    uint8_t flags;
};

// A probe point of the collision sensors.
struct CollisionSensor {
    Vector2 position; // 16.16 world position
    bool32 collided;  // set to 1 by a sensor that accepted a surface; only the caller clears it
    int32_t angle;    // low byte: the surface angle (before a ground sensor runs: the expected one)
};

static_assert(sizeof(CollisionMask) == 64);
static_assert(sizeof(TileInfo) == 5);
static_assert(sizeof(CollisionSensor) == 16 && offsetof(CollisionSensor, angle) == 12);
