/*
 * Tests frame pacing against the headless platform's fake clock. InitFrameTimer uses the
 * performance counter when its frequency is nonzero and the millisecond clock otherwise.
 * CheckFrameDue reports whether the clock has passed targetTime, and AdvanceFrameTimer sets the
 * next target. Each test sets the fake clock before InitFrameTimer, because the timer reads the
 * frequency and the start time there.
 */
#include <gtest/gtest.h>

#include "Core/FrameTimer.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"

namespace {

namespace Headless = Platform::Headless;

class FrameTimerTest : public testing::Test {
protected:
    // The fake clock and the global refresh rate are shared by every test. Each test therefore
    // starts from a reset platform at 60 Hz, and TearDown puts back the rate it found.
    void SetUp() override
    {
        Headless::Reset();
        savedRate = videoSettings.refreshRate;
        videoSettings.refreshRate = 60;
    }
    void TearDown() override
    {
        videoSettings.refreshRate = savedRate;
        Headless::Reset();
    }
    int32_t savedRate = 0;
};

TEST_F(FrameTimerTest, CounterFramesAreFrequencyOverRateAndDueOnlyPastTheTarget)
{
    Headless::state.clock.frequency = 10000000;
    Headless::state.clock.counter = 1000;
    InitFrameTimer();
    EXPECT_EQ(frameTimer.usePerformanceCounter, 1);
    // 10000000 / 60 = 166666.67, kept as the whole 166666 ticks.
    EXPECT_EQ(frameTimer.ticksPerFrame, 166666u);
    EXPECT_EQ(frameTimer.targetTime, 1000);

    // Equal to the target is not due; one tick past it is.
    EXPECT_FALSE(CheckFrameDue());
    Headless::AdvanceCounter(1);
    EXPECT_TRUE(CheckFrameDue());
    AdvanceFrameTimer();
    // The new target counts from the counter at 1001, not from the old target of 1000.
    EXPECT_EQ(frameTimer.targetTime, 1001 + 166666);

    Headless::state.clock.counter = 1001 + 166666;
    EXPECT_FALSE(CheckFrameDue());
}

TEST_F(FrameTimerTest, ALateFrameMovesEveryLaterTarget)
{
    Headless::state.clock.frequency = 10000000;
    Headless::state.clock.counter = 0;
    InitFrameTimer();
    const int64_t frame = frameTimer.ticksPerFrame;

    // Found due 5 ticks after the first tick it could have been.
    Headless::state.clock.counter = 1 + 5;
    ASSERT_TRUE(CheckFrameDue());
    AdvanceFrameTimer();
    // The target is 6 + frame rather than 1 + frame: a frame is timed from when it ran, so its 5
    // late ticks push every later target.
    EXPECT_EQ(frameTimer.targetTime, 6 + frame);

    // The next frame found on time keeps the 5-tick shift: nothing is made up.
    Headless::state.clock.counter = 6 + frame + 1;
    ASSERT_TRUE(CheckFrameDue());
    AdvanceFrameTimer();
    EXPECT_EQ(frameTimer.targetTime, 7 + 2 * frame);
}

TEST_F(FrameTimerTest, WithoutACounterTheMillisecondClockRunsAFrameWheneverItMoved)
{
    Headless::state.clock.frequency = 0;
    Headless::state.clock.milliseconds = 500;
    // Remembered so the last check can prove the millisecond path never reads the performance
    // counter.
    const int64_t counterReads = Headless::state.clock.counterReads;
    InitFrameTimer();
    EXPECT_EQ(frameTimer.usePerformanceCounter, 0);
    EXPECT_EQ(frameTimer.ticksPerFrame, 0u);
    // On this path targetTime holds milliseconds, starting from the clock's 500.
    EXPECT_EQ(frameTimer.targetTime, 500);

    EXPECT_FALSE(CheckFrameDue());
    Headless::AdvanceMilliseconds(1);
    EXPECT_TRUE(CheckFrameDue());
    AdvanceFrameTimer();
    EXPECT_FALSE(CheckFrameDue());
    Headless::AdvanceMilliseconds(3);
    EXPECT_TRUE(CheckFrameDue());
    EXPECT_EQ(Headless::state.clock.counterReads, counterReads);
}

TEST_F(FrameTimerTest, ARefreshRateOfZeroDoesNotDivideByZero)
{
    videoSettings.refreshRate = 0;
    Headless::state.clock.frequency = 600;
    InitFrameTimer();
    // A zero rate gives the whole frequency per frame, the same as a rate of one.
    EXPECT_EQ(frameTimer.ticksPerFrame, 600u);
}

} // namespace
