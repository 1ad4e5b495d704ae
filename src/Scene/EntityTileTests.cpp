#include "Scene/EntityTileTests.hpp"

#include "KOBU/Collision.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/TileLayer.hpp"

namespace {

constexpr int32_t SnapReach = 14;

// Scans the selected layers from the test point along the side's axis. take(c, cand, h) says
// whether a counting cell is taken (true) and whether the layer's scan ends (done).
template <typename Take>
bool ScanTiles(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset,
               bool setPosition, Take take)
{
    if (!entity || side > CSIDE_RWALL)
        return false;
    const int32_t planeIndex = CollisionPlaneIndex(plane);
    const uint16_t bit = side == CSIDE_FLOOR ? SolidTopBit(planeIndex) : SolidSidesBit(planeIndex);
    const int32_t px = (entity->position.x + xOffset) >> 16;
    const int32_t py = (entity->position.y + yOffset) >> 16;
    const bool vertical = side == CSIDE_FLOOR || side == CSIDE_ROOF; // moving along y
    const bool forward = side == CSIDE_FLOOR || side == CSIDE_LWALL; // scanning towards larger values
    int32_t c = vertical ? py : px;
    const int32_t f = vertical ? px : py;
    bool found = false;

    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        if (!(layers & (1 << l)))
            continue;
        const TileLayer &layer = tileLayers[l];
        const int32_t cOrigin = vertical ? layer.position.y : layer.position.x;
        const int32_t fOrigin = vertical ? layer.position.x : layer.position.y;
        const int32_t cExtent = (vertical ? layer.ysize : layer.xsize) * 16;
        const int32_t fExtent = (vertical ? layer.xsize : layer.ysize) * 16;
        int32_t lc = c - cOrigin;
        const int32_t lf = f - fOrigin;
        if (lf >= 0 && lf < fExtent) {
            int32_t t = (lc & ~15) + (forward ? -16 : 16);
            for (int32_t i = 0; i < 3; ++i, t += forward ? 16 : -16) {
                if (t < 0 || t >= cExtent)
                    continue;
                const uint16_t tile = vertical ? GetLayerCell(layer, lf >> 4, t >> 4) : GetLayerCell(layer, t >> 4, lf >> 4);
                if (tile == LAYER_EMPTY_TILE || !(tile & bit))
                    continue;
                const uint8_t h = SideMask(collisionMasks[planeIndex][tile & 0xFFF], side)[lf & 15];
                bool done = false;
                if (take(lc, t + h, h, forward, done)) {
                    lc = t + h;
                    found = true;
                }
                if (done)
                    break;
            }
        }
        c = lc + cOrigin;
    }

    if (found && setPosition) {
        if (vertical)
            entity->position.y = PixelsToFixed(c) - yOffset;
        else
            entity->position.x = PixelsToFixed(c) - xOffset;
    }
    return found;
}

} // namespace

bool EntityTileCollision(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset,
                         int32_t yOffset, bool setPosition)
{
    return ScanTiles(entity, layers, side, plane, xOffset, yOffset, setPosition,
                     [](int32_t c, int32_t cand, uint8_t, bool forward, bool &done) {
                         const int64_t depth = forward ? (int64_t)c - cand : (int64_t)cand - c;
                         done = depth >= 0 && depth <= SnapReach;
                         return done;
                     });
}

bool EntityTileGrip(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset,
                    int32_t tolerance)
{
    return ScanTiles(entity, layers, side, plane, xOffset, yOffset, true,
                     [tolerance](int32_t c, int32_t cand, uint8_t h, bool, bool &done) {
                         if (h == COLLISION_MASK_NONE)
                             return false;
                         done = true;
                         return Magnitude((int64_t)c - cand) <= tolerance;
                     });
}
