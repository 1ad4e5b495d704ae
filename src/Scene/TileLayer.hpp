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
