/*
 * Tests of the two built-in classes, the default object and the message box, driven straight
 * through the class table without running engine frames. SetUp registers the classes, gives each a
 * static block and saves screen 0; each test then creates entities and calls their callbacks
 * itself, with sceneInfo.entity set first as the object pass would. TearDown puts screen 0 and the
 * current screen back, clears the statics and controllers, and resets the scene state so that no
 * test sees another's entities or scroll position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

class BuiltInClasses : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        RegisterBuiltInClasses();
        // Only the two registered built-ins are counted, matching the two static blocks set up
        // below.
        sceneInfo.classCount = 2;
        blocks[0] = Object{DEFAULT_OBJECT_CLASS, 0, 0};
        blocks[1] = Object{DEV_OUTPUT_CLASS, 0, 0};
        defaultObjectStatics = &blocks[0];
        devOutputStatics = &blocks[1];
        // Tests resize, clear and scroll screen 0, so it is kept here and copied back in TearDown.
        savedScreen = screens[0];
        memset(controllers, 0, sizeof(controllers));
    }
    void TearDown() override
    {
        defaultObjectStatics = nullptr;
        devOutputStatics = nullptr;
        screens[0] = savedScreen;
        currentScreen = &screens[0];
        memset(controllers, 0, sizeof(controllers));
        ResetSceneState();
    }

    // Runs the class's Update once for the entity, as the object pass would.
    static void Update(Entity *entity)
    {
        // The class callbacks take no argument and read their entity from sceneInfo.entity, so it
        // must be set before the call.
        sceneInfo.entity = entity;
        GetSceneClass(entity->classID)->Update();
    }

    Object blocks[2]{};
    ScreenBuffer savedScreen;
};

TEST_F(BuiltInClasses, MessageBoxHeightCountsLineFeeds)
{
    // A box is 24 rows for one line and 8 more for each further line; a trailing line feed adds
    // nothing, so "two\nlines\n" gives 32, and empty or null text still gives one line.
    EXPECT_EQ(GetDevOutputHeight("one line"), 24);
    EXPECT_EQ(GetDevOutputHeight("one line\n"), 24);
    EXPECT_EQ(GetDevOutputHeight("two\nlines\n"), 32);
    EXPECT_EQ(GetDevOutputHeight(""), 24);
    EXPECT_EQ(GetDevOutputHeight(nullptr), 24);
}

TEST_F(BuiltInClasses, EveryCallbackIsRegisteredAndStaticLoadClearsTheHeader)
{
    for (int32_t c = 0; c < 2; ++c) {
        const ObjectClass &objectClass = objectClassList[c];
        EXPECT_TRUE(objectClass.Update && objectClass.LateUpdate && objectClass.StaticUpdate && objectClass.Draw
                    && objectClass.Create && objectClass.StageLoad && objectClass.ExtraCallbackA
                    && objectClass.ExtraCallbackB && objectClass.Serialize);
#if KOBU_LEGACY
        ASSERT_TRUE(objectClass.StaticLoad);
        // The block starts with non-zero header fields so that the checks below show StaticLoad
        // cleared all three.
        Object block{7, 3, 9};
        objectClass.StaticLoad(&block);
        EXPECT_EQ(block.classID, 0);
        EXPECT_EQ(block.active, 0);
        EXPECT_EQ(block.unused, 0);
#endif
    }
    // staticVars holds the address of the devOutputStatics pointer itself, not the block it points
    // at.
    EXPECT_EQ(objectClassList[1].staticVars, (void **)&devOutputStatics);
}

TEST_F(BuiltInClasses, DefaultObjectIsAlwaysActiveAndMovesScreenZero)
{
    Entity *entity = CreateEntity(DEFAULT_OBJECT_CLASS, nullptr, 0, 0);
    EXPECT_EQ(entity->active, ActiveAlways);
    EXPECT_EQ(blocks[0].active, ActiveAlways);

    struct Case {
        bool up, down, left, right;
        Vector2 before, after;
    };
    // Steps are 4 pixels: up or left wins while the position is above 0, otherwise down or right
    // applies, so y 8 with both keys goes to 4 but y 0 goes to 4 the other way.
    const Case cases[] = {
        {true, false, false, false, {0, 2}, {0, -2}},   // tested before the step
        {true, true, false, false, {0, 0}, {0, 4}},     // up at the top falls through to down
        {true, true, false, false, {0, 8}, {0, 4}},
        {false, false, true, true, {4, 0}, {0, 0}},
        {false, false, true, true, {0, 0}, {4, 0}},
        {false, false, false, false, {3, 3}, {3, 3}},
    };
    for (const Case &c : cases) {
        controllers[0].keyUp.down = c.up;
        controllers[0].keyDown.down = c.down;
        controllers[0].keyLeft.down = c.left;
        controllers[0].keyRight.down = c.right;
        screens[0].position = c.before;
        DefaultObject_Update();
        EXPECT_EQ(screens[0].position.x, c.after.x);
        EXPECT_EQ(screens[0].position.y, c.after.y);
    }
}

TEST_F(BuiltInClasses, MessageSlidesInHoldsSlidesOutAndFreesItsSlot)
{
    char text[] = "Saved";
    EntityDevOutput *box = (EntityDevOutput *)CreateEntity(DEV_OUTPUT_CLASS, text, 0, 0);
    const uint16_t slot = GetEntitySlot(&box->base);
    EXPECT_EQ(box->base.classID, DEV_OUTPUT_CLASS);
    EXPECT_STREQ(box->text, "Saved");
    EXPECT_EQ(box->base.active, ActiveAlways);
    EXPECT_EQ(box->base.visible, 1);
    EXPECT_EQ(box->base.isPermanent, 1);
    EXPECT_EQ(box->base.drawGroup, 15);
    EXPECT_EQ(box->timer, 0);
    EXPECT_EQ(box->boxHeight, 24);
    EXPECT_EQ(box->base.position.y, -24);

    // A second message of the same frame waits 180 frames more.
    EntityDevOutput *second = (EntityDevOutput *)CreateEntity(DEV_OUTPUT_CLASS, text, 0, 0);
    EXPECT_EQ(second->timer, 180);

    Update(&box->base); // nothing to wait for
    EXPECT_EQ(box->state, DevOutputSlideIn);
    // Twelve steps of 2 pixels bring y from -24 to 0.
    for (int32_t frame = 0; frame < 12; ++frame)
        Update(&box->base);
    EXPECT_EQ(box->base.position.y, 0);

    int32_t frames = 0;
    // The loop stops when the slot is reset to the default class; the 1000-frame cap ends a
    // message that never leaves.
    while (box->base.classID == DEV_OUTPUT_CLASS && frames < 1000) {
        Update(&box->base);
        ++frames;
    }
    // One frame to notice y is 0, 120 holding, one to start sliding, then 13 steps to y -26.
    EXPECT_EQ(frames, 1 + 120 + 1 + 13);
    EXPECT_EQ(box->base.position.y, 0); // the reset cleared the record
    // The freed slot now holds a default object, ready for reuse.
    EXPECT_EQ(EntityAt(slot)->classID, DEFAULT_OBJECT_CLASS);

    for (int32_t frame = 0; frame < 180; ++frame)
        Update(&second->base);
    // The second message, created with a 180-frame delay, still waits after 180 updates and starts
    // sliding in on the next.
    EXPECT_EQ(second->state, DevOutputWait);
    Update(&second->base);
    EXPECT_EQ(second->state, DevOutputSlideIn);
}

TEST_F(BuiltInClasses, LongTextIsCutInsideTheField)
{
    std::string text(2000, 'x');
    EntityDevOutput *box = (EntityDevOutput *)CreateEntity(DEV_OUTPUT_CLASS, text.data(), 0, 0);
    // Text longer than the field keeps DEV_OUTPUT_TEXT_SIZE - 1 characters plus its terminator;
    // null text gives an empty string.
    EXPECT_EQ(strlen(box->text), (size_t)DEV_OUTPUT_TEXT_SIZE - 1);
    EntityDevOutput *empty = (EntityDevOutput *)CreateEntity(DEV_OUTPUT_CLASS, nullptr, 0, 0);
    EXPECT_STREQ(empty->text, "");
}

TEST_F(BuiltInClasses, MessageDrawsItsBandDownToItsPosition)
{
    GenerateBlendTables();
    SetScreenDimensions(&screens[0], 64, 48);
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    currentScreen = &screens[0];
    char text[] = "";
    EntityDevOutput *box = (EntityDevOutput *)CreateEntity(DEV_OUTPUT_CLASS, text, 0, 0);
    box->base.position.y = -10; // 14 of its 24 rows showing
    sceneInfo.entity = &box->base;
    DevOutput_Draw();
    const uint16_t navy = 0x0010; // 0x000080 in RGB565
    // At y -10 the 24-row band covers rows 0 to 13, so row 13 at the right edge is navy and row 14
    // keeps the cleared black.
    EXPECT_EQ(screens[0].pixels[13 * screens[0].pitch + 63], navy);
    EXPECT_EQ(screens[0].pixels[14 * screens[0].pitch + 0], 0);
}

} // namespace
