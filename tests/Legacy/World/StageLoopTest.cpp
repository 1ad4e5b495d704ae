// The stage loop: the stage timer and the state machine of both generations (pause, frame steps,
// the start button), with a recording interpreter standing in for the scripts.

#include "Legacy/World/StageTestSupport.hpp"

#include "Graphics/VideoSettings.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

using namespace Legacy;

TEST(LegacyStageTimer, CountsFramesHundredthsSecondsAndMinutes)
{
    // Each case sets the timer globals, runs UpdateStageTimer steps times and checks all four
    // counters; milliseconds holds hundredths, e.g. three frames give 5 and four give 6.
    struct Case {
        const char *what;
        int32_t enabled, frames, milliseconds, seconds, minutes, steps;
        int32_t wantFrames, wantMilliseconds, wantSeconds, wantMinutes;
    };
    // In the carry cases 59 frames, 98 hundredths and 59 seconds plus one frame roll into the next
    // minute, and minute 59 wraps to 0.
    const Case cases[] = {
        {"one frame", 1, 0, 0, 0, 0, 1, 1, 1, 0, 0},
        {"three frames", 1, 0, 0, 0, 0, 3, 3, 5, 0, 0},
        {"four frames", 1, 0, 0, 0, 0, 4, 4, 6, 0, 0},
        {"sixty frames make a second", 1, 0, 0, 0, 0, 60, 0, 0, 1, 0},
        {"a second past 59 makes a minute", 1, 59, 98, 59, 3, 1, 0, 0, 0, 4},
        {"59:59 wraps to zero", 1, 59, 98, 59, 59, 1, 0, 0, 0, 0},
        {"off: hundredths move the frame counter", 0, 7, 50, 10, 2, 1, 30, 50, 10, 2},
    };
    // Every case sets all five timer globals, so nothing carries from one case to the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        timeEnabled = c.enabled;
        stageFrames = c.frames;
        stageMilliseconds = c.milliseconds;
        stageSeconds = c.seconds;
        stageMinutes = c.minutes;
        for (int32_t s = 0; s < c.steps; ++s)
            UpdateStageTimer();
        EXPECT_EQ(stageFrames, c.wantFrames);
        EXPECT_EQ(stageMilliseconds, c.wantMilliseconds);
        EXPECT_EQ(stageSeconds, c.wantSeconds);
        EXPECT_EQ(stageMinutes, c.wantMinutes);
    }
    // Hundredths set to 50 while off: the next running second starts at frame 30.
    timeEnabled = 0;
    stageMilliseconds = 50;
    UpdateStageTimer();
    timeEnabled = 1;
    UpdateStageTimer();
    // The off step sets frames to 30 from 50 hundredths; the running step then adds one.
    EXPECT_EQ(stageFrames, 31);
    // The timer switch is a global; turn it off again for the tests that follow.
    timeEnabled = 0;
}

// Type 1 gets every script so placed objects run; pauseEnabled lets Start pause, and channel 3
// plays a sound effect so the pause bit shows on it.
class LegacyStageLoop : public LegacyStageTest {
protected:
    void SetUp() override
    {
        LegacyStageTest::SetUp();
        GiveScripts(1);
        pauseEnabled = 1;
        timeEnabled = 1;
        stageFrames = 0;
        channels[3].state = ChannelSfx;
    }
};

TEST_F(LegacyStageLoop, Generation3PauseStepAndResume)
{
    PlaceV3(40, 1, 2); // runs while paused
    PlaceV3(41, 1, 1); // runs only while running
    stageState = STAGE_RUNNING;

    // The device presses Start at the next input step, inside this ProcessStage call.
    device.pendingStart = true;
    v3::ProcessStage();
    EXPECT_EQ(stageState, STAGE_PAUSED);
    EXPECT_EQ(channels[3].state, ChannelSfx | ChannelPausedBit) << "the channels pause";
    EXPECT_EQ(stageFrames, 1) << "the frame that paused still ran";

    // A paused frame without a step: only priority 2 runs, and the draw lists are drawn again.
    scriptRuns.clear();
    v3::ProcessStage();
    // The priority 1 object in slot 41 is skipped while paused.
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{40, v3::SubMain}, {40, v3::SubDraw}}));
    EXPECT_EQ(stageFrames, 1);
    EXPECT_EQ(drawLists[3].listSize, 1);

    // A C press steps once and is consumed.
    scriptRuns.clear();
    // C steps one paused frame; the press is cleared so it steps only once.
    device.pendingC = true;
    v3::ProcessStage();
    EXPECT_EQ(stageFrames, 2);
    EXPECT_EQ(controllers[0].keyC.press, 0);
    EXPECT_EQ(drawLists[3].listSize, 2);
    EXPECT_EQ(stageState, STAGE_PAUSED);

    device.pendingStart = true;
    v3::ProcessStage();
    EXPECT_EQ(stageState, STAGE_RUNNING);
    EXPECT_EQ(channels[3].state, ChannelSfx);
}

TEST_F(LegacyStageLoop, Generation4StartEntersFrameStepAndTheFrameStillDraws)
{
    PlaceV4(40, 1, 1);
    stageState = STAGE_RUNNING;
    device.pendingStart = true;
    v4::ProcessStage();
    // Generation 4 sets the frame-step bit on the running state instead of switching to
    // STAGE_PAUSED, and the frame that pressed Start still updates and draws.
    EXPECT_EQ(stageState, STAGE_RUNNING + StageStateFrameStepBit);
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{40, v4::EventUpdate}, {40, v4::EventDraw}}));
    EXPECT_EQ(channels[3].state, ChannelSfx | ChannelPausedBit);

    // Frame-step state without a step: nothing runs and nothing is drawn.
    scriptRuns.clear();
    v4::ProcessStage();
    EXPECT_TRUE(scriptRuns.empty());
    EXPECT_EQ(stageFrames, 1);

    // The engine's request steps once and is cleared.
    engineCore.frameStepRequest = 1;
    v4::ProcessStage();
    EXPECT_EQ(engineCore.frameStepRequest, 0);
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{40, v4::EventUpdate}, {40, v4::EventDraw}}));
    EXPECT_EQ(stageFrames, 2);

    device.pendingStart = true;
    v4::ProcessStage();
    EXPECT_EQ(stageState, STAGE_RUNNING);
    EXPECT_EQ(channels[3].state, ChannelSfx);
}

TEST_F(LegacyStageLoop, StatesOutsideTheTableDoNothing)
{
    PlaceV3(40, 1, 1);
    PlaceV4(40, 1, 1);
    // States outside the loop's table, negative ones included, stay as they are and run no
    // scripts.
    for (int32_t state : {5, 8, 13, 99, -1}) {
        stageState = state;
        v3::ProcessStage();
        v4::ProcessStage();
        EXPECT_EQ(stageState, state);
    }
    EXPECT_TRUE(scriptRuns.empty());
}

TEST_F(LegacyStageLoop, ScreenCountIsHeldToFour)
{
    // Priority 2 runs while paused, so each frame is one update plus the draws.
    PlaceV4(40, 1, 2);
    drawLists[3] = {};
    for (int32_t count : {7, 0, -3}) {
        SCOPED_TRACE(count);
        videoSettings.screenCount = count;
        stageState = STAGE_PAUSED;
        scriptRuns.clear();
        v4::ProcessStage();
        // Counts above 4 are held to 4 screens; 0 and negative counts draw one.
        const size_t screensDrawn = count > 4 ? 4 : 1;
        EXPECT_EQ(scriptRuns.size(), 1 + screensDrawn) << "one update, one draw per screen";
        // After drawing, currentScreen points back at the first screen.
        EXPECT_EQ(currentScreen, &screens[0]);
    }
    // Back to one screen for the tests that follow.
    videoSettings.screenCount = 1;
}

} // namespace
