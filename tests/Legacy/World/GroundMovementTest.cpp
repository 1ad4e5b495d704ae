#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"

namespace {

using namespace CollisionTrack;

// Rows of 16 tiles; rows past the given ones are empty.
std::vector<std::string> Map(std::vector<std::string> rows)
{
    rows.resize(16, std::string(16, '.'));
    return rows;
}

// A floor at y 64 (tile row 4 and below) across the map.
std::vector<std::string> FlatFloor()
{
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int32_t r = 4; r < 16; ++r)
        rows[r] = std::string(16, '#');
    return rows;
}

class LegacyGroundMovement : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    TestMover Use(const std::vector<std::string> &rows)
    {
        Build(rows);
        ResetMovers();
        return MoverOf(GetParam());
    }
};

TEST_P(LegacyGroundMovement, SpeedZeroStillFindsTheGround)
{
    std::vector<std::string> rows = FlatFloor();
    rows[3] = std::string(16, '/'); // slopes whose floor runs from 63 (left) to 48 (right)
    TestMover m = Use(rows);
    m.Place(40, 56); // column 8 of a slope tile: floor at 55
    m.Move();
    EXPECT_EQ(*m.angle, SlopeFloorAngle);
    EXPECT_EQ(*m.rotation, 2 * SlopeFloorAngle);
    EXPECT_EQ(*m.mode, 0);
    EXPECT_EQ(*m.x, 40 << 16);
    // Sensor 0 (x 31) is the highest: 48 + 15 - 15 = 48.
    EXPECT_EQ(m.PixelY(), 48 - 20);
    EXPECT_EQ(*m.gravity, 0);
}

TEST_P(LegacyGroundMovement, SpeedSplitsIntoFourPixelStepsAndTheRest)
{
    TestMover m = Use(FlatFloor());
    m.Place(40, 64);
    *m.speed = 0x90000;
    m.Move();
    EXPECT_EQ(*m.x, (40 << 16) + 0x90000);
    EXPECT_EQ(m.PixelY(), 44);

    // Along a 45-degree slope each full step moves cos(224) << 10 in x: two of them and a last step
    // of one pixel's worth.
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int32_t c = 0; c < 16; ++c) {
        rows[15 - c][c] = '/';
        for (int32_t r = 16 - c; r < 16; ++r)
            rows[r][c] = '#';
    }
    m = Use(rows);
    m.Place(72, 255 - 72 - 1);
    *m.angle = SlopeFloorAngle;
    *m.speed = 0x90000;
    m.Move();
    EXPECT_EQ(*m.x, (72 << 16) + 2 * (181 << 10) + (0x10000 * 181 >> 8));
    EXPECT_EQ(*m.angle, SlopeFloorAngle);
}

TEST_P(LegacyGroundMovement, LaterSensorAtTheSameHeightWinsOnlyWhenNearlyFlat)
{
    // Sensors at x 15, 24 and 32 read tile columns 0, 1 and 2.
    TestMover m = Use(Map({"....", "....", "....", "....", "aba"}));
    m.Place(24, 64);
    m.Move();
    EXPECT_EQ(*m.angle, 250);

    m = Use(Map({"....", "....", "....", "....", "aaa"}));
    m.Place(24, 64);
    *m.angle = 250;
    m.Move();
    EXPECT_EQ(*m.angle, 240);
}

TEST_P(LegacyGroundMovement, ModeChangesDuringTheStepsButTheFinalPhaseUsesTheEntryMode)
{
    TestMover m = Use(Map({"....", "....", "....", "....", "ccc"}));
    m.Place(24, 64);
    *m.angle = 130;
    m.Move();
    EXPECT_EQ(*m.mode, 1);
    EXPECT_EQ(*m.angle, 130);
    EXPECT_EQ(*m.rotation, 260);
    EXPECT_EQ(*m.gravity, 0);
    EXPECT_EQ(*m.x, 24 << 16); // floor-mode final phase: the working position
    EXPECT_EQ(m.PixelY(), 44);
}

TEST_P(LegacyGroundMovement, WithoutGroundTheMoverFallsFromItsEntryPosition)
{
    TestMover m = Use(Map({}));
    m.Place(100, 100);
    *m.angle = 64; // straight down: the fall speed is clamped to 16 pixels
    *m.speed = 0x200000;
    *m.pushing = 2;
    m.Move();
    EXPECT_EQ(*m.gravity, 1);
    EXPECT_EQ(*m.mode, 0);
    EXPECT_EQ(*m.yv, 0x100000);
    EXPECT_EQ(*m.xv, 0);
    EXPECT_EQ(*m.speed, 0);
    EXPECT_EQ(*m.angle, 0);
    EXPECT_EQ(*m.pushing, 0);
    EXPECT_EQ(*m.x, 100 << 16);
    EXPECT_EQ(*m.y, (80 << 16) + 0x100000);

    // Off a ledge at angle 0: the whole speed becomes x velocity, added once to the entry position.
    std::vector<std::string> rows = FlatFloor();
    for (int32_t r = 4; r < 16; ++r)
        rows[r] = "###.............";
    m = Use(rows);
    m.Place(80, 64);
    *m.speed = 0x30000;
    m.Move();
    EXPECT_EQ(*m.gravity, 1);
    EXPECT_EQ(*m.xv, 0x30000);
    EXPECT_EQ(*m.speed, 0x30000);
    EXPECT_EQ(*m.x, (80 << 16) + 0x30000);
    EXPECT_EQ(*m.y, 44 << 16);
}

TEST_P(LegacyGroundMovement, SlowOnAWallSlidesOffUnlessTheControlsAreLocked)
{
    std::vector<std::string> rows(16, "....############");
    struct Case {
        int32_t speed;
        uint8_t lock;
        bool slides;
    };
    for (const Case c : {Case{0x27FFF, 0, true}, Case{0x28000, 0, false}, Case{0x10000, 5, false}}) {
        SCOPED_TRACE(c.speed);
        TestMover m = Use(rows);
        *m.x = 46 << 16; // box 2's right edge (20) reaches the wall at x 64
        *m.y = 100 << 16;
        *m.mode = 1;
        *m.angle = LeftWallAngle;
        *m.speed = c.speed;
        *m.xv = 0x1234;
        *m.controlLock = c.lock;
        m.Move();
        EXPECT_EQ(*m.y, (100 << 16) - c.speed); // straight up the wall
        EXPECT_EQ(*m.x, 44 << 16);              // snapped: 64 - 20
        if (c.slides) {
            EXPECT_EQ(*m.gravity, 1);
            EXPECT_EQ(*m.mode, 0);
            EXPECT_EQ(*m.angle, 0);
            EXPECT_EQ(*m.speed, 0x1234);
            EXPECT_EQ(*m.controlLock, 30);
        } else {
            EXPECT_EQ(*m.gravity, 0);
            EXPECT_EQ(*m.mode, 1);
            EXPECT_EQ(*m.angle, LeftWallAngle);
            EXPECT_EQ(*m.rotation, 2 * LeftWallAngle);
            EXPECT_EQ(*m.controlLock, c.lock);
        }
    }
}

TEST_P(LegacyGroundMovement, SlowOnTheCeilingDropsWhateverTheLock)
{
    std::vector<std::string> rows = Map({"################", "################", "################",
                                         "################"});
    TestMover m = Use(rows);
    *m.x = 100 << 16;
    *m.y = 85 << 16; // box 4's top (-21) less one pixel: the underside at 63
    *m.mode = 2;
    *m.angle = RoofAngle;
    *m.speed = 0x10000;
    *m.xv = 0x4000;
    *m.controlLock = 5;
    m.floorSensors[0] = m.floorSensors[1] = m.floorSensors[2] = 1;
    m.Move();
    EXPECT_EQ(*m.gravity, 1);
    EXPECT_EQ(*m.mode, 0);
    EXPECT_EQ(*m.angle, 0);
    EXPECT_EQ(*m.speed, 0x4000);
    EXPECT_EQ(*m.controlLock, 5);
    EXPECT_EQ(m.floorSensors[0] | m.floorSensors[1] | m.floorSensors[2], 0);
    EXPECT_EQ(*m.x, (100 << 16) + 0x4000);
    EXPECT_EQ(*m.y, 85 << 16);
}

TEST_P(LegacyGroundMovement, PushingAgainstAWallCountsUpToTwo)
{
    std::vector<std::string> rows = FlatFloor();
    for (int32_t r = 0; r < 4; ++r)
        rows[r] = "....############";
    TestMover m = Use(rows);
    m.Place(53, 64);
    *m.right = 1;
    for (int32_t expected : {1, 2, 2}) {
        *m.speed = 0x10000;
        m.Move();
        EXPECT_EQ(*m.x, 54 << 16);
        EXPECT_EQ(*m.speed, 0);
        EXPECT_EQ(*m.pushing, expected);
        EXPECT_EQ(m.PixelY(), 44);
        // At the first push generation 4 puts the right floor sensor 2 pixels before the wall (x 64);
        // generation 3 leaves it where it was placed (x 53 + 8).
        if (expected == 1) {
            EXPECT_EQ(m.sensors[2].XPos, GetParam() == 4 ? 62 << 16 : 61 << 16);
        }
    }
    *m.right = 0;
    *m.speed = 0x10000;
    *m.pushing = 0;
    m.Move();
    EXPECT_EQ(*m.pushing, 0);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, LegacyGroundMovement, testing::Values(3, 4));

class LegacyGroundMovementV4 : public LegacyGroundMovement {};

TEST_P(LegacyGroundMovementV4, SnapDistanceFollowsSpeedAndAngle)
{
    TestMover m = Use(FlatFloor());
    struct Case {
        int32_t speed, angle, tolerance;
    };
    for (const Case c : {Case{-0x80000, 0, 8}, Case{0x80000, 0, 15}, Case{0x10000, 5, 15}, Case{0x5FFFF, 0, 8},
                         Case{0x60000, 0, 15}}) {
        m.Place(40, 64);
        *m.speed = c.speed;
        *m.angle = c.angle;
        m.Move();
        EXPECT_EQ(Legacy::v4::collisionTolerance, c.tolerance) << c.speed;
    }
}

// Tiles of floor angle 60 beside a wall: the first step lands on them with all five floor sensors and
// turns the mover to the right-wall mode. Moving left the wall ends the move there; moving right a
// later step runs in the right-wall mode, which searches only sensors 0-2, so the half-width sensors
// report nothing.
TEST_P(LegacyGroundMovementV4, HalfWidthFloorSensorsReportOnlyTheLastStep)
{
    const struct {
        int32_t speed;
        uint8_t halfWidth; // floorSensorLC and floorSensorRC
    } cases[] = {{-0x48000, 1}, {0x48000, 0}, {0x80000, 0}};
    for (const auto &c : cases) {
        TestMover m = Use(Map({"#...", "#...", "#...", "#...", "#eee", "####"}));
        m.Place(20, 64);
        *m.angle = 60;
        *m.speed = c.speed;
        m.Move();
        EXPECT_EQ(*m.mode, 3) << c.speed;
        EXPECT_EQ(*m.gravity, 0) << c.speed;
        EXPECT_EQ(m.floorSensors[0] + m.floorSensors[1] + m.floorSensors[2], 3) << c.speed;
        EXPECT_EQ(m.floorSensors[3], c.halfWidth) << c.speed;
        EXPECT_EQ(m.floorSensors[4], c.halfWidth) << c.speed;
    }
}

INSTANTIATE_TEST_SUITE_P(Generation4, LegacyGroundMovementV4, testing::Values(4));

} // namespace
