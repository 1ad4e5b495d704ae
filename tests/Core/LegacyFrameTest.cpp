// The legacy frame switch's script-error screen: a logged script error darkens the picture a
// little every frame, shows its text and waits for Start, A, B or C.

#include <gtest/gtest.h>

#include "KOBU/Revision.hpp"

#if KOBU_LEGACY

#include <cstring>
#include <initializer_list>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Core/MainLoop.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Input/InputFixture.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/TempDir.hpp"

namespace {

class ScriptErrorScreen : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        savedScene = sceneInfo;
        engineCore.generation = 3;
        engineCore.legacyState = 1;
        // Keyboard 1 plays controller 1, and with it the any-controller record.
        Bind(0, ButtonStart, Platform::KeyEnter);
        Bind(0, ButtonB, 'S');
        Bind(0, ButtonC, 'D');
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], 320, 240);
        currentScreen = &screens[1];
        for (int32_t i = 0; i < screens[0].pitch * 240; ++i)
            screens[0].pixels[i] = 0xFFFF;
    }
    void TearDown() override
    {
        sceneInfo = savedScene;
        devMenu.screen = DevMenuMain;
        Legacy::stageState = 0;
        Legacy::stageFolder[0] = 0;
        currentScreen = &screens[0];
        InputFixture::TearDown();
    }

    // The keys go down for one frame of the legacy switch, then up for an input step of their own.
    static void FrameWithKeys(std::initializer_list<int32_t> keys)
    {
        for (int32_t key : keys)
            Key(key, true);
        ProcessEvents();
        ProcessLegacyFrame();
        for (int32_t key : keys)
            Key(key, false);
        Frame();
    }

    static uint16_t Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; }

    // Pixels of row y in the text colour.
    static int32_t TextPixels(int32_t y)
    {
        int32_t count = 0;
        for (int32_t x = 0; x < screens[0].size.x; ++x)
            count += Pixel(x, y) == PackRGB565(0xF0, 0xF0, 0xF0);
        return count;
    }

    TempDir dir;
    SceneInfo savedScene{};
};

TEST_F(ScriptErrorScreen, DarkensTheScreenDrawsTheTextAndWaitsForAButton)
{
    PrintLog(LogScriptError, "SCRIPT ERROR: no such thing\nin Player.txt");
    ASSERT_EQ(engineCore.legacyState, 4);

    ProcessLegacyFrame();
    EXPECT_EQ(currentScreen, &screens[0]);
    // Two line feeds: 32 rows high, so the first line starts at 120 - 16 + 8 = 112.
    EXPECT_GT(TextPixels(112), 0);
    EXPECT_GT(TextPixels(120), 0);
    EXPECT_EQ(TextPixels(111), 0);
    EXPECT_EQ(TextPixels(128), 0);
    // Everything else is a little darker every frame (16 of 255 towards black).
    const uint16_t once = Pixel(300, 10);
    EXPECT_LT(once, 0xFFFF);
    ProcessLegacyFrame();
    EXPECT_LT(Pixel(300, 10), once);
    EXPECT_EQ(engineCore.legacyState, 4);

    // Start wins over B and C pressed in the same frame.
    FrameWithKeys({Platform::KeyEnter, 'S', 'D'});
    EXPECT_EQ(engineCore.legacyState, 0);

    // B restarts at the first scene.
    engineCore.legacyState = 4;
    sceneInfo.activeCategory = 2;
    sceneInfo.listPos = 7;
    Legacy::stageState = 2;
    strcpy(Legacy::stageFolder, "GHZ");
    FrameWithKeys({'S'});
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(Legacy::stageState, 0);
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(Legacy::stageFolder[0], 0);
}

} // namespace

#endif
