#pragma once
// Game pads through SDL's game controllers, HID game pads through SDL's HID functions, and the
// mouse. Shared by the SDL platform and the tests that read SDL's devices.

#include <SDL.h>

#include "Platform/PlatformInput.hpp"

namespace Platform::Sdl {

// Starts SDL's game controllers, with pads read whether or not a window has focus. Controllers
// already present are announced by SDL's added events like later ones. False when SDL cannot.
bool StartPads();

// Closes every pad and stops SDL's game controllers.
void StopPads();

// Opens a controller on SDL's added event (the lowest free pad index 0-3) and closes it on the
// removed event. A controller added while four are open waits: the removal of another opens it
// at the freed index. True for those two events, false for any other.
bool HandlePadEvent(const SDL_Event &event);

// The state of the pad at an index: sticks with y growing upwards, triggers 0-255. False when no
// pad is open there or it has been detached.
bool ReadPad(int32_t index, PadState *state);

// Starts SDL's HID functions; false when they are not available.
bool StartHid();

// As Platform::ListHidPads and Platform::ReadHidReport, through SDL's HID functions; report
// descriptors and stable names come from sysfs.
int32_t ListHidPads(HidPad *pads, int32_t capacity);
int32_t ReadHidReport(uint32_t handle, uint8_t *report, int32_t capacity);

// True once after HID devices were added or removed since the last look (HID pads that are no
// joysticks send SDL no device events of their own).
bool HidDevicesChanged();

// The mouse position in the window's client area (window units), inside the window or not: the
// window's own pointer position while it has the mouse focus, else the desktop position less the
// window's. False for no window.
bool WindowMousePosition(SDL_Window *window, int32_t *x, int32_t *y);

} // namespace Platform::Sdl
