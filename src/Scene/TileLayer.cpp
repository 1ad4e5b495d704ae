/*
 * Holds the scene's tile-layer records, their reset, and the power-of-two row width for layouts.
 */
#include "Scene/TileLayer.hpp"

#include <cstring>

TileLayer tileLayers[LAYER_COUNT];

void ClearTileLayers()
{
    memset(tileLayers, 0, sizeof(tileLayers));
    for (TileLayer &layer : tileLayers)
        memset(layer.drawGroup, 0xFF, sizeof(layer.drawGroup));
}

uint8_t LayerSizeShift(uint32_t size)
{
    // Size 20 gives 5 (32 ≥ 20); sizes 0 to 2 give 1.
    uint8_t shift = 1;
    while (shift < 17 && (1u << shift) < size)
        ++shift;
    return shift;
}
