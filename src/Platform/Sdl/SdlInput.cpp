// Pads, HID game pads and the mouse of the SDL platform.

#include "Platform/PlatformInput.hpp"
#include "Platform/Sdl/SdlWindowState.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform {

// Pads are started before HID, and only the HID start decides the result, so pads may work even
// when this returns false.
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

// This reads the window that CreateWindow stores in Sdl::gameWindow, which is null before
// CreateWindow and after DestroyWindow.
bool GetMousePosition(int32_t *x, int32_t *y)
{
    return Sdl::WindowMousePosition(Sdl::gameWindow, x, y);
}

void ShowCursor(bool visible)
{
    // SDL's cursor visibility is one global switch, not a setting of the game window.
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Platform
