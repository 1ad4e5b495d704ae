// Legacy airborne movement: the velocity is cut into sub-steps of at most 8 pixels; wall sensors stop
// the mover at walls, floor sensors land it (the collision mode and ground speed follow the landing
// angle) and roof sensors stop it under ceilings or land it on steep ones.

#include "Core/MathTables.hpp"
#include "Legacy/World/CollisionMover.hpp"

namespace Legacy {

namespace {

constexpr int32_t LandingSpeedClamp = 0x180000; // 24 pixels per frame

// The ground speed a landing at angle (0-255) takes from the velocity.
int32_t LandingSpeed(int32_t angle, int32_t xv, int32_t yv, bool down)
{
    const int64_t x = xv, y = yv, q = y / 12;
    const int64_t half = y >> 1;
    const auto mag = [](int64_t v) { return v < 0 ? -v : v; };
    int64_t speed = x;
    if (angle >= 16 && angle <= 31) {
        if (mag(x) <= mag(half))
            speed = down ? (y + q) >> 1 : half;
    } else if (angle >= 32 && angle <= 127) {
        if (mag(x) <= mag(y))
            speed = down ? y + q : y;
    } else if (angle >= 128 && angle <= 224) {
        if (mag(x) <= mag(y))
            speed = down ? -y - q : -y;
    } else if (angle >= 225 && angle <= 240) {
        if (mag(x) <= mag(half))
            speed = down ? -((y + q) >> 1) : -half;
    }
    // The clamp applies to every branch, including the plain xv case.
    if (speed < -LandingSpeedClamp)
        speed = -LandingSpeedClamp;
    if (speed > LandingSpeedClamp)
        speed = LandingSpeedClamp;
    return (int32_t)speed;
}

void MoveSensor(CollisionSensor &sensor, int64_t dx, int64_t dy)
{
    sensor.XPos = Wrap(sensor.XPos + dx);
    sensor.YPos = Wrap(sensor.YPos + dy);
}

} // namespace

void AirCollision(const Mover &mover)
{
    CollisionSensor *sensors = mover.state.sensors;
    const CollisionState &state = mover.state;
    const bool gen4 = mover.generation == 4;
    // box0 places the wall, floor and roof sensor heights and the stored edges. box1 gives the
    // horizontal positions of the floor and roof sensors.
    const HitboxBox box0 = MoverBox(mover, 0), box1 = MoverBox(mover, 1);
    *state.left = box0.left;
    *state.top = box0.top;
    *state.right = box0.right;
    *state.bottom = box0.bottom;

    const int64_t X = *mover.x, Y = *mover.y;
    int32_t xv = *mover.xv;
    const int32_t yv = *mover.yv;
    // Wall sensors probe 4 pixels below the origin in generation 4 and 2 pixels below it in
    // generation 3.
    const int64_t wallY = Y + (int64_t)(gen4 ? 4 : 2) * 65536;

    // When xv is 0 both wall sensors are active.
    const bool rightActive = xv >= 0, leftActive = xv <= 0;
    if (rightActive) {
        sensors[0] = {Wrap(X + (int64_t)box0.right * 65536), Wrap(wallY), sensors[0].angle, 0};
    }
    if (leftActive) {
        sensors[1] = {Wrap(X + (int64_t)(box0.left - 1) * 65536), Wrap(wallY), sensors[1].angle, 0};
    }
    const int32_t leftX = Wrap(X + (int64_t)box1.left * 65536), rightX = Wrap(X + (int64_t)box1.right * 65536);
    sensors[2].XPos = sensors[4].XPos = leftX;
    sensors[3].XPos = sensors[5].XPos = rightX;
    for (int32_t i = 2; i < 6; ++i)
        sensors[i].collided = 0;
    const bool floorActive = yv >= 0;
    if (floorActive)
        sensors[2].YPos = sensors[3].YPos = Wrap(Y + (int64_t)box0.bottom * 65536);
    // Generation 3 always checks the roof. Generation 4 checks it only while rising or moving
    // faster than one pixel per frame horizontally.
    const bool roofActive = !gen4 || Magnitude(xv) > 0x10000 || yv < 0;
    if (roofActive)
        sensors[4].YPos = sensors[5].YPos = Wrap(Y + (int64_t)(box0.top - 1) * 65536);

    // Sub-steps of at most 8 pixels on the larger axis, the last one taking the remainder.
    const int64_t largest = Magnitude(xv) > Magnitude(yv) ? Magnitude(xv) : Magnitude(yv);
    // 8 pixels is 2^19 in 16.16, so c counts whole 8-pixel chunks. For 20 pixels (0x140000): c =
    // 2, n = 3, stepX = 0x6AAAA, and the last step takes 0x6AAAC, so the steps sum exactly to xv.
    const int64_t c = largest >> 19, n = c + 1;
    int64_t stepX = xv / n, lastX = xv - c * (xv / n);
    const int64_t stepY = yv / n, lastY = yv - c * (yv / n);

    bool rightHit = false, leftHit = false, floorHit = false, roofHit = false;
    for (int64_t i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        const int64_t dy = last ? lastY : stepY;
        bool rightNow = false, leftNow = false;
        if (rightActive && !rightHit) {
            // Generation 3 wall sensors probe one pixel further ahead than the step.
            MoveSensor(sensors[0], (last ? lastX : stepX) + (gen4 ? 0 : 0x10000), dy);
            PenetrationCheck(mover, SearchLeftWall, sensors[0]);
            // Below 2 pixels per frame, generation 4 makes a second probe 8 pixels higher and then
            // moves the sensor back. A collision found there still counts as a hit.
            if (gen4 && !sensors[0].collided && xv < 0x20000) {
                MoveSensor(sensors[0], 0, -8 * 65536);
                PenetrationCheck(mover, SearchLeftWall, sensors[0]);
                MoveSensor(sensors[0], 0, 8 * 65536);
            }
            rightNow = rightHit = sensors[0].collided != 0;
        }
        if (leftActive && !leftHit) {
            MoveSensor(sensors[1], (last ? lastX : stepX) - (gen4 ? 0 : 0x10000), dy);
            PenetrationCheck(mover, SearchRightWall, sensors[1]);
            if (gen4 && !sensors[1].collided && xv > -0x20000) {
                MoveSensor(sensors[1], 0, -8 * 65536);
                PenetrationCheck(mover, SearchRightWall, sensors[1]);
                MoveSensor(sensors[1], 0, 8 * 65536);
            }
            leftNow = leftHit = sensors[1].collided != 0;
        }
        // A wall hit zeroes the horizontal motion, places x so the box edge touches the wall, and
        // re-places the floor and roof sensors at the new x. They are inset one pixel from the
        // left edge and two from the right.
        if (rightNow || leftNow) {
            xv = 0;
            *mover.xv = 0;
            *mover.speed = 0;
            stepX = lastX = 0;
            if (rightNow)
                *mover.x = Pixels((int64_t)sensors[0].XPos - *state.right);
            if (leftNow)
                *mover.x = Pixels((int64_t)sensors[1].XPos - *state.left + 1);
            const int64_t x = *mover.x;
            sensors[2].XPos = sensors[4].XPos = Wrap(x + ((int64_t)*state.left + 1) * 65536);
            sensors[3].XPos = sensors[5].XPos = Wrap(x + ((int64_t)*state.right - 2) * 65536);
        }
        // dx is read after the wall handling, so a hit in this sub-step already zeroes it.
        const int64_t dx = last ? lastX : stepX;
        if (floorActive) {
            // A floor sensor that has collided stops moving, while its partner keeps stepping.
            for (int32_t s = 2; s <= 3; ++s) {
                if (!sensors[s].collided) {
                    MoveSensor(sensors[s], dx, dy);
                    PenetrationCheck(mover, SearchFloor, sensors[s]);
                }
            }
            if (sensors[2].collided || sensors[3].collided)
                floorHit = true;
        }
        if (roofActive) {
            for (int32_t s = 4; s <= 5; ++s) {
                if (!sensors[s].collided) {
                    MoveSensor(sensors[s], dx, dy);
                    PenetrationCheck(mover, SearchRoof, sensors[s]);
                }
            }
            // A roof hit ends the stepping at once. A floor hit ends it only after this sub-step's
            // roof check.
            if (sensors[4].collided || sensors[5].collided) {
                roofHit = true;
                break;
            }
        }
        if (floorHit)
            break;
    }

    // Without a wall hit, the whole xv is added here. After a hit, x was already placed.
    if (!rightHit && !leftHit)
        *mover.x = Wrap((int64_t)*mover.x + xv);
    if (!floorHit && !roofHit) {
        *mover.y = Wrap((int64_t)*mover.y + yv);
        return;
    }

    // When both floor sensors collided, the higher contact (smaller YPos) is used. Otherwise the
    // one that collided is used, with sensors[3] as the default.
    if (floorHit) {
        *mover.gravity = 0;
        const CollisionSensor *landing = &sensors[3];
        if (sensors[2].collided && sensors[3].collided)
            landing = sensors[2].YPos < sensors[3].YPos ? &sensors[2] : &sensors[3];
        else if (sensors[2].collided)
            landing = &sensors[2];
        *mover.y = Pixels((int64_t)landing->YPos - *state.bottom);
        const int32_t angle = landing->angle;
        *mover.angle = angle;
        // Steep landings switch mode and shift x 4 pixels toward the slope: angles 161-223 give
        // mode 1, and 33-95 give mode 3.
        if (angle > 160 && angle < 224 && *mover.mode != 1) {
            *mover.x = Wrap((int64_t)*mover.x - 4 * 65536);
            *mover.mode = 1;
        }
        if (angle >= 33 && angle <= 95 && *mover.mode != 3) {
            *mover.x = Wrap((int64_t)*mover.x + 4 * 65536);
            *mover.mode = 3;
        }
        // The control lock is cleared only on near-flat landings.
        if (angle < 32 || angle > 224)
            *mover.controlLock = 0;
        *mover.rotation = Wrap((int64_t)angle * 2);
        *mover.speed = LandingSpeed(angle & 255, *mover.xv, *mover.yv, mover.down != 0);
        *mover.yv = 0;
        *mover.checkResult = 1;
    }

    if (roofHit) {
        // For the roof, the lower contact (larger YPos) is chosen when both sensors hit.
        const CollisionSensor *roof = &sensors[5];
        if (sensors[4].collided && sensors[5].collided)
            roof = sensors[4].YPos > sensors[5].YPos ? &sensors[4] : &sensors[5];
        else if (sensors[4].collided)
            roof = &sensors[4];
        *mover.y = Pixels((int64_t)roof->YPos - *state.top + 1);
        const int32_t r = roof->angle;
        const int32_t currentYv = *mover.yv;
        const int32_t d = ATan2(*mover.xv, currentYv);
        // A steep right-hand roof (65-97) met while heading at 161-193 attaches the mover in mode
        // 3. The ground speed is yv, halved only at 97.
        if (r >= 65 && r <= 97 && d >= 161 && d <= 193) {
            *mover.angle = r;
            *mover.gravity = 0;
            *mover.rotation = r * 2;
            *mover.x = Wrap((int64_t)*mover.x + 4 * 65536);
            *mover.y = Wrap((int64_t)*mover.y - 2 * 65536);
            *mover.mode = 3;
            *mover.speed = r > 96 ? currentYv >> 1 : currentYv;
        }
        // A steep left-hand roof (159-191) met at 191-223 attaches in mode 1 with the ground speed
        // -yv, halved only at 159.
        if (r >= 159 && r <= 191 && d > 190 && d < 224) {
            *mover.angle = r;
            *mover.gravity = 0;
            *mover.rotation = r * 2;
            *mover.x = Wrap((int64_t)*mover.x - 4 * 65536);
            *mover.y = Wrap((int64_t)*mover.y - 2 * 65536);
            *mover.mode = 1;
            const int32_t up = Wrap(-(int64_t)currentYv);
            *mover.speed = r < 160 ? up >> 1 : up;
        }
        // Only upward velocity is cleared. checkResult 2 marks a roof hit, against 1 for a
        // landing.
        if (*mover.yv < 0)
            *mover.yv = 0;
        *mover.checkResult = 2;
    }
}

} // namespace Legacy
