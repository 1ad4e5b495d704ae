/*
 * Checks tile-collision movement of entities through Mover, which bundles an entity with the outer
 * and inner boxes that ProcessEntityMovement takes, on a fixed course built into cells. Each test
 * builds a Mover, either standing on the ground or falling with a set velocity, and calls Move. It
 * then compares the resulting position, velocity, ground speed, angle, collision mode and grounded
 * flag, and sometimes the positions the collisionSensors probed. SetTileAngle turns the same pads,
 * blocks and ceiling into slopes, walls and roofs, and TearDown undoes those changes. Some
 * expectations differ when KOBU_LEGACY is set.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Scene/CollisionCourse.hpp"

namespace {

class EntityMovement : public testing::Test {
protected:
    // The course is rebuilt for every test, so each test starts from the unmodified layout.
    void SetUp() override { BuildCourse(cells); }
    void TearDown() override
    {
        // Undoes the SetTileAngle changes, so pad and block angles set by one test cannot reach
        // the next.
        ResetTileCollision();
        ClearTileLayers();
    }

    // A mover standing on the course's ground (feet at y 320) at x.
    static Mover Standing(int32_t x, int32_t groundVel = 0, int32_t angle = 0)
    {
        // With the ground at 320 this puts the position at 300, the y that the grounded tests
        // expect.
        Mover mover(Px(x), Px(kGroundY - 20));
        mover.entity.groundVel = groundVel;
        mover.entity.angle = angle;
        return mover;
    }
    static Mover Falling(int32_t x, int32_t y, Vector2 velocity)
    {
        // The false argument is what sets this mover apart from Standing; the tests built with it
        // expect the airborne rules.
        Mover mover(Px(x), Px(y), false);
        mover.entity.velocity = velocity;
        return mover;
    }

    std::vector<uint16_t> cells;
};

TEST_F(EntityMovement, WithoutTileCollisionsOnlyTheVelocityIsAdded)
{
    Mover mover(Px(5), Px(6));
    // With tileCollisions 0 the velocity (3, -2) is simply added to (5, 6), giving (8, 4), and
    // angle, ground speed and grounded flag stay as they were.
    mover.entity.tileCollisions = 0;
    mover.entity.velocity = {Px(3), -Px(2)};
    mover.entity.angle = 300;
    mover.entity.groundVel = 77;
    mover.Move();
    EXPECT_EQ(mover.entity.position.x, Px(8));
    EXPECT_EQ(mover.entity.position.y, Px(4));
    EXPECT_EQ(mover.entity.angle, 300);
    EXPECT_EQ(mover.entity.groundVel, 77);
    EXPECT_EQ(mover.entity.onGround, 1);

    // A null entity, outer box or inner box each makes the call return without moving anything: x
    // is still 8.
    ProcessEntityMovement(nullptr, &mover.outer, &mover.inner);
    ProcessEntityMovement(&mover.entity, nullptr, &mover.inner);
    ProcessEntityMovement(&mover.entity, &mover.outer, nullptr);
    EXPECT_EQ(mover.entity.position.x, Px(8));
}

TEST_F(EntityMovement, RunsAlongFlatGround)
{
    Mover mover = Standing(240, 0x50000);
    // 0x300 has a low byte of 0, so the angle becomes 0.
    mover.entity.angle = 0x300; // only the low byte counts
    mover.Move();
    EXPECT_EQ(mover.entity.position.x, Px(245)); // 4 pixels, then 1
    EXPECT_EQ(mover.entity.position.y, Px(300));
    EXPECT_EQ(mover.entity.angle, 0);
    EXPECT_EQ(mover.entity.onGround, 1);
    // At angle 0 the velocity equals the ground speed, and sensor 4 ends at the new x.
    EXPECT_EQ(mover.entity.velocity.x, 0x50000);
    EXPECT_EQ(mover.entity.velocity.y, 0);
    EXPECT_EQ(mover.entity.groundVel, 0x50000);
    EXPECT_EQ(collisionSensors[4].position.x, Px(245));
}

TEST_F(EntityMovement, StopsAtWalls)
{
    struct Case {
        int32_t x, groundVel, stopX;
    } cases[] = {
        {180, Px(8), kWallX - 10},      // into the left face: wall x - o.right
        {222, -Px(8), kWallX + 15 + 11}, // into the right face: wall x - o.left + 1
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        Mover mover = Standing(c.x, c.groundVel);
        mover.Move();
        EXPECT_EQ(mover.entity.position.x, Px(c.stopX));
        EXPECT_EQ(mover.entity.position.y, Px(300));
        EXPECT_EQ(mover.entity.groundVel, 0);
        EXPECT_EQ(mover.entity.velocity.x, 0);
        EXPECT_EQ(mover.entity.onGround, 1);
        // The wall contact shows up on sensor 3 in both directions.
        EXPECT_EQ(collisionSensors[3].collided, 1);
    }
}

TEST_F(EntityMovement, FloorAngleSwitchesTheMode)
{
    struct Case {
        int32_t angle;
        uint8_t mode;
    } cases[] = {{221, CMODE_LWALL}, {222, CMODE_FLOOR}, {129, CMODE_LWALL}, {35, CMODE_RWALL},
                 {34, CMODE_FLOOR},  {127, CMODE_RWALL}, {128, CMODE_FLOOR}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        // Sets the pad tile's floor angle, so the sensors read the case's angle from the ground
        // itself.
        SetTileAngle(kPadTile, 0, CSIDE_FLOOR, (uint8_t)c.angle);
        Mover mover = Standing(72, 0, c.angle);
        mover.Move();
        EXPECT_EQ(mover.entity.collisionMode, c.mode);
        EXPECT_EQ(mover.entity.angle, c.angle);
        EXPECT_EQ(mover.entity.onGround, 1);
        // With ground speed 0 the mode changes without any movement.
        EXPECT_EQ(mover.entity.position.x, Px(72));
        EXPECT_EQ(mover.entity.position.y, Px(300));
    }
}

TEST_F(EntityMovement, FlatSensorWinsATie)
{
    // Sensors 0 and 2 stand on floors of angle 0x10, sensor 1 on a flat one, all at one height.
    Mover mover = Standing(120);
    mover.Move();
    EXPECT_EQ(mover.entity.angle, 0);
    EXPECT_EQ(mover.entity.onGround, 1);

    // Without the flat middle the first sensor keeps the tie.
    FillCells(tileLayers[0], 7, 20, 7, 20, kTiePadTile | kSolidBits);
    Mover off = Standing(120);
    off.Move();
    EXPECT_EQ(off.entity.angle, 0x10);
}

TEST_F(EntityMovement, RunningOffALedge)
{
    Mover mover = Standing(430, Px(4));
    // Moving 4 from x 430 leaves the floor: the ground speed carries on unchanged as horizontal
    // velocity and the angle resets to 0.
    mover.Move();
    EXPECT_EQ(mover.entity.onGround, 0);
    EXPECT_EQ(mover.entity.collisionMode, CMODE_FLOOR);
    EXPECT_EQ(mover.entity.angle, 0);
    EXPECT_EQ(mover.entity.velocity.x, Px(4));
    EXPECT_EQ(mover.entity.velocity.y, 0);
    EXPECT_EQ(mover.entity.groundVel, Px(4));
    EXPECT_EQ(mover.entity.position.x, Px(434));
    EXPECT_EQ(mover.entity.position.y, Px(300));

    // Leaving the ground steeply: the fall speed is held to 16 pixels.
    Mover steep = Standing(430, Px(24), 0x20);
    steep.Move();
    EXPECT_EQ(steep.entity.onGround, 0);
    EXPECT_EQ(steep.entity.angle, 0);
    EXPECT_EQ(steep.entity.velocity.y, Px(16));
    EXPECT_EQ(steep.entity.velocity.x, (Px(24) * 181) >> 8);
    EXPECT_EQ(steep.entity.groundVel, steep.entity.velocity.x);
}

TEST_F(EntityMovement, UpsideDownEntityLosingTheRoof)
{
    Mover mover(Px(826), Px(kCeilingY + 21));
    // The tileCollisions value that the upward-gravity tests use.
    mover.entity.tileCollisions = 2;
    mover.entity.collisionMode = CMODE_ROOF;
    mover.entity.angle = 0x80;
    mover.entity.groundVel = Px(4); // on a roof, forward is to the left
    mover.Move();
    EXPECT_EQ(mover.entity.onGround, 0);
#if KOBU_LEGACY
    EXPECT_EQ(mover.entity.collisionMode, CMODE_ROOF);
    EXPECT_EQ(mover.entity.angle, 0x80);
#else
    EXPECT_EQ(mover.entity.collisionMode, CMODE_FLOOR);
    EXPECT_EQ(mover.entity.angle, 0);
#endif
    // Ground speed 4 on the roof gives an x velocity of -4, moving from 826 to 822.
    EXPECT_EQ(mover.entity.velocity.x, -Px(4));
    EXPECT_EQ(mover.entity.groundVel, -Px(4));
    EXPECT_EQ(mover.entity.position.x, Px(822));
    EXPECT_EQ(mover.entity.position.y, Px(kCeilingY + 21));
}

TEST_F(EntityMovement, RunsUpTheSlopeOntoThePlateau)
{
    Mover mover = Standing(540, Px(6));
    bool climbed = false;
    // Up to 40 frames, each required to stay grounded; the loop ends once x reaches 660, so the
    // final checks read the plateau.
    for (int32_t frame = 0; frame < 40; ++frame) {
        mover.Move();
        if (mover.entity.angle == 0xE0)
            climbed = true;
        ASSERT_EQ(mover.entity.onGround, 1) << "frame " << frame;
        if (mover.entity.position.x >= Px(660))
            break;
    }
    EXPECT_TRUE(climbed);
    EXPECT_EQ(mover.entity.angle, 0);
    // The same 20 offset as Standing, for a plateau surface at 256.
    EXPECT_EQ(mover.entity.position.y, Px(256 - 20));
    EXPECT_EQ(mover.entity.collisionMode, CMODE_FLOOR);
}

TEST_F(EntityMovement, QuarterPipeTurnsTheRunnerOntoTheWall)
{
    Mover mover = Standing(960, Px(10));
    bool onWall = false;
    int32_t lowestY = INT32_MAX;
    // Stops after 30 frames or as soon as the runner leaves the ground.
    for (int32_t frame = 0; frame < 30 && mover.entity.onGround; ++frame) {
        mover.Move();
        if (mover.entity.collisionMode == CMODE_LWALL) {
            onWall = true;
            // Smallest y while in left-wall mode; a value under 256 shows the runner rose along
            // the wall.
            lowestY = std::min(lowestY, mover.entity.position.y);
        }
    }
    EXPECT_TRUE(onWall);
    EXPECT_LT(lowestY, Px(256));
}

TEST_F(EntityMovement, AirborneSubSteps)
{
    // Expected n is the larger component's magnitude shifted right by shift, plus 1: 0x90000 >> 17
    // is 4, so 5 steps. Each step is the velocity divided by n and truncated toward zero (0x90000
    // / 5 = 0x1CCCC). The last step takes what is left: 0x90000 - 4 x 0x1CCCC = 0x1CCCC + 4.
    struct Case {
        Vector2 velocity;
        int32_t shift, n;
        Vector2 step, last;
    } cases[] = {
        {{0, 0}, 19, 1, {0, 0}, {0, 0}},
        {{0x30000, 0x90000}, 19, 2, {0x18000, 0x48000}, {0x18000, 0x48000}},
        {{0x30000, 0x90000}, 17, 5, {0x9999, 0x1CCCC}, {0x9999 + 3, 0x1CCCC + 4}},
        {{-0x100001, 7}, 19, 3, {-0x55555, 2}, {-0x55557, 3}},
        {{INT32_MIN, INT32_MIN}, 19, 4097, {INT32_MIN / 4097, INT32_MIN / 4097}, {0, 0}},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.n);
        Vector2 step, last;
        EXPECT_EQ(SplitAirborneVelocity(c.velocity, c.shift, &step, &last), c.n);
        EXPECT_EQ(step.x, c.step.x);
        EXPECT_EQ(step.y, c.step.y);
        // INT32_MIN has magnitude 2^31, giving 4096 + 1 steps; its last step is not compared here,
        // but the sum check below still pins it.
        if (c.velocity.x != INT32_MIN) {
            EXPECT_EQ(last.x, c.last.x);
            EXPECT_EQ(last.y, c.last.y);
        }
        // The n - 1 steps plus the last must add back exactly to the velocity; the products are
        // taken in 64 bits so the check itself cannot overflow.
        EXPECT_EQ((int64_t)(c.n - 1) * step.x + last.x, c.velocity.x);
        EXPECT_EQ((int64_t)(c.n - 1) * step.y + last.y, c.velocity.y);
    }
}

TEST_F(EntityMovement, RestingInTheAirProbesInPlace)
{
    // With zero velocity the mover still probes where it stands and is pushed up onto the floor.
    Mover mover = Falling(232, 302, {0, 0}); // feet 2 pixels inside the floor
    mover.Move();
    // Sensor 0 sits 10 right of x 232 and sensor 1 sits 11 left of it.
    EXPECT_EQ(collisionSensors[0].position.x, Px(242));
    EXPECT_EQ(collisionSensors[1].position.x, Px(221));
    EXPECT_EQ(mover.entity.onGround, 1);
    EXPECT_EQ(mover.entity.position.y, Px(300));
    EXPECT_EQ(mover.entity.groundVel, 0);
}

TEST_F(EntityMovement, Landings)
{
    // Each case lands in one Move. 0xA4 attaches to the left wall while 0xA0 stays in floor mode.
    // On the 0x20 slope the fall speed 8, not the x speed 1, becomes the ground speed. A landing
    // speed of 30 is held to a ground speed of 24, yet x still moves the full 30, from 232 to 262.
    struct Case {
        const char *name;
        int32_t x, y;
        Vector2 velocity;
        int32_t padAngle; // -1: leave the pads alone
        int32_t angle, mode;
        int32_t groundVel;
        int32_t endX, endY;
    } cases[] = {
        {"flat", 232, 295, {0x20000, 0x80000}, -1, 0, CMODE_FLOOR, 0x20000, 234, 300},
        {"slope of 0x20", 728, 248, {0x10000, 0x80000}, -1, 0x20, CMODE_FLOOR, 0x80000, 729, 251},
        {"0xA4 attaches", 72, 298, {0, Px(4)}, 0xA4, 0xA4, CMODE_LWALL, -Px(4), 68, 300},
        {"0xA0 stays", 72, 298, {0, Px(4)}, 0xA0, 0xA0, CMODE_FLOOR, -Px(4), 72, 300},
        {"0x40 attaches", 72, 298, {Px(1), Px(4)}, 0x40, 0x40, CMODE_RWALL, Px(4), 77, 300},
        {"fast landing held to 24", 232, 290, {Px(30), Px(12)}, -1, 0, CMODE_FLOOR, Px(24), 262, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // -1 puts the pad back to angle 0, since an earlier case may have changed it.
        SetTileAngle(kPadTile, 0, CSIDE_FLOOR, c.padAngle >= 0 ? (uint8_t)c.padAngle : 0);
        Mover mover = Falling(c.x, c.y, c.velocity);
        mover.Move();
        EXPECT_EQ(mover.entity.onGround, 1);
        EXPECT_EQ(mover.entity.angle, c.angle);
        EXPECT_EQ(mover.entity.collisionMode, c.mode);
        EXPECT_EQ(mover.entity.groundVel, c.groundVel);
        EXPECT_EQ(mover.entity.position.x, Px(c.endX));
        EXPECT_EQ(mover.entity.position.y, Px(c.endY));
        // On the ground the velocity follows the ground speed along the angle.
        EXPECT_EQ(mover.entity.velocity.x, (c.groundVel * cos256[c.angle]) >> 8);
        EXPECT_EQ(mover.entity.velocity.y, (c.groundVel * sin256[c.angle]) >> 8);
    }
}

TEST_F(EntityMovement, FlatCeilingOnlyStopsTheRise)
{
    // Rising 8 from y 280 meets the ceiling partway: only y stops, and x still moves 1.
    Mover mover = Falling(900, 280, {Px(1), -Px(8)});
    mover.Move();
    EXPECT_EQ(mover.entity.onGround, 0);
    EXPECT_EQ(mover.entity.velocity.y, 0);
    EXPECT_EQ(mover.entity.velocity.x, Px(1));
    // The resting y under the ceiling, shared with the other ceiling tests.
    EXPECT_EQ(mover.entity.position.y, Px(kCeilingY + 21));
    EXPECT_EQ(mover.entity.position.x, Px(901));
    EXPECT_EQ(mover.entity.collisionMode, CMODE_FLOOR);
}

TEST_F(EntityMovement, SlopedRoofIsRunAlong)
{
    // The ceiling's tiles as a roof of angle 0x50 (and 0xB0) met while rising steeply.
    struct Case {
        // 0x50 turns the rise into a right-wall run with ground speed -8 and x + 4, and 0xB0
        // mirrors it. 0x61 also goes to the right wall but keeps a ground speed of only -4.
        uint8_t roofAngle;
        uint8_t mode;
        int32_t dx, groundVel;
    } cases[] = {{0x50, CMODE_RWALL, 4, -Px(8)}, {0xB0, CMODE_LWALL, -4, Px(8)}, {0x61, CMODE_RWALL, 4, -Px(4)}};
    for (const Case &c : cases) {
        SCOPED_TRACE((int)c.roofAngle);
        SetTileAngle(kBlockTile, 0, CSIDE_ROOF, c.roofAngle);
        Mover mover = Falling(900, 280, {0, -Px(8)});
        mover.Move();
        EXPECT_EQ(mover.entity.onGround, 1);
        EXPECT_EQ(mover.entity.angle, c.roofAngle);
        EXPECT_EQ(mover.entity.collisionMode, c.mode);
        EXPECT_EQ(mover.entity.groundVel, c.groundVel);
        EXPECT_EQ(mover.entity.position.x, Px(900 + c.dx));
        EXPECT_EQ(mover.entity.position.y, Px(kCeilingY + 21 - 2));
    }
}

TEST_F(EntityMovement, WallHitInTheSecondOfThreeSubSteps)
{
    // The x velocity 0x120000 splits into three sub-steps and the wall stops x during the second,
    // while y still gains its whole 3, from 250 to 253.
    Mover mover = Falling(174, 250, {0x120000, 0x30000});
    mover.Move();
    EXPECT_EQ(mover.entity.position.x, Px(kWallX - 10));
    EXPECT_EQ(mover.entity.velocity.x, 0);
    EXPECT_EQ(mover.entity.groundVel, 0);
    EXPECT_EQ(mover.entity.position.y, Px(253));
    EXPECT_EQ(mover.entity.onGround, 0);
    // The floor and roof probes went to the new position and took no x step afterwards.
    EXPECT_EQ(collisionSensors[2].position.x, Px(kWallX - 10 - 10 + 1));
    EXPECT_EQ(collisionSensors[3].position.x, Px(kWallX - 10 + 10 - 2));
    EXPECT_EQ(collisionSensors[4].position.x, Px(kWallX - 10 - 10 + 1));
    // Sensor 2's y is 20 below the final y of 253.
    EXPECT_EQ(collisionSensors[2].position.y, Px(273));
}

TEST_F(EntityMovement, WallProbeOfTallBoxes)
{
    // A floating block whose bottom lies between 4 pixels above and 4 below the position: KOBUv5
    // looks again 8 pixels higher for slow movers; KOBUv5U probes at the position only.
    for (int32_t speed : {0x10000, 0x20000}) {
        SCOPED_TRACE(speed);
        // y 258 puts the floating block's bottom inside the probe band described above.
        Mover mover = Falling(1142, 258, {speed, 0});
        mover.Move();
#if KOBU_LEGACY
        EXPECT_EQ(mover.entity.position.x, Px(1142) + speed);
#else
        // Non-legacy builds stop the slower mover at the block but let 0x20000 through, and sensor
        // 0 probes at y 262, 4 below the position.
        EXPECT_EQ(mover.entity.position.x, speed < 0x20000 ? Px(1142) : Px(1142) + speed);
        EXPECT_EQ(collisionSensors[0].position.y, Px(262));
#endif
    }
}

#if KOBU_LEGACY
TEST_F(EntityMovement, UpwardGravityLandsOnRoofs)
{
    // Under upward gravity a flat roof of 0x80 lands in floor mode with the x speed negated (+2
    // becomes -2); the roofs of 0xA4 and 0x30 attach to a wall.
    struct Case {
        const char *name;
        int32_t roofAngle;
        Vector2 velocity;
        int32_t angle, mode, groundVel, endX, endY;
    } cases[] = {
        {"flat roof", 0x80, {Px(2), -Px(8)}, 0x80, CMODE_FLOOR, -Px(2), 902, 276},
        {"roof of 0xA4 attaches", 0xA4, {Px(2), -Px(8)}, 0xA4, CMODE_LWALL, -Px(8), 898, 276},
        {"roof of 0x30 attaches", 0x30, {0, -Px(8)}, 0x30, CMODE_RWALL, 0, 904, 276},
        {"roof of 0x98, steep rise", 0x98, {Px(1), -Px(8)}, 0x98, CMODE_FLOOR, -Px(4), 901, 276},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetTileAngle(kBlockTile, 0, CSIDE_ROOF, (uint8_t)c.roofAngle);
        Mover mover = Falling(900, 280, c.velocity);
        mover.entity.tileCollisions = 2;
        mover.Move();
        EXPECT_EQ(mover.entity.onGround, 1);
        EXPECT_EQ(mover.entity.angle, c.angle);
        EXPECT_EQ(mover.entity.collisionMode, c.mode);
        EXPECT_EQ(mover.entity.groundVel, c.groundVel);
        EXPECT_EQ(mover.entity.position.x, Px(c.endX));
        EXPECT_EQ(mover.entity.position.y, Px(c.endY));
    }
}

TEST_F(EntityMovement, UpwardGravityMeetsFloors)
{
    // A flat floor only stops the fall and leaves the mover airborne; the sloped floors attach to
    // a wall with the listed ground speed.
    struct Case {
        const char *name;
        int32_t padAngle;
        Vector2 velocity;
        bool onGround;
        int32_t mode, groundVel, endX, endY;
    } cases[] = {
        {"flat floor stops the fall", 0, {0, Px(4)}, false, CMODE_FLOOR, 0, 72, 300},
        {"floor of 0x30 attaches", 0x30, {0, Px(4)}, true, CMODE_RWALL, Px(2), 76, 298},
        {"floor of 0xD0 attaches", 0xD0, {0, Px(4)}, true, CMODE_LWALL, -Px(4), 68, 298},
        {"floor of 0xE2 attaches", 0xE2, {0, Px(4)}, true, CMODE_LWALL, -Px(2), 68, 298},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetTileAngle(kPadTile, 0, CSIDE_FLOOR, (uint8_t)c.padAngle);
        Mover mover = Falling(72, 298, c.velocity);
        mover.entity.tileCollisions = 2;
        mover.Move();
        EXPECT_EQ(mover.entity.onGround, c.onGround ? 1 : 0);
        EXPECT_EQ(mover.entity.collisionMode, c.mode);
        EXPECT_EQ(mover.entity.position.x, Px(c.endX));
        EXPECT_EQ(mover.entity.position.y, Px(c.endY));
        // Grounded cases check the ground speed; the airborne one checks that the y velocity was
        // zeroed.
        if (c.onGround)
            EXPECT_EQ(mover.entity.groundVel, c.groundVel);
        else
            EXPECT_EQ(mover.entity.velocity.y, 0);
    }
}
#endif

TEST_F(EntityMovement, ExtremeSpeedsStopAtTheSurfacesTheyMeet)
{
    // The largest speeds either way, straight at a wall, a floor or a ceiling: the movement steps
    // up to the surface and stops there, inside the layer, as at an ordinary speed.
    constexpr int32_t Fast = INT32_MAX, Back = INT32_MIN;
    const int32_t leftFace = kWallX - 10, rightFace = kWallX + 15 + 11, underCeiling = kCeilingY + 21;
    struct Case {
        const char *name;
        Mover mover;
        int32_t x, y;
        uint8_t onGround;
    } cases[] = {
        {"running into the left face", Standing(180, Fast), leftFace, 300, 1},
        {"running into the right face", Standing(222, Back), rightFace, 300, 1},
        {"flying into the left face", Falling(180, 250, {Fast, 0}), leftFace, 250, 0},
        {"flying into the right face", Falling(222, 250, {Back, 0}), rightFace, 250, 0},
        {"falling onto the floor", Falling(240, 100, {0, Fast}), 240, 300, 1},
        {"rising into the ceiling", Falling(900, 300, {0, Back}), 900, underCeiling, 0},
        {"diving into the wall's foot", Falling(180, 250, {Fast, Fast}), leftFace, 300, 1},
    };
    // Non-const because each case's Mover is moved in place.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.mover.Move();
        const Entity &e = c.mover.entity;
        EXPECT_EQ(e.position.x, Px(c.x));
        EXPECT_EQ(e.position.y, Px(c.y));
        EXPECT_EQ(e.onGround, c.onGround);
        // Each case stops dead, with both velocity components at zero.
        EXPECT_EQ(e.velocity.x, 0);
        EXPECT_EQ(e.velocity.y, 0);
        // The bounds show that the position neither wrapped around nor left the course, whose size
        // is given in cells times 16.
        EXPECT_GE(e.position.x, 0);
        EXPECT_LT(e.position.x, Px(kCourseWidth * 16));
        EXPECT_GE(e.position.y, 0);
        EXPECT_LT(e.position.y, Px(kCourseHeight * 16));
    }
}

} // namespace
