/*
 * Runs the tile collision sensors against the shared collision course. SetUp builds the course,
 * gives a bare entity tile collisions on layer 0 and makes it the sensor context. Each test then
 * places CollisionSensor probes at pixel positions and checks the collided flag, the snapped
 * position and the angle byte that each sensor function leaves. The Find*Surface functions depend
 * on the context's tolerance and on the sensor's expected angle, while the *Collision snaps reach
 * a fixed 14 pixels. The sensor functions read globals (collisionEntity, collisionTolerance, the
 * tile layers), so every test relies on SetUp having run, and TearDown clears those globals again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scene/CollisionCourse.hpp"

namespace {

// extraCells holds the layout of a second layer for tests that add one, and has to live as long as
// that layer, because MakeLayer points the layer's layout into the vector's data.
class CollisionSensors : public testing::Test {
protected:
    void SetUp() override
    {
        // BuildCourse resets the collision globals and clears the layers before building, so each
        // test starts from an unchanged course.
        BuildCourse(cells);
        // These are the fields the sensors read through the context; tileCollisions 2 (upside
        // down) and collisionLayers 2 or 3 are set by single tests.
        entity.tileCollisions = 1;
        entity.collisionLayers = 1;
        UseContext(entity);
    }
    void TearDown() override
    {
        // The layers point into the fixture's vectors, which are destroyed after TearDown, so the
        // layers are cleared here along with the context.
        ResetTileCollision();
        ClearTileLayers();
    }

    // Converts whole pixels to 16.16 fixed point, e.g. y 316 becomes 316 << 16; angle fills the
    // whole field, not only its low byte.
    static CollisionSensor Sensor(int32_t x, int32_t y, int32_t angle = 0, bool collided = false)
    {
        return {{Px(x), Px(y)}, collided ? 1 : 0, angle};
    }

    std::vector<uint16_t> cells, extraCells;
    Entity entity{};
};

// Each case gives the middle pad a new floor angle. FindFloorSurface accepts the surface only if
// its angle is within 0x20 of the sensor's expected low byte, counted across the 0xFF/0x00 wrap.
// Expected 0x00 accepts 0x20 and 0xE0 but not 0x21 or 0xDF. An accepted probe 4 pixels above the
// pad drops to the floor at 320, and a rejected one keeps its y.
TEST_F(CollisionSensors, FloorSurfaceAngleTests)
{
    struct Case {
        uint8_t expected, surface;
        int32_t floorTolerance; // -1: default
        bool accepted;
    } cases[] = {
        {0xF0, 0x08, -1, true}, // across the wrap: 0xE8 - 256 = -0x18
        {0x00, 0x10, -1, true},
        {0x00, 0x20, -1, true},
        {0x00, 0x21, -1, false},
        {0x00, 0xE0, -1, true},
        {0x00, 0xDF, -1, false},
#if KOBU_LEGACY
        {0xF0, 0x08, 0x10, false}, // the wrap-around test follows the tunable
        {0x00, 0x10, 0x10, true},  // the direct test is fixed at 0x20
        {0x00, 0x1F, 0x00, true},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << (int)c.expected << " surface " << (int)c.surface);
#if KOBU_LEGACY
        // Restoring the defaults first keeps one case's tolerance from carrying into the next.
        collisionConfig = DEFAULT_COLLISION_CONFIG;
        if (c.floorTolerance >= 0)
            collisionConfig.floorAngleTolerance = (uint8_t)c.floorTolerance;
#endif
        // The probe's x 72 lies in tile column 4 (x 64-79), one of the pads in tiles 3-5 of row
        // 20.
        SetTileAngle(kPadTile, 0, CSIDE_FLOOR, c.surface);
        CollisionSensor sensor = Sensor(72, 316, 0x1200 | c.expected);
        FindFloorSurface(&sensor);
        EXPECT_EQ(sensor.collided, c.accepted ? 1 : 0);
        EXPECT_EQ(sensor.position.y, Px(c.accepted ? kGroundY : 316));
        EXPECT_EQ(sensor.position.x, Px(72));
        // Only the low byte of the angle is read and written.
        EXPECT_EQ(sensor.angle, 0x1200 | (c.accepted ? c.surface : c.expected));
    }
}

// The floor at 320 is found from 14 pixels above (306) and from 13 pixels inside (333), but not
// from 15 above. With tolerance 8 it is not found from 9 above (311). The wall faces at 192 and
// 207 and the ceiling face at 255 snap the probe onto the face. A left-wall probe that expects
// angle 0x00 instead of 0xC0 is rejected.
TEST_F(CollisionSensors, GroundSensorsFindEachSideWithinTheTolerance)
{
    struct Case {
        const char *name;
        void (*find)(CollisionSensor *);
        CollisionSensor sensor;
        int32_t tolerance;
        bool accepted;
        Vector2 result; // pixels
        uint8_t angle;
    } cases[] = {
        {"floor below", FindFloorSurface, Sensor(232, 306), 14, true, {232, 320}, 0x00},
        {"floor inside", FindFloorSurface, Sensor(232, 333), 14, true, {232, 320}, 0x00},
        {"floor out of grip", FindFloorSurface, Sensor(232, 305), 14, false, {232, 305}, 0},
        {"floor at low grip", FindFloorSurface, Sensor(232, 311), 8, false, {232, 311}, 0},
        {"tie pad", FindFloorSurface, Sensor(100, 316), 14, true, {100, 320}, 0x10},
        {"left wall", FindLeftWallSurface, Sensor(180, 300, 0xC0), 14, true, {192, 300}, 0xC0},
        {"right wall", FindRightWallSurface, Sensor(220, 300, 0x40), 14, true, {207, 300}, 0x40},
        {"wall at the wrong angle", FindLeftWallSurface, Sensor(180, 300, 0x00), 14, false, {180, 300}, 0},
        {"roof", FindRoofSurface, Sensor(900, 262, 0x80), 14, true, {900, 255}, 0x80},
        {"roof from inside", FindRoofSurface, Sensor(900, 250, 0x80), 14, true, {900, 255}, 0x80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The find functions read the tolerance from the global context, so it is set before each
        // probe.
        collisionTolerance = c.tolerance;
        CollisionSensor sensor = c.sensor;
        c.find(&sensor);
        EXPECT_EQ(sensor.collided, c.accepted ? 1 : 0);
        EXPECT_EQ(sensor.position.x, Px(c.result.x));
        EXPECT_EQ(sensor.position.y, Px(c.result.y));
        // A rejected probe's angle is not compared.
        if (c.accepted) {
            EXPECT_EQ(sensor.angle & 0xFF, c.angle);
        }
    }
}

// A probe already marked collided only moves up. At 316, above the floor, it stays. At 324, 4
// pixels inside, it rises to 320, and so does a probe half a pixel below 320.
TEST_F(CollisionSensors, CollidedSensorTakesOnlySurfacesAtOrAboveItself)
{
    CollisionSensor above = Sensor(100, 316, 0, true);
    FindFloorSurface(&above);
    EXPECT_EQ(above.position.y, Px(316));
    CollisionSensor inside = Sensor(100, 324, 0, true);
    FindFloorSurface(&inside);
    EXPECT_EQ(inside.position.y, Px(kGroundY));
    CollisionSensor level = Sensor(100, kGroundY, 0, true);
    // 0x8000 is half a pixel in 16.16, so the probe sits in row 320 but below the row's top.
    level.position.y += 0x8000;
    FindFloorSurface(&level);
    EXPECT_EQ(level.position.y, Px(kGroundY));
}

// The snaps pull a probe at most 14 pixels back out to a face and do nothing from 15 pixels in or
// from outside. The right face is at 207, so the right-wall snap works from x 193 (14 in) but not
// from 192 (15 in). A wall snap sets x to the face's whole pixel and drops the 0x1234 fraction.
// Floor and roof snaps keep x, and only y's whole pixel is compared.
TEST_F(CollisionSensors, SnapSensorsReachFourteenPixels)
{
    struct Case {
        const char *name;
        void (*snap)(CollisionSensor *);
        Vector2 at; // pixels
        bool snaps;
        Vector2 result;
        uint8_t angle;
    } cases[] = {
        {"left wall 14 in", LeftWallCollision, {kWallX + 14, 300}, true, {kWallX, 300}, 0xC0},
        {"left wall 15 in", LeftWallCollision, {kWallX + 15, 300}, false, {kWallX + 15, 300}, 0},
        {"left wall in front", LeftWallCollision, {kWallX - 1, 300}, false, {kWallX - 1, 300}, 0},
        {"right wall 14 in", RightWallCollision, {kWallX + 1, 300}, true, {kWallX + 15, 300}, 0x40},
        {"right wall 15 in", RightWallCollision, {kWallX, 300}, false, {kWallX, 300}, 0},
        {"floor 14 in", FloorCollision, {232, kGroundY + 14}, true, {232, kGroundY}, 0x00},
        {"floor 15 in", FloorCollision, {232, kGroundY + 15}, false, {232, kGroundY + 15}, 0},
        {"floor from above", FloorCollision, {232, kGroundY - 2}, false, {232, kGroundY - 2}, 0},
        {"floor level", FloorCollision, {232, kGroundY}, true, {232, kGroundY}, 0x00},
        {"roof 14 in", RoofCollision, {900, kCeilingY - 14}, true, {900, kCeilingY}, 0x80},
        {"roof from below", RoofCollision, {900, kCeilingY + 2}, false, {900, kCeilingY + 2}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 0x33 marks the angle, which a missed snap has to leave as it is.
        CollisionSensor sensor = Sensor(c.at.x, c.at.y, 0x33);
        // This fraction of x is what a wall snap has to clear and a floor or roof snap has to
        // keep.
        sensor.position.x += 0x1234;
        c.snap(&sensor);
        EXPECT_EQ(sensor.collided, c.snaps ? 1 : 0);
        EXPECT_EQ(sensor.position.x, Px(c.result.x) + (c.snaps && c.snap != FloorCollision && c.snap != RoofCollision ? 0 : 0x1234));
        EXPECT_EQ(sensor.position.y >> 16, c.result.y);
        EXPECT_EQ(sensor.angle, c.snaps ? c.angle : 0x33);
    }
}

TEST_F(CollisionSensors, RoofAtNegativeWorldY)
{
    // Layer 1 holds a ceiling whose bottom face is at world y -1.
    TileLayer &layer = tileLayers[1];
    // An 8 x 16 layer at y -256 puts its row 15 at world y -16 to -1, so the probe at -5 is 4
    // pixels inside the block.
    MakeLayer(layer, extraCells, 8, 16, {0, -256});
    FillCells(layer, 0, 15, 7, 15, kBlockTile | kSolidBits);
    // Only bit 1 is set, so layer 0's course is not probed.
    entity.collisionLayers = 2;
    CollisionSensor sensor = Sensor(40, -5, 0);
    RoofCollision(&sensor);
#if KOBU_LEGACY
    EXPECT_EQ(sensor.collided, 0);
    EXPECT_EQ(sensor.position.y, Px(-5));
#else
    EXPECT_EQ(sensor.collided, 1);
    EXPECT_EQ(sensor.position.y, Px(-1));
#endif
}

// The probe sits exactly on the ceiling's bottom row, y 255. With KOBU_LEGACY this counts as a
// hit, and otherwise it does not.
TEST_F(CollisionSensors, KOBUv5RoofSnapNeedsTheProbeStrictlyInside)
{
    CollisionSensor level = Sensor(900, kCeilingY, 0);
    RoofCollision(&level);
#if KOBU_LEGACY
    EXPECT_EQ(level.collided, 1);
#else
    EXPECT_EQ(level.collided, 0);
#endif
}

// Every sensor function has to leave the probe unchanged byte for byte in four cases: no collision
// layer bits, a point left of layer 0, a point below its 512 pixel height, or no context entity.
TEST_F(CollisionSensors, NothingToProbe)
{
    void (*sensors[])(CollisionSensor *) = {FloorCollision,   LeftWallCollision,   RoofCollision,
                                            RightWallCollision, FindFloorSurface,  FindLeftWallSurface,
                                            FindRoofSurface,    FindRightWallSurface};
    struct Case {
        const char *name;
        uint8_t layers;
        bool context;
        Vector2 at;
    } cases[] = {
        {"no collision layers", 0, true, {232, kGroundY + 2}},
        {"outside the layer", 1, true, {-40, kGroundY + 2}},
        {"below the layer", 1, true, {232, 2000}},
        {"before any movement call", 1, false, {232, kGroundY + 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        entity.collisionLayers = c.layers;
        collisionEntity = c.context ? &entity : nullptr;
        for (auto sensorFunction : sensors) {
            CollisionSensor sensor = Sensor(c.at.x, c.at.y, 7);
            const CollisionSensor before = sensor;
            sensorFunction(&sensor);
            EXPECT_EQ(memcmp(&sensor, &before, sizeof(sensor)), 0);
        }
    }
    // The context is restored before the null calls, which only check that a null sensor array or
    // sensor is accepted.
    collisionEntity = &entity;
    SetGroundSensors(nullptr);
    FloorCollision(nullptr);
    FindFloorSurface(nullptr);
}

// One solidity bit at a time is written into the floor and the wall, and the test checks which
// probes find them for each gravity (tileCollisions) and plane. Plane 0 reads the A bits and any
// other plane reads the B bits. Wall finding takes either bit, and the wall snap needs the sides
// bit. Which bit the floor needs upside down is where the two builds differ.
TEST_F(CollisionSensors, SolidityBitsByPlaneAndGravity)
{
    struct Case {
        uint16_t bits;
        int32_t tileCollisions;
        uint8_t plane;
        bool floorFound, wallGroundFound, wallSnapFound;
    } cases[] = {
#if KOBU_LEGACY
        {TileSolidTopA, 1, 0, true, true, false},
        {TileSolidTopA, 2, 0, false, true, false}, // upside down the floor needs the sides bit
        {TileSolidSidesA, 2, 0, true, true, true},
        {TileSolidSidesA, 1, 0, false, true, true},
        {TileSolidTopA, 1, 1, false, false, false},
        {TileSolidTopB, 1, 1, true, true, false},
        {TileSolidTopB, 1, 2, true, true, false}, // any plane above 0 is plane 1
        {TileSolidSidesB, 1, 7, false, true, true},
#else
        {TileSolidTopA, 1, 0, true, true, false},
        {TileSolidTopA, 2, 0, true, true, false}, // the floor sensor always needs the top bit
        {TileSolidSidesA, 2, 0, false, true, true},
        {TileSolidTopB, 1, 2, true, true, false},
        {TileSolidSidesB, 1, 7, false, true, true},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << std::hex << c.bits << " gravity " << c.tileCollisions
                                        << " plane " << (int)c.plane);
        // This overwrites columns 0-15 of row 20, the pads included, so the floor probe at x 232,
        // 2 pixels above, stands on the tested bits.
        FillCells(tileLayers[0], 0, 20, 15, 20, (uint16_t)(kBlockTile | c.bits));
        FillCells(tileLayers[0], 12, 12, 12, 19, (uint16_t)(kBlockTile | c.bits));
        entity.tileCollisions = c.tileCollisions;
        entity.collisionPlane = c.plane;

        CollisionSensor floor = Sensor(232, 318);
        FindFloorSurface(&floor);
        EXPECT_EQ(floor.collided, c.floorFound ? 1 : 0);
        CollisionSensor wall = Sensor(188, 300, 0xC0);
        FindLeftWallSurface(&wall);
        EXPECT_EQ(wall.collided, c.wallGroundFound ? 1 : 0);
        // x 196 is 4 pixels inside the wall's left face, within the snap's reach.
        CollisionSensor snap = Sensor(196, 300);
        LeftWallCollision(&snap);
        EXPECT_EQ(snap.collided, c.wallSnapFound ? 1 : 0);
    }
}

TEST_F(CollisionSensors, TwoLayersAtDifferentPositions)
{
    // Layer 1 repeats the course's floor 8 pixels higher or lower. The floor sensor compares each
    // later layer's surface with the earlier one in layer coordinates, so the later layer wins
    // either way.
    for (int32_t offset : {-8, 8}) {
        SCOPED_TRACE(offset);
        // Each pass builds its own course, which lives in this iteration's vector, and adds layer
        // 1 on top.
        ClearTileLayers();
        std::vector<uint16_t> course;
        BuildCourse(course);
        UseContext(entity);
        // 16 x 32 tiles shifted by offset in y, so its row 20 lies at world y 312 or 328.
        MakeLayer(tileLayers[1], extraCells, 16, 32, {0, offset});
        FillCells(tileLayers[1], 0, 20, 15, 20, kBlockTile | kSolidBits);
        // Bits 0 and 1 make both layers probed.
        entity.collisionLayers = 3;
        CollisionSensor sensor = Sensor(100, 318);
        FindFloorSurface(&sensor);
        EXPECT_EQ(sensor.position.y, Px(kGroundY + offset));

        // The wall snaps: the last layer that accepts wins.
        FillCells(tileLayers[1], 12, 12, 12, 19, kBlockTile | kSolidBits);
        // Layer 1 is now shifted in x instead, so its wall face lies at 184 or 200.
        tileLayers[1].position = {offset, 0};
        // Both layers accept: 4 and 12 pixels inside their faces.
        CollisionSensor wall = Sensor(kWallX + (offset < 0 ? 4 : 12), 300);
        LeftWallCollision(&wall);
        EXPECT_EQ(wall.position.x, Px(kWallX + offset));

        // The floor snap: KOBUv5U compares each layer's local row with the nearest world row found so
        // far, so layer 1 (local row 338 or 322) never beats layer 0's 320; KOBUv5 takes the last
        // layer that has a surface within 14 pixels (only the lower one, 8 pixels away).
        tileLayers[1].position = {0, offset};
        CollisionSensor snap = Sensor(100, kGroundY + 10);
        FloorCollision(&snap);
#if KOBU_LEGACY
        EXPECT_EQ(snap.position.y, Px(kGroundY));
#else
        EXPECT_EQ(snap.position.y, Px(offset < 0 ? kGroundY : kGroundY + offset));
#endif
        // The course vector is freed when the iteration ends, so layer 0 stops pointing into it.
        tileLayers[0].layout = nullptr;
    }
}

// SetGroundSensors places sensors 0-3 from the anchor in sensors[4], using the global outer and
// inner boxes. Sensors 0-2 form a row across the side the collision mode faces, e.g. 21 pixels
// below in mode 0 and 22 above in mode 2. Sensor 3 is placed ahead by the sign of groundVel. A
// flat case moves sensor 3 four pixels toward the ground side: (-11, 4) in mode 0 going left. In
// mode 1, groundVel 0 gives (0, 10), the opposite side from groundVel 1.
TEST_F(CollisionSensors, GroundSensorPlacementByMode)
{
    entity.groundVel = 1;
    collisionOuterBox = {-10, -20, 11, 21};
    collisionInnerBox = {-8, 0, 9, 0};
    struct Case {
        uint8_t mode;
        int32_t groundVel;
        bool flat;
        Vector2 s0, s1, s2, s3; // pixels from B
    } cases[] = {
        {0, 1, false, {-9, 21}, {0, 21}, {9, 21}, {11, 0}},
        {0, -1, true, {-9, 21}, {0, 21}, {9, 21}, {-11, 4}},
        {1, 1, false, {21, -9}, {21, 0}, {21, 9}, {0, -12}},
        {1, 0, false, {21, -9}, {21, 0}, {21, 9}, {0, 10}},
        {2, 1, true, {-9, -22}, {0, -22}, {9, -22}, {-12, -4}},
        {2, -1, false, {-9, -22}, {0, -22}, {9, -22}, {10, 0}},
        {3, 1, false, {-22, -9}, {-22, 0}, {-22, 9}, {0, 11}},
        {3, -1, false, {-22, -9}, {-22, 0}, {-22, 9}, {0, -11}},
    };
    // The fractions 5 and 7 in b show that each offset is added to the full 16.16 anchor and that
    // the fractions are kept.
    const Vector2 b = {Px(1000) + 5, Px(2000) + 7};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << " groundVel " << c.groundVel);
        entity.collisionMode = c.mode;
        entity.groundVel = c.groundVel;
#if KOBU_LEGACY
        collisionFlatGround = c.flat;
#else
        collisionSensorOffset = c.flat ? Px(4) : 0;
#endif
        CollisionSensor sensors[6] = {};
        sensors[4].position = b;
        SetGroundSensors(sensors);
        const Vector2 expected[4] = {c.s0, c.s1, c.s2, c.s3};
        for (int32_t s = 0; s < 4; ++s) {
            EXPECT_EQ(sensors[s].position.x, b.x + Px(expected[s].x)) << "sensor " << s;
            EXPECT_EQ(sensors[s].position.y, b.y + Px(expected[s].y)) << "sensor " << s;
        }
    }
    // Mode 4 lies outside 0-3, and the sensors stay zeroed.
    entity.collisionMode = 4;
    CollisionSensor untouched[6] = {};
    untouched[4].position = b;
    SetGroundSensors(untouched);
    EXPECT_EQ(untouched[0].position.x, 0);
}

} // namespace
