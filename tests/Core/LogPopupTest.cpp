/*
 * Checks the on-screen popup that PrintLog creates in LogPopup mode. SetUp registers the built-in
 * classes and gives the default and dev-output classes their statics blocks, since a popup needs
 * devOutputStatics to exist. A popup becomes a DEV_OUTPUT_CLASS entity in the temporary slots,
 * which ProcessObjects slides in, lists in draw group 15 and later removes. The second test shows
 * that only certain scene states get an entity, while the text is still logged in every case.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Log.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/SceneTestSupport.hpp"

namespace {

class LogPopupMessages : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneState();
        RegisterBuiltInClasses();
        sceneInfo.classCount = 2;
        blocks[0] = Object{DEFAULT_OBJECT_CLASS, 0, 0};
        blocks[1] = Object{DEV_OUTPUT_CLASS, 0, 0};
        defaultObjectStatics = &blocks[0];
        devOutputStatics = &blocks[1];
    }
    void TearDown() override
    {
        defaultObjectStatics = nullptr;
        devOutputStatics = nullptr;
        ResetSceneState();
    }

    // Counts live dev-output entities, so it equals the number of popups on screen.
    static int32_t Messages() { return GetEntityCount(DEV_OUTPUT_CLASS, 0); }

    Object blocks[2]{};
};

TEST_F(LogPopupMessages, RunningSceneGetsAMessageThatSlidesInAndGoes)
{
    sceneInfo.state = EngineStateRunScene;
    PrintLog(LogPopup, "Saved slot %d", 3);
    ASSERT_EQ(Messages(), 1);
    EntityDevOutput *box = (EntityDevOutput *)EntityAt(TEMP_ENTITY_START);
    EXPECT_EQ(box->base.classID, DEV_OUTPUT_CLASS);
    EXPECT_STREQ(box->text, "Saved slot 3\n");
    // A new box starts 24 pixels above the top and slides down to 0.
    EXPECT_EQ(box->base.position.y, -24);

    // A second message in the same frame queues behind the first.
    PrintLog(LogPopup, "Second");
    EntityDevOutput *second = (EntityDevOutput *)EntityAt(TEMP_ENTITY_START + 1);
    // The queued box gets the next temporary slot and a timer of 180.
    EXPECT_EQ(second->timer, 180);

    // The object pass runs it every frame: one frame to start, 12 to slide in.
    for (int32_t frame = 0; frame < 13; ++frame)
        ProcessObjects();
    EXPECT_EQ(box->base.position.y, 0);
    EXPECT_EQ(second->base.position.y, -24);
    // Listed in draw group 15 for the draw pass.
    ASSERT_GE(drawGroups[15].entityCount, 1);
    EXPECT_EQ(drawGroups[15].entityRefs[0], TEMP_ENTITY_START);

    int32_t frames = 0;
    // Runs until the first box's slot no longer holds a dev-output entity; the 1000-frame cap only
    // stops a box that never leaves.
    while (box->base.classID == DEV_OUTPUT_CLASS && frames < 1000) {
        ProcessObjects();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    // Only the second box remains after the first one goes.
    EXPECT_EQ(Messages(), 1);
}

TEST_F(LogPopupMessages, OnlyAnActiveSceneWithAMessageClassGetsAMessage)
{
    struct Case {
        uint8_t state;
        bool statics;
        int32_t messages;
    };
    // A paused state with extra bits set still gets a popup. Loading, step-over, the developer
    // menu, no scenes, or a missing statics block get none.
    const Case cases[] = {
        {EngineStateRunScene, true, 1}, {EngineStatePaused | 4, true, 1}, {EngineStateLoadScene, true, 0},
        {EngineStateStepOver, true, 0}, {EngineStateDeveloperMenu, true, 0},
        {EngineStateNoScenes, true, 0}, // no scene exists yet
        {EngineStateRunScene, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << (int)c.state << " statics " << c.statics);
        ClearEntities();
        // Each row creates from the first temporary slot, after ClearEntities has emptied the
        // scene.
        sceneInfo.createSlot = TEMP_ENTITY_START;
        sceneInfo.state = c.state;
        devOutputStatics = c.statics ? &blocks[1] : nullptr;
        PrintLog(LogPopup, "popup");
        EXPECT_EQ(Messages(), c.messages);
        // Whether or not a box appears, the line is logged and the scene state stays as it was.
        EXPECT_STREQ(lastLogLine, "popup\n");
        EXPECT_EQ(sceneInfo.state, c.state);
    }
}

} // namespace
