// The ways into the developer menu: controller 1's select with controller debugging, and in the
// running sample game a touch in the top-left corner and Escape; the engine's own debug values
// that every scene load registers; the generation start-up's reset of the menu screen.

#include <cstring>
#include <filesystem>
#include <string>

#include "Core/MainLoop.hpp"
#include "Core/Settings.hpp"
#include "Dev/DebugValues.hpp"
#include "Dev/DevMenuCoreFixture.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Platform/PlatformEvents.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

class ControllerOneSelect : public DevMenuCoreTest {
protected:
    void SetUp() override
    {
        DevMenuCoreTest::SetUp();
        savedSettings = settingsValues;
        engineCore.devMenu = 1;
        settingsValues.enableControllerDebugging = 1;
    }
    void TearDown() override
    {
        settingsValues = savedSettings;
        DevMenuCoreTest::TearDown();
    }

    static void SelectFrame()
    {
        controllers[1].keySelect.press = 1;
        ProcessControllerDebugging();
        controllers[1].keySelect.press = 0;
    }

    SettingsValues savedSettings{};
};

TEST_F(ControllerOneSelect, OpensAndClosesOnlyWithControllerDebugging)
{
    SelectFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    SelectFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);

    settingsValues.enableControllerDebugging = 0;
    SelectFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    settingsValues.enableControllerDebugging = 1;
    engineCore.devMenu = 0;
    SelectFrame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);

#if KOBU_LEGACY
    // A legacy game: the legacy state tells whether the menu shows.
    engineCore.devMenu = 1;
    engineCore.generation = 4;
    SelectFrame();
    EXPECT_EQ(engineCore.legacyState, 0);
    SelectFrame();
    EXPECT_EQ(engineCore.legacyState, 1);
#endif
}

class DevMenuInSampleGame : public EngineRunTest {
protected:
    // Copies the program's sample game (without its mod) into the working folder and starts it.
    void StartSample()
    {
        const std::string sample = KOBU_SAMPLE_GAME_DIR;
        ASSERT_TRUE(fs::exists(fs::path(sample) / "Game.so")) << "the sample game is not built into " << sample;
        fs::copy(sample, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all("mods");
        Headless::state.clock.frequency = 6000;
        Headless::state.clock.counterStep = 101; // a frame is due at every pass
        ASSERT_TRUE(StartEngine(""));
        ASSERT_EQ(engineRunning, 1);
        ASSERT_EQ(engineCore.devMenu, 1);
    }

    // Frames until ten frames of the scene have run.
    static void RunSceneFrames()
    {
        int32_t frames = 0, sceneFrames = 0;
        while (sceneFrames < 10 && frames < 600 && RunEngineFrame()) {
            ++frames;
            if (sceneInfo.state == EngineStateRunScene)
                ++sceneFrames;
        }
        ASSERT_EQ(sceneFrames, 10);
    }

    static void Frame() { ASSERT_TRUE(RunEngineFrame()); }

    static const DebugVariable *FindDebugValue(const char *name)
    {
        for (int32_t v = 0; v < debugValueCount; ++v) {
            if (strncmp(debugValues[v].name, name, sizeof(debugValues[v].name)) == 0)
                return &debugValues[v];
        }
        return nullptr;
    }

    TempDir dir{"kobu-devmenu"};
};

TEST_F(DevMenuInSampleGame, StartUpResetsTheMenuScreenAndSceneLoadRegistersTheEngineDebugValues)
{
    // A menu the engine enters by state alone starts on the main screen.
    devMenu.screen = DevMenuOptions;
    StartSample();
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    devMenu.screen = DevMenuMain;
    RunSceneFrames();
    struct Expected {
        const char *name;
        void *value;
        int32_t kind, size, max;
    };
    const Expected expected[] = {
        {"Show Hitboxes", &showHitboxes, DebugValueBool, 4, 1},
        {"Show Palettes", &engineCore.showPalettes, DebugValueBool, 4, 1},
        {"Show Obj Range", &engineCore.showObjectRange, DebugValueUnsigned, 1, 2},
        {"Show Obj Info", &engineCore.showObjectInfo, DebugValueUnsigned, 1, 2},
        {"Draw Group 0", &engineCore.drawGroupVisible[0], DebugValueBool, 4, 1},
        {"Draw Group 15", &engineCore.drawGroupVisible[15], DebugValueBool, 4, 1},
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.name);
        const DebugVariable *value = FindDebugValue(e.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->value, e.value);
        EXPECT_EQ(value->kind, e.kind);
        EXPECT_EQ(value->size, e.size);
        EXPECT_EQ(value->min, 0);
        EXPECT_EQ(value->max, e.max);
    }
    ShutdownEngine();
}

TEST_F(DevMenuInSampleGame, ACornerTouchOpensTheMenuAndEscapeLeavesIt)
{
    StartSample();
    RunSceneFrames();

    // A touch away from the corner does nothing.
    Headless::state.mouseX = 400;
    Headless::state.mouseY = 300;
    Headless::PushEvent({Platform::EventMouseDown, 0, 0, 0, 400, 300});
    Frame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    Headless::PushEvent({Platform::EventMouseUp, 0, 0, 0, 400, 300});
    Frame();

    // The 848 x 480 window shows the 424 x 240 picture twice as large: (60, 60) is pixel (30, 30).
    Headless::state.mouseX = 60;
    Headless::state.mouseY = 60;
    Headless::PushEvent({Platform::EventMouseDown, 0, 0, 0, 60, 60});
    Frame();
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(devMenu.savedState, EngineStateRunScene);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    Headless::PushEvent({Platform::EventMouseUp, 0, 0, 0, 60, 60});

    // The menu runs in place of the game and draws over its last picture.
    Frame();
    const ScreenBuffer &screen = screens[0];
    const uint16_t panel = PackRGB565(0, 0, 0x80);
    EXPECT_EQ(screen.pixels[(screen.center.y - 84) * screen.pitch + screen.center.x - 128], panel);
    EXPECT_EQ(screen.pixels[(screen.center.y + 39) * screen.pitch + screen.center.x + 127], panel);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(devMenu.selection, 0);

    Headless::PushKey(Platform::KeyEscape, true);
    Frame();
    Headless::PushKey(Platform::KeyEscape, false);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    Frame();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);

    Headless::PushKey(Platform::KeyEscape, true);
    Frame();
    Headless::PushKey(Platform::KeyEscape, false);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    ShutdownEngine();
}

} // namespace
