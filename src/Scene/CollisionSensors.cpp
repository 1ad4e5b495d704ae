// The collision sensors of both programs. What the legacy build does differently (tunable angle
// tolerances, floor and roof bits that follow the tile collision direction, and its own floor and
// roof snaps) sits in the KOBU_LEGACY blocks below; the layer scan is shared (LayerScan.hpp).

#include "Scene/CollisionSensors.hpp"

#include "Scene/CollisionTables.hpp"
#include "Scene/LayerScan.hpp"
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

void SetAngleByte(CollisionSensor *sensor, uint8_t angle) { sensor->angle = (sensor->angle & ~0xFF) | angle; }

// Moves the sensor onto a surface of the layer on the scanned axis.
void PlaceOnSurface(CollisionSensor *sensor, const Scan &scan, const SurfaceCell &cell)
{
    if (scan.vertical)
        sensor->position.y = PixelsToFixed(cell.layer->position.y + cell.cand);
    else
        sensor->position.x = PixelsToFixed(cell.layer->position.x + cell.cand);
}

// d is the expected angle minus the surface's, -255..255. Only the floor sensor also accepts
// angles that are close across the wrap from 255 to 0.
bool AngleAccepted(uint8_t side, int32_t d)
{
    auto magnitude = [](int32_t value) { return value < 0 ? -value : value; };
    if (side == CSIDE_FLOOR) {
        return magnitude(d) <= 0x20 || magnitude(d + 256) <= FloorTolerance() ||
               magnitude(d - 256) <= FloorTolerance();
    }
    return magnitude(d) <= (side == CSIDE_ROOF ? RoofTolerance() : WallTolerance());
}

// The ground sensors: the first cell per layer whose surface is no farther than the best so far
// (when the sensor has collided), within the grip tolerance and at an angle close to the expected
// one. nearerIsSmaller: floor and left wall, whose nearer surfaces have smaller coordinates.
void FindSurface(CollisionSensor *sensor, const Scan &scan, bool nearerIsSmaller, uint16_t bit)
{
    if (!sensor || !collisionEntity)
        return;
    const Probe probe = StartProbe(*sensor);
    // best stays in the coordinates of the layer that set it, as the comparisons always did.
    int32_t best = scan.vertical ? probe.py : probe.px;
    ScanLayers(probe, scan, bit, [&](const SurfaceCell &cell) {
        if (sensor->collided && (nearerIsSmaller ? cell.cand > best : cell.cand < best))
            return false;
        if (Magnitude(cell.along - cell.cand) > collisionTolerance)
            return false;
        if (!AngleAccepted(scan.side, (int32_t)(uint8_t)sensor->angle - cell.angle))
            return false;
        SetAngleByte(sensor, cell.angle);
        sensor->collided = 1;
        PlaceOnSurface(sensor, scan, cell);
        best = cell.cand;
        return true;
    });
}

// The wall snaps (and KOBUv5's floor and roof snaps): a probe at most 14 pixels inside the surface
// (towardsSmaller: at or past cand, as for left walls and floors; otherwise at or before it, and
// strictly before it with `strict`) moves onto it; the last accepting layer wins.
void SnapToSurface(CollisionSensor *sensor, const Scan &scan, bool towardsSmaller, bool strict, uint16_t bit)
{
    if (!sensor || !collisionEntity)
        return;
    ScanLayers(StartProbe(*sensor), scan, bit, [&](const SurfaceCell &cell) {
        const int64_t depth = towardsSmaller ? (int64_t)cell.along - cell.cand : (int64_t)cell.cand - cell.along;
        if (depth < (strict ? 1 : 0) || depth > SnapReach)
            return false;
        sensor->collided = 1;
        SetAngleByte(sensor, cell.angle);
        PlaceOnSurface(sensor, scan, cell);
        return true;
    });
}

#if KOBU_LEGACY
// The floor and roof snaps: per layer the first solid cell of two decides; the nearest result
// across layers is then taken when the probe lies inside it by at most minDistance.
void SnapVertically(CollisionSensor *sensor, bool floor)
{
    if (!sensor || !collisionEntity)
        return;
    const Probe probe = StartProbe(*sensor);
    const Scan scan = {true, floor ? -16 : 16, floor ? 16 : -16, 2, floor ? CSIDE_FLOOR : CSIDE_ROOF};
    int32_t best = floor ? INT32_MAX : -1; // world pixels
    bool found = false;
    uint8_t angle = 0;
    ScanLayers(probe, scan, floor ? FloorBit(probe.plane) : RoofBit(probe.plane), [&](const SurfaceCell &cell) {
        // The layer-local row is compared with the world row found so far, as it always was.
        if (floor ? cell.along < best : cell.along > best) {
            best = cell.layer->position.y + cell.cand;
            angle = cell.angle;
            found = true;
        }
        return true;
    });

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

// Scans: floors and left walls start one cell before the probe's and step forward, roofs and right
// walls one cell after it and step back.
constexpr Scan FloorScan = {true, -16, 16, 3, CSIDE_FLOOR};
constexpr Scan RoofScan = {true, 16, -16, 3, CSIDE_ROOF};
constexpr Scan LeftWallScan = {false, -16, 16, 3, CSIDE_LWALL};
constexpr Scan RightWallScan = {false, 16, -16, 3, CSIDE_RWALL};

int32_t EntityPlane() { return CollisionPlaneIndex(collisionEntity->collisionPlane); }
uint16_t AnyBit(int32_t plane) { return SolidTopBit(plane) | SolidSidesBit(plane); }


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
        FindSurface(sensor, FloorScan, true, FloorBit(EntityPlane()));
}

void FindRoofSurface(CollisionSensor *sensor)
{
    if (collisionEntity)
        FindSurface(sensor, RoofScan, false, RoofBit(EntityPlane()));
}

void FindLeftWallSurface(CollisionSensor *sensor)
{
    if (collisionEntity)
        FindSurface(sensor, LeftWallScan, true, AnyBit(EntityPlane()));
}

void FindRightWallSurface(CollisionSensor *sensor)
{
    if (collisionEntity)
        FindSurface(sensor, RightWallScan, false, AnyBit(EntityPlane()));
}

void LeftWallCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, LeftWallScan, true, false, SolidSidesBit(EntityPlane()));
}

void RightWallCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, RightWallScan, false, false, SolidSidesBit(EntityPlane()));
}

#if KOBU_LEGACY
void FloorCollision(CollisionSensor *sensor) { SnapVertically(sensor, true); }
void RoofCollision(CollisionSensor *sensor) { SnapVertically(sensor, false); }
#else
void FloorCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, FloorScan, true, false, SolidTopBit(EntityPlane()));
}

void RoofCollision(CollisionSensor *sensor)
{
    if (collisionEntity)
        SnapToSurface(sensor, RoofScan, false, true, SolidSidesBit(EntityPlane()));
}
#endif
