// The frame-step toggles of the developer keys (F12) and of the controller debugging (left bumper
// of controller 1) in every generation: only the states that carry their generation's frame-step
// bit change; the game speed follows the bumper in every state.

#include <gtest/gtest.h>

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Settings.hpp"
#include "Graphics/DevKeys.hpp"
#include "Input/Controllers.hpp"
#include "Platform/PlatformEvents.hpp"
#include "Scene/SceneInfo.hpp"
#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

namespace {

class FrameStepToggles : public testing::Test {
protected:
    void SetUp() override
    {
        savedCore = engineCore;
        savedScene = sceneInfo;
        savedValues = settingsValues;
        engineCore.devMenu = 1;
        engineCore.legacyState = 1;
        settingsValues.enableControllerDebugging = 1;
        memset(triggerL, 0, sizeof(triggerL));
        memset(triggerR, 0, sizeof(triggerR));
    }
    void TearDown() override
    {
        engineCore = savedCore;
        sceneInfo = savedScene;
        settingsValues = savedValues;
        memset(triggerL, 0, sizeof(triggerL));
        memset(triggerR, 0, sizeof(triggerR));
#if KOBU_LEGACY
        Legacy::stageState = 0;
#endif
    }

    // The state word of the running generation.
    static int32_t State()
    {
#if KOBU_LEGACY
        if (engineCore.generation != 5)
            return Legacy::stageState;
#endif
        return sceneInfo.state;
    }
    static void SetState(int32_t state)
    {
#if KOBU_LEGACY
        Legacy::stageState = state;
#endif
        sceneInfo.state = (uint8_t)state;
    }

    EngineCoreState savedCore;
    SceneInfo savedScene{};
    SettingsValues savedValues;
};

TEST_F(FrameStepToggles, F12AndTheLeftBumperFollowTheFrameStepBitRule)
{
    struct Case {
        int32_t generation;
        int32_t state;
        int32_t afterF12; // the left bumper released in frame-step mode gives the state without its bit
        int32_t afterRelease;
    };
    const Case cases[] = {
        // Generation 5: the developer menu, image and error bars keep their state.
        {5, 1, 5, 1}, {5, 8, 8, 8}, {5, 10, 10, 10}, {5, 11, 11, 11}, {5, 13, 13, 13},
#if KOBU_LEGACY
        // Legacy stage states carry bit 8: 8, 10 and 11 are load, paused and frozen in frame-step mode.
        {3, 1, 9, 1}, {3, 8, 0, 0}, {3, 10, 2, 2}, {3, 11, 3, 3}, {3, 13, 13, 13},
        {4, 1, 9, 1}, {4, 8, 0, 0}, {4, 10, 2, 2}, {4, 11, 3, 3}, {4, 13, 13, 13},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << " state " << c.state);
        engineCore.generation = (EngineGeneration)c.generation;

        SetState(c.state);
        HandleKeyDown(Platform::KeyF12, false);
        EXPECT_EQ(State(), c.afterF12);

        // Releasing the left bumper ends fast forward in every state.
        SetState(c.state);
        engineCore.gameSpeed = 8;
        triggerL[1].keyBumper.down = 0;
        ProcessControllerDebugging();
        EXPECT_EQ(State(), c.afterRelease);
        EXPECT_EQ(engineCore.gameSpeed, 1);

        // Held with the right trigger pulled: fast forward outside frame-step mode, whatever the state.
        SetState(c.state);
        triggerL[1].keyBumper.down = 1;
        triggerR[1].triggerDelta = 1.0f;
        engineCore.gameSpeed = 1;
        ProcessControllerDebugging();
        EXPECT_EQ(State(), c.afterRelease);
        EXPECT_EQ(engineCore.gameSpeed, 8);
        triggerL[1].keyBumper.down = 0;
        triggerR[1].triggerDelta = 0.0f;
    }
}

} // namespace
