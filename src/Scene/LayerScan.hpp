#pragma once
// The layer scan of the collision sensors and the entity tile tests: from a probe point, cell by
// cell along one axis through each of the selected tile layers, handing every cell with a surface
// at the probe's column (row) to the caller. Both programs scan alike; what differs between them is
// in the callers (CollisionSensors.cpp's KOBU_LEGACY blocks).

#include <cstdint>

#include "KOBU/Collision.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/TileLayer.hpp"

// Where a scan starts: the collision plane (0 or 1), the layers to visit (bit k: layer k) and the
// point in whole pixels.
struct Probe {
    int32_t plane;
    uint8_t layers;
    int32_t px, py; // whole pixels
};

inline bool InsideWidth(const TileLayer &layer, int32_t x) { return x >= 0 && x < layer.xsize * 16; }
inline bool InsideHeight(const TileLayer &layer, int32_t y) { return y >= 0 && y < layer.ysize * 16; }

// The tile word at a layer-local pixel, or 0xFFFF when the cell is empty or lacks the bit.
inline uint16_t SolidCell(const TileLayer &layer, int32_t x, int32_t y, uint16_t bit)
{
    const uint16_t tile = GetLayerCell(layer, x >> 4, y >> 4);
    return (tile != LAYER_EMPTY_TILE && (tile & bit)) ? tile : LAYER_EMPTY_TILE;
}

// One cell with a surface that a scan met: where the surface lies in the layer and its angle.
struct SurfaceCell {
    const TileLayer *layer;
    int32_t along; // the probe's layer-local coordinate on the scanned axis
    int32_t cand;  // the surface's layer-local coordinate on that axis
    uint8_t angle;
};

// How a sensor scans: rows at its column (vertical: floors and roofs) or columns at its row, from
// `start` pixels off the probe's cell in steps of `step`, reading the side's table.
struct Scan {
    bool vertical;
    int32_t start;
    int32_t step;
    int32_t cells;
    uint8_t side;
};

// Visits the probe's collision layers in order 0-7 and, in each layer the probe lies across, up to
// `cells` cells along the scan; every cell that is inside the layer, carries the bit and has a
// surface at the probe's column (row) goes to take, which answers true to end that layer's scan.
// Each layer reads the probe's point as it is when the layer's turn comes, so a take that moves the
// probe (through the object the reference names) moves it for the layers after.
template <typename Take>
void ScanLayers(const Probe &probe, const Scan &scan, uint16_t bit, Take take)
{
    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        if (!(probe.layers & (1 << l)))
            continue;
        const TileLayer &layer = tileLayers[l];
        const int32_t lx = probe.px - layer.position.x;
        const int32_t ly = probe.py - layer.position.y;
        const int32_t along = scan.vertical ? ly : lx;
        const int32_t across = scan.vertical ? lx : ly;
        if (scan.vertical ? !InsideWidth(layer, lx) : !InsideHeight(layer, ly))
            continue;

        int32_t t = (along & ~15) + scan.start;
        for (int32_t i = 0; i < scan.cells; ++i, t += scan.step) {
            if (scan.vertical ? !InsideHeight(layer, t) : !InsideWidth(layer, t))
                continue;
            const uint16_t tile = scan.vertical ? SolidCell(layer, lx, t, bit) : SolidCell(layer, t, ly, bit);
            if (tile == LAYER_EMPTY_TILE)
                continue;
            const int32_t variant = tile & 0xFFF;
            const uint8_t h = SideMask(collisionMasks[probe.plane][variant], scan.side)[across & 15];
            if (h == COLLISION_MASK_NONE)
                continue;
            const uint8_t angle = *SideAngle(tileInfos[probe.plane][variant], scan.side);
            if (take(SurfaceCell{&layer, along, t + h, angle}))
                break;
        }
    }
}
