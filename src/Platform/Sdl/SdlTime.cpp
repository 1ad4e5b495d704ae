// Time on SDL: its high-resolution counter, its millisecond clock and SDL_Delay.

#include <SDL.h>

#include "Platform/PlatformTime.hpp"

namespace Platform {

int64_t PerformanceFrequency()
{
    return (int64_t)SDL_GetPerformanceFrequency();
}

int64_t PerformanceCounter()
{
    return (int64_t)SDL_GetPerformanceCounter();
}

uint32_t Milliseconds()
{
    return (uint32_t)SDL_GetTicks64();
}

void SleepMilliseconds(uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}

} // namespace Platform
