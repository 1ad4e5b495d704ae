/*
 * Paces frames by polling the clock, never sleeping. InitFrameTimer picks the counter or the
 * millisecond clock and starts the target at now. Each CheckFrameDue stores the clock in
 * currentTime, and after a true result AdvanceFrameTimer sets the next target one frame past that
 * reading.
 */
#include "Core/FrameTimer.hpp"

#include "Graphics/VideoSettings.hpp"
#include "Platform/PlatformTime.hpp"

FrameTimer frameTimer;

void InitFrameTimer()
{
    const int64_t frequency = Platform::PerformanceFrequency();
    if (frequency > 0) {
        const int64_t rate = videoSettings.refreshRate > 0 ? videoSettings.refreshRate : 1;
        frameTimer.usePerformanceCounter = 1;
        // Example: a frequency of 10000000 at rate 60 gives 166666 ticks per frame.
        frameTimer.ticksPerFrame = (uint32_t)(frequency / rate);
        frameTimer.targetTime = Platform::PerformanceCounter();
    }
    else {
        frameTimer.usePerformanceCounter = 0;
        frameTimer.ticksPerFrame = 0;
        frameTimer.targetTime = Platform::Milliseconds();
    }
    frameTimer.currentTime = frameTimer.targetTime;
}

bool CheckFrameDue()
{
    frameTimer.currentTime =
        frameTimer.usePerformanceCounter ? Platform::PerformanceCounter() : (int64_t)Platform::Milliseconds();
    return frameTimer.currentTime > frameTimer.targetTime;
}

void AdvanceFrameTimer()
{
    frameTimer.targetTime = frameTimer.currentTime + frameTimer.ticksPerFrame;
}
