// Pads, HID game pads and the mouse of the SDL platform.

#include "Platform/PlatformInput.hpp"
#include "Platform/Sdl/SdlWindowState.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform {

bool StartInputDevices()
{
    Sdl::StartPads();
    return Sdl::StartHid();
}

bool GetPadState(int32_t index, PadState *state)
{
    return Sdl::ReadPad(index, state);
}

int32_t ListHidPads(HidPad *pads, int32_t capacity)
{
    return Sdl::ListHidPads(pads, capacity);
}

int32_t ReadHidReport(uint32_t handle, uint8_t *report, int32_t capacity)
{
    return Sdl::ReadHidReport(handle, report, capacity);
}

bool GetMousePosition(int32_t *x, int32_t *y)
{
    if (!Sdl::gameWindow)
        return false;
    // Relative to the client area wherever the cursor is, inside the window or not.
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(Sdl::gameWindow, &windowX, &windowY);
    *x = globalX - windowX;
    *y = globalY - windowY;
    return true;
}

void ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Platform
