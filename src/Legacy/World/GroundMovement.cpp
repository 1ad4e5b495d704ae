// Legacy ground movement: the mover runs along its surface in steps of at most 4 pixels, the ground
// sensors re-find the surface after each step, the best one sets height and angle, the collision
// mode follows the angle and a wall sensor stops the mover at walls. Without ground under it the
// mover falls and airborne movement takes over. Both generations run these steps through the Mover
// view; their differences live there (PlayerMover, EntityMover), in generation 4's snap distance and
// in its two extra floor sensors.

#include "Core/MathTables.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/CollisionMover.hpp"

namespace Legacy {

namespace {

constexpr int32_t FullStep = 0x40000;         // 4 pixels
constexpr int32_t FallClamp = 0x100000;        // 16 pixels per frame
constexpr int32_t SlideOffSpeed = 0x28000;     // 2.5 pixels per frame

struct ModeRules {
    SurfaceSearch wallForward;  // wall check while speed > 0
    SurfaceSearch wallBackward; // while speed < 0
    SurfaceSearch search;
    bool vertical;              // the surface sensors snap along y
};

constexpr ModeRules modeRules[4] = {
    {SearchLeftWall, SearchRightWall, SearchFloor, true},
    {SearchRoof, SearchFloor, SearchLeftWall, false},
    {SearchRightWall, SearchLeftWall, SearchRoof, true},
    {SearchFloor, SearchRoof, SearchRightWall, false},
};

// The sensors the steps move and search: 0-2, and in generation 4's floor mode also 5 and 6.
int32_t SurfaceSensors(const Mover &mover, int32_t mode, int32_t *list)
{
    int32_t count = 0;
    for (int32_t i = 0; i < 3; ++i)
        list[count++] = i;
    if (mover.generation == 4 && mode == 0) {
        list[count++] = 5;
        list[count++] = 6;
    }
    return count;
}

// Whether sensor b replaces the choice a in the mode.
bool Nearer(int32_t mode, const CollisionSensor &b, const CollisionSensor &a)
{
    switch (mode) {
        case 0: return b.YPos < a.YPos || (b.YPos == a.YPos && (b.angle < 8 || b.angle > 248));
        case 1: return b.XPos < a.XPos;
        case 2: return b.YPos > a.YPos;
        default: return b.XPos > a.XPos;
    }
}

int32_t NextMode(int32_t mode, int32_t angle)
{
    switch (mode) {
        case 0:
            if (angle >= 129 && angle <= 221)
                return 1;
            if (angle >= 35 && angle <= 127)
                return 3;
            return 0;
        case 1:
            if (angle > 226)
                return 0;
            return angle < 158 ? 2 : 1;
        case 2:
            if (angle > 162)
                return 1;
            return angle < 94 ? 3 : 2;
        default:
            if (angle < 30)
                return 0;
            return angle > 98 ? 2 : 3;
    }
}

// The velocity of a mover leaving its surface, from its ground speed along its angle.
void StartFalling(const Mover &mover)
{
    const int64_t speed = *mover.speed;
    *mover.gravity = 1;
    *mover.mode = 0;
    *mover.xv = Wrap(speed * Cos256(*mover.angle) >> 8);
    int64_t yv = speed * Sin256(*mover.angle) >> 8;
    yv = yv < -FallClamp ? -FallClamp : (yv > FallClamp ? FallClamp : yv);
    *mover.yv = (int32_t)yv;
}

void PushAgainstWall(const Mover &mover)
{
    *mover.speed = 0;
    if ((mover.left || mover.right) && *mover.pushing < 2)
        ++*mover.pushing;
}

void SetFloorSensorBytes(const Mover &mover, const CollisionSensor *sensors)
{
    for (int32_t i = 0; i < 3; ++i)
        *mover.floorSensors[i] = (uint8_t)sensors[i].collided;
    if (mover.floorSensorCount == 5) {
        *mover.floorSensors[3] = (uint8_t)sensors[5].collided;
        *mover.floorSensors[4] = (uint8_t)sensors[6].collided;
    }
}

void ClearFirstFloorSensorBytes(const Mover &mover)
{
    for (int32_t i = 0; i < 3; ++i)
        *mover.floorSensors[i] = 0;
}

// The mover's x beside the wall its motion runs into: left of it for a positive motion, right of it
// for a negative one, unchanged for none.
void BesideWall(const Mover &mover, int64_t wallX, int64_t motion)
{
    if (motion > 0)
        *mover.x = Pixels(wallX - *mover.state.right);
    else if (motion < 0)
        *mover.x = Pixels(wallX - *mover.state.left + 1);
}

void SetAngleAndRotation(const Mover &mover, int32_t angle)
{
    *mover.angle = angle;
    *mover.rotation = Wrap((int64_t)angle * 2);
}

} // namespace

void PathGrip(const Mover &mover)
{
    CollisionSensor *sensors = mover.state.sensors;
    const CollisionState &state = mover.state;
    CollisionSensor &work = sensors[4];
    CollisionSensor &wall = sensors[3];
    work.XPos = *mover.x;
    work.YPos = *mover.y;
    for (int32_t i = 0; i < state.sensorCount; ++i) {
        sensors[i].angle = *mover.angle;
        sensors[i].collided = 0;
    }
    PlaceGroundSensors(mover);
    const int32_t entryMode = *mover.mode;
    const int32_t speed = *mover.speed;

    // One step per 4 pixels of speed and one for the rest (possibly of length zero).
    const uint32_t magnitude = speed < 0 ? 0u - (uint32_t)speed : (uint32_t)speed;
    const uint32_t fullSteps = magnitude >> 18;
    const int64_t rest = magnitude & (FullStep - 1);
    bool wallHit = false;
    for (uint32_t step = 0; step <= fullSteps; ++step) {
        const int32_t angle = *mover.angle;
        int64_t dx, dy;
        if (step < fullSteps) {
            dx = (int64_t)Cos256(angle) << 10;
            dy = (int64_t)Sin256(angle) << 10;
        } else {
            dx = rest * Cos256(angle) >> 8;
            dy = rest * Sin256(angle) >> 8;
        }
        if (speed < 0) {
            dx = -dx;
            dy = -dy;
        }
        work.XPos = Wrap((int64_t)work.XPos + dx);
        work.YPos = Wrap((int64_t)work.YPos + dy);

        // Every step starts with no surface found, whichever sensors this mode moves: the half-width
        // floor sensors report only what the last step found.
        int32_t floorSensors[5];
        for (int32_t i = SurfaceSensors(mover, 0, floorSensors); i-- > 0;)
            sensors[floorSensors[i]].collided = 0;
        const int32_t mode = *mover.mode;
        int32_t list[5];
        const int32_t listCount = SurfaceSensors(mover, mode, list);

        int32_t chosen = -1;
        if (mode <= 3) {
            const ModeRules &rules = modeRules[mode];
            if (speed != 0) {
                wall.XPos = Wrap((int64_t)wall.XPos + dx);
                wall.YPos = Wrap((int64_t)wall.YPos + dy);
                PenetrationCheck(mover, speed > 0 ? rules.wallForward : rules.wallBackward, wall);
                wallHit = wall.collided != 0;
            }
            // A wall holds the surface sensors back along the running axis.
            const int64_t moveX = wallHit && rules.vertical ? 0 : dx;
            const int64_t moveY = wallHit && !rules.vertical ? 0 : dy;
            for (int32_t i = 0; i < listCount; ++i) {
                sensors[list[i]].XPos = Wrap((int64_t)sensors[list[i]].XPos + moveX);
                sensors[list[i]].YPos = Wrap((int64_t)sensors[list[i]].YPos + moveY);
            }
            if (wallHit && mover.generation == 4 && mode == 0) {
                if (speed > 0)
                    sensors[2].XPos = Pixels((int64_t)wall.XPos - 2);
                else
                    sensors[0].XPos = Pixels((int64_t)wall.XPos + 2);
            }
            const int32_t tolerance = SearchTolerance(mover, rules.search);
            for (int32_t i = 0; i < listCount; ++i) {
                CollisionSensor &sensor = sensors[list[i]];
                const int32_t start = WholePixels(rules.vertical ? sensor.YPos : sensor.XPos);
                GroundSearch(mover, rules.search, sensor, start, tolerance);
            }

            for (int32_t i = 0; i < 3; ++i) {
                if (sensors[i].collided && (chosen < 0 || Nearer(mode, sensors[i], sensors[chosen])))
                    chosen = i;
            }
            if (chosen >= 0) {
                const CollisionSensor picked = sensors[chosen];
                const int64_t surface = rules.vertical ? picked.YPos : picked.XPos;
                for (int32_t i = 0; i < 3; ++i) {
                    (rules.vertical ? sensors[i].YPos : sensors[i].XPos) = Pixels(surface);
                    sensors[i].angle = picked.angle;
                }
                switch (mode) {
                    case 0:
                        work.XPos = sensors[1].XPos;
                        work.YPos = Pixels(surface - *state.bottom);
                        wall.YPos = Pixels(surface - 4);
                        wall.angle = picked.angle;
                        break;
                    case 1:
                        work.YPos = sensors[1].YPos;
                        work.XPos = Pixels(surface - *state.right);
                        break;
                    case 2:
                        work.XPos = sensors[1].XPos;
                        work.YPos = Pixels(surface - *state.top + 1);
                        wall.YPos = Pixels(surface + 4);
                        wall.angle = picked.angle;
                        break;
                    default:
                        work.YPos = sensors[1].YPos;
                        work.XPos = Pixels(surface - *state.left + 1);
                        break;
                }
            }
            *mover.mode = (uint8_t)NextMode(mode, sensors[0].angle);
        }
        if (chosen >= 0)
            *mover.angle = sensors[0].angle;
        if (!wallHit)
            PlaceGroundSensors(mover);
        if (wallHit || chosen < 0)
            break;
    }

    const bool any = sensors[0].collided || sensors[1].collided || sensors[2].collided;
    const int64_t wallX = wall.XPos, wallY = wall.YPos;
    switch (entryMode) {
        case 0:
            if (any) {
                SetAngleAndRotation(mover, sensors[0].angle);
                SetFloorSensorBytes(mover, sensors);
                if (!wallHit) {
                    *mover.pushing = 0;
                    *mover.x = work.XPos;
                } else {
                    BesideWall(mover, wallX, speed);
                    PushAgainstWall(mover);
                }
                *mover.y = work.YPos;
            } else {
                StartFalling(mover);
                *mover.speed = *mover.xv;
                *mover.angle = 0;
                if (!wallHit) {
                    *mover.x = Wrap((int64_t)*mover.x + *mover.xv);
                    *mover.pushing = 0;
                } else {
                    BesideWall(mover, wallX, *mover.xv);
                    PushAgainstWall(mover);
                }
                *mover.y = Wrap((int64_t)*mover.y + *mover.yv);
            }
            break;

        case 1:
        case 3:
            if (!any) {
                StartFalling(mover);
                *mover.speed = *mover.xv;
                *mover.angle = 0;
            } else if (Magnitude(*mover.speed) < SlideOffSpeed && *mover.controlLock == 0) {
                *mover.speed = *mover.xv;
                *mover.gravity = 1;
                *mover.angle = 0;
                *mover.mode = 0;
                *mover.controlLock = 30;
            } else {
                SetAngleAndRotation(mover, sensors[0].angle);
            }
            if (!wallHit) {
                *mover.x = work.XPos;
                *mover.y = work.YPos;
            } else {
                const int32_t newSpeed = *mover.speed;
                const bool forward = newSpeed > 0, backward = newSpeed < 0;
                if (entryMode == 1) {
                    if (forward)
                        *mover.y = Pixels(wallY - *state.top);
                    else if (backward)
                        *mover.y = Pixels(wallY - *state.bottom);
                } else {
                    if (forward)
                        *mover.y = Pixels(wallY - *state.bottom);
                    else if (backward)
                        *mover.y = Pixels(wallY - *state.top + 1);
                }
                *mover.speed = 0;
                *mover.x = work.XPos;
            }
            break;

        case 2:
            if (!any || Magnitude(*mover.speed) < SlideOffSpeed) {
                if (!any) {
                    StartFalling(mover);
                } else {
                    *mover.gravity = 1;
                    *mover.mode = 0;
                }
                ClearFirstFloorSensorBytes(mover);
                *mover.angle = 0;
                *mover.speed = *mover.xv;
                if (!wallHit) {
                    *mover.x = Wrap((int64_t)*mover.x + *mover.speed);
                } else {
                    BesideWall(mover, wallX, *mover.speed);
                    *mover.speed = 0;
                }
                *mover.y = work.YPos;
            } else {
                SetAngleAndRotation(mover, sensors[0].angle);
                if (!wallHit) {
                    *mover.x = work.XPos;
                } else {
                    BesideWall(mover, wallX, -(int64_t)*mover.speed); // on the roof speed runs right to left
                    *mover.speed = 0;
                }
                *mover.y = work.YPos;
            }
            break;

        default: break;
    }
}

namespace {

// The statements' common steps once the floor sensors are cleared: result 0, then air or ground
// movement.
void TileMovement(const Mover &mover)
{
    *mover.checkResult = 0;
    if (*mover.gravity == 1)
        AirCollision(mover);
    else
        PathGrip(mover);
}

} // namespace

void ProcessPathGrip(SensorOwner owner)
{
    if (HasMover(owner))
        PathGrip(OwnerMover(owner));
}

void ProcessAirCollision(SensorOwner owner)
{
    if (HasMover(owner))
        AirCollision(OwnerMover(owner));
}

void v3::ProcessPlayerTileCollision(Player *player)
{
    if (!player)
        return;
    for (uint8_t &flailing : player->Flailing)
        flailing = 0;
    TileMovement(PlayerMover(*player));
}

void v4::ProcessTileCollision(Entity *entity)
{
    if (!entity)
        return;
    entity->floorSensorL = entity->floorSensorC = entity->floorSensorR = 0;
    entity->floorSensorLC = entity->floorSensorRC = 0;
    // Slow movers (every negative speed included) snap closer on flat ground.
    collisionTolerance = entity->speed < 0x60000 && entity->angle == 0 ? 8 : 15;
    TileMovement(EntityMover(*entity));
}

} // namespace Legacy
