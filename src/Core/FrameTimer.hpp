#pragma once
// The frame timer: a fixed number of frames per second (the video setting refreshRate), without
// sleeping. The high-resolution counter is used when the system has one, else the millisecond clock.

#include <cstdint>

struct FrameTimer {
    uint8_t usePerformanceCounter; // 1: counter ticks; 0: milliseconds
    uint32_t ticksPerFrame;        // counter frequency / refreshRate; 0 on the millisecond clock
    int64_t targetTime;            // the next frame is due once the clock is past this
    int64_t currentTime;           // the clock at the last due test
};

extern FrameTimer frameTimer;

// Set up once at start-up. A refresh rate below 1 is taken as 1.
void InitFrameTimer();

// True when the clock has passed the target (strictly).
bool CheckFrameDue();

// Right after CheckFrameDue said true: the next frame is counted from the moment this one was
// found due, so a late frame is never made up.
void AdvanceFrameTimer();
