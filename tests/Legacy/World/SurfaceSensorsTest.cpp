// The legacy point sensors of both generations: each routine is run for a generation 3 player and a
// generation 4 entity through the one set of sensor routines; the generations differ only in their
// movers (snap distance, generation 4's extra floor sensors).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"

namespace {

using Legacy::CollisionSensor;
using namespace CollisionTrack;

// An 8 x 8 tile map with one tile at tile column 2, row 2 (pixels 32-47 both ways).
std::vector<std::string> OneTile(char tile, int32_t column = 2, int32_t row = 2)
{
    std::vector<std::string> rows(8, std::string(8, '.'));
    rows[row][column] = tile;
    return rows;
}

class LegacySurfaceSensors : public testing::Test {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    void Use(const std::vector<std::string> &rows)
    {
        Build(rows);
        ResetMovers();
    }

    Legacy::v3::Player *player = &Legacy::v3::playerList3[0];
    Legacy::v4::Entity *entity = &Legacy::v4::entityList4[0];
};

enum Routine { FloorSearch, LeftSearch, RightSearch, RoofSearch, FloorCheck, LeftCheck, RightCheck, RoofCheck };

void RunSensor(Routine routine, CollisionSensor &sensor, int32_t generation = 3)
{
    const Legacy::SensorOwner owner = generation == 3 ? Legacy::SensorOwner(&Legacy::v3::playerList3[0])
                                                      : Legacy::SensorOwner(&Legacy::v4::entityList4[0]);
    const int32_t y = sensor.YPos >> 16, x = sensor.XPos >> 16;
    switch (routine) {
        case FloorSearch: Legacy::FindFloorPosition(owner, &sensor, y); break;
        case LeftSearch: Legacy::FindLeftWallPosition(owner, &sensor, x); break;
        case RightSearch: Legacy::FindRightWallPosition(owner, &sensor, x); break;
        case RoofSearch: Legacy::FindRoofPosition(owner, &sensor, y); break;
        case FloorCheck: Legacy::FloorCollision(owner, &sensor); break;
        case LeftCheck: Legacy::LeftWallCollision(owner, &sensor); break;
        case RightCheck: Legacy::RightWallCollision(owner, &sensor); break;
        case RoofCheck: Legacy::RoofCollision(owner, &sensor); break;
    }
}

TEST_F(LegacySurfaceSensors, SlopeTileInEveryDirectionGivesEachSearchItsSurface)
{
    // The slope's floor falls from 15 at column 0 to 0 at column 15; left walls are 15 - row, right
    // walls 15, the underside 15. Sensors sit at column 5 / row 5 of the tile.
    struct Case {
        char tile;
        Routine routine;
        int32_t x, y;
        int32_t coordinate, angle;
    };
    const Case cases[] = {
        {'/', FloorSearch, 37, 40, 42, 224},  {'\\', FloorSearch, 37, 40, 37, 32},
        {'v', FloorSearch, 37, 40, 32, 0},    {'x', FloorSearch, 37, 40, 32, 0},
        {'/', LeftSearch, 40, 37, 42, 192},   {'\\', LeftSearch, 40, 37, 32, 192},
        {'v', LeftSearch, 40, 37, 37, 192},   {'x', LeftSearch, 40, 37, 32, 192},
        {'/', RightSearch, 40, 37, 47, 64},   {'\\', RightSearch, 40, 37, 37, 64},
        {'v', RightSearch, 40, 37, 47, 64},   {'x', RightSearch, 40, 37, 42, 64},
        {'/', RoofSearch, 37, 40, 47, 128},   {'\\', RoofSearch, 37, 40, 47, 128},
        {'v', RoofSearch, 37, 40, 37, 160},   {'x', RoofSearch, 37, 40, 42, 96},
    };
    for (const Case &c : cases) {
        for (int32_t generation : {3, 4}) {
            SCOPED_TRACE(std::string(1, c.tile) + " routine " + std::to_string(c.routine) + " gen " +
                         std::to_string(generation));
            Use(OneTile(c.tile));
            CollisionSensor sensor = Sensor(c.x, c.y, c.angle);
            RunSensor(c.routine, sensor, generation);
            EXPECT_EQ(sensor.collided, 1);
            const bool vertical = c.routine == FloorSearch || c.routine == RoofSearch;
            EXPECT_EQ(vertical ? sensor.YPos : sensor.XPos, c.coordinate);
            EXPECT_EQ(vertical ? sensor.XPos : sensor.YPos, (vertical ? c.x : c.y) << 16);
            EXPECT_EQ(sensor.angle, c.angle);
        }
    }
}

TEST_F(LegacySurfaceSensors, FloorAngleChangeWrapsAroundAndWallsDoNot)
{
    Use(OneTile('/'));
    // 224 is 200 above 24: refused; coordinate back at the start pixel in 16.16, angle as on entry.
    CollisionSensor refused = Sensor(37, 40, 24);
    RunSensor(FloorSearch, refused);
    EXPECT_EQ(refused.collided, 0);
    EXPECT_EQ(refused.YPos, 40 << 16);
    EXPECT_EQ(refused.angle, 24);
    // 224 is 240 above -16, which wraps to 16.
    CollisionSensor wrapped = Sensor(37, 40, -16);
    RunSensor(FloorSearch, wrapped);
    EXPECT_EQ(wrapped.collided, 1);
    EXPECT_EQ(wrapped.YPos, 42);
    // A left wall at 192 is 240 above -48: walls do not wrap.
    CollisionSensor wall = Sensor(40, 37, -48);
    RunSensor(LeftSearch, wall);
    EXPECT_EQ(wall.collided, 0);
    EXPECT_EQ(wall.XPos, 40 << 16);
    EXPECT_EQ(wall.angle, -48);
}

TEST_F(LegacySurfaceSensors, SnapDistancesOfBothGenerations)
{
    Use(OneTile('#', 2, 3)); // floor at y 48, underside at y 63
    CollisionSensor at14 = Sensor(40, 34), at15 = Sensor(40, 33);
    RunSensor(FloorSearch, at14);
    RunSensor(FloorSearch, at15);
    EXPECT_EQ(at14.collided, 1);
    EXPECT_EQ(at14.YPos, 48);
    EXPECT_EQ(at15.collided, 0);
    EXPECT_EQ(at15.YPos, 33 << 16);

    CollisionSensor roof15 = Sensor(40, 78, RoofAngle), roof16 = Sensor(40, 79, RoofAngle);
    RunSensor(RoofSearch, roof15);
    RunSensor(RoofSearch, roof16);
    EXPECT_EQ(roof15.collided, 1);
    EXPECT_EQ(roof15.YPos, 63);
    EXPECT_EQ(roof16.collided, 0);

    // Two floors 9 and 7 pixels from the sensor: generation 4 at tolerance 8 refuses the first and
    // takes the next row; generation 3 takes the first.
    std::vector<std::string> rows = OneTile('#', 2, 1);
    rows[2][2] = '#';
    Use(rows);
    CollisionSensor v3Sensor = Sensor(40, 25), v4Sensor = Sensor(40, 25);
    RunSensor(FloorSearch, v3Sensor, 3);
    Legacy::v4::collisionTolerance = 8;
    RunSensor(FloorSearch, v4Sensor, 4);
    EXPECT_EQ(v3Sensor.YPos, 16);
    EXPECT_EQ(v4Sensor.collided, 1);
    EXPECT_EQ(v4Sensor.YPos, 32);
}

TEST_F(LegacySurfaceSensors, CollisionFlagsDecideWhichRoutinesSeeATile)
{
    // One block at tile (2, 2); each routine's sensor sits where it would find the block.
    // The searches start at the block's own angles, so only the solidity decides.
    struct Probe {
        Routine routine;
        int32_t x, y, angle;
    };
    const Probe probes[] = {{FloorSearch, 40, 30, 0},
                            {FloorCheck, 40, 36, 0},
                            {LeftSearch, 30, 40, LeftWallAngle},
                            {LeftCheck, 36, 40, 0},
                            {RightSearch, 50, 40, RightWallAngle},
                            {RightCheck, 44, 40, 0},
                            {RoofSearch, 40, 50, RoofAngle},
                            {RoofCheck, 40, 44, 0}};
    // Per flags value 0-4, whether each probe (in the order above) hits.
    const std::pair<char, std::vector<int>> table[] = {
        {'#', {1, 1, 1, 1, 1, 1, 1, 1}}, {'1', {1, 1, 1, 0, 1, 0, 1, 0}}, {'2', {0, 0, 1, 1, 1, 1, 1, 1}},
        {'3', {0, 0, 0, 0, 0, 0, 0, 0}}, {'4', {1, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &[tile, hits] : table) {
        Use(OneTile(tile));
        for (size_t i = 0; i < std::size(probes); ++i) {
            SCOPED_TRACE(std::string(1, tile) + " probe " + std::to_string(i));
            CollisionSensor sensor = Sensor(probes[i].x, probes[i].y, probes[i].angle);
            RunSensor(probes[i].routine, sensor);
            EXPECT_EQ(sensor.collided, hits[i]);
        }
    }
}

TEST_F(LegacySurfaceSensors, FloorCheckInTheAir)
{
    Use(OneTile('/'));
    // Column 0 of the slope is its bottom row (15): never a floor for the check; column 1 (14) is.
    CollisionSensor bottomRow = Sensor(32, 50), nextColumn = Sensor(33, 50);
    RunSensor(FloorCheck, bottomRow);
    RunSensor(FloorCheck, nextColumn);
    EXPECT_EQ(bottomRow.collided, 0);
    EXPECT_EQ(nextColumn.collided, 1);
    EXPECT_EQ(nextColumn.YPos, 46);
    EXPECT_EQ(nextColumn.angle, 224);

    Use(OneTile('#'));
    CollisionSensor above17 = Sensor(40, 49), above18 = Sensor(40, 50), below15 = Sensor(40, 17);
    RunSensor(FloorCheck, above17);
    RunSensor(FloorCheck, above18);
    RunSensor(FloorCheck, below15);
    EXPECT_EQ(above17.collided, 1);
    EXPECT_EQ(above17.YPos, 32);
    EXPECT_EQ(above18.collided, 0);
    EXPECT_EQ(above18.YPos, 50 << 16);
    EXPECT_EQ(below15.collided, 0);
}

TEST_F(LegacySurfaceSensors, WallChecksKeepTheAngleAndReachFifteenPixels)
{
    Use(OneTile('#'));
    CollisionSensor wall = Sensor(47, 40, 7), tooDeep = Sensor(48, 40, 7);
    RunSensor(LeftCheck, wall);
    RunSensor(LeftCheck, tooDeep);
    EXPECT_EQ(wall.collided, 1);
    EXPECT_EQ(wall.XPos, 32);
    EXPECT_EQ(wall.angle, 7);
    // 48 is past the block (column 3): probes 32 (s 32 = 16 away) and 48 (empty) find nothing.
    EXPECT_EQ(tooDeep.collided, 0);
}

TEST_F(LegacySurfaceSensors, CollidedSensorIsLeftAlone)
{
    Use(OneTile('#'));
    for (int32_t routine = FloorSearch; routine <= RoofCheck; ++routine) {
        for (int32_t generation : {3, 4}) {
            CollisionSensor sensor{0x123456, 0x234567, 99, 1};
            const CollisionSensor before = sensor;
            RunSensor((Routine)routine, sensor, generation);
            EXPECT_EQ(memcmp(&sensor, &before, sizeof(sensor)), 0) << routine;
        }
    }
}

TEST_F(LegacySurfaceSensors, PlacementFollowsTheModeBoxes)
{
    Use(OneTile('.'));
    Legacy::v4::Entity &e = PlaceEntity(0, 100, 200);
    Legacy::v4::sensors[4] = {100 << 16, 180 << 16, 0, 0};
    e.speed = 1;
    e.collisionMode = 0;
    Legacy::SetPathGripSensors(&e);
    const CollisionSensor *s = Legacy::v4::sensors;
    EXPECT_EQ(s[0].XPos, (100 - 9) << 16);
    EXPECT_EQ(s[1].XPos, 100 << 16);
    EXPECT_EQ(s[2].XPos, 108 << 16);
    EXPECT_EQ(s[0].YPos, 200 << 16);
    EXPECT_EQ(s[3].XPos, 111 << 16);
    EXPECT_EQ(s[3].YPos, 184 << 16);
    EXPECT_EQ(s[5].XPos, (100 << 16) - 8 * 32768);
    EXPECT_EQ(s[6].XPos, (100 << 16) + 8 * 32768);
    EXPECT_EQ(Legacy::v4::collisionBottom, 20);

    // Mode 3 (right wall) with speed 0: sensors left of box 6, wall sensor 4 pixels left.
    e.collisionMode = 3;
    e.speed = 0;
    Legacy::SetPathGripSensors(&e);
    EXPECT_EQ(s[0].XPos, (100 - 20) << 16);
    EXPECT_EQ(s[0].YPos, (180 - 9) << 16);
    EXPECT_EQ(s[2].YPos, (180 + 8) << 16);
    EXPECT_EQ(s[3].XPos, 96 << 16);
    EXPECT_EQ(s[3].YPos, (180 - 12) << 16);
    EXPECT_EQ(Legacy::v4::collisionLeft, -19);

    // A mode outside 0-3 places nothing.
    const CollisionSensor before = s[0];
    e.collisionMode = 7;
    Legacy::SetPathGripSensors(&e);
    EXPECT_EQ(memcmp(&s[0], &before, sizeof(before)), 0);
}

} // namespace
