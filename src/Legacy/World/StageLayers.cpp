/*
 * Storage for the stage's layers, chunks, collision masks and tileset, with bounds-checked lookups
 * from a stage pixel to its cell, chunk and chunkTiles entry.
 */
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

TileLayer tileLayers[TILE_LAYER_COUNT];
ChunkTiles chunkTiles;
CollisionMaskSet collisionMasks[COLLISION_PLANE_COUNT];
uint8_t tilesetPixels[TILESET_SIZE];

uint8_t activeTileLayers[ACTIVE_LAYER_SLOTS];
uint8_t stageMidPoint;
char titleCardText[256];
uint8_t titleCardWord2;

TileLayer *GetTileLayer(int32_t layer) { return layer >= 0 && layer < TILE_LAYER_COUNT ? &tileLayers[layer] : nullptr; }

int32_t LayerChunkAt(const TileLayer &layer, int32_t x, int32_t y)
{
    // The check uses the full 256 x 256 layout, not the layer's XSize and YSize.
    if (x < 0 || y < 0 || x >= LAYOUT_SIZE || y >= LAYOUT_SIZE)
        return -1;
    const int32_t chunk = layer.layout[y * LAYOUT_SIZE + x];
    return chunk < CHUNK_COUNT ? chunk : -1;
}

int32_t ChunkTileEntry(int32_t chunk, int32_t column, int32_t row)
{
    if (chunk < 0 || chunk >= CHUNK_COUNT || column < 0 || column >= 8 || row < 0 || row >= 8)
        return -1;
    return chunk * 64 + row * 8 + column;
}

int32_t LayerTileAt(const TileLayer &layer, int32_t x, int32_t y)
{
    if (x < 0 || y < 0)
        return -1;
    // Pixel (300, 40) lies in cell (2, 0), at tile column 2 and row 2. In chunk 5 that is entry 5
    // * 64 + 2 * 8 + 2 = 338.
    const int32_t chunk = LayerChunkAt(layer, x >> 7, y >> 7);
    return chunk < 0 ? -1 : ChunkTileEntry(chunk, (x >> 4) & 7, (y >> 4) & 7);
}

} // namespace Legacy
