#pragma once
// What the stage files fill: nine tile layers (0 the act's foreground, 1-8 the backgrounds), the
// 512 chunks of 8 x 8 tiles, the collision masks of both planes, the stage's 1024 tiles of 16 x 16
// pixels, and the act's title card and layer order. Collision and layer drawing read them.

#include <cstddef>
#include <cstdint>

namespace Legacy {

constexpr int32_t TILE_LAYER_COUNT = 9;
constexpr int32_t LAYOUT_SIZE = 256;          // cells per row and column of a layout
constexpr int32_t LINE_SCROLL_SIZE = 32768;
constexpr int32_t CHUNK_COUNT = 512;
constexpr int32_t CHUNK_TILE_COUNT = CHUNK_COUNT * 64;
constexpr int32_t TILESET_TILE_COUNT = 1024;
constexpr int32_t TILESET_SIZE = TILESET_TILE_COUNT * 256;
constexpr int32_t COLLISION_PLANE_COUNT = 2;
constexpr int32_t ACTIVE_LAYER_SLOTS = 4;

enum LayerType : uint8_t {
    LAYER_NOSCROLL = 0,
    LAYER_HSCROLL = 1,
    LAYER_VSCROLL = 2,
    LAYER_3DFLOOR = 3,
    LAYER_3DSKY = 4,
};

struct TileLayer {
    uint16_t layout[LAYOUT_SIZE * LAYOUT_SIZE]; // chunk of cell (x, y) at y * 256 + x; 512 and above: empty
    uint8_t lineScroll[LINE_SCROLL_SIZE];       // parallax entry of each line (or column)
    int32_t ParallaxFactor;                     // 256 = moves with the camera
    int32_t ScrollSpeed;                        // 16.16 per frame
    int32_t ScrollPos;                          // 16.16
    int32_t Angle;
    int32_t XPos;
    int32_t YPos;
    int32_t ZPos;
    int32_t DeformationOffset;
    int32_t DeformationOffsetW;
    uint8_t Type;                               // LayerType
    uint8_t XSize;                              // in chunks
    uint8_t YSize;
};
static_assert(offsetof(TileLayer, lineScroll) == 131072 && offsetof(TileLayer, ParallaxFactor) == 163840);
static_assert(offsetof(TileLayer, DeformationOffsetW) == 163872 && offsetof(TileLayer, Type) == 163876);
static_assert(sizeof(TileLayer) == 163880);

struct ChunkTiles {
    int32_t gfxDataPos[CHUNK_TILE_COUNT]; // tileIndex * 256: the tile's first pixel in tilesetPixels
    uint16_t tileIndex[CHUNK_TILE_COUNT]; // 0-1023
    uint8_t direction[CHUNK_TILE_COUNT];  // flip bits 0-3
    uint8_t visualPlane[CHUNK_TILE_COUNT];
    uint8_t collisionFlags[COLLISION_PLANE_COUNT][CHUNK_TILE_COUNT]; // solidity 0-15 per plane
};
static_assert(sizeof(ChunkTiles) == CHUNK_TILE_COUNT * 10);

struct CollisionMaskSet {
    int8_t floorMasks[TILESET_TILE_COUNT * 16]; // per column: floor height from the top; 64 = none
    int8_t lWallMasks[TILESET_TILE_COUNT * 16]; // per row: left wall column; 64 = none
    int8_t rWallMasks[TILESET_TILE_COUNT * 16]; // per row: right wall column; -64 = none
    int8_t roofMasks[TILESET_TILE_COUNT * 16];  // per column: roof height; -64 = none
    uint32_t angles[TILESET_TILE_COUNT];         // floor, left wall, right wall, roof: bits 0-7, 8-15, 16-23, 24-31
    uint8_t flags[TILESET_TILE_COUNT];
};
static_assert(offsetof(CollisionMaskSet, angles) == 65536 && sizeof(CollisionMaskSet) == 65536 + 4096 + 1024);

extern TileLayer tileLayers[TILE_LAYER_COUNT];
extern ChunkTiles chunkTiles;
extern CollisionMaskSet collisionMasks[COLLISION_PLANE_COUNT];
extern uint8_t tilesetPixels[TILESET_SIZE];

// The layer drawn at each of four draw positions (9 and above: none), the first draw position of the
// upper plane, the act title and the position after its last '-'.
extern uint8_t activeTileLayers[ACTIVE_LAYER_SLOTS];
extern uint8_t stageMidPoint;
extern char titleCardText[256];
extern uint8_t titleCardWord2;

// Null outside 0-8.
TileLayer *GetTileLayer(int32_t layer);

// The chunk of layout cell (x, y), or -1 when the cell lies outside the layout or holds no chunk
// (a stored chunk number of 512 or more).
int32_t LayerChunkAt(const TileLayer &layer, int32_t x, int32_t y);

// The entry of a chunk's tile (column and row 0-7) in chunkTiles, or -1 when any is out of range.
int32_t ChunkTileEntry(int32_t chunk, int32_t column, int32_t row);

// The chunkTiles entry under stage pixel (x, y) of a layer, or -1 when the pixel lies outside the
// layout or its cell is empty.
int32_t LayerTileAt(const TileLayer &layer, int32_t x, int32_t y);

} // namespace Legacy
