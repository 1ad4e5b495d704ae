#include <gtest/gtest.h>

#include <vector>

#include "Scene/CollisionCourse.hpp"
#include "Scene/EntityTileTests.hpp"

namespace {

class EntityTileTests : public testing::Test {
protected:
    void SetUp() override { BuildCourse(cells); }
    void TearDown() override
    {
        ResetTileCollision();
        ClearTileLayers();
    }

    std::vector<uint16_t> cells, extraCells;
};

// The test point is the entity's position plus the offsets: (232, y) over flat ground, (x, 300)
// beside the wall of tile column 12.
TEST_F(EntityTileTests, CollisionWithinFourteenPixelsOnTheSolidSide)
{
    struct Case {
        const char *name;
        uint8_t side;
        Vector2 point; // pixels
        bool found;
        int32_t surface; // the coordinate the point moves to on the side's axis
    } cases[] = {
        {"3 above the floor", CSIDE_FLOOR, {232, 317}, false, 0},
        {"3 inside the floor", CSIDE_FLOOR, {232, 323}, true, kGroundY},
        {"on the floor", CSIDE_FLOOR, {232, 320}, true, kGroundY},
        {"14 inside the floor", CSIDE_FLOOR, {232, 334}, true, kGroundY},
        {"15 inside the floor", CSIDE_FLOOR, {232, 335}, false, 0},
        {"left wall", CSIDE_LWALL, {kWallX + 5, 300}, true, kWallX},
        {"in front of the left wall", CSIDE_LWALL, {kWallX - 1, 300}, false, 0},
        {"right wall", CSIDE_RWALL, {kWallX + 10, 300}, true, kWallX + 15},
        {"roof", CSIDE_ROOF, {900, kCeilingY - 3}, true, kCeilingY},
        {"below the roof", CSIDE_ROOF, {900, kCeilingY + 3}, false, 0},
        {"side 4", 4, {232, 323}, false, 0},
    };
    const int32_t xOffset = Px(3) + 0x100, yOffset = Px(20) + 0x200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool setPosition : {false, true}) {
            Entity entity{};
            entity.position = {Px(c.point.x) - xOffset + 0x80, Px(c.point.y) - yOffset + 0x80};
            const Vector2 before = entity.position;
            EXPECT_EQ(EntityTileCollision(&entity, 1, c.side, 0, xOffset, yOffset, setPosition), c.found);
            Vector2 expected = before;
            if (c.found && setPosition) {
                if (c.side == CSIDE_FLOOR || c.side == CSIDE_ROOF)
                    expected.y = Px(c.surface) - yOffset;
                else
                    expected.x = Px(c.surface) - xOffset;
            }
            EXPECT_EQ(entity.position.x, expected.x);
            EXPECT_EQ(entity.position.y, expected.y);
        }
    }
}

TEST_F(EntityTileTests, GripPullsOntoTheNearestSurfaceWithinTolerance)
{
    struct Case {
        const char *name;
        uint8_t side;
        Vector2 point;
        int32_t tolerance;
        bool found;
        int32_t surface;
    } cases[] = {
        {"6 above the floor", CSIDE_FLOOR, {232, 314}, 8, true, kGroundY},
        {"9 above the floor", CSIDE_FLOOR, {232, 311}, 8, false, 0},
        {"5 inside the floor", CSIDE_FLOOR, {232, 325}, 8, true, kGroundY},
        {"before the left wall", CSIDE_LWALL, {kWallX - 7, 300}, 8, true, kWallX},
        {"below the roof", CSIDE_ROOF, {900, kCeilingY + 8}, 8, true, kCeilingY},
        {"side 5", 5, {232, 318}, 8, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Entity entity{};
        entity.position = {Px(c.point.x) + 0x40, Px(c.point.y) + 0x40};
        const Vector2 before = entity.position;
        EXPECT_EQ(EntityTileGrip(&entity, 1, c.side, 0, 0, 0, c.tolerance), c.found);
        if (!c.found) {
            EXPECT_EQ(entity.position.x, before.x);
            EXPECT_EQ(entity.position.y, before.y);
        }
        else if (c.side == CSIDE_FLOOR || c.side == CSIDE_ROOF) {
            EXPECT_EQ(entity.position.y, Px(c.surface));
            EXPECT_EQ(entity.position.x, before.x);
        }
        else {
            EXPECT_EQ(entity.position.x, Px(c.surface));
        }
    }
}

TEST_F(EntityTileTests, LayersAndPlanes)
{
    Entity entity{};
    entity.position = {Px(232), Px(323)};
    EXPECT_FALSE(EntityTileCollision(&entity, 0, CSIDE_FLOOR, 0, 0, 0, true));
    EXPECT_FALSE(EntityTileCollision(&entity, 0xFF00, CSIDE_FLOOR, 0, 0, 0, true)); // bits 8-15 ignored
    EXPECT_TRUE(EntityTileCollision(&entity, 0x0101, CSIDE_FLOOR, 0, 0, 0, false));
    EXPECT_FALSE(EntityTileGrip(nullptr, 1, CSIDE_FLOOR, 0, 0, 0, 8));
    EXPECT_FALSE(EntityTileCollision(nullptr, 1, CSIDE_FLOOR, 0, 0, 0, true));

    // Outside the layer on the fixed axis: the layer is skipped.
    entity.position = {Px(-5), Px(323)};
    EXPECT_FALSE(EntityTileCollision(&entity, 1, CSIDE_FLOOR, 0, 0, 0, true));

    // A floor solid on plane 1 only; any non-zero plane is plane 1.
    FillCells(tileLayers[0], 14, 20, 14, 21, kBlockTile | TileSolidTopB | TileSolidSidesB);
    entity.position = {Px(232), Px(323)};
    EXPECT_FALSE(EntityTileCollision(&entity, 1, CSIDE_FLOOR, 0, 0, 0, false));
    EXPECT_TRUE(EntityTileCollision(&entity, 1, CSIDE_FLOOR, 1, 0, 0, false));
    EXPECT_TRUE(EntityTileCollision(&entity, 1, CSIDE_FLOOR, 2, 0, 0, false));
    // The floor side needs the top bit, the other sides the sides bit.
    FillCells(tileLayers[0], 14, 20, 14, 21, kBlockTile | TileSolidSidesA);
    EXPECT_FALSE(EntityTileCollision(&entity, 1, CSIDE_FLOOR, 0, 0, 0, false));
    entity.position = {Px(232), Px(330)};
    EXPECT_TRUE(EntityTileCollision(&entity, 1, CSIDE_ROOF, 0, 0, 0, false));
}

TEST_F(EntityTileTests, LaterLayersScanFromTheSurfaceTaken)
{
    // Layer 1 repeats the floor 4 pixels lower (world 324). From the point (10 pixels inside layer
    // 0's floor) layer 1's floor would be 6 pixels away; from layer 0's surface it lies ahead.
    MakeLayer(tileLayers[1], extraCells, 32, 32, {0, 4});
    FillCells(tileLayers[1], 0, 20, 31, 20, kBlockTile | kSolidBits);
    Entity entity{};
    entity.position = {Px(232), Px(330)};
    EXPECT_TRUE(EntityTileCollision(&entity, 3, CSIDE_FLOOR, 0, 0, 0, true));
    EXPECT_EQ(entity.position.y, Px(kGroundY));

    // Layer 1 4 pixels higher (world 316): scanned from 320 it is 4 pixels inside and taken.
    tileLayers[1].position = {0, -4};
    entity.position = {Px(232), Px(330)};
    EXPECT_TRUE(EntityTileCollision(&entity, 3, CSIDE_FLOOR, 0, 0, 0, true));
    EXPECT_EQ(entity.position.y, Px(316));

    // Grip takes layer 0's floor 10 pixels up, then layer 1's 4 pixels down from there.
    tileLayers[1].position = {0, 4};
    entity.position = {Px(232), Px(330)};
    EXPECT_TRUE(EntityTileGrip(&entity, 3, CSIDE_FLOOR, 0, 0, 0, 10));
    EXPECT_EQ(entity.position.y, Px(324));
}

} // namespace
