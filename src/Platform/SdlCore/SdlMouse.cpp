// The mouse position relative to a window's client area.

#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform::Sdl {

bool WindowMousePosition(SDL_Window *window, int32_t *x, int32_t *y)
{
    if (!window)
        return false;
    int mouseX = 0, mouseY = 0;
    if (SDL_GetMouseFocus() == window) {
        // Kept up to date by every pointer event the window receives, raw device motion or not.
        SDL_GetMouseState(&mouseX, &mouseY);
    }
    else {
        // Outside the window only the desktop position tells; SDL refreshes it on raw device
        // motion alone, so it can lag behind a pointer moved by other means.
        int windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&mouseX, &mouseY);
        SDL_GetWindowPosition(window, &windowX, &windowY);
        mouseX -= windowX;
        mouseY -= windowY;
    }
    *x = mouseX;
    *y = mouseY;
    return true;
}

} // namespace Platform::Sdl
