#pragma once
// Time: the high-resolution counter, the millisecond clock and sleeping.

#include <cstdint>

namespace Platform {

// Ticks per second of the high-resolution counter; 0 when the system has none (the frame timer
// then falls back to the millisecond clock).
int64_t PerformanceFrequency();

// The high-resolution counter now, in ticks of PerformanceFrequency().
int64_t PerformanceCounter();

// Milliseconds since an arbitrary start, wrapping at 32 bits.
uint32_t Milliseconds();

// Gives up the processor for at least the given milliseconds.
void SleepMilliseconds(uint32_t milliseconds);

} // namespace Platform
