#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

using namespace CollisionTrack;

// An 8 x 8 tile map (one chunk, 128 pixels) with one tile at tile column `column`, row `row`.
std::vector<std::string> OneTile(char tile, int32_t column = 2, int32_t row = 2)
{
    std::vector<std::string> rows(8, std::string(8, '.'));
    rows[row][column] = tile;
    return rows;
}

enum Direction { Floor, LeftWall, RightWall, Roof };

// The tested object of either generation: generation 3's current object, generation 4's current
// entity, both slot 0.
struct TileObject {
    int32_t generation;

    int32_t &X() const { return generation == 3 ? Legacy::v3::objectList3[0].XPos : Legacy::v4::entityList4[0].xpos; }
    int32_t &Y() const { return generation == 3 ? Legacy::v3::objectList3[0].YPos : Legacy::v4::entityList4[0].ypos; }
    int32_t Result() const
    {
        return generation == 3 ? Legacy::v3::scriptEng.checkResult : Legacy::v4::scriptEng.checkResult;
    }
    void At(int32_t x, int32_t y) const
    {
        X() = x << 16;
        Y() = y << 16;
    }
    // The collision (grip false) or grip routine of the direction, offsets as given.
    void Run(Direction direction, bool grip, int32_t xOffset, int32_t yOffset, int32_t plane = 0) const
    {
        using namespace Legacy;
        const SurfaceSearch search[4] = {SearchFloor, SearchLeftWall, SearchRightWall, SearchRoof};
        const TileOwner owner = generation == 3 ? TileOwner(v3::GetObject(v3::objectLoop))
                                                : TileOwner(v4::GetEntity(v4::objectEntityPos));
        (grip ? ObjectTileGrip : ObjectTileCollision)(owner, search[direction], xOffset, yOffset, plane);
    }
};

class LegacyObjectTiles : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    TileObject Use(const std::vector<std::string> &rows)
    {
        Build(rows);
        ResetMovers();
        return TileObject{GetParam()};
    }
};

TEST_P(LegacyObjectTiles, EveryRoutineOnEveryTileDirection)
{
    // The slope tile at pixels 32-47: its floor falls from 15 at column 0 to 0 at column 15, left
    // walls 15 - row, right walls 15, underside 15. Probes at column 5 / row 5 of the tile; s is the
    // surface the direction finds there.
    struct Case {
        char tile;
        Direction direction;
        int32_t s;
    };
    const Case cases[] = {
        {'/', Floor, 42},     {'\\', Floor, 37},     {'v', Floor, 32},     {'x', Floor, 32},
        {'/', LeftWall, 42},  {'\\', LeftWall, 32},  {'v', LeftWall, 37},  {'x', LeftWall, 32},
        {'/', RightWall, 47}, {'\\', RightWall, 37}, {'v', RightWall, 47}, {'x', RightWall, 42},
        {'/', Roof, 47},      {'\\', Roof, 47},      {'v', Roof, 37},      {'x', Roof, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.tile) + " direction " + std::to_string(c.direction));
        const TileObject object = Use(OneTile(c.tile));
        const bool vertical = c.direction == Floor || c.direction == Roof;
        // Offsets of 3 pixels: the probe is the object's position plus them.
        const auto place = [&](int32_t along) {
            if (vertical)
                object.At(37 - 3, along - 3);
            else
                object.At(along - 3, 37 - 3);
        };
        int32_t &moved = vertical ? object.Y() : object.X();

        // Collision: the surface row itself is outside the surface, one pixel in is a hit and the
        // object moves back by that pixel.
        const int32_t inside = (c.direction == Floor || c.direction == LeftWall) ? c.s + 1 : c.s - 1;
        place(c.s);
        object.Run(c.direction, false, 3, 3);
        EXPECT_EQ(object.Result(), 0);
        EXPECT_EQ(moved, (c.s - 3) << 16);
        place(inside);
        object.Run(c.direction, false, 3, 3);
        EXPECT_EQ(object.Result(), 1);
        EXPECT_EQ(moved, (c.s - 3) << 16);

        // Grip from 5 pixels before the surface (in the search direction) snaps onto it. Generation
        // 4's statement takes one pixel off the right-wall x and the roof y offsets; the routines
        // themselves do not.
        const int32_t before = (c.direction == Floor || c.direction == LeftWall) ? c.s - 5 : c.s + 5;
        place(before);
        object.Run(c.direction, true, 3, 3);
        EXPECT_EQ(object.Result(), 1);
        EXPECT_EQ(moved, (c.s - 3) << 16);
    }
}

TEST_P(LegacyObjectTiles, ProbesStayStrictlyInsideTheLayer)
{
    // Blocks in the first and last tile column of an 8-tile map, and one in the next chunk that
    // XSize leaves out.
    std::vector<std::string> rows(8, std::string(16, '.'));
    rows[0][0] = rows[0][7] = rows[0][8] = '#';
    const TileObject object = Use(rows);
    Legacy::tileLayers[0].XSize = 1;
    const struct {
        int32_t x, y, result;
    } cases[] = {{0, 5, 0}, {1, 5, 1}, {127, 5, 1}, {128, 5, 0}, {5, 0, 0}, {5, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        object.At(c.x, c.y);
        object.Run(Floor, false, 0, 0);
        EXPECT_EQ(object.Result(), c.result);
        EXPECT_EQ(object.Y(), (c.result ? 0 : c.y) << 16);
    }
}

TEST_P(LegacyObjectTiles, GripSnapsWithin15PixelsAndDropsTheFractionBeyond)
{
    const TileObject object = Use(OneTile('#', 2, 3)); // floor at y 48
    object.At(40, 33);
    object.Y() += 0x8000;
    object.Run(Floor, true, 0, 0);
    EXPECT_EQ(object.Result(), 1);
    EXPECT_EQ(object.Y(), 48 << 16);

    object.At(40, 32);
    object.Y() += 0x8000;
    object.Run(Floor, true, 0, 0);
    EXPECT_EQ(object.Result(), 0);
    EXPECT_EQ(object.Y(), 32 << 16);

    // Nothing found: the position keeps its fraction.
    object.At(100, 32);
    object.Y() += 0x8000;
    object.Run(Floor, true, 0, 0);
    EXPECT_EQ(object.Result(), 0);
    EXPECT_EQ(object.Y(), (32 << 16) + 0x8000);
}

TEST_P(LegacyObjectTiles, FarWallOfAFlagOneTileReportsOnlyInGeneration3)
{
    const TileObject object = Use(OneTile('/'));
    Legacy::chunkTiles.collisionFlags[0][1 * 64 + 2 * 8 + 2] = 1;
    // Row 0 of the slope: its left face is at 47, 20 pixels right of the probe.
    object.At(27, 32);
    object.X() += 0x4000;
    object.Run(LeftWall, true, 0, 0);
    EXPECT_EQ(object.Result(), GetParam() == 3 ? 1 : 0);
    EXPECT_EQ(object.X(), 27 << 16);
    // Plane 1 keeps the flags value 0: no tile-value exception there.
    object.Run(LeftWall, true, 0, 0, 1);
    EXPECT_EQ(object.Result(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, LegacyObjectTiles, testing::Values(3, 4));

class LegacyObjectTilesV4 : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        ResetMovers();
    }
    void TearDown() override { ResetLegacyConfigState(); }

    static Legacy::v4::Entity &Self() { return Legacy::v4::entityList4[0]; }

    // Type group 5 holds entities 1 and 2 at pixel (x, 100) with the given value0.
    static void Members(int32_t x1, int32_t value1, int32_t x2 = 0, int32_t value2 = 0, int32_t count = 1)
    {
        using namespace Legacy::v4;
        entityList4[1].xpos = x1 << 16;
        entityList4[1].ypos = 100 << 16;
        entityList4[1].values[0] = value1;
        entityList4[2].xpos = x2 << 16;
        entityList4[2].ypos = 100 << 16;
        entityList4[2].values[0] = value2;
        typeGroups[5].entityRefs[0] = 1;
        typeGroups[5].entityRefs[1] = 2;
        typeGroups[5].listSize = count;
        Self().values[44] = 5;
    }
};

TEST_F(LegacyObjectTilesV4, StatementTakesAPixelOffTheRightWallAndRoof)
{
    Build(OneTile('#'));
    ResetMovers();
    // The block's right face is 47: offset 8 probes at 7 and puts the entity at 40.
    Self().xpos = 40 << 16;
    Self().ypos = 40 << 16;
    Legacy::v4::ObjectTileGrip(2, 8, 0, 0);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 1);
    EXPECT_EQ(Self().xpos, 40 << 16);
    Legacy::v4::ObjectTileGrip(3, 0, 8, 0);
    EXPECT_EQ(Self().ypos, 40 << 16);
    Legacy::ObjectTileGrip(&Self(), Legacy::SearchRightWall, 8, 0, 0);
    EXPECT_EQ(Self().xpos, 39 << 16);

    // Modes 4 and 5 of the collision take another entity's plane; plane 1 of the slot holds nothing.
    Legacy::chunkTiles.collisionFlags[1][1 * 64 + 2 * 8 + 2] = 3;
    Legacy::v4::entityList4[7].collisionPlane = 1;
    Self().xpos = 40 << 16;
    Legacy::v4::ObjectTileCollision(4, 7, 0, 0);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 0);
    Legacy::v4::ObjectTileCollision(4, 8, 0, 0);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 1);
    EXPECT_EQ(Self().xpos, 32 << 16);
}

TEST_F(LegacyObjectTilesV4, MembersOfTheTypeGroupComeBeforeTheWall)
{
    struct Case {
        const char *what;
        int32_t mode, memberX, value0;
        int32_t result, x; // x in pixels, -1: unmoved
    };
    // The probe point is x 100 (no offset). Mode 4 moves the entity to member x - 16, mode 5 to
    // member x + 16.
    const Case cases[] = {
        // Test A only: value0 decides 1 or 2, and the member ends the search.
        {"left A solid", 4, 80, 1, 1, 64},
        {"left A open", 4, 80, 0, 2, 64},
        // Member 8 right of the probe: B and C pass, C decides.
        {"left B and C", 4, 108, 1, 1, 92},
        // Member 40 right of the probe: only B passes; with value0 set the result stays 0 and the
        // search goes on. After B the entity stands where C would pass: the probe was taken once.
        {"right B only", 5, 140, 1, 0, 156},
        {"right B open", 5, 140, 0, 2, 156},
        {"right A", 5, 120, 1, 1, 136},
        {"out of range", 5, 200, 1, 0, -1},
    };
    Build(OneTile('.'));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Members(c.memberX, c.value0);
        Self().xpos = 100 << 16;
        Self().ypos = 100 << 16;
        Legacy::v4::ObjectTileGrip(c.mode, 0, 0, 0);
        EXPECT_EQ(Legacy::v4::scriptEng.checkResult, c.result);
        EXPECT_EQ(Self().xpos, (c.x < 0 ? 100 : c.x) << 16);
    }

    // A member that decides ends the search before the second; one that does not lets it decide.
    Members(140, 1, 120, 0, 2);
    Self().xpos = 100 << 16;
    Legacy::v4::ObjectTileGrip(5, 0, 0, 0);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 2);
    EXPECT_EQ(Self().xpos, 136 << 16);

    // Too far vertically: the members are skipped.
    Members(80, 1);
    Self().xpos = 100 << 16;
    Self().ypos = 117 << 16;
    Legacy::v4::ObjectTileGrip(4, 0, 0, 0);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 0);
    EXPECT_EQ(Self().xpos, 100 << 16);
}

} // namespace
