#pragma once
// The scene's eight tile layers. Their layouts and line-scroll maps are stage-pool blocks owned by
// the records' `layout` and `lineScroll` fields.

#include "KOBU/TileLayer.hpp"

extern TileLayer tileLayers[LAYER_COUNT];

// Zeroes all eight layers and sets every per-screen draw group to 0xFF (none). The layers' pool
// blocks lose their owners and go at the stage pool's next compaction.
void ClearTileLayers();

// The smallest s >= 1 with (1 << s) >= size (17 for sizes above 65536, which tile counts never reach).
uint8_t LayerSizeShift(uint32_t size);

// The address of cell (x, y) of a layer's layout, or nullptr outside 0..xsize-1 by 0..ysize-1 and
// for a layer without a layout. Rows are (1 << widthShift) words apart. Every reader and writer of
// single cells (accessors, sensors, tile tests) goes through here.
inline uint16_t *LayerCell(TileLayer &layer, int32_t x, int32_t y)
{
    if (!layer.layout || x < 0 || y < 0 || x >= layer.xsize || y >= layer.ysize)
        return nullptr;
    return &layer.layout[x + ((size_t)y << layer.widthShift)];
}

// The tile word at cell (x, y): 0xFFFF (empty) wherever LayerCell finds no cell.
inline uint16_t GetLayerCell(const TileLayer &layer, int32_t x, int32_t y)
{
    const uint16_t *cell = LayerCell(const_cast<TileLayer &>(layer), x, y);
    return cell ? *cell : LAYER_EMPTY_TILE;
}
