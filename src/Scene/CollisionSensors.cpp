#include "Scene/CollisionSensors.hpp"

#include "Scene/CollisionTables.hpp"
#include "Scene/TileLayer.hpp"

Entity *collisionEntity = nullptr;
Hitbox collisionOuterBox;
Hitbox collisionInnerBox;
int32_t collisionTolerance = 0;
#if KOBU_LEGACY
int32_t collisionFlatGround = 0;
#else
int32_t collisionSensorOffset = 0;
#endif
int32_t collisionStepShift = 0;
CollisionSensor collisionSensors[COLLISION_SENSOR_COUNT];

namespace {

constexpr int32_t SnapReach = 14; // pixels: how deep a probe may be inside a wall face and still snap

// The angle tolerances: the tunables, or in KOBUv5 (which has none) fixed values.
#if KOBU_LEGACY
int32_t FloorTolerance() { return collisionConfig.floorAngleTolerance; }
int32_t WallTolerance() { return collisionConfig.wallAngleTolerance; }
int32_t RoofTolerance() { return collisionConfig.roofAngleTolerance; }
#else
constexpr int32_t FloorTolerance() { return 0x20; }
constexpr int32_t WallTolerance() { return 0x20; }
constexpr int32_t RoofTolerance() { return 0x20; }
#endif

// What one probe call reads of the moving entity.
struct Probe {
    int32_t plane;
    uint8_t layers;
    int32_t px, py; // whole pixels
};

Probe StartProbe(const CollisionSensor &sensor)
{
    return {CollisionPlaneIndex(collisionEntity->collisionPlane), collisionEntity->collisionLayers,
            sensor.position.x >> 16, sensor.position.y >> 16};
}

// The solidity bit a floor probe needs: the top bit with gravity down, the sides bit upside down.
uint16_t FloorBit(int32_t plane)
{
#if KOBU_LEGACY
    return collisionEntity->tileCollisions == 1 ? SolidTopBit(plane) : SolidSidesBit(plane);
#else
    return SolidTopBit(plane);
#endif
}

uint16_t RoofBit(int32_t plane)
{
#if KOBU_LEGACY
    return collisionEntity->tileCollisions == 1 ? SolidSidesBit(plane) : SolidTopBit(plane);
#else
    return SolidSidesBit(plane);
#endif
}

bool InsideWidth(const TileLayer &layer, int32_t x) { return x >= 0 && x < layer.xsize * 16; }
bool InsideHeight(const TileLayer &layer, int32_t y) { return y >= 0 && y < layer.ysize * 16; }

// The tile word at a layer-local pixel, or 0xFFFF when the cell is empty or lacks the bit.
uint16_t SolidCell(const TileLayer &layer, int32_t x, int32_t y, uint16_t bit)
{
    const uint16_t tile = GetLayerCell(layer, x >> 4, y >> 4);
    return (tile != LAYER_EMPTY_TILE && (tile & bit)) ? tile : LAYER_EMPTY_TILE;
}

void SetAngleByte(CollisionSensor *sensor, uint8_t angle) { sensor->angle = (sensor->angle & ~0xFF) | angle; }

// One ground sensor: which axis it scans, which table it reads and which way is nearer.
struct GroundScan {
    bool vertical; // rows at the sensor's column (floor, roof) or columns at its row (walls)
    int32_t start; // first cell, relative to the sensor's cell
    int32_t step;
    int32_t side;
    bool nearerIsSmaller; // floor and left wall: nearer surfaces have smaller coordinates
    bool floorAngleTest;  // the floor sensor's wrap-around angle test
};

uint8_t MaskValue(const CollisionMask &mask, int32_t side, int32_t index)
{
    switch (side) {
        case CSIDE_FLOOR: return mask.floorMask[index];
        case CSIDE_LWALL: return mask.leftWallMask[index];
        case CSIDE_ROOF: return mask.roofMask[index];
        default: return mask.rightWallMask[index];
    }
}

uint8_t InfoAngle(const TileInfo &info, int32_t side)
{
    switch (side) {
        case CSIDE_FLOOR: return info.floorAngle;
        case CSIDE_LWALL: return info.leftWallAngle;
        case CSIDE_ROOF: return info.roofAngle;
        default: return info.rightWallAngle;
    }
}

// d is the expected angle minus the surface's, -255..255. Only the floor sensor also accepts
// angles that are close across the wrap from 255 to 0.
bool AngleAccepted(const GroundScan &scan, int32_t d)
{
    auto magnitude = [](int32_t value) { return value < 0 ? -value : value; };
    if (scan.floorAngleTest) {
        return magnitude(d) <= 0x20 || magnitude(d + 256) <= FloorTolerance() ||
               magnitude(d - 256) <= FloorTolerance();
    }
    return magnitude(d) <= (scan.side == CSIDE_ROOF ? RoofTolerance() : WallTolerance());
}

void FindSurface(CollisionSensor *sensor, const GroundScan &scan, uint16_t bit)
{
    if (!sensor || !collisionEntity)
        return;
    const Probe probe = StartProbe(*sensor);
    // best stays in the coordinates of the layer that set it, as the comparisons always did.
    int32_t best = scan.vertical ? probe.py : probe.px;
    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        if (!(probe.layers & (1 << l)))
            continue;
        const TileLayer &layer = tileLayers[l];
        const int32_t lx = probe.px - layer.position.x;
        const int32_t ly = probe.py - layer.position.y;
        const int32_t along = scan.vertical ? ly : lx; // the scanned axis
        const int32_t across = scan.vertical ? lx : ly;
        if (scan.vertical ? !InsideWidth(layer, lx) : !InsideHeight(layer, ly))
            continue;

        int32_t t = (along & ~15) + scan.start;
        for (int32_t i = 0; i < 3; ++i, t += scan.step) {
            if (scan.vertical ? !InsideHeight(layer, t) : !InsideWidth(layer, t))
                continue;
            const uint16_t tile = scan.vertical ? SolidCell(layer, lx, t, bit) : SolidCell(layer, t, ly, bit);
            if (tile == LAYER_EMPTY_TILE)
                continue;
            const int32_t variant = tile & 0xFFF;
            const uint8_t h = MaskValue(collisionMasks[probe.plane][variant], scan.side, across & 15);
            if (h == COLLISION_MASK_NONE)
                continue;
            const int32_t cand = t + h;
            if (sensor->collided && (scan.nearerIsSmaller ? cand > best : cand < best))
                continue;
            if (Magnitude(along - cand) > collisionTolerance)
                continue;
            const uint8_t a = InfoAngle(tileInfos[probe.plane][variant], scan.side);
            if (!AngleAccepted(scan, (int32_t)(uint8_t)sensor->angle - a))
                continue;

            SetAngleByte(sensor, a);
            sensor->collided = 1;
            if (scan.vertical)
                sensor->position.y = PixelsToFixed(layer.position.y + cand);
            else
                sensor->position.x = PixelsToFixed(layer.position.x + cand);
            best = cand;
            break;
        }
    }
}

// The wall snaps (and KOBUv5's floor and roof snaps): three cells from one behind the sensor's,
// the last accepting layer winning.
struct SnapScan {
    bool vertical;
    int32_t start;
    int32_t step;
    int32_t side;
    bool towardsSmaller; // the probe lies at or past cand (left wall, floor) or before it
    bool strict;         // KOBUv5's roof: the probe must lie strictly before cand
};

void SnapToSurface(CollisionSensor *sensor, const SnapScan &scan, uint16_t bit)
{
    if (!sensor || !collisionEntity)
        return;
    const Probe probe = StartProbe(*sensor);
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
        for (int32_t i = 0; i < 3; ++i, t += scan.step) {
            if (scan.vertical ? !InsideHeight(layer, t) : !InsideWidth(layer, t))
                continue;
            const uint16_t tile = scan.vertical ? SolidCell(layer, lx, t, bit) : SolidCell(layer, t, ly, bit);
            if (tile == LAYER_EMPTY_TILE)
                continue;
            const int32_t variant = tile & 0xFFF;
            const uint8_t h = MaskValue(collisionMasks[probe.plane][variant], scan.side, across & 15);
            if (h == COLLISION_MASK_NONE)
                continue;
            const int32_t cand = t + h;
            const int64_t depth = scan.towardsSmaller ? (int64_t)along - cand : (int64_t)cand - along;
            if (depth < (scan.strict ? 1 : 0) || depth > SnapReach)
                continue;

            sensor->collided = 1;
            SetAngleByte(sensor, InfoAngle(tileInfos[probe.plane][variant], scan.side));
            if (scan.vertical)
                sensor->position.y = PixelsToFixed(layer.position.y + cand);
            else
                sensor->position.x = PixelsToFixed(layer.position.x + cand);
            break;
        }
    }
}

#if KOBU_LEGACY
// The floor and roof snaps: per layer the first solid cell of two decides; the nearest result
// across layers is then taken when the probe lies inside it by at most minDistance.
void SnapVertically(CollisionSensor *sensor, bool floor)
{
    if (!sensor || !collisionEntity)
        return;
    const Probe probe = StartProbe(*sensor);
    const uint16_t bit = floor ? FloorBit(probe.plane) : RoofBit(probe.plane);
    const int32_t side = floor ? CSIDE_FLOOR : CSIDE_ROOF;
    int32_t best = floor ? INT32_MAX : -1; // world pixels
    bool found = false;
    uint8_t angle = 0;
    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        if (!(probe.layers & (1 << l)))
            continue;
        const TileLayer &layer = tileLayers[l];
        const int32_t lx = probe.px - layer.position.x;
        const int32_t ly = probe.py - layer.position.y;
        if (!InsideWidth(layer, lx))
            continue;
        int32_t t = (ly & ~15) + (floor ? -16 : 16);
        for (int32_t i = 0; i < 2; ++i, t += floor ? 16 : -16) {
            if (!InsideHeight(layer, t))
                continue;
            const uint16_t tile = SolidCell(layer, lx, t, bit);
            if (tile == LAYER_EMPTY_TILE)
                continue;
            const int32_t variant = tile & 0xFFF;
            const uint8_t h = MaskValue(collisionMasks[probe.plane][variant], side, lx & 15);
            if (h == COLLISION_MASK_NONE)
                continue;
            // The layer-local row is compared with the world row found so far, as it always was.
            if (floor ? ly < best : ly > best) {
                best = layer.position.y + t + h;
                angle = InfoAngle(tileInfos[probe.plane][variant], side);
                found = true;
            }
            break;
        }
    }

    const int64_t surface = PixelsToFixed(best);
    const int64_t y = sensor->position.y;
    const bool snaps = floor ? found && y >= surface && y - surface <= collisionConfig.minDistance
                             : best >= 0 && y <= surface && surface - y <= collisionConfig.minDistance;
    if (!snaps)
        return;
    SetAngleByte(sensor, angle);
    sensor->position.y = (int32_t)surface;
    sensor->collided = 1;
}
#endif

} // namespace

void SetGroundSensors(CollisionSensor *sensors)
{
    if (!sensors || !collisionEntity)
        return;
    const Vector2 b = sensors[4].position;
    const Hitbox &o = collisionOuterBox;
    const Hitbox &i = collisionInnerBox;
    const bool forward = collisionEntity->groundVel > 0;
#if KOBU_LEGACY
    const int32_t f = collisionFlatGround ? PixelsToFixed(4) : 0;
#else
    const int32_t f = collisionSensorOffset;
#endif
    auto px = PixelsToFixed;

    switch (collisionEntity->collisionMode) {
        case CMODE_FLOOR:
            for (int32_t s = 0; s < 3; ++s)
                sensors[s].position.y = b.y + px(o.bottom);
            sensors[0].position.x = b.x + px(i.left - 1);
            sensors[1].position.x = b.x;
            sensors[2].position.x = b.x + px(i.right);
            sensors[3].position.y = b.y + f;
            sensors[3].position.x = forward ? b.x + px(o.right) : b.x + px(o.left - 1);
            break;

        case CMODE_LWALL:
            for (int32_t s = 0; s < 3; ++s)
                sensors[s].position.x = b.x + px(o.bottom);
            sensors[0].position.y = b.y + px(i.left - 1);
            sensors[1].position.y = b.y;
            sensors[2].position.y = b.y + px(i.right);
            sensors[3].position.x = b.x;
            sensors[3].position.y = forward ? b.y - px(o.right + 1) : b.y - px(o.left);
            break;

        case CMODE_ROOF:
            for (int32_t s = 0; s < 3; ++s)
                sensors[s].position.y = b.y - px(o.bottom + 1);
            sensors[0].position.x = b.x + px(i.left - 1);
            sensors[1].position.x = b.x;
            sensors[2].position.x = b.x + px(i.right);
            sensors[3].position.y = b.y - f;
            sensors[3].position.x = forward ? b.x - px(o.right + 1) : b.x - px(o.left);
            break;

        case CMODE_RWALL:
            for (int32_t s = 0; s < 3; ++s)
                sensors[s].position.x = b.x - px(o.bottom + 1);
            sensors[0].position.y = b.y + px(i.left - 1);
            sensors[1].position.y = b.y;
            sensors[2].position.y = b.y + px(i.right);
            sensors[3].position.x = b.x;
            sensors[3].position.y = forward ? b.y + px(o.right) : b.y + px(o.left - 1);
            break;

        default: break;
    }
}

void FindFloorSurface(CollisionSensor *sensor)
{
    if (collisionEntity)
        FindSurface(sensor, {true, -16, 16, CSIDE_FLOOR, true, true}, FloorBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}

void FindRoofSurface(CollisionSensor *sensor)
{
    if (collisionEntity)
        FindSurface(sensor, {true, 16, -16, CSIDE_ROOF, false, false}, RoofBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}

void FindLeftWallSurface(CollisionSensor *sensor)
{
    if (!collisionEntity)
        return;
    const int32_t plane = CollisionPlaneIndex(collisionEntity->collisionPlane);
    FindSurface(sensor, {false, -16, 16, CSIDE_LWALL, true, false}, SolidTopBit(plane) | SolidSidesBit(plane));
}

void FindRightWallSurface(CollisionSensor *sensor)
{
    if (!collisionEntity)
        return;
    const int32_t plane = CollisionPlaneIndex(collisionEntity->collisionPlane);
    FindSurface(sensor, {false, 16, -16, CSIDE_RWALL, false, false}, SolidTopBit(plane) | SolidSidesBit(plane));
}

void LeftWallCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, {false, -16, 16, CSIDE_LWALL, true, false},
                      SolidSidesBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}

void RightWallCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, {false, 16, -16, CSIDE_RWALL, false, false},
                      SolidSidesBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}

#if KOBU_LEGACY
void FloorCollision(CollisionSensor *sensor) { SnapVertically(sensor, true); }
void RoofCollision(CollisionSensor *sensor) { SnapVertically(sensor, false); }
#else
void FloorCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, {true, -16, 16, CSIDE_FLOOR, true, false},
                      SolidTopBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}

void RoofCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, {true, 16, -16, CSIDE_ROOF, false, true},
                      SolidSidesBit(CollisionPlaneIndex(collisionEntity->collisionPlane)));
}
#endif
