#pragma once
// Parallax entries of the background layers, the four deformation tables and the 3D floor tile map.

#include <cstdint>

namespace Legacy {

constexpr int32_t PARALLAX_COUNT = 256;
constexpr int32_t DEFORMATION_TABLE_COUNT = 4;
constexpr int32_t DEFORMATION_SIZE = 576;
constexpr int32_t FLOOR_MAP_SIZE = 256;
// A 3D floor map cell whose layout cell holds no chunk.
constexpr int16_t FLOOR_TILE_EMPTY = -1;

struct ParallaxTable {
    int32_t parallaxFactor[PARALLAX_COUNT]; // 256 = moves with the camera
    int32_t scrollSpeed[PARALLAX_COUNT];    // 16.16 per update step
    int32_t scrollPos[PARALLAX_COUNT];      // 16.16
    int32_t linePos[PARALLAX_COUNT];        // pixel position, derived by the layer drawing
    int32_t deform[PARALLAX_COUNT];         // non-zero: the entry takes deformation
    uint8_t entryCount;
};

extern ParallaxTable hParallax;
extern ParallaxTable vParallax;

// 0: foreground above the water line, 1: foreground below it, 2 and 3: the background likewise.
// Entries 256-575 repeat entries 0-319.
extern int32_t deformationData[DEFORMATION_TABLE_COUNT][DEFORMATION_SIZE];

// The chunkTiles entry under each 16 x 16 cell of a 2048 x 2048-cell area, or FLOOR_TILE_EMPTY.
extern int16_t floorTileMap3D[FLOOR_MAP_SIZE * FLOOR_MAP_SIZE];

// One update step: every used entry's scrollPos advances by its scrollSpeed (no wrapping here).
void UpdateParallaxScroll();

// Fills deformation table deformID (0-3; others do nothing) from the 512-step sine: type 1 writes
// entries offset to offset + count - 1 (those outside 0-575 are skipped), any other type entries
// 0-255, held below the amplitude; then entries 256-575 repeat 0-319. A wavelength of 0 does nothing.
void SetLayerDeformation(int32_t deformID, int32_t wavelength, int32_t amplitude, int32_t type, int32_t offset,
                         int32_t count);

// Builds floorTileMap3D from the layout of a tile layer (0-8; others do nothing).
void Build3DFloorTileMap(int32_t layer);

} // namespace Legacy
