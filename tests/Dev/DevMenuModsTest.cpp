// The mod manager screen: toggling, carrying a mod through the list, empty lists, and leaving the
// screen with and without changes up to the full reload on resume.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "support/EngineRun.hpp"

namespace {

using Button = InputState ControllerState::*;

const uint16_t Warning = PackRGB565(0xF0, 0x80, 0x80);

std::vector<std::vector<uint16_t>> *presentedFrames = nullptr;

class DevMenuModsTest : public EngineRunTest {
protected:
    void SetUp() override
    {
        EngineRunTest::SetUp();
        SetScreenSize(0, 424, 240);
        currentScreen = &screens[0];
        memset(&controllers[0], 0, sizeof(controllers[0]));
        touchStates = {};
        presentedFrames = &frames;
        modLoaderPresentHook = [] {
            presentedFrames->emplace_back(screens[0].pixels, screens[0].pixels + screens[0].pitch * screens[0].size.y);
        };
    }

    void TearDown() override
    {
        modLoaderPresentHook = nullptr;
        presentedFrames = nullptr;
        memset(&controllers[0], 0, sizeof(controllers[0]));
        sceneList.clear();
        sceneCategories.clear();
        gameTitle = {};
        EngineRunTest::TearDown();
    }

    // Mods A, B and C, A switched on, and a generation 5 game titled "Base Game".
    void ThreeMods()
    {
        GameConfigData config;
        config.title = "Base Game";
        config.categories = {{"Main", {{"One", "Folder", "1"}}}};
        WriteWholeFile("Data/Game/GameConfig.bin", WriteGameConfig(config));
        for (const char *folder : {"A", "B", "C"})
            WriteModFolder("mods", folder, {{"Name", std::string("Mod ") + folder}});
        WriteModList("mods", {{"A", "y"}, {"B", "n"}, {"C", "n"}});
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 3u);
        frames.clear();
    }

    static void Frame(Button button = nullptr, Button held = nullptr)
    {
        if (held)
            (controllers[0].*held).down = 1;
        if (button)
            (controllers[0].*button) = {1, 1, 0};
        devMenu.screen();
        if (button)
            (controllers[0].*button) = {0, 0, 0};
        if (held)
            (controllers[0].*held).down = 0;
    }

    static std::string Order()
    {
        std::string order;
        for (const ModEntry &mod : modList)
            order += mod.id + (mod.active ? "y" : "n");
        return order;
    }

    static void ShowModScreen()
    {
        OpenDevMenu();
        devMenu.screen = DevMenuMods;
        devMenu.selection = 0;
        devMenu.scroll = 0;
    }

    // Warning-coloured pixels in the 8 rows from cy - 56 of a presented frame.
    static int32_t NoticePixels(const std::vector<uint16_t> &frame)
    {
        const int32_t cx = screens[0].center.x;
        const int32_t cy = screens[0].center.y;
        int32_t count = 0;
        for (int32_t y = cy - 56; y < cy - 48; ++y) {
            for (int32_t x = cx - 80; x < cx + 80; ++x)
                count += frame[(size_t)(y * screens[0].pitch + x)] == Warning;
        }
        return count;
    }

    ModScope scope;
    std::vector<std::vector<uint16_t>> frames;
};

TEST_F(DevMenuModsTest, ToggleKeysSwitchTheHighlightedModAndAskForAReload)
{
    ThreeMods();
    ShowModScreen();
    Frame(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.reloadPending, 0);

    // The toggle acts on the selection after this frame's move.
    for (Button button : {&ControllerState::keyA, &ControllerState::keyStart, &ControllerState::keyLeft,
                          &ControllerState::keyRight}) {
        const uint8_t before = modList[1].active;
        Frame(button);
        EXPECT_NE(modList[1].active, before);
        EXPECT_EQ(devMenu.reloadPending, 1);
    }
    EXPECT_EQ(Order(), "AyBnCn");
    EXPECT_EQ(devMenu.screen, DevMenuMods);
}

TEST_F(DevMenuModsTest, HoldingCCarriesTheSelectedModAndWrapsToTheOtherEnd)
{
    ThreeMods();
    const ModEntry *a = &modList[0];
    const ModEntry *c = &modList[2];
    ShowModScreen();

    // C alone exchanges the mod with itself: nothing moves, yet a reload is asked for.
    Frame(nullptr, &ControllerState::keyC);
    EXPECT_EQ(Order(), "AyBnCn");
    EXPECT_EQ(devMenu.reloadPending, 1);

    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnBnAy");
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(&modList[0], c);
    EXPECT_EQ(&modList[2], a);

    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnAyBn");
}

TEST_F(DevMenuModsTest, AnEmptyListTogglesAndSwapsNothingAndBackStillLeaves)
{
    ShowModScreen();
    ASSERT_TRUE(modList.empty());
    for (Button button : {&ControllerState::keyA, &ControllerState::keyLeft, &ControllerState::keyDown})
        Frame(button);
    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(devMenu.selection, 0);

    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_TRUE(frames.empty());
}

TEST_F(DevMenuModsTest, LeavingWithoutAChangeSavesAndRunsNoReload)
{
    ThreeMods();
    ShowModScreen();
    Frame(&ControllerState::keyDown);
    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(engineCore.generation, 5);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"B", "n"}, {"C", "n"}}));
}

TEST_F(DevMenuModsTest, AChangeUndoneStillReloadsAndResumeRunsTheFullReload)
{
    ThreeMods();
    ShowModScreen();
    sceneInfo.listPos = 0;
    gameTitle = {};

    Frame(&ControllerState::keyA);
    Frame(&ControllerState::keyA);
    EXPECT_EQ(Order(), "AyBnCn");
    // Only the active mod's place changes: it goes last, the inactive ones before it.
    Frame(&ControllerState::keyUp, &ControllerState::keyC);
    EXPECT_EQ(Order(), "CnBnAy");
    ASSERT_EQ(devMenu.reloadPending, 1);

    Frame(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 4);
    EXPECT_EQ(devMenu.reloadPending, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_GT(NoticePixels(frames[0]), 0);
    // Saved active mods first; the short reload read the configuration again.
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"C", "n"}, {"B", "n"}}));
    EXPECT_EQ(Order(), "AyCnBn");
    EXPECT_EQ(std::string(gameTitle.title), "Base Game (Data Folder)");
    EXPECT_EQ(Platform::Headless::state.title, "Base Game (Data Folder)");
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(engineCore.generation, 5);

    // Resume: the main loop's full reload follows once the menu has closed.
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 1);
    CloseDevMenu();
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(hardResetFlag, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), ModListText({{"A", "y"}, {"C", "n"}, {"B", "n"}}));
}

} // namespace
