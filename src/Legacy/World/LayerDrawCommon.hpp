#pragma once
// What the tile layer renderers share (their own files only).

#include <cstdint>

#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

// The layer of an active-layer slot when it can be drawn: the slot is 0-3, names a layer 0-8 and
// the layer has a size; else null.
TileLayer *DrawableLayer(int32_t slot, int32_t *layerID);

// The visual plane a slot draws: 0 below the midpoint, 1 from it on.
inline uint8_t SlotPlane(int32_t slot) { return slot < stageMidPoint ? 0 : 1; }

// value brought into 0..size-1 (size above 0).
inline int32_t WrapInto(int64_t value, int64_t size)
{
    const int64_t r = value % size;
    return (int32_t)(r < 0 ? r + size : r);
}

// The first pixel of a chunk tile's graphics, kept inside the tile graphics.
inline const uint8_t *TilePixels(int32_t tile)
{
    return tilesetPixels + (chunkTiles.gfxDataPos[tile] & (TILESET_SIZE - 256));
}

} // namespace Legacy
