#pragma once
// Presentation devices on an SDL window, and SDL's key codes in the engine's numbering. Shared by
// the SDL platform and the tests that drive a real device under SDL's offscreen video driver.

#include <SDL.h>

#include "Platform/PlatformPresent.hpp"

namespace Platform::Sdl {

// OpenGL 3.3 core on the window (created with SDL_WINDOW_OPENGL); null when no such context can be
// had. The device owns the context.
PresentDevice *CreateGlDevice(SDL_Window *window, const DeviceParameters &parameters);

// SDL's own renderer on the window: no programmable shaders.
PresentDevice *CreateRendererDevice(SDL_Window *window, const DeviceParameters &parameters);

// The engine key code of an SDL key: letters and digits by key code (they follow the layout), the
// rest by scan code; 0 for keys the engine does not know.
int32_t TranslateKey(int32_t keyCode, int32_t scanCode);

} // namespace Platform::Sdl
