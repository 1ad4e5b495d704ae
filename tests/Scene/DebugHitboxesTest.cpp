/*
 * Checks the debug hitbox list that collision checks fill while showHitboxes is set, and the
 * overlay the draw pass paints from it. AddDebugHitbox returns the index of an entry with the same
 * stored box, entity pointer and position, or else a new index, and -1 when no box is given or no
 * slot is free. The box, platform and circle checks each add the block and then the player, with
 * the sides that touched. The list count and the overlay flag are globals, so every test starts
 * and ends with both cleared.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/DrawPass.hpp"
#include "Scene/ObjectCollision.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

class DebugHitboxes : public testing::Test {
protected:
    void SetUp() override
    {
        debugHitboxCount = 0;
        showHitboxes = 1;
    }
    void TearDown() override
    {
        debugHitboxCount = 0;
        showHitboxes = 0;
    }

    // Takes whole pixels and stores them as 16.16; direction decides whether a recorded box is
    // mirrored.
    static Entity At(int32_t x, int32_t y, uint8_t direction = 0)
    {
        Entity entity{};
        entity.position = {x << 16, y << 16};
        entity.direction = direction;
        return entity;
    }
};

TEST_F(DebugHitboxes, SameShapeOwnerAndPositionShareAnEntry)
{
    Entity entity = At(10, 20);
    Hitbox box = {-3, -4, 5, 6};
    const int32_t first = AddDebugHitbox(DebugTouchBox, 0, &entity, &box);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(AddDebugHitbox(DebugSolidBox, 0, &entity, &box), first); // the type is not compared
    EXPECT_EQ(debugHitboxList[first].type, DebugTouchBox);

    // Mirrored in both axes: stored mirrored, and found again the same way.
    const int32_t mirrored = AddDebugHitbox(DebugSolidBox, 3, &entity, &box);
    EXPECT_EQ(mirrored, 1);
    EXPECT_EQ(AddDebugHitbox(DebugSolidBox, 3, &entity, &box), mirrored);
    const Hitbox stored = debugHitboxList[mirrored].hitbox;
    EXPECT_EQ(stored.left, -5);
    EXPECT_EQ(stored.right, 3);
    EXPECT_EQ(stored.top, -6);
    EXPECT_EQ(stored.bottom, 4);
    EXPECT_EQ(box.left, -3); // the caller's box is left alone

    // After moving, and for another entity at the same place: new entries.
    entity.position.x += 1;
    // Moving 1 pixel makes a new entry, and so does the twin, whose position is equal but whose
    // entity pointer differs.
    EXPECT_EQ(AddDebugHitbox(DebugTouchBox, 0, &entity, &box), 2);
    Entity twin = entity;
    EXPECT_EQ(AddDebugHitbox(DebugTouchBox, 0, &twin, &box), 3);
    EXPECT_EQ(debugHitboxList[3].entity, &twin);
    EXPECT_EQ(debugHitboxList[3].position.x, entity.position.x);
    EXPECT_EQ(debugHitboxList[3].collision, 0);
    EXPECT_EQ(AddDebugHitbox(DebugTouchBox, 0, &twin, nullptr), -1);
}

// Every box differs in left, so each add takes a new slot until DEBUG_HITBOX_COUNT are used. A box
// that is already listed is still found after that, while a new one gets -1.
TEST_F(DebugHitboxes, FullListAnswersMinusOne)
{
    Entity entity = At(0, 0);
    Hitbox box = {0, 0, 1, 1};
    for (int32_t i = 0; i < DEBUG_HITBOX_COUNT; ++i) {
        box.left = (int16_t)i;
        ASSERT_EQ(AddDebugHitbox(DebugTouchBox, 0, &entity, &box), i);
    }
    box.left = 5;
    EXPECT_EQ(AddDebugHitbox(DebugTouchBox, 0, &entity, &box), 5); // still found when full
    box.left = -1;
    EXPECT_EQ(AddDebugHitbox(DebugTouchBox, 0, &entity, &box), -1);
    EXPECT_EQ(debugHitboxCount, DEBUG_HITBOX_COUNT);
    // -1 is what a full list returns, and marking it has to do nothing.
    MarkDebugHitbox(-1, 1); // nothing to mark
}

TEST_F(DebugHitboxes, TestsRecordTheirShapesAndTouchedSides)
{
    Entity block = At(100, 100, 1), player = At(100, 90);
    Hitbox blockBox = {-20, -8, 16, 8}, playerBox = {-8, -4, 8, 4};

    // The block, with direction 1, mirrors to x -16..20 and has its top at y 92. The player's
    // bottom at 94 is 2 pixels into it, so this is a hit from above.
    EXPECT_EQ(CheckBoxCollision(&block, &blockBox, &player, &playerBox, true), C_TOP);
    ASSERT_EQ(debugHitboxCount, 2);
    EXPECT_EQ(debugHitboxList[0].type, DebugSolidBox);
    EXPECT_EQ(debugHitboxList[0].entity, &block);
    EXPECT_EQ(debugHitboxList[0].collision, 0x1); // top of the block
    EXPECT_EQ(debugHitboxList[0].hitbox.left, -16); // mirrored by the block's own direction
    EXPECT_EQ(debugHitboxList[1].collision, 0x8); // bottom of the player
    EXPECT_EQ(debugHitboxList[1].position.y, player.position.y); // recorded where it was pushed to

    debugHitboxCount = 0;
    // The box check pushed the player up to y 88, 12 pixels from the block, and the radii 7 + 6 =
    // 13 reach past that.
    EXPECT_TRUE(CheckTouchCircle(&block, 7 << 16, &player, 6 << 16)); // 12 pixels apart
    ASSERT_EQ(debugHitboxCount, 2);
    EXPECT_EQ(debugHitboxList[0].type, DebugCircle);
    EXPECT_EQ(debugHitboxList[0].hitbox.left, 7);
    EXPECT_EQ(debugHitboxList[0].hitbox.right, 0);
    EXPECT_EQ(debugHitboxList[0].collision, 1);

    debugHitboxCount = 0;
    player = At(300, 300);
    EXPECT_FALSE(CheckTouchBox(&block, &blockBox, &player, &playerBox));
    ASSERT_EQ(debugHitboxCount, 2);
    EXPECT_EQ(debugHitboxList[0].type, DebugTouchBox);
    EXPECT_EQ(debugHitboxList[0].collision, 0);

    debugHitboxCount = 0;
    player = At(100, 90);
    // The player is back at y 90 and moving down before the platform check.
    player.velocity.y = 1 << 16;
    EXPECT_TRUE(CheckPlatformCollision(&block, &blockBox, &player, &playerBox, true));
    EXPECT_EQ(debugHitboxList[0].type, DebugPlatform);
    EXPECT_EQ(debugHitboxList[0].collision, 0x1);
    EXPECT_EQ(debugHitboxList[1].collision, 0x8);

    // Nothing is recorded while the overlay is off.
    debugHitboxCount = 0;
    showHitboxes = 0;
    CheckBoxCollision(&block, &blockBox, &player, &playerBox, true);
    CheckTouchCircle(&block, 6 << 16, &player, 6 << 16);
    EXPECT_EQ(debugHitboxCount, 0);
}

// One box check is drawn to a 64 x 48 screen, and the 16-bit pixels are read back. With the
// overlay on, the block is blue and only its top row, y 15, has red. Its left column and the row
// below it stay free of red. With the overlay off, nothing is drawn there. The video, screen and
// core globals are saved first and restored at the end.
TEST_F(DebugHitboxes, OverlayMarksTheTouchedEdge)
{
    const VideoSettings savedVideo = videoSettings;
    const ScreenBuffer savedScreen = screens[0];
    const EngineCoreState savedCore = engineCore;
    ResetSceneState();
    engineCore = EngineCoreState{};
    videoSettings.screenCount = 1;
    GenerateBlendTables();
    SetScreenDimensions(&screens[0], 64, 48);
    screens[0].position = {0, 0};
    currentScreen = &screens[0];
    sceneInfo.state = 1;

    // A player standing 1 pixel into the top of a 20 x 10 block at (20, 20): x 10-29, y 15-24.
    Entity block = At(20, 20), player = At(20, 12);
    Hitbox blockBox = {-10, -5, 10, 5}, playerBox = {-4, -4, 4, 4};
    ASSERT_EQ(CheckBoxCollision(&block, &blockBox, &player, &playerBox, false), C_TOP);

    // pitch is the row stride in pixels. Colours have red in the top 5 bits and blue in the low 5.
    const auto pixel = [](int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; };
    const auto red = [](uint16_t colour) { return colour >> 11; };
    const auto blue = [](uint16_t colour) { return colour & 0x1F; };
    for (int32_t shown : {0, 1}) {
        SCOPED_TRACE(shown);
        // Clearing before each pass means only that pass's drawing is read.
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        showHitboxes = shown;
        DrawObjectGroups();
        if (!shown) {
            EXPECT_EQ(pixel(28, 15), 0);
            continue;
        }
        // The block is filled blue; its top edge, the touched side, is drawn over it in yellow.
        EXPECT_GT(blue(pixel(28, 20)), 0);
        EXPECT_EQ(red(pixel(28, 20)), 0);
        EXPECT_GT(red(pixel(28, 15)), 0);
        EXPECT_EQ(red(pixel(28, 16)), 0);
        EXPECT_EQ(red(pixel(10, 20)), 0); // the left side did not touch
        EXPECT_EQ(pixel(28, 25), 0);      // nor did the bottom
    }

    screens[0] = savedScreen;
    videoSettings = savedVideo;
    engineCore = savedCore;
    ResetSceneState();
}

} // namespace
