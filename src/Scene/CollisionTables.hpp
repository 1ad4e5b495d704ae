#pragma once
// The tile collision shapes of the stage: per plane and tile variant a CollisionMask and a
// TileInfo, read from "TileConfig.bin" with the flipped variants derived from each tile; the
// accessors game logic uses on them; and the collision tunables.

#include <cstdint>

#include "KOBU/Collision.hpp"

// [plane][variant], plane 0 first. Zeroed at start-up; changed only by a whole tile
// configuration load and by the accessors below.
extern CollisionMask collisionMasks[COLLISION_PLANE_COUNT][TILE_VARIANT_COUNT];
extern TileInfo tileInfos[COLLISION_PLANE_COUNT][TILE_VARIANT_COUNT];

#if KOBU_LEGACY
// Tunables of the sensors and ground movement; SetCollisionConfig sets them. They last for the
// life of the process.
struct CollisionConfig {
    int32_t minDistance;         // 16.16: deepest penetration the floor and roof snaps still take
    uint8_t lowTolerance;        // pixels: ground grip when slow on flat ground
    uint8_t highTolerance;       // pixels: ground grip otherwise
    uint8_t floorAngleTolerance; // wrap-around angle test of the floor sensor
    uint8_t wallAngleTolerance;
    uint8_t roofAngleTolerance;
};
extern CollisionConfig collisionConfig;
constexpr CollisionConfig DEFAULT_COLLISION_CONFIG = {0xE0000, 8, 14, 0x20, 0x20, 0x20};
#endif

// The inflated body of "TileConfig.bin": 2 planes x 1024 tiles x 38 bytes.
constexpr int32_t TILE_CONFIG_RECORD_SIZE = 38;
constexpr int32_t TILE_CONFIG_RAW_SIZE = COLLISION_PLANE_COUNT * COLLISION_TILE_COUNT * TILE_CONFIG_RECORD_SIZE; // 77824

// Fills both planes from a whole raw body (TILE_CONFIG_RAW_SIZE bytes), tile by tile.
void BuildTileCollision(const uint8_t *raw);
// One tile of one plane from its 38-byte record: the unflipped variant, then the three flipped
// ones derived from it.
void BuildTileShape(int32_t plane, int32_t tile, const uint8_t *record);

// Reads "Data/Stages/<folder>/TileConfig.bin" into the tables. A missing file or a wrong signature
// is silent; a damaged one logs one line. Either way the tables keep their contents unless the
// whole body was read.
void LoadTileConfig(const char *path);

// The collision plane an entity's collisionPlane byte selects: any non-zero value means plane 1.
inline int32_t CollisionPlaneIndex(uint8_t plane) { return plane ? 1 : 0; }
// The solidity bits of a plane in a tile layout word.
inline uint16_t SolidTopBit(int32_t plane) { return plane ? TileSolidTopB : TileSolidTopA; }
inline uint16_t SolidSidesBit(int32_t plane) { return plane ? TileSolidSidesB : TileSolidSidesA; }

// A side's table and angle (0 floor, 1 left wall, 2 roof, 3 right wall); null for sides 4 and above.
// The angle bytes are stored floor, left wall, right wall, roof.
inline uint8_t *SideMask(CollisionMask &mask, uint8_t side)
{
    switch (side) {
        case CSIDE_FLOOR: return mask.floorMask;
        case CSIDE_LWALL: return mask.leftWallMask;
        case CSIDE_ROOF: return mask.roofMask;
        case CSIDE_RWALL: return mask.rightWallMask;
        default: return nullptr;
    }
}
inline const uint8_t *SideMask(const CollisionMask &mask, uint8_t side)
{
    return SideMask(const_cast<CollisionMask &>(mask), side);
}
inline uint8_t *SideAngle(TileInfo &info, uint8_t side)
{
    switch (side) {
        case CSIDE_FLOOR: return &info.floorAngle;
        case CSIDE_LWALL: return &info.leftWallAngle;
        case CSIDE_ROOF: return &info.roofAngle;
        case CSIDE_RWALL: return &info.rightWallAngle;
        default: return nullptr;
    }
}
inline const uint8_t *SideAngle(const TileInfo &info, uint8_t side)
{
    return SideAngle(const_cast<TileInfo &>(info), side);
}

// Engine table operations. Sides: 0 floor, 1 left wall, 2 roof, 3 right wall; others do nothing.
// Planes are taken as plane & 1.
void GetCollisionInfo(CollisionMask **masks, TileInfo **infos);
uint8_t GetTileAngle(uint16_t tile, uint8_t plane, uint8_t side); // the variant the word's flip bits select
void SetTileAngle(uint16_t tile, uint8_t plane, uint8_t side, uint8_t angle); // the unflipped tile only
uint8_t GetTileFlags(uint16_t tile, uint8_t plane);
void SetTileFlags(uint16_t tile, uint8_t plane, uint8_t flags);
// Copies one side's mask and angle from srcTile to dstTile in all four flip variants; not the flags.
void CopyCollisionMask(uint16_t dstTile, uint16_t srcTile, uint8_t plane, uint8_t side);
#if KOBU_LEGACY
void SetCollisionConfig(int32_t minDistancePixels, uint8_t lowTolerance, uint8_t highTolerance,
                        uint8_t floorAngleTolerance, uint8_t wallAngleTolerance, uint8_t roofAngleTolerance);
#endif
