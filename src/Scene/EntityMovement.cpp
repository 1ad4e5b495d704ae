/*
 * Moves an entity through the tile map for one frame, working through the collision state shared
 * with CollisionSensors. ProcessEntityMovement sets the tolerance, copies the hitboxes, and sets
 * collisionEntity and the step shift. It then sends a grounded entity to MoveAlongSurface and an
 * airborne one to the airborne movers; an entity with tileCollisions 0 just adds its velocity.
 * MoveAlongSurface walks groundVel along the surface in steps of at most 4 pixels, probing the
 * wall ahead and the three ground sensors, snapping to the surface and perhaps changing collision
 * mode. PlaceAfterGroundMove then writes the final position. Positions and speeds use 16
 * fractional bits.
 */
#include "Scene/EntityMovement.hpp"

#include "Core/MathTables.hpp"
#include "Scene/CollisionSensors.hpp"
#include "Scene/CollisionTables.hpp"

namespace {

constexpr int32_t StepPixels = 0x40000; // ground movement advances at most 4 pixels a step
// 0x100000 is 16 << 16, so a launch can never be faster than 16 pixels per frame vertically.
constexpr int32_t FallLimit = 0x100000; // vertical speed when leaving the ground: +-16 pixels

// 32-bit product of a speed and a table value, arithmetic shift: the scaling every game was tuned on.
int32_t Scale256(int32_t speed, int32_t tableValue) { return (speed * tableValue) >> 8; }

// Ground-sensor choice of step e: the collided sensor holding the surface nearest the entity.
int32_t ChooseGroundSensor(const CollisionSensor *sensors, uint8_t mode)
{
    int32_t chosen = -1;
    // Only sensors 0 to 2 are ground sensors; if none of them collided, -1 is returned.
    for (int32_t s = 0; s < 3; ++s) {
        if (!sensors[s].collided)
            continue;
        if (chosen < 0) {
            chosen = s;
            continue;
        }
        const Vector2 &p = sensors[s].position;
        const Vector2 &c = sensors[chosen].position;
        switch (mode) {
            case CMODE_FLOOR:
                // On a tie, a later sensor on nearly flat ground (within 7 of angle 0) wins.
                if (p.y < c.y || (p.y == c.y && (uint8_t)(sensors[s].angle - 8) > 0xF0))
                    chosen = s;
                break;
            case CMODE_LWALL:
                if (p.x < c.x)
                    chosen = s;
                break;
            case CMODE_ROOF:
                if (p.y > c.y)
                    chosen = s;
                break;
            case CMODE_RWALL:
                if (p.x > c.x)
                    chosen = s;
                break;
            default: break;
        }
    }
    return chosen;
}

// The collision mode an angle of the followed surface leads to.
uint8_t NextMode(uint8_t mode, int32_t a)
{
    // Angles run from 0 to 255 for a full turn. On the floor, angle 40 switches to the right wall,
    // while 20 and 128 stay on the floor. Leaving the floor needs 35, but the right wall returns
    // to the floor only below 30, so angles 30 to 34 keep whichever mode is current.
    switch (mode) {
        case CMODE_FLOOR:
            if (a >= 35 && a <= 127)
                return CMODE_RWALL;
            if (a >= 129 && a <= 221)
                return CMODE_LWALL;
            break;
        case CMODE_LWALL:
            if (a > 226)
                return CMODE_FLOOR;
            if (a < 158)
                return CMODE_ROOF;
            break;
        case CMODE_ROOF:
            if (a > 162)
                return CMODE_LWALL;
            if (a < 94)
                return CMODE_RWALL;
            break;
        case CMODE_RWALL:
            if (a < 30)
                return CMODE_FLOOR;
            if (a > 98)
                return CMODE_ROOF;
            break;
        default: break;
    }
    return mode;
}

// Step c: the wall sensor moves with the step and probes the wall ahead. Returns true on a hit
// (the ground sensors then take no step across the wall).
bool ProbeWall(Entity &e, CollisionSensor *sensors, Vector2 step)
{
    // With no ground speed the wall sensor is neither moved nor probed, so it reports no hit.
    const int32_t g = e.groundVel;
    if (g == 0)
        return false;
    // The wall sensor's position builds up over the steps and is not reset to the centre each
    // step.
    CollisionSensor &wall = sensors[3];
    wall.position.x += step.x;
    wall.position.y += step.y;
    switch (e.collisionMode) {
        case CMODE_FLOOR:
            // Which side is probed depends on the collision mode and the sign of groundVel.
            g > 0 ? LeftWallCollision(&wall) : RightWallCollision(&wall);
            break;
        case CMODE_LWALL: g > 0 ? RoofCollision(&wall) : FloorCollision(&wall); break;
        case CMODE_ROOF: g > 0 ? RightWallCollision(&wall) : LeftWallCollision(&wall); break;
        case CMODE_RWALL: g > 0 ? FloorCollision(&wall) : RoofCollision(&wall); break;
        default: return false;
    }
    if (!wall.collided)
        return false;
#if KOBU_LEGACY
    // On floors and roofs the leading ground sensor moves up to the wall, 2 pixels short of it.
    const int32_t two = PixelsToFixed(2);
    if (e.collisionMode == CMODE_FLOOR) {
        if (g > 0)
            sensors[2].position.x = wall.position.x - two;
        else
            sensors[0].position.x = wall.position.x + two;
    }
    else if (e.collisionMode == CMODE_ROOF) {
        if (g > 0)
            sensors[2].position.x = wall.position.x + two;
        else
            sensors[0].position.x = wall.position.x - two;
    }
#endif
    return true;
}

void ProbeGround(uint8_t mode, CollisionSensor *sensor)
{
    switch (mode) {
        case CMODE_FLOOR: FindFloorSurface(sensor); break;
        case CMODE_LWALL: FindLeftWallSurface(sensor); break;
        case CMODE_ROOF: FindRoofSurface(sensor); break;
        case CMODE_RWALL: FindRightWallSurface(sensor); break;
        default: break;
    }
}

// Step 4c: where the entity ends, from the loop's mode and whether the wall sensor hit.
void PlaceAfterGroundMove(Entity &e, uint8_t mode, bool groundKept)
{
    // Inputs come from the shared collision state left by the step loop, not from parameters.
    const Hitbox &o = collisionOuterBox;
    const Vector2 w = collisionSensors[3].position;
    const Vector2 c = collisionSensors[4].position;
    const bool wallHit = collisionSensors[3].collided;
    const int32_t g = e.groundVel;
    auto px = PixelsToFixed;

    // When no wall was hit and the ground is lost on the floor, the entity moves by the launch
    // velocity that MoveAlongSurface set just before this call.
    if (!wallHit) {
        switch (mode) {
            case CMODE_FLOOR:
                if (groundKept) {
                    e.position = c;
                }
                else {
                    e.position.x += e.velocity.x;
                    e.position.y += e.velocity.y;
                }
                break;
            case CMODE_ROOF:
                if (groundKept) {
                    e.position = c;
                }
                else {
                    e.position.x += e.velocity.x;
                    // On a lost roof the centre's y is kept, while x still moves by the launch
                    // velocity.
                    e.position.y = c.y;
                }
                break;
            case CMODE_LWALL:
            case CMODE_RWALL: e.position = c; break;
            default: break;
        }
        return;
    }

    switch (mode) {
        case CMODE_FLOOR:
            // The entity is pushed back from the wall by its outer box. With o.right 9 and
            // positive speed, x becomes w.x minus 9 pixels; with o.left -10 and negative speed, x
            // becomes w.x plus 11 pixels.
            if (g > 0)
                e.position.x = w.x - px(o.right);
            else if (g < 0)
                e.position.x = w.x - px(o.left - 1);
            // Hitting a wall on the floor stops all ground and horizontal speed.
            e.groundVel = 0;
            e.velocity.x = 0;
            if (groundKept)
                e.position.y = c.y;
            else
                e.position.y += e.velocity.y;
            break;
        case CMODE_LWALL:
            if (g > 0)
                e.position.y = w.y + px(o.right + 1);
            else if (g < 0)
                e.position.y = w.y - px(o.left);
            e.groundVel = 0;
            e.position.x = c.x;
            break;
        case CMODE_ROOF:
            // Once the roof is lost the wall is met as from the floor side.
            if (groundKept) {
                if (g > 0)
                    e.position.x = w.x + px(o.right);
                else if (g < 0)
                    e.position.x = w.x + px(o.left - 1);
            }
            else {
                if (g > 0)
                    e.position.x = w.x - px(o.right);
                else if (g < 0)
                    e.position.x = w.x - px(o.left - 1);
            }
            e.groundVel = 0;
            e.position.y = c.y;
            break;
        case CMODE_RWALL:
            if (g > 0)
                e.position.y = w.y - px(o.right);
            else if (g < 0)
                e.position.y = w.y - px(o.left - 1);
            e.groundVel = 0;
            e.position.x = c.x;
            break;
        default: break;
    }
}

} // namespace

void MoveAlongSurface()
{
    Entity &e = *collisionEntity;
    CollisionSensor *sensors = collisionSensors;
    const Hitbox &o = collisionOuterBox;

    // The centre sensor starts at the entity, and every sensor starts with the entity's angle and
    // no hit from an earlier move.
    sensors[4].position = e.position;
    for (int32_t s = 0; s < COLLISION_SENSOR_COUNT; ++s) {
        sensors[s].angle = e.angle & 0xFF;
        sensors[s].collided = 0;
    }
    SetGroundSensors(sensors);

    // Whole 4-pixel steps, then the rest; the magnitude exists for every int32 speed.
    const int64_t speed = Magnitude(e.groundVel);
    // With groundVel 0x5A000 (5.625 pixels) there is one full step and a rest of 0x1A000 (1.625
    // pixels). The loop runs steps plus one times, and the last pass moves by the rest, even when
    // the rest is 0.
    int32_t steps = (int32_t)(speed >> 18);
    const int32_t rest = (int32_t)(speed & (StepPixels - 1));

    while (steps >= 0) {
        const int32_t a = e.angle & 0xFF;
        Vector2 step;
        if (steps >= 1) {
            // The table value is shifted by 10; a value of 256 gives 0x40000, one full 4-pixel
            // step.
            step = {cos256[a] << 10, sin256[a] << 10};
            --steps;
        }
        else {
            step = {Scale256(rest, cos256[a]), Scale256(rest, sin256[a])};
            steps = -1;
        }
        // Negative ground speed walks the same path backwards.
        if (e.groundVel < 0)
            step = {-step.x, -step.y};

        sensors[4].position.x += step.x;
        sensors[4].position.y += step.y;
        // Ground hits are cleared each step, so after the loop they describe only the last step.
        for (int32_t s = 0; s < 3; ++s)
            sensors[s].collided = 0;

        Vector2 groundStep = step;
        // A wall hit makes this step the last one, and the ground sensors do not move along the
        // surface, so they stay short of the wall.
        if (ProbeWall(e, sensors, step)) {
            steps = -1;
            if (e.collisionMode == CMODE_FLOOR || e.collisionMode == CMODE_ROOF)
                groundStep.x = 0;
            else
                groundStep.y = 0;
        }

        for (int32_t s = 0; s < 3; ++s) {
            sensors[s].position.x += groundStep.x;
            sensors[s].position.y += groundStep.y;
            ProbeGround(e.collisionMode, &sensors[s]);
        }

        // The nearest surface sets the line: the other sensors are brought onto it and take its
        // angle.
        const int32_t chosen = ChooseGroundSensor(sensors, e.collisionMode);
        if (chosen >= 0) {
            const CollisionSensor c = sensors[chosen];
            for (int32_t s = 0; s < 3; ++s) {
                if (e.collisionMode == CMODE_FLOOR || e.collisionMode == CMODE_ROOF)
                    sensors[s].position.y = c.position.y;
                else
                    sensors[s].position.x = c.position.x;
                sensors[s].angle = c.angle;
            }
            switch (e.collisionMode) {
                // The centre sits o.bottom pixels off the surface, and one pixel further on roofs
                // and right walls.
                case CMODE_FLOOR: sensors[4].position = {sensors[1].position.x, c.position.y - PixelsToFixed(o.bottom)}; break;
                case CMODE_LWALL: sensors[4].position = {c.position.x - PixelsToFixed(o.bottom), sensors[1].position.y}; break;
                case CMODE_ROOF: sensors[4].position = {sensors[1].position.x, c.position.y + PixelsToFixed(o.bottom + 1)}; break;
                case CMODE_RWALL: sensors[4].position = {c.position.x + PixelsToFixed(o.bottom + 1), sensors[1].position.y}; break;
                default: break;
            }
            e.angle = c.angle;
        }
        else {
            // With no surface under any ground sensor, the walk stops here and the entity is
            // launched below.
            steps = -1;
        }

        // When nothing was hit, sensor 0's angle from the previous step decides the mode.
        const int32_t turn = (chosen >= 0 ? sensors[chosen].angle : sensors[0].angle) & 0xFF;
        e.collisionMode = NextMode(e.collisionMode, turn);

        // After a wall hit, the sensors are left where they are for PlaceAfterGroundMove.
        if (sensors[3].collided)
            break;
        // The ground sensors are set up again around the moved centre before the next step.
        SetGroundSensors(sensors);
    }

    const uint8_t mode = e.collisionMode;
    // Any ground hit on the final step keeps the entity grounded.
    const bool groundKept = sensors[0].collided || sensors[1].collided || sensors[2].collided;
    if (!groundKept) {
        e.onGround = 0;
#if KOBU_LEGACY
        const bool upsideDown = e.tileCollisions != 1;
#else
        const bool upsideDown = false;
#endif
        e.collisionMode = upsideDown ? CMODE_ROOF : CMODE_FLOOR;
        const int32_t a = e.angle & 0xFF;
        // The launch velocity is groundVel projected on the last angle, then clamped to plus or
        // minus 16 pixels vertically.
        e.velocity.x = Scale256(e.groundVel, cos256[a]);
        e.velocity.y = Scale256(e.groundVel, sin256[a]);
        if (e.velocity.y < -FallLimit)
            e.velocity.y = -FallLimit;
        if (e.velocity.y > FallLimit)
            e.velocity.y = FallLimit;
        // groundVel is set to the horizontal launch speed, and the angle is reset to level, or to
        // upside down in the legacy case.
        e.groundVel = e.velocity.x;
        e.angle = upsideDown ? 0x80 : 0;
    }
    else {
        // Sensor 0 carries the chosen sensor's angle, because every ground sensor was given it
        // during alignment.
        e.angle = sensors[0].angle;
    }
    PlaceAfterGroundMove(e, mode, groundKept);
}

void ProcessEntityMovement(Entity *entity, Hitbox *outerBox, Hitbox *innerBox)
{
    if (!entity || !outerBox || !innerBox)
        return;
    // Entities without tile collisions move freely by their velocity and skip every probe.
    if (entity->tileCollisions == 0) {
        entity->position.x += entity->velocity.x;
        entity->position.y += entity->velocity.y;
        return;
    }

    // The angle is masked to 0..255 before it indexes the tables.
    entity->angle &= 0xFF;
    // 0x60000 is 6 pixels, so this means slower than 6 pixels per frame while on angle 0.
    const bool slowAndFlat = Magnitude(entity->groundVel) < 0x60000 && entity->angle == 0;
    const bool tall = outerBox->bottom >= 14;
#if KOBU_LEGACY
    collisionTolerance = slowAndFlat ? collisionConfig.lowTolerance : collisionConfig.highTolerance;
#else
    // The tighter tolerance of 8 applies only when the entity is slow, flat and at least 14 pixels
    // tall; otherwise it is 15.
    collisionTolerance = slowAndFlat && tall ? 8 : 15;
#endif
    collisionOuterBox = *outerBox;
    collisionInnerBox = *innerBox;
    collisionEntity = entity;
    collisionStepShift = tall ? 19 : 17;

#if KOBU_LEGACY
    if (entity->onGround) {
        const bool flat = entity->tileCollisions == 1 ? entity->angle == 0 : entity->angle == 0x80;
        collisionFlatGround = flat && tall;
        MoveAlongSurface();
    }
    else {
        collisionFlatGround = 0;
        if (entity->tileCollisions == 1)
            MoveAirborneDown();
        else
            MoveAirborneUp();
    }
#else
    // Tall entities get a sensor offset of 4 pixels; others get none.
    collisionSensorOffset = tall ? PixelsToFixed(4) : 0;
    if (entity->onGround)
        MoveAlongSurface();
    else
        MoveAirborneDown();
#endif

    // A grounded entity's velocity is worked out again from groundVel along its final angle. An
    // airborne one gets groundVel set to its horizontal speed.
    if (entity->onGround) {
        entity->velocity.x = Scale256(entity->groundVel, cos256[entity->angle & 0xFF]);
        entity->velocity.y = Scale256(entity->groundVel, sin256[entity->angle & 0xFF]);
    }
    else {
        entity->groundVel = entity->velocity.x;
    }
}
