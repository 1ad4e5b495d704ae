/*
 * Drives the frame loop through StepEngineFrame, state changes and logged errors, and watches it
 * through two mod callbacks that record each update pass and count draw passes. Before each test
 * the fixture registers those callbacks, clears the engine, scene and controller globals, opens
 * input and sets screen 0 to 320 by 240; afterwards it clears the same globals again. The tests
 * cover the frame-step bit, game speed repetitions, the error and fatal bars, the return from a
 * still image, scene list checks and, in legacy builds, halting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevices.hpp"
#include "Input/KeyboardDevice.hpp"
#include "Platform/PlatformEvents.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// What the passes and the draw pass told the mod callbacks this frame.
std::vector<intptr_t> updatePasses;
// Counts only OnDraw calls whose data is 0; calls with other data are ignored.
int32_t drawPasses = 0;
// Update pass count at which CountUpdate requests a scene load; -1 never equals a count, so by
// default no load is requested.
int32_t requestLoadOnPass = -1;

void CountUpdate(void *data)
{
    updatePasses.push_back((intptr_t)data);
    if ((int32_t)updatePasses.size() == requestLoadOnPass)
        RequestSceneLoad();
}

void CountDraw(void *data)
{
    if ((intptr_t)data == 0)
        ++drawPasses;
}

class EngineStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        UnloadMods();
        AddModCallback(OnUpdate, CountUpdate);
        AddModCallback(OnDraw, CountDraw);
        updatePasses.clear();
        drawPasses = 0;
        requestLoadOnPass = -1;
        engineCore = EngineCoreState{};
        memset(&sceneInfo, 0, sizeof(sceneInfo));
        memset(controllers, 0, sizeof(controllers));
        InitInputDevices();
        engineRunning = 1;
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], 320, 240);
        currentScreen = &screens[0];
    }
    void TearDown() override
    {
        UnloadMods();
        engineCore = EngineCoreState{};
        memset(&sceneInfo, 0, sizeof(sceneInfo));
        memset(controllers, 0, sizeof(controllers));
        ReleaseInputDevices();
        // HoldStart leaves Enter down, so the keyboard words are cleared here so that the held key
        // does not carry into the next test.
        for (uint32_t &word : keyboardButtons)
            word = 0;
        engineRunning = 0;
        hardResetFlag = 0;
    }

    // Start held on the keyboard (Enter, player 1's start key) from the next input step on.
    static void HoldStart()
    {
        controllers[1].keyStart.keyMap = Platform::KeyEnter;
        KeyboardKeyDown(Platform::KeyEnter);
    }
};

TEST_F(EngineStateTest, FrameStepModeFollowsTheStateChanges)
{
    struct Case {
        uint8_t before;
        int32_t operation; // 0: SetEngineState(value), 1: RequestSceneLoad
        uint8_t value;
        uint8_t after;
    };
    // The expected values show the frame-step bit as 4: state 5 set to 2 gives 6, 7 set to 1 gives
    // 5, and a load request from 7 or 6 gives 4 but from 11 or 1 gives 0. Crossing to or from a
    // non-scene state drops it, as 12 set to 1 gives 1 and 5 set to 8 gives 8.
    const Case cases[] = {
        {5, 0, 2, 6},   {1, 0, 6, 6},  {1, 0, 2, 2},  {7, 0, 1, 5},
        {7, 1, 0, 4},   {11, 1, 0, 0}, {1, 1, 0, 0},  {6, 1, 0, 4},
        // Only the scene states carry the frame-step bit.
        {12, 0, 1, 1},  {13, 0, 2, 2}, {13, 1, 0, 0}, {5, 0, 8, 8},
        {14, 1, 0, 0},  {4, 0, 11, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << (int)c.before << " op " << c.operation << " value "
                                        << (int)c.value);
        sceneInfo.state = c.before;
        if (c.operation == 0)
            SetEngineState(c.value);
        else
            RequestSceneLoad();
        EXPECT_EQ(sceneInfo.state, c.after);
    }
}

TEST_F(EngineStateTest, EmptySceneListGivesNoScenesState)
{
    // 0 and 4 differ only by the frame-step bit; from either, with no list, the first frame must
    // reach the no-scenes state and the second must stay there.
    for (uint8_t start : {(uint8_t)0, (uint8_t)4}) {
        sceneInfo.state = start;
        sceneInfo.listData = nullptr;
        StepEngineFrame();
        EXPECT_EQ(sceneInfo.state, EngineStateNoScenes);
        // Nothing runs in state 13, not even input.
        StepEngineFrame();
        EXPECT_EQ(sceneInfo.state, EngineStateNoScenes);
        EXPECT_TRUE(updatePasses.empty());
    }
}

TEST_F(EngineStateTest, GameSpeedRunsThatManyPassesAndDrawsOnce)
{
    sceneInfo.state = EngineStateRunScene;
    engineCore.gameSpeed = 8;
    StepEngineFrame();
    // gameSpeed sets how many update passes one StepEngineFrame runs, here 8, while the draw pass
    // still runs once.
    EXPECT_EQ(updatePasses.size(), 8u);
    EXPECT_EQ(drawPasses, 1);

    updatePasses.clear();
    drawPasses = 0;
    sceneInfo.state = EngineStatePaused;
    StepEngineFrame();
    // In the paused state each of the 8 passes hands 2 to OnUpdate.
    EXPECT_EQ(updatePasses, std::vector<intptr_t>(8, 2));
    EXPECT_EQ(drawPasses, 1);
}

TEST_F(EngineStateTest, ASceneChangeInTheFirstPassStopsTheRepetitions)
{
    sceneInfo.state = EngineStateRunScene;
    engineCore.gameSpeed = 8;
    // CountUpdate requests a load during pass 1; the other 7 passes are skipped and the frame ends
    // in the load state.
    requestLoadOnPass = 1;
    StepEngineFrame();
    EXPECT_EQ(updatePasses.size(), 1u);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    // The draw pass still runs once, but draws nothing (no OnDraw) in a load state.
    EXPECT_EQ(drawPasses, 0);
}

TEST_F(EngineStateTest, FrameStepAdvancesOnePassPerRequest)
{
    sceneInfo.state = EngineStateRunScene | FrameStepBit;
    engineCore.gameSpeed = 8;
    StepEngineFrame();
    EXPECT_TRUE(updatePasses.empty());
    EXPECT_EQ(drawPasses, 0);

    engineCore.frameStepRequest = 1;
    StepEngineFrame();
    EXPECT_EQ(updatePasses.size(), 1u);
    EXPECT_EQ(drawPasses, 1);
    // The request is consumed: exactly one pass ran and frameStepRequest went back to 0, so the
    // next frame runs none.
    EXPECT_EQ(engineCore.frameStepRequest, 0);

    StepEngineFrame();
    EXPECT_EQ(updatePasses.size(), 1u);
}

TEST_F(EngineStateTest, ErrorBarIsEnteredByALoggedErrorAndLeftWithStart)
{
    sceneInfo.state = EngineStatePaused;
    PrintLog(LogError, "something went wrong");
    // Logging an error switches straight to the error state and remembers the state it left in
    // savedState.
    ASSERT_EQ(sceneInfo.state, EngineStateError);
    EXPECT_EQ(engineCore.savedState, EngineStatePaused);

    // A second error while the bar shows keeps the state to return to.
    PrintLog(LogError, "and again");
    EXPECT_EQ(engineCore.savedState, EngineStatePaused);

    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    StepEngineFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateError);
    // Row 108, column 300 lies in the bar's fill, drawn as RGB 0, 0, 0x80 in 565 form; no update
    // pass ran.
    EXPECT_EQ(screens[0].pixels[108 * screens[0].pitch + 300], PackRGB565(0x00, 0x00, 0x80));
    EXPECT_TRUE(updatePasses.empty());
    // The last line ("and again" and a line feed) in the bar: 24 rows from y 108, text from y 116.
    auto textPixels = [](int32_t y) {
        int32_t count = 0;
        for (int32_t x = 0; x < 320; ++x)
            count += screens[0].pixels[y * screens[0].pitch + x] == PackRGB565(0xF0, 0xF0, 0xF0);
        return count;
    };
    // Rows 116 to 118 must hold some text while rows 115 and 124 hold none, which bounds where the
    // last line is drawn.
    EXPECT_EQ(textPixels(115), 0);
    EXPECT_GT(textPixels(116) + textPixels(117) + textPixels(118), 0);
    EXPECT_EQ(textPixels(124), 0);
    EXPECT_EQ(screens[0].pixels[107 * screens[0].pitch + 300], 0) << "above the bar";

    HoldStart();
    StepEngineFrame();
    EXPECT_EQ(sceneInfo.state, EngineStatePaused);
    EXPECT_EQ(engineRunning, 1);
}

TEST_F(EngineStateTest, FatalBarEndsTheProgramOnStart)
{
    sceneInfo.state = EngineStateRunScene;
    PrintLog(LogFatal, "fatal");
    ASSERT_EQ(sceneInfo.state, EngineStateFatalError);
    StepEngineFrame();
    // Drawing the fatal bar does not stop the engine on its own; its row 120, column 0 pixel is
    // red, PackRGB565(0xF0, 0, 0).
    EXPECT_EQ(engineRunning, 1);
    EXPECT_EQ(screens[0].pixels[120 * screens[0].pitch], PackRGB565(0xF0, 0x00, 0x00));

    HoldStart();
    StepEngineFrame();
    // Start in the fatal state clears engineRunning instead of returning to a saved state.
    EXPECT_EQ(engineRunning, 0);
}

TEST_F(EngineStateTest, StillImageReturnsToItsOwnSavedStateNotTheErrorBars)
{
    engineCore.imageSavedState = EngineStateRunScene;
    engineCore.savedScreenShader = 2;
    // With savedState set to the error state, the exit can only reach RunScene by using
    // imageSavedState.
    engineCore.savedState = EngineStateError; // what an error bar would return to
    engineCore.imageTimer = 2.0 / 60.0;
    engineCore.imageFadeSpeed = 0.5;
    // dimMax and screenCount start at 0 so the checks below can see them set back to 1.0 and 1
    // when the image ends.
    videoSettings.dimMax = 0.0f;
    videoSettings.screenCount = 0;
    sceneInfo.state = EngineStateShowImage;

    int32_t frames = 0;
    while (sceneInfo.state == EngineStateShowImage && frames < 100) {
        StepEngineFrame();
        ++frames;
    }
    // Two frames of fade-in, the display time, two frames of fade-out.
    EXPECT_LT(frames, 10);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    EXPECT_EQ(videoSettings.screenShader, 2);
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_FLOAT_EQ(videoSettings.dimMax, 1.0f);
    // TearDown does not reset videoSettings, so the shader is put back here for later tests.
    videoSettings.screenShader = 0;
}

TEST_F(EngineStateTest, SceneChecksAnswerZeroWithoutAList)
{
    sceneInfo.listData = nullptr;
    sceneInfo.listCategory = nullptr;
    EXPECT_EQ(CheckSceneFolder("GHZ"), 0);
    EXPECT_EQ(CheckValidScene(), 0);

    // The global lists are saved and restored at the end because this test replaces them.
    std::vector<SceneListEntry> savedList = sceneList;
    std::vector<SceneListCategory> savedCategories = sceneCategories;
    sceneList.assign(2, SceneListEntry{});
    strcpy(sceneList[0].folder, "GHZ");
    strcpy(sceneList[1].folder, "CPZ");
    sceneCategories.assign(1, SceneListCategory{});
    sceneCategories[0].sceneOffsetStart = 0;
    sceneCategories[0].sceneOffsetEnd = 1;
    sceneCategories[0].sceneCount = 2;
    PointSceneInfoAtLists();
    sceneInfo.categoryCount = 1;

    sceneInfo.listPos = 1;
    EXPECT_EQ(CheckSceneFolder("CPZ"), 1);
    // The folder match is case-sensitive: CPZ matches at listPos 1 but cpz does not.
    EXPECT_EQ(CheckSceneFolder("cpz"), 0);
    EXPECT_EQ(CheckValidScene(), 1);
    // listPos 2 lies past the category's end offset of 1, so neither check accepts it.
    sceneInfo.listPos = 2;
    EXPECT_EQ(CheckSceneFolder("CPZ"), 0);
    EXPECT_EQ(CheckValidScene(), 0);
    sceneInfo.listPos = 0;
    // activeCategory 1 equals categoryCount 1, and the scene is rejected even at listPos 0.
    sceneInfo.activeCategory = 1;
    EXPECT_EQ(CheckValidScene(), 0);

    sceneList = savedList;
    sceneCategories = savedCategories;
    sceneInfo.listData = nullptr;
    sceneInfo.listCategory = nullptr;
}

#if KOBU_LEGACY
TEST_F(EngineStateTest, HaltStopsUpdatesAndDrawingUntilTheStateChanges)
{
    sceneInfo.state = EngineStateRunScene;
    HaltEngine();
    EXPECT_EQ(sceneInfo.state, EngineStateHalted);
    for (int32_t frame = 0; frame < 3; ++frame)
        StepEngineFrame();
    EXPECT_TRUE(updatePasses.empty());
    EXPECT_EQ(drawPasses, 0);
    EXPECT_EQ(sceneInfo.state, EngineStateHalted);

    SetEngineState(EngineStateRunScene);
    StepEngineFrame();
    // Once SetEngineState leaves the halted state, one frame with the fresh core from SetUp runs
    // one update pass and one draw.
    EXPECT_EQ(updatePasses.size(), 1u);
    EXPECT_EQ(drawPasses, 1);
}
#endif

} // namespace
