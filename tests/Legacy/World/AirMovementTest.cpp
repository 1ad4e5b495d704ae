#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"

namespace {

using namespace CollisionTrack;

std::vector<std::string> Empty() { return std::vector<std::string>(16, std::string(16, '.')); }

// Tile rows 4 and below made of one tile: a floor at y 64 with that tile's angle.
std::vector<std::string> FloorOf(char tile)
{
    std::vector<std::string> rows = Empty();
    for (int32_t r = 4; r < 16; ++r)
        rows[r] = std::string(16, tile);
    return rows;
}

class LegacyAirMovement : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    TestMover Use(const std::vector<std::string> &rows)
    {
        Build(rows);
        ResetMovers();
        return MoverOf(GetParam());
    }

    // Airborne at pixel (x, y) with the velocity.
    static void Launch(TestMover &m, int32_t x, int32_t y, int32_t xv, int32_t yv)
    {
        *m.x = x << 16;
        *m.y = y << 16;
        *m.xv = xv;
        *m.yv = yv;
        *m.gravity = 1;
    }

    int32_t OutwardPixels() const { return GetParam() == 3 ? 1 : 0; }
};

TEST_P(LegacyAirMovement, WallSensorsFollowTheDirectionOfMotion)
{
    TestMover m = Use(Empty());
    const int32_t height = GetParam() == 3 ? 2 : 4;
    Launch(m, 100, 100, 0, 0);
    m.Move();
    // With no x velocity both wall sensors take part.
    EXPECT_EQ(m.sensors[0].XPos, (110 + OutwardPixels()) << 16);
    EXPECT_EQ(m.sensors[1].XPos, (89 - OutwardPixels()) << 16);
    EXPECT_EQ(m.sensors[0].YPos, (100 + height) << 16);

    // Moving right, the left sensor is not touched.
    m.sensors[1] = {7, 7, 7, 0};
    Launch(m, 100, 100, 0x10000, 0);
    m.Move();
    EXPECT_EQ(m.sensors[1].XPos, 7);
    EXPECT_EQ(*m.x, 101 << 16);
    EXPECT_EQ(*m.y, 100 << 16);
}

TEST_P(LegacyAirMovement, SubStepsOfEightPixelsAddUpToTheVelocity)
{
    TestMover m = Use(Empty());
    // 16 pixels make three sub-steps, 32 pixels five: generation 3's right sensor gains a pixel each.
    for (const auto &[velocity, steps] : {std::pair{0x100000, 3}, std::pair{0x200000, 5}, std::pair{0x80000, 2}}) {
        Launch(m, 100, 100, velocity, 0);
        m.Move();
        EXPECT_EQ(m.sensors[0].XPos, (110 << 16) + velocity + (steps * OutwardPixels() << 16)) << velocity;
        EXPECT_EQ(m.sensors[2].XPos, (92 << 16) + velocity);
        EXPECT_EQ(*m.x, (100 << 16) + velocity);
    }
}

TEST_P(LegacyAirMovement, LandingSpeedFollowsTheAngleBand)
{
    struct Case {
        char tile;
        int32_t xv;
        bool down;
        int32_t speed;
    };
    // YV 0x60000 throughout: q = 0x8000, YV >> 1 = 0x30000.
    const Case cases[] = {
        {'#', 0x10000, false, 0x10000},  {'#', 0x10000, true, 0x10000},
        {'d', 0x10000, false, 0x30000},  {'d', 0x10000, true, 0x34000},  {'d', 0x40000, false, 0x40000},
        {'e', 0x10000, false, 0x60000},  {'e', 0x10000, true, 0x68000},  {'e', 0x70000, true, 0x70000},
        {'c', 0x10000, false, -0x60000}, {'c', -0x10000, true, -0x68000}, {'f', 0x70000, false, 0x70000},
        {'/', 0x10000, false, -0x60000}, {'a', 0x10000, false, -0x30000}, {'a', 0x10000, true, -0x34000},
        {'a', 0x40000, true, 0x40000},   {'b', 0x10000, true, 0x10000},   {'b', -0x50000, false, -0x50000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.tile) + " " + std::to_string(c.xv) + (c.down ? " down" : ""));
        TestMover m = Use(FloorOf(c.tile));
        Launch(m, 100, 42, c.xv, 0x60000); // feet at 62, 68 after the move: below the slope at 67 too
        *m.down = c.down;
        m.Move();
        EXPECT_EQ(*m.gravity, 0);
        EXPECT_EQ(*m.speed, c.speed);
        EXPECT_EQ(*m.yv, 0);
        EXPECT_EQ(*m.checkResult, 1);
    }
}

TEST_P(LegacyAirMovement, LandingAngleChoosesTheMode)
{
    TestMover m = Use(FloorOf('f')); // 200: the left wall
    Launch(m, 100, 40, 0, 0x60000);
    *m.controlLock = 9;
    m.Move();
    EXPECT_EQ(*m.mode, 1);
    EXPECT_EQ(*m.x, 96 << 16);
    EXPECT_EQ(*m.y, 44 << 16);
    EXPECT_EQ(*m.angle, 200);
    EXPECT_EQ(*m.rotation, 400);
    EXPECT_EQ(*m.controlLock, 9);
    // Already in mode 1: no second shift.
    Launch(m, 100, 40, 0, 0x60000);
    m.Move();
    EXPECT_EQ(*m.x, 100 << 16);

    m = Use(FloorOf('e')); // 60: the right wall, 4 pixels right
    Launch(m, 100, 40, 0, 0x60000);
    m.Move();
    EXPECT_EQ(*m.mode, 3);
    EXPECT_EQ(*m.x, 104 << 16);

    m = Use(FloorOf('#'));
    Launch(m, 100, 40, 0, 0x60000);
    *m.controlLock = 9;
    m.Move();
    EXPECT_EQ(*m.mode, 0);
    EXPECT_EQ(*m.controlLock, 0);

    // The landing speed is clamped to 24 pixels per frame.
    m = Use(FloorOf('e'));
    Launch(m, 100, 30, 0, 0x200000);
    m.Move();
    EXPECT_EQ(*m.speed, 0x180000);
}

TEST_P(LegacyAirMovement, LandingAndRoofInOneStepReportTheRoof)
{
    std::vector<std::string> rows = Empty();
    for (int32_t r = 0; r < 3; ++r)
        rows[r] = std::string(16, '#');
    for (int32_t r = 5; r < 16; ++r)
        rows[r] = std::string(16, '#');
    TestMover m = Use(rows);
    // Head sensors at 41 + 4 = 45 (underside 47), feet at 82 + 4 = 86 (floor 80).
    Launch(m, 100, 62, 0, 0x40000);
    m.Move();
    if (GetParam() == 3) {
        EXPECT_EQ(*m.checkResult, 2);
        EXPECT_EQ(*m.y, (47 + 20 + 1) << 16); // the roof's placement comes last
    } else {
        // Generation 4 checks the roof only when moving up or faster than a pixel sideways.
        EXPECT_EQ(*m.checkResult, 1);
        EXPECT_EQ(*m.y, 60 << 16);
        Launch(m, 100, 62, 0x20000, 0x40000);
        m.Move();
        EXPECT_EQ(*m.checkResult, 2);
    }
    EXPECT_EQ(*m.gravity, 0);
}

TEST_P(LegacyAirMovement, RoofStopsARisingMover)
{
    std::vector<std::string> rows = Empty();
    for (int32_t r = 0; r < 3; ++r)
        rows[r] = std::string(16, '#');
    TestMover m = Use(rows);
    Launch(m, 100, 72, 0, -0x60000); // head at 51, then 45
    m.Move();
    EXPECT_EQ(*m.checkResult, 2);
    EXPECT_EQ(*m.yv, 0);
    EXPECT_EQ(*m.y, 68 << 16);
    EXPECT_EQ(*m.gravity, 1);
}

TEST_P(LegacyAirMovement, WallStopsTheMoverAndSecondCheckReachesHigher)
{
    std::vector<std::string> rows = Empty();
    for (int32_t r = 0; r < 3; ++r)
        rows[r] = "....############";
    TestMover m = Use(rows);
    // The wall ends at y 47: the sensor at y + 4 (50) passes under it, 8 pixels higher it does not.
    Launch(m, 55, 46, 0x10000, 0);
    m.Move();
    if (GetParam() == 4) {
        EXPECT_EQ(*m.x, 54 << 16);
        EXPECT_EQ(*m.xv, 0);
    } else {
        EXPECT_EQ(*m.x, 56 << 16);
    }

    // Lower down both generations hit it: x velocity and ground speed go to 0.
    Launch(m, 55, 30, 0x30000, 0);
    *m.speed = 0x30000;
    m.Move();
    EXPECT_EQ(*m.x, 54 << 16);
    EXPECT_EQ(*m.xv, 0);
    EXPECT_EQ(*m.speed, 0);
    EXPECT_EQ(m.sensors[3].XPos, 62 << 16); // the floor sensors follow: 54 + 10 - 2
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, LegacyAirMovement, testing::Values(3, 4));

} // namespace
