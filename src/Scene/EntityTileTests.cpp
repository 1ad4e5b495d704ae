// The entity tile tests scan the layers with the collision sensors' layer scan (LayerScan.hpp); only
// what a test takes from a cell is their own. Both programs run the same tests.

#include "Scene/EntityTileTests.hpp"

#include "KOBU/Collision.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/LayerScan.hpp"

namespace {

constexpr int32_t SnapReach = 14;

// Scans the selected layers from the test point along the side's axis with the sensors' layer scan.
// take(along, cand, forward, taken) answers whether the layer's scan ends and sets taken when the
// point moves onto the cell's surface; the point keeps that place for the layers after.
template <typename Take>
bool ScanTiles(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset,
               bool setPosition, Take take)
{
    if (!entity || side > CSIDE_RWALL)
        return false;
    const int32_t planeIndex = CollisionPlaneIndex(plane);
    const uint16_t bit = side == CSIDE_FLOOR ? SolidTopBit(planeIndex) : SolidSidesBit(planeIndex);
    const bool vertical = side == CSIDE_FLOOR || side == CSIDE_ROOF; // moving along y
    const bool forward = side == CSIDE_FLOOR || side == CSIDE_LWALL; // scanning towards larger values
    const Scan scan = {vertical, forward ? -16 : 16, forward ? 16 : -16, 3, side};
    Probe probe = {planeIndex, (uint8_t)layers, (entity->position.x + xOffset) >> 16,
                   (entity->position.y + yOffset) >> 16};
    int32_t &point = vertical ? probe.py : probe.px;
    bool found = false;

    ScanLayers(probe, scan, bit, [&](const SurfaceCell &cell) {
        bool taken = false;
        const bool done = take(cell.along, cell.cand, forward, taken);
        if (taken) {
            point = cell.cand + (vertical ? cell.layer->position.y : cell.layer->position.x);
            found = true;
        }
        return done;
    });

    if (found && setPosition) {
        if (vertical)
            entity->position.y = PixelsToFixed(point) - yOffset;
        else
            entity->position.x = PixelsToFixed(point) - xOffset;
    }
    return found;
}

} // namespace

bool EntityTileCollision(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset,
                         int32_t yOffset, bool setPosition)
{
    return ScanTiles(entity, layers, side, plane, xOffset, yOffset, setPosition,
                     [](int32_t along, int32_t cand, bool forward, bool &taken) {
                         const int64_t depth = forward ? (int64_t)along - cand : (int64_t)cand - along;
                         taken = depth >= 0 && depth <= SnapReach;
                         return taken;
                     });
}

bool EntityTileGrip(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset,
                    int32_t tolerance)
{
    // The first surface met in a layer decides that layer.
    return ScanTiles(entity, layers, side, plane, xOffset, yOffset, true,
                     [tolerance](int32_t along, int32_t cand, bool, bool &taken) {
                         taken = Magnitude((int64_t)along - cand) <= tolerance;
                         return true;
                     });
}
