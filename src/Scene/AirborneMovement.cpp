// Movement through the air: the velocity is split into sub-steps short enough that no probe skips
// a wall or floor; wall probes stop the horizontal motion, floor and roof probes end the fall and
// decide the landing.

#include <algorithm>

#include "Scene/CollisionSensors.hpp"
#include "Scene/EntityMovement.hpp"

namespace {

constexpr int32_t LandingSpeedLimit = 0x180000; // +-24 pixels of ground speed after a landing

enum ProbeState : uint8_t {
    ProbeInactive = 0,
    ProbeActive = 1,
    ProbeHit = 2,  // hit in this sub-step
    ProbeDone = 3, // hit and handled
};

int32_t ClampLanding(int64_t speed)
{
    return (int32_t)std::clamp<int64_t>(speed, -LandingSpeedLimit, LandingSpeedLimit);
}

// Ground speed after landing on a floor of angle a while falling (gravity down).
int64_t FloorLandingSpeed(uint8_t a, Vector2 v)
{
    const int64_t vx = v.x, vy = v.y, half = v.y >> 1;
    if (a <= 15 || a >= 241)
        return vx;
    if (a <= 31)
        return Magnitude(vx) <= Magnitude(half) ? half : vx;
    if (a <= 127)
        return Magnitude(vx) > Magnitude(vy) ? vx : vy;
    if (a <= 224)
        return Magnitude(vx) > Magnitude(vy) ? vx : -vy;
    return Magnitude(vx) > Magnitude(half) ? vx : -half;
}

#if KOBU_LEGACY
// Ground speed after landing on a roof of angle a while rising (gravity up).
int64_t RoofLandingSpeed(uint8_t a, Vector2 v)
{
    const int64_t vx = v.x, vy = v.y, half = v.y >> 1;
    if (a <= 112)
        return vx;
    if (a <= 127)
        return Magnitude(vx) > Magnitude(half) ? vx : -half;
    if (a <= 143)
        return -vx;
    if (a <= 159)
        return Magnitude(vx) <= Magnitude(half) ? half : vx;
    return Magnitude(vx) > Magnitude(vy) ? vx : vy;
}
#endif

// Of a pair of probes that may have collided, the one a landing uses: the smaller y (preferSmaller)
// or the larger one, the second probe on a tie.
const CollisionSensor &PickProbe(const CollisionSensor &first, const CollisionSensor &second, bool preferSmaller)
{
    if (!first.collided)
        return second;
    if (!second.collided)
        return first;
    if (preferSmaller)
        return first.position.y < second.position.y ? first : second;
    return first.position.y > second.position.y ? first : second;
}

// The sub-step loop and the wall stops both airborne routines share. floorActive and roofActive
// are the initial states of the two probe groups; on return they say what was hit.
struct AirResult {
    bool wallHit;
    bool floorHit;
    bool roofHit;
};

void PlaceProbe(CollisionSensor &sensor, int32_t x, int32_t y)
{
    sensor.position = {x, y};
    sensor.collided = 0;
}

// A wall probe moves with the step and looks for the wall; KOBUv5 gives a slow entity whose tall
// box misses the wall a second look 2 x offset higher.
bool ProbeAirWall(CollisionSensor &probe, Vector2 step, bool rightWall, int32_t vx)
{
    probe.position.x += step.x;
    probe.position.y += step.y;
    rightWall ? LeftWallCollision(&probe) : RightWallCollision(&probe);
#if !KOBU_LEGACY
    const bool slowTowardsWall = rightWall ? vx < 0x20000 : vx > -0x20000;
    if (!probe.collided && collisionSensorOffset && slowTowardsWall) {
        probe.position.y -= 2 * collisionSensorOffset;
        rightWall ? LeftWallCollision(&probe) : RightWallCollision(&probe);
        probe.position.y += 2 * collisionSensorOffset;
    }
#else
    (void)vx;
#endif
    return probe.collided != 0;
}

AirResult MoveThroughAir(Entity &e, bool floorActive, bool roofActive)
{
    CollisionSensor *s = collisionSensors;
    const Hitbox &o = collisionOuterBox;
    const Vector2 p = e.position;
    const Vector2 v = e.velocity;
    auto px = PixelsToFixed;
#if KOBU_LEGACY
    const int32_t wallY = p.y;
#else
    const int32_t wallY = p.y + collisionSensorOffset;
#endif

    uint8_t rightState = v.x >= 0 ? ProbeActive : ProbeInactive;
    uint8_t leftState = v.x <= 0 ? ProbeActive : ProbeInactive;
    uint8_t floorState = floorActive ? ProbeActive : ProbeInactive;
    uint8_t roofState = roofActive ? ProbeActive : ProbeInactive;
    const int32_t nearX = p.x + px(o.left + 1);
    const int32_t farX = p.x + px(o.right - 2);
    PlaceProbe(s[0], p.x + px(o.right), wallY);
    PlaceProbe(s[1], p.x + px(o.left - 1), wallY);
    PlaceProbe(s[2], nearX, p.y + px(o.bottom));
    PlaceProbe(s[3], farX, p.y + px(o.bottom));
    PlaceProbe(s[4], nearX, p.y + px(o.top - 1));
    PlaceProbe(s[5], farX, p.y + px(o.top - 1));

    Vector2 step, last;
    const int32_t n = SplitAirborneVelocity(v, collisionStepShift, &step, &last);
    bool xStopped = false;

    for (int32_t i = 0; i < n; ++i) {
        Vector2 move = i == n - 1 ? last : step;
        if (xStopped)
            move.x = 0;

        if (rightState == ProbeActive && ProbeAirWall(s[0], move, true, v.x))
            rightState = ProbeHit;
        if (leftState == ProbeActive && ProbeAirWall(s[1], move, false, v.x))
            leftState = ProbeHit;
        for (int32_t side = 0; side < 2; ++side) {
            uint8_t &state = side == 0 ? rightState : leftState;
            if (state != ProbeHit)
                continue;
            e.velocity.x = 0;
            e.groundVel = 0;
            xStopped = true;
            move.x = 0;
            e.position.x = side == 0 ? s[0].position.x - px(o.right) : s[1].position.x - px(o.left - 1);
            state = ProbeDone;
            s[2].position.x = s[4].position.x = e.position.x + px(o.left + 1);
            s[3].position.x = s[5].position.x = e.position.x + px(o.right - 2);
        }

        if (floorState == ProbeActive) {
            for (int32_t f = 2; f <= 3; ++f) {
                if (s[f].collided)
                    continue;
                s[f].position.x += move.x;
                s[f].position.y += move.y;
                FloorCollision(&s[f]);
            }
            if (s[2].collided || s[3].collided)
                floorState = ProbeHit;
        }
        if (roofState == ProbeActive) {
            for (int32_t r = 4; r <= 5; ++r) {
                if (s[r].collided)
                    continue;
                s[r].position.x += move.x;
                s[r].position.y += move.y;
                RoofCollision(&s[r]);
            }
            if (s[4].collided || s[5].collided) {
                roofState = ProbeHit;
                break;
            }
        }
        if (floorState == ProbeHit)
            break;
    }

    const bool wallHit = rightState == ProbeDone || leftState == ProbeDone;
    if (!wallHit)
        e.position.x += v.x;
    const AirResult result = {wallHit, floorState == ProbeHit, roofState == ProbeHit};
    if (!result.floorHit && !result.roofHit)
        e.position.y += v.y;
    return result;
}

// Turns onto a steep surface met from the air: mode, a 4-pixel shift sideways and, when asked,
// 2 pixels up.
void AttachToWall(Entity &e, uint8_t mode, int32_t angle, bool lift)
{
    e.onGround = 1;
    e.angle = angle;
    e.collisionMode = mode;
    e.position.x += mode == CMODE_RWALL ? PixelsToFixed(4) : -PixelsToFixed(4);
    if (lift)
        e.position.y -= PixelsToFixed(2);
}

} // namespace

int32_t SplitAirborneVelocity(Vector2 velocity, int32_t stepShift, Vector2 *step, Vector2 *last)
{
    // The magnitudes exist for every int32 velocity; the shift is 17 or 19 from the movement entry.
    const int64_t largest = std::max(Magnitude(velocity.x), Magnitude(velocity.y));
    const int32_t n = (int32_t)(largest >> (stepShift & 31)) + 1;
    step->x = velocity.x / n;
    step->y = velocity.y / n;
    last->x = (int32_t)(velocity.x - (int64_t)(n - 1) * step->x);
    last->y = (int32_t)(velocity.y - (int64_t)(n - 1) * step->y);
    return n;
}

void MoveAirborneDown()
{
    Entity &e = *collisionEntity;
    const Hitbox &o = collisionOuterBox;
    const Vector2 entry = e.velocity;
    const bool floorActive = entry.y >= 0;
    const bool roofActive = Magnitude(entry.x) > 0x10000 || entry.y < 0;
    const AirResult hit = MoveThroughAir(e, floorActive, roofActive);
    // What the landing reads: v.y as at entry, v.x as at entry or 0 after a wall.
    const Vector2 v = e.velocity;

    if (hit.floorHit) {
        e.onGround = 1;
        const CollisionSensor &probe = PickProbe(collisionSensors[2], collisionSensors[3], true);
        e.position.y = probe.position.y - PixelsToFixed(o.bottom);
        e.angle = probe.angle & 0xFF;
        const uint8_t a = (uint8_t)e.angle;
        if (a >= 161 && a <= 221 && e.collisionMode != CMODE_LWALL) {
            e.collisionMode = CMODE_LWALL;
            e.position.x -= PixelsToFixed(4);
        }
        if (a >= 35 && a <= 95 && e.collisionMode != CMODE_RWALL) {
            e.collisionMode = CMODE_RWALL;
            e.position.x += PixelsToFixed(4);
        }
        e.groundVel = ClampLanding(FloorLandingSpeed(a, v));
        e.velocity.x = e.groundVel;
        e.velocity.y = 0;
    }

    if (hit.roofHit) {
        const CollisionSensor &probe = PickProbe(collisionSensors[4], collisionSensors[5], false);
        e.position.y = probe.position.y - PixelsToFixed(o.top - 1);
        const int32_t a = probe.angle & 0xFF;
        // Rising more steeply than moving sideways: a sloped roof can be run along.
        if ((int64_t)v.y < -Magnitude(v.x)) {
            if (a < 98) {
                AttachToWall(e, CMODE_RWALL, a, true);
                e.groundVel = a > 96 ? v.y >> 1 : v.y;
            }
            else if (a >= 159 && a <= 192) {
                AttachToWall(e, CMODE_LWALL, a, true);
                e.groundVel = a >= 160 ? -v.y : -(v.y >> 1);
            }
        }
        if (e.velocity.y < 0)
            e.velocity.y = 0;
    }
}

#if KOBU_LEGACY
void MoveAirborneUp()
{
    Entity &e = *collisionEntity;
    const Hitbox &o = collisionOuterBox;
    const Vector2 entry = e.velocity;
    const bool roofActive = entry.y <= 0;
    const bool floorActive = Magnitude(entry.x) > 0x10000 || entry.y > 0;
    const AirResult hit = MoveThroughAir(e, floorActive, roofActive);
    const Vector2 v = e.velocity;

    if (hit.roofHit) {
        e.onGround = 1;
        const CollisionSensor &probe = PickProbe(collisionSensors[4], collisionSensors[5], false);
        e.position.y = probe.position.y - PixelsToFixed(o.top - 1);
        e.angle = probe.angle & 0xFF;
        const uint8_t a = (uint8_t)e.angle;
        if (a >= 163 && a <= 223 && e.collisionMode != CMODE_LWALL) {
            e.collisionMode = CMODE_LWALL;
            e.position.x -= PixelsToFixed(4);
        }
        if (a >= 33 && a <= 93 && e.collisionMode != CMODE_RWALL) {
            e.collisionMode = CMODE_RWALL;
            e.position.x += PixelsToFixed(4);
        }
        e.groundVel = ClampLanding(RoofLandingSpeed(a, v));
        e.velocity.x = e.groundVel;
        e.velocity.y = 0;
    }

    if (hit.floorHit) {
        const CollisionSensor &probe = PickProbe(collisionSensors[2], collisionSensors[3], true);
        e.position.y = probe.position.y - PixelsToFixed(o.bottom);
        const int32_t a = probe.angle & 0xFF;
        if ((int64_t)v.y > -Magnitude(v.x)) {
            if (a >= 33 && a <= 64) {
                AttachToWall(e, CMODE_RWALL, a, true);
                e.groundVel = v.y >> 1;
            }
            else if (a >= 192 && a <= 226) {
                AttachToWall(e, CMODE_LWALL, a, true);
                e.groundVel = a > 224 ? -(v.y >> 1) : -v.y;
            }
        }
        if (e.velocity.y > 0)
            e.velocity.y = 0;
    }
}
#endif
