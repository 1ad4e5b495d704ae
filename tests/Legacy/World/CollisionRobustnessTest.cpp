// Values a script can write that lie outside what the tables hold: each case runs under the
// sanitizers and must find nothing (or the bounded equivalent) without touching memory outside.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Core/MathTables.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

using namespace CollisionTrack;

// Fixture for the collision robustness cases: SetUp builds the floor map once for the whole test,
// and TearDown resets the legacy configuration again so no test leaves state for the next.
class LegacyCollisionRobustness : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        // A floor of blocks from y 64 over a 16 x 16 tile map; the blocks count in plane 0 only.
        std::vector<std::string> rows(16, std::string(16, '.'));
        for (int32_t r = 4; r < 16; ++r)
            rows[r] = std::string(16, '#');
        // Build takes the in-memory route here. For 16 columns and 16 rows it makes a 2 x 2
        // layout, (16 + 7) / 8 = 2 each way, with chunks 1 to 4.
        Build(rows);
        ResetMovers();
        // Build wrote 0 into every plane-1 flag. Setting all 512 * 64 entries to 3 afterwards is
        // what the first case relies on when plane 1 finds no floor under the player.
        for (int32_t i = 0; i < 512 * 64; ++i)
            Legacy::chunkTiles.collisionFlags[1][i] = 3;
    }
    void TearDown() override { ResetLegacyConfigState(); }
};

TEST_F(LegacyCollisionRobustness, OutOfRangeValuesFindNothing)
{
    using namespace Legacy;
    // One named scenario. SCOPED_TRACE labels any failure inside run with what.
    struct Case {
        const char *what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"plane 5 reads plane 1",
         [] {
             // Object 0 sits 6 pixels below the floor's top at y 64, inside the plane-0 blocks, so
             // the plane-0 floor search reports a hit.
             v3::objectList3[0].XPos = 40 << 16;
             v3::objectList3[0].YPos = 70 << 16;
             ObjectTileCollision(v3::GetObject(v3::objectLoop), SearchFloor, 0, 0, 0);
             EXPECT_EQ(v3::scriptEng.checkResult, 1);
             // Y is set again so the second search starts from the same point as the first one.
             v3::objectList3[0].YPos = 70 << 16;
             // The last argument is 5. The expected 0 shows that it is read as plane 1, where
             // every flag is 3.
             ObjectTileCollision(v3::GetObject(v3::objectLoop), SearchFloor, 0, 0, 5);
             EXPECT_EQ(v3::scriptEng.checkResult, 0);
             // Player 1 stands on the floor at x 40. Only its collision plane differs from a
             // normal run.
             TestMover m = MoverOf(3);
             m.Place(40, 64);
             v3::playerList3[0].CollisionPlane = 5;
             m.Move();
             EXPECT_EQ(*m.gravity, 1); // plane 1 has no floor here: the player falls
         }},
        {"chunk 600 is empty",
         [] {
             // Cases share the layout built in SetUp, and ResetMovers between cases does not touch
             // tileLayers. The chunk id is therefore saved here and put back at the end.
             const uint16_t chunk = tileLayers[0].layout[0];
             // Build uses 512 chunks (512 * 64 tiles), so chunk 600 lies past that table.
             tileLayers[0].layout[0] = 600;
             CollisionSensor sensor = Sensor(40, 70);
             FloorCollision(&v4::entityList4[0], &sensor);
             EXPECT_EQ(sensor.collided, 0);
             EXPECT_EQ(sensor.YPos, 70 << 16);
             tileLayers[0].layout[0] = chunk;
         }},
        {"sensors at the layout's far edge",
         [] {
             // 32767 << 16 is 0x7FFF0000, the largest whole pixel that still fits a 16.16 int32.
             // It also lies far beyond the 2 x 2 chunk layout.
             for (const auto &[x, y] : {std::pair{32767, 70}, std::pair{70, 32767}, std::pair{32767, 32767}}) {
                 CollisionSensor sensors[4] = {Sensor(x, y), Sensor(x, y), Sensor(x, y), Sensor(x, y, 128)};
                 v3::Player *player = &v3::playerList3[0];
                 RightWallCollision(player, &sensors[0]);
                 RoofCollision(player, &sensors[1]);
                 // The position searches take the sensor's own coordinate as their start, x for
                 // the wall and y for the roof.
                 FindRightWallPosition(player, &sensors[2], x);
                 FindRoofPosition(player, &sensors[3], y);
                 for (const CollisionSensor &s : sensors)
                     EXPECT_EQ(s.collided, 0);
             }
             // The script path gets the same corner point, and both grips must report no contact.
             v3::objectList3[0].XPos = 32767 << 16;
             v3::objectList3[0].YPos = 32767 << 16;
             ObjectTileGrip(v3::GetObject(v3::objectLoop), SearchRightWall, 0, 0, 0);
             ObjectTileGrip(v3::GetObject(v3::objectLoop), SearchRoof, 0, 0, 0);
             EXPECT_EQ(v3::scriptEng.checkResult, 0);
         }},
        {"angles 300 and -5 use the tables modulo 256",
         [] {
             // 300 is 44 away from the flat floor's 0 (refused, the mover falls); -5 is 5 away.
             for (const auto &[angle, falls] : {std::pair{300, 1}, std::pair{-5, 0}}) {
                 // Each angle is checked for the generation 3 player and the generation 4 entity.
                 for (int32_t generation : {3, 4}) {
                     // The previous pass leaves the mover falling, so each pass starts again from
                     // cleared movers.
                     ResetMovers();
                     TestMover m = MoverOf(generation);
                     m.Place(100, 64);
                     *m.angle = angle;
                     *m.speed = 0x40000;
                     // The mover stands on the floor with feet at 64 and speed 0x40000, which is 4
                     // pixels per frame.
                     m.Move();
                     EXPECT_EQ(*m.gravity, falls);
                     EXPECT_EQ(*m.angle, 0); // the floor's angle, or 0 after falling
                     // Off the ground the fall takes its velocity from the angle.
                     m.Place(100, 40);
                     *m.gravity = 0;
                     *m.angle = angle;
                     *m.speed = 0x40000;
                     m.Move();
                     EXPECT_EQ(*m.gravity, 1);
                     // For angle -5 this compares against Cos256(-5), which equals Cos256(251)
                     // when the tables are read modulo 256.
                     EXPECT_EQ(*m.xv, 0x40000 * Cos256(angle) >> 8);
                 }
             }
         }},
        {"speed INT32_MIN on the ground and in the air",
         [] {
             // These calls have no expectations: the extreme speeds and velocities only have to
             // run without reading outside the tables.
             for (int32_t generation : {3, 4}) {
                 ResetMovers();
                 TestMover m = MoverOf(generation);
                 m.Place(100, 64);
                 *m.speed = INT32_MIN;
                 m.Move();
                 // Feet at y 20 puts the mover 44 pixels above the floor, so both later Moves run
                 // the airborne path.
                 m.Place(100, 20);
                 *m.gravity = 1;
                 *m.xv = INT32_MIN;
                 *m.yv = INT32_MIN;
                 m.Move();
                 *m.gravity = 1;
                 *m.xv = INT32_MAX;
                 *m.yv = INT32_MAX;
                 m.Move();
             }
         }},
        {"entity slot 5000",
         [] {
             // Setting 7 first means each expected 0 shows that the call changed checkResult, not
             // that it was already clear.
             v4::scriptEng.checkResult = 7;
             v4::BoxCollisionTest(1, 5000, -8, -8, 8, 8, 0, v4::C_BOX, v4::C_BOX, v4::C_BOX, v4::C_BOX);
             EXPECT_EQ(v4::scriptEng.checkResult, 0);
             v4::scriptEng.checkResult = 7;
             v4::BoxCollisionTest(1, 0, -8, -8, 8, 8, -1, -8, -8, 8, 8);
             EXPECT_EQ(v4::scriptEng.checkResult, 0);
             v4::scriptEng.checkResult = 7;
             v4::ObjectTileCollision(4, 5000, 0, 0);
             EXPECT_EQ(v4::scriptEng.checkResult, 0);
             v4::ObjectTileCollision(5, -3, 0, 0);
             EXPECT_EQ(v4::scriptEng.checkResult, 0);
             // The v4 grips read their entity through objectEntityPos, so slot 5000 goes in there
             // rather than in an argument.
             v4::objectEntityPos = 5000;
             v4::ObjectTileGrip(0, 0, 0, 0);
             v4::ObjectTileGrip(4, 0, 0, 0);
             EXPECT_EQ(v4::scriptEng.checkResult, 0);
             // The v3 calls get their object through objectLoop and their player through
             // activePlayer; both are far past their lists.
             v3::objectLoop = 5000;
             v3::activePlayer = 9;
             ObjectTileGrip(v3::GetObject(v3::objectLoop), SearchFloor, 0, 0, 0);
             v3::BoxCollision(0, 0, 1 << 20, 1 << 20);
             v3::ContactBoxCollision(0, 0, 1 << 20, 1 << 20);
             v3::ObjectContactGrip(0, 0, 2);
             EXPECT_EQ(v3::scriptEng.checkResult, 0);
         }},
        {"type groups 300 and -1 go on to the wall grip",
         [] {
             v4::Entity &entity = v4::entityList4[0];
             for (int32_t group : {300, -1, 0}) {
                 // 300 and -1 lie outside the type groups, and 0 is the in-range control. All
                 // three must reach the same wall grip.
                 entity.values[44] = group;
                 // The block under the probe has its left face at x 0, 10 pixels left.
                 entity.xpos = 10 << 16;
                 // Each pass sets both coordinates again, because the previous grip moved xpos to
                 // 0.
                 entity.ypos = 70 << 16;
                 v4::ObjectTileGrip(4, 0, 0, 0);
                 EXPECT_EQ(v4::scriptEng.checkResult, 1);
                 EXPECT_EQ(entity.xpos, 0);
             }
         }},
    };
    // Movers are reset before each case, while the layer and chunk tiles stay as SetUp built them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetMovers();
        c.run();
    }
}

} // namespace
