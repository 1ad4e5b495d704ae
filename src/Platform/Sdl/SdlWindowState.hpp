#pragma once
// The SDL platform's one game window, shared by its window and event code.

#include <SDL.h>

namespace Platform::Sdl {

extern SDL_Window *gameWindow;

} // namespace Platform::Sdl
