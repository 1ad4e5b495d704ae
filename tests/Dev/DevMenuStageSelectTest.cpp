// The stage select: categories, scenes and (legacy) players; empty lists, the chosen position and
// what a choice starts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/StageLoop.hpp"
#endif

namespace {

using Button = InputState ControllerState::*;

// These are the colours the stage select uses for the highlighted row and for the other rows; the
// row checks count pixels of them.
const uint16_t Selected = PackRGB565(0xF0, 0xF0, 0xF0);
const uint16_t Entry = PackRGB565(0x80, 0x80, 0x90);

// The fixture sets up a 424x240 screen 0, clears controller 0, touches and the engine state, and
// opens the menu. Each test builds its own lists with MakeLists and runs the current screen one
// frame at a time.
class StageSelectTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetScreenSize(0, 424, 240);
        currentScreen = &screens[0];
        memset(&controllers[0], 0, sizeof(controllers[0]));
        touchStates = {};
        engineCore = EngineCoreState{};
        sceneInfo = {};
        devMenu.reloadPending = 0;
        devMenu.chosenCategory = 0;
#if KOBU_LEGACY
        devMenu.chosenPlayer = 0;
        devMenu.generationOnOpen = 5;
#endif
        // The menu is opened only after the state it works on has been reset.
        OpenDevMenu();
    }

    void TearDown() override
    {
        // The channels lose the menu's pause bit again.
        CloseDevMenu();
        sceneList.clear();
        sceneCategories.clear();
        sceneInfo = {};
        memset(&controllers[0], 0, sizeof(controllers[0]));
        engineCore = EngineCoreState{};
    }

    // Categories of the given scene counts, one after the other in the scene list from `first`.
    static void MakeLists(const std::vector<int32_t> &counts, int32_t first = 0)
    {
        sceneCategories.assign(counts.size(), SceneListCategory{});
        int32_t position = first;
        for (size_t c = 0; c < counts.size(); ++c) {
            SceneListCategory &category = sceneCategories[c];
            snprintf(category.name, sizeof(category.name), "Category %zu", c);
            // Offsets are inclusive: counts {12, 9, 2} give categories at positions 0 to 11, 12 to
            // 20 and 21 to 22; an empty category gets end 0.
            category.sceneOffsetStart = (uint16_t)position;
            category.sceneCount = (uint8_t)counts[c];
            category.sceneOffsetEnd = (uint16_t)(counts[c] ? position + counts[c] - 1 : 0);
            position += counts[c];
        }
        // The scene list keeps at least one entry even when every count is 0.
        sceneList.assign((size_t)(position > 0 ? position : 1), SceneListEntry{});
        for (size_t s = 0; s < sceneList.size(); ++s)
            snprintf(sceneList[s].name, sizeof(sceneList[s].name), "Scene %zu", s);
        sceneInfo.categoryCount = (uint8_t)counts.size();
        PointSceneInfoAtLists();
    }

    // One frame of the current screen with the button newly pressed (none: nothing pressed).
    static void Frame(Button button = nullptr)
    {
        // The button is set for this frame only and cleared after it, so each call acts as a new
        // press rather than a held button.
        if (button)
            (controllers[0].*button) = {1, 1, 0};
        // This runs the handler of the current screen for one frame; it both reads input and
        // draws.
        devMenu.screen();
        if (button)
            (controllers[0].*button) = {0, 0, 0};
    }

    static void Show(void (*screen)(), int32_t selection = 0)
    {
        devMenu.screen = screen;
        devMenu.selection = selection;
        // The scroll is reset along with the screen, so no earlier test's scroll carries over.
        devMenu.scroll = 0;
    }

    // Pixels of the colour in the 8-pixel row from (x, y), width wide.
    static int32_t CountInRow(int32_t x, int32_t y, int32_t width, uint16_t colour)
    {
        int32_t count = 0;
        // Each check covers an 8-pixel-tall band, the height of one text row.
        for (int32_t r = y; r < y + 8; ++r) {
            for (int32_t c = x; c < x + width; ++c)
                count += screens[0].pixels[r * screens[0].pitch + c] == colour;
        }
        return count;
    }

    static int32_t cx() { return screens[0].center.x; }
    static int32_t cy() { return screens[0].center.y; }
};

TEST_F(StageSelectTest, ACategoryWithoutScenesCannotBeEntered)
{
    // Category 1 is empty, so A and Start on it must leave the screen and the chosen category
    // unchanged.
    MakeLists({3, 0, 2});
    Show(DevMenuStageCategory, 0);
    Frame(&ControllerState::keyDown);
    ASSERT_EQ(devMenu.selection, 1);

    for (Button button : {&ControllerState::keyA, &ControllerState::keyStart}) {
        Frame(button);
        EXPECT_EQ(devMenu.screen, DevMenuStageCategory);
        EXPECT_EQ(devMenu.chosenCategory, 0);
    }

    Frame(&ControllerState::keyDown);
    // Category 2 has scenes and opens its scene list at selection 0.
    Frame(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuStageScene);
    EXPECT_EQ(devMenu.chosenCategory, 2);
    EXPECT_EQ(devMenu.selection, 0);
}

TEST_F(StageSelectTest, RowsShowTheListWithTheSelectionHighlighted)
{
    MakeLists({2, 1, 1});
    Show(DevMenuStageCategory, 1);
    Frame();
    // The first row is at cy - 28 and the rows are 8 pixels apart.
    const int32_t top = cy() - 28;
    // Names start at cx - 64; the second row is the highlighted one, the fourth does not exist.
    EXPECT_GT(CountInRow(cx() - 64, top, 8, Entry), 0);
    // Category names start at cx - 64: pixels appear there but none in the 8 columns before it.
    EXPECT_EQ(CountInRow(cx() - 72, top, 8, Entry), 0);
    EXPECT_GT(CountInRow(cx() - 64, top + 8, 96, Selected), 0);
    EXPECT_EQ(CountInRow(cx() - 64, top + 8, 96, Entry), 0);
    // There are only three categories, so the fourth row at top + 24 is blank in both colours.
    EXPECT_EQ(CountInRow(cx() - 64, top + 24, 96, Entry) + CountInRow(cx() - 64, top + 24, 96, Selected), 0);

    // Scene names end at cx + 96.
    devMenu.chosenCategory = 0;
    Show(DevMenuStageScene, 0);
    Frame();
    // Scene names end at cx + 96: pixels appear in cx + 80 to cx + 95 but none from cx + 96.
    // Category 0 has two scenes, so the third row is blank.
    EXPECT_GT(CountInRow(cx() + 80, top, 16, Selected), 0);
    EXPECT_EQ(CountInRow(cx() + 96, top, 16, Selected), 0);
    EXPECT_GT(CountInRow(cx() + 80, top + 8, 16, Entry), 0);
    EXPECT_EQ(CountInRow(cx() + 80, top + 16, 16, Entry), 0);
}

TEST_F(StageSelectTest, TheFifthSceneOfACategoryFromTwelveLoadsPositionSixteen)
{
    MakeLists({12, 9, 2});
    Show(DevMenuStageCategory, 0);
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyStart);
    ASSERT_EQ(devMenu.screen, DevMenuStageScene);
    // The state is set to the menu so the change to loading the scene can be seen.
    sceneInfo.state = EngineStateDeveloperMenu;

    for (int32_t n = 0; n < 4; ++n)
        Frame(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 4);
    Frame(&ControllerState::keyA);
    EXPECT_EQ(sceneInfo.activeCategory, 1);
    // Category 1 starts at position 12, so its fifth scene (selection 4) is position 12 + 4 = 16.
    EXPECT_EQ(sceneInfo.listPos, 16);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
}

TEST_F(StageSelectTest, LongListsScrollAndWrap)
{
    MakeLists({20});
    devMenu.chosenCategory = 0;
    Show(DevMenuStageScene, 0);
    Frame(&ControllerState::keyUp);
    // Up from the first of 20 scenes wraps to the last one.
    EXPECT_EQ(devMenu.selection, 19);
    // The scroll follows to 12, bringing the wrapped selection into view.
    EXPECT_EQ(devMenu.scroll, 12);
    Frame(&ControllerState::keyStart);
    EXPECT_EQ(sceneInfo.listPos, 19);
}

TEST_F(StageSelectTest, EmptyListsHighlightAndChooseNothingAndBackStillActs)
{
    MakeLists({0});
    sceneInfo.categoryCount = 0;
    Show(DevMenuStageCategory, 0);
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    // With no categories, down keeps the selection at 0 and A enters nothing.
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuStageCategory);
    EXPECT_EQ(devMenu.selection, 0);
    // No pixel across the full panel width of the first row is drawn in the highlight colour.
    EXPECT_EQ(CountInRow(cx() - 128, cy() - 28, 256, Selected), 0);

    // More categories named than the array holds: only its one, empty category is listed.
    sceneInfo.categoryCount = 5;
    Frame(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 0);
    Frame(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuStageCategory);

    sceneInfo.state = EngineStateDeveloperMenu;
    // Category 3 is beyond the one category, so Start on its scene list loads nothing.
    devMenu.chosenCategory = 3;
    Show(DevMenuStageScene, 0);
    Frame(&ControllerState::keyStart);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuStageCategory);
    // Back from the scene list returns to the categories and clears the chosen category.
    EXPECT_EQ(devMenu.chosenCategory, 0);

    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    // Back from the categories lands on the main screen's Stage Select entry, selection 2.
    EXPECT_EQ(devMenu.selection, 2);
}

#if KOBU_LEGACY

TEST_F(StageSelectTest, ALegacyStageTakesThePlayerAndTheButtonAsDebugMode)
{
    struct Case {
        EngineGeneration generation;
        Button button;
        int32_t debugMode;
    };
    // A starts the stage with debugMode 1 and Start with 0; generation 3 stores the player in v3
    // and generation 4 in v4.
    const Case cases[] = {
        {3, &ControllerState::keyA, 1},
        {3, &ControllerState::keyStart, 0},
        {4, &ControllerState::keyA, 1},
        {4, &ControllerState::keyStart, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "generation " << (int)c.generation << " debug " << c.debugMode);
        engineCore.generation = c.generation;
        OpenDevMenu();
        MakeLists({2, 3});
        Legacy::playerNameCount = 3;
        Legacy::debugMode = 7;
        // Both player positions start at -1, so the checks can tell which one was written.
        Legacy::v3::playerListPos = -1;
        Legacy::v4::playerListPos = -1;
        Legacy::stageState = 1;

        // Stage Select of the main screen: the player select.
        devMenu.selection = 2;
        Frame(&ControllerState::keyA);
        ASSERT_EQ(devMenu.screen, DevMenuPlayerSelect);
        // Up from 0 wraps to the last of the three players, 2.
        Frame(&ControllerState::keyUp);
        Frame(&ControllerState::keyA);
        EXPECT_EQ(devMenu.chosenPlayer, 2);
        EXPECT_EQ(devMenu.repeatTimer, 1);
        ASSERT_EQ(devMenu.screen, DevMenuStageCategory);
        // Down to category 1, A to enter it, then down to its second scene: position 2 + 1 = 3.
        Frame(&ControllerState::keyDown);
        Frame(&ControllerState::keyA);
        Frame(&ControllerState::keyDown);
        Frame(c.button);

        EXPECT_EQ(sceneInfo.activeCategory, 1);
        EXPECT_EQ(sceneInfo.listPos, 3);
        EXPECT_EQ(Legacy::debugMode, c.debugMode);
        EXPECT_EQ(c.generation == 3 ? Legacy::v3::playerListPos : Legacy::v4::playerListPos, 2);
        EXPECT_EQ(c.generation == 3 ? Legacy::v4::playerListPos : Legacy::v3::playerListPos, -1);
        // Starting a legacy stage sets legacyState to 1 and stageState to 0.
        EXPECT_EQ(engineCore.legacyState, 1);
        EXPECT_EQ(Legacy::stageState, 0);
    }
    // The player count is shared legacy state, so it is reset for later tests.
    Legacy::playerNameCount = 0;
}

TEST_F(StageSelectTest, LegacyBackStepsThroughThePlayerSelect)
{
    engineCore.generation = 3;
    OpenDevMenu();
    MakeLists({1});
    Legacy::playerNameCount = 0;

    // No players: nothing is chosen; back returns to Stage Select of the main screen.
    Show(DevMenuPlayerSelect, 0);
    // With no players, down and Start leave the player select in place.
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyStart);
    EXPECT_EQ(devMenu.screen, DevMenuPlayerSelect);
    devMenu.chosenPlayer = 5;
    // Back clears the chosen player and returns to Stage Select on the main screen.
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(devMenu.chosenPlayer, 0);

    Show(DevMenuStageCategory, 0);
    devMenu.chosenCategory = 1;
    // In a legacy game, back from the categories goes to the player select, clears the category
    // and sets legacyState to 0.
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuPlayerSelect);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_EQ(devMenu.chosenCategory, 0);
    EXPECT_EQ(engineCore.legacyState, 0);
}

#endif

} // namespace
