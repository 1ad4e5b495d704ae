// The legacy frame switch's script-error screen: a logged script error darkens the picture a
// little every frame, shows its text and waits for Start, A, B or C.

#include <gtest/gtest.h>

#include "KOBU/Revision.hpp"

#if KOBU_LEGACY

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Core/MainLoop.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/TempDir.hpp"

namespace {

class ScriptErrorScreen : public testing::Test {
protected:
    void SetUp() override
    {
        savedCore = engineCore;
        savedScene = sceneInfo;
        engineCore.generation = 3;
        engineCore.legacyState = 1;
        memset(controllers, 0, sizeof(controllers));
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], 320, 240);
        currentScreen = &screens[1];
        for (int32_t i = 0; i < screens[0].pitch * 240; ++i)
            screens[0].pixels[i] = 0xFFFF;
    }
    void TearDown() override
    {
        engineCore = savedCore;
        sceneInfo = savedScene;
        memset(controllers, 0, sizeof(controllers));
        DevMenuState = nullptr;
        Legacy::stageState = 0;
        Legacy::stageFolder[0] = 0;
        currentScreen = &screens[0];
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
    EngineCoreState savedCore;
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
    controllers[0].keyStart.press = 1;
    controllers[0].keyB.press = 1;
    controllers[0].keyC.press = 1;
    ProcessLegacyFrame();
    EXPECT_EQ(engineCore.legacyState, 0);

    // B restarts at the first scene.
    engineCore.legacyState = 4;
    controllers[0].keyStart.press = 0;
    controllers[0].keyC.press = 0;
    sceneInfo.activeCategory = 2;
    sceneInfo.listPos = 7;
    Legacy::stageState = 2;
    strcpy(Legacy::stageFolder, "GHZ");
    ProcessLegacyFrame();
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(Legacy::stageState, 0);
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(Legacy::stageFolder[0], 0);
}

} // namespace

#endif
