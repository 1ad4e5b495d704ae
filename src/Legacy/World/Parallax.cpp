/*
 * Holds the parallax tables, the deformation tables and the 3D floor tile map, and fills them.
 * Scrolling adds each used entry's speed to its position once per call. A deformation fill writes
 * one sine wave into one table. The floor map looks up each of its 256 x 256 cells through a tile
 * layer's chunk layout.
 */
#include "Legacy/World/Parallax.hpp"

#include <algorithm>

#include "Core/MathTables.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

ParallaxTable hParallax;
ParallaxTable vParallax;
int32_t deformationData[DEFORMATION_TABLE_COUNT][DEFORMATION_SIZE];
int16_t floorTileMap3D[FLOOR_MAP_SIZE * FLOOR_MAP_SIZE];

namespace {

void AdvanceEntries(ParallaxTable &table)
{
    for (int32_t i = 0; i < table.entryCount; ++i)
        table.scrollPos[i] += table.scrollSpeed[i];
}

// amplitude x sin(i / wavelength of a turn) >> 9, in the wrapping 32-bit arithmetic of script values.
int32_t WaveValue(int64_t i, int32_t wavelength, int32_t amplitude)
{
    // With wavelength 64, i = 16 gives 8192 / 64 = 128, a quarter turn. The & 511 folds negative
    // or large angles into 0-511.
    const int32_t angle = (int32_t)((i * 512 / wavelength) & 511);
    return (int32_t)((uint32_t)amplitude * (uint32_t)sin512[angle]) >> 9;
}

} // namespace

void UpdateParallaxScroll()
{
    AdvanceEntries(hParallax);
    AdvanceEntries(vParallax);
}

void SetLayerDeformation(int32_t deformID, int32_t wavelength, int32_t amplitude, int32_t type, int32_t offset,
                         int32_t count)
{
    if (deformID < 0 || deformID >= DEFORMATION_TABLE_COUNT || wavelength == 0)
        return;
    int32_t *table = deformationData[deformID];
    if (type == 1) {
        // Only the entries that exist are written: i runs where offset + i lies in 0-575.
        const int64_t first = offset < 0 ? -(int64_t)offset : 0;
        // With offset -10 and count 100, i runs 10-99 into entries 0-89. With offset 570 and count
        // 20, i runs 0-5 into entries 570-575.
        const int64_t end = std::min<int64_t>(count, (int64_t)DEFORMATION_SIZE - offset);
        for (int64_t i = first; i < end; ++i)
            table[offset + i] = WaveValue(i, wavelength, amplitude);
    }
    else {
        for (int32_t i = 0; i < 256; ++i) {
            const int32_t value = WaveValue(i, wavelength, amplitude);
            table[i] = value >= amplitude ? amplitude - 1 : value;
        }
    }
    // This runs after both branches, so anything type 1 wrote at 256 or above is replaced by the
    // copy.
    for (int32_t k = 0; k < 320; ++k)
        table[k + 256] = table[k];
}

void Build3DFloorTileMap(int32_t layer)
{
    const TileLayer *source = GetTileLayer(layer);
    if (!source)
        return;
    for (int32_t y = 0; y < FLOOR_MAP_SIZE; ++y) {
        for (int32_t x = 0; x < FLOOR_MAP_SIZE; ++x) {
            // There are eight cells per chunk in each direction: x = 19 is chunk column 2, tile
            // column 3.
            const int32_t chunk = LayerChunkAt(*source, x >> 3, y >> 3);
            floorTileMap3D[y * FLOOR_MAP_SIZE + x] =
                chunk < 0 ? FLOOR_TILE_EMPTY : (int16_t)ChunkTileEntry(chunk, x & 7, y & 7);
        }
    }
}

} // namespace Legacy
