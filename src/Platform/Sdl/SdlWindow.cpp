// The game window on SDL, its presentation device, the displays, and the program's other outputs.

#include <cstdio>
#include <cstring>

#include "Platform/PlatformPresent.hpp"
#include "Platform/PlatformWindow.hpp"
#include "Platform/Sdl/SdlWindowState.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"

namespace Platform {

namespace Sdl {
// The one game window, shared with the other SDL files of the platform: CreateWindow sets it,
// DestroyWindow sets it back to null, and null means no window.
SDL_Window *gameWindow = nullptr;
} // namespace Sdl

using Sdl::gameWindow;

namespace {

// Set once video is up; nothing here clears it, so the video and event subsystems stay started
// after DestroyWindow.
bool videoStarted = false;

bool StartVideo()
{
    if (videoStarted)
        return true;
    // Events start together with video, so PollEvent (which checks SDL_INIT_EVENTS) and
    // RequestQuit work as soon as any window or display call has run.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    videoStarted = true;
    return true;
}

// Exclusive full screen takes the display mode closest to the asked size and refresh rate.
void ApplyFullScreenMode(const WindowDescription &description)
{
    // A negative index means SDL could not tell the window's display, so display 0 stands in.
    const int display = SDL_GetWindowDisplayIndex(gameWindow) < 0 ? 0 : SDL_GetWindowDisplayIndex(gameWindow);
    SDL_DisplayMode wanted = {};
    // Starting from the desktop mode keeps its size when the description gives none.
    SDL_GetDesktopDisplayMode(display, &wanted);
    if (description.width > 0 && description.height > 0) {
        wanted.w = description.width;
        wanted.h = description.height;
    }
    wanted.refresh_rate = description.refreshRate;
    SDL_DisplayMode closest = {};
    // When no mode comes close, the window keeps the mode it had and still goes full screen.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest))
        SDL_SetWindowDisplayMode(gameWindow, &closest);
}

void ApplyShape(const WindowDescription &description)
{
    switch (description.mode) {
        case WindowModeExclusive:
            ApplyFullScreenMode(description);
            // The mode is set first so that switching to exclusive full screen uses it.
            SDL_SetWindowFullscreen(gameWindow, SDL_WINDOW_FULLSCREEN);
            break;
        case WindowModeBorderless: SDL_SetWindowFullscreen(gameWindow, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        default: {
            // The new size goes around the centre the window had (the display's centre when it
            // left full screen).
            int x = 0, y = 0, w = 0, h = 0;
            SDL_GetWindowPosition(gameWindow, &x, &y);
            SDL_GetWindowSize(gameWindow, &w, &h);
            // Example: at 100,50 and 800 x 600 the centre is 500,350; a new 1280 x 720 lands at
            // -140,-10, which the bounds check below then moves to the display's centre.
            const int centreX = x + w / 2, centreY = y + h / 2;
            // Full screen is left before the border and size are read back, so the later position
            // and size are windowed values.
            SDL_SetWindowFullscreen(gameWindow, 0);
            SDL_SetWindowBordered(gameWindow, description.border ? SDL_TRUE : SDL_FALSE);
            // Only a framed window may be resized by the user.
            SDL_SetWindowResizable(gameWindow, description.border ? SDL_TRUE : SDL_FALSE);
            if (description.width > 0 && description.height > 0) {
                SDL_SetWindowSize(gameWindow, description.width, description.height);
                SDL_SetWindowPosition(gameWindow, centreX - description.width / 2, centreY - description.height / 2);
            }
            // Back on the display when the new size leaves it.
            const int display = SDL_GetWindowDisplayIndex(gameWindow) < 0 ? 0 : SDL_GetWindowDisplayIndex(gameWindow);
            SDL_Rect bounds = {};
            SDL_GetWindowPosition(gameWindow, &x, &y);
            SDL_GetWindowSize(gameWindow, &w, &h);
            // The window is moved only when the display's bounds are known and some edge of the
            // window lies outside them.
            if (SDL_GetDisplayBounds(display, &bounds) == 0
                && (x < bounds.x || y < bounds.y || x + w > bounds.x + bounds.w || y + h > bounds.y + bounds.h))
                SDL_SetWindowPosition(gameWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                      SDL_WINDOWPOS_CENTERED_DISPLAY(display));
            break;
        }
    }
}

} // namespace

bool CreateWindow(const WindowDescription &description)
{
    if (gameWindow)
        return true;
    if (!StartVideo())
        return false;

    int width = description.width, height = description.height;
    SDL_DisplayMode desktop = {};
    // A zero or negative size takes display 0's desktop size; when even that fails, the window
    // falls back to 424 x 240.
    if ((width <= 0 || height <= 0) && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    }
    // SDL allows an OpenGL context only on a window created with SDL_WINDOW_OPENGL.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (description.mode == WindowModeWindowed && !description.border)
        flags |= SDL_WINDOW_BORDERLESS;
    // A framed window may be resized and maximised; the picture is letterboxed into it.
    if (description.mode == WindowModeWindowed && description.border)
        flags |= SDL_WINDOW_RESIZABLE;
    if (description.mode == WindowModeBorderless)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    gameWindow = SDL_CreateWindow(description.title ? description.title : "", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width > 0 ? width : 424, height > 0 ? height : 240, flags);
    if (!gameWindow) {
        fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return false;
    }
    // Exclusive mode needs an existing window to pick its display, so it is applied after
    // creation.
    if (description.mode == WindowModeExclusive)
        ApplyShape(description);
    // The cursor starts hidden over the window; ShowCursor turns it back on.
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

bool ReshapeWindow(const WindowDescription &description)
{
    if (!gameWindow)
        return false;
    ApplyShape(description);
    // Shown again in case the mode change hid or minimised the window.
    SDL_ShowWindow(gameWindow);
    return true;
}

// A second call finds no window and only sets the pointer to null again.
void DestroyWindow()
{
    if (gameWindow)
        SDL_DestroyWindow(gameWindow);
    gameWindow = nullptr;
}

bool HasWindow()
{
    return gameWindow != nullptr;
}

void SetWindowTitle(const char *title)
{
    if (gameWindow)
        SDL_SetWindowTitle(gameWindow, title ? title : "");
}

void RequestQuit()
{
    SDL_Event event = {};
    event.type = SDL_QUIT;
    // Before video has started there is no event queue to push to, so the request is dropped.
    if (videoStarted)
        SDL_PushEvent(&event);
}

PresentDevice *CreatePresentDevice(const DeviceParameters &parameters)
{
    if (!gameWindow)
        return nullptr;
    // OpenGL is tried first; SDL's renderer device is used only when it cannot be made.
    PresentDevice *device = Sdl::CreateGlDevice(gameWindow, parameters);
    if (!device)
        device = Sdl::CreateRendererDevice(gameWindow, parameters);
    return device;
}

void GetClientSize(int32_t *width, int32_t *height)
{
    int w = 0, h = 0;
    // SDL_GetWindowSize answers in window units, which can differ from drawable pixels on
    // high-density displays.
    if (gameWindow)
        SDL_GetWindowSize(gameWindow, &w, &h);
    *width = w;
    *height = h;
}

// Displays

int32_t GetDisplayCount()
{
    if (!StartVideo())
        return 0;
    // SDL returns a negative count on failure, which becomes 0 displays.
    const int count = SDL_GetNumVideoDisplays();
    return count < 0 ? 0 : count;
}

int32_t GetWindowDisplay()
{
    const int display = gameWindow ? SDL_GetWindowDisplayIndex(gameWindow) : 0;
    return display < 0 ? 0 : display;
}

void GetDesktopSize(int32_t display, int32_t *width, int32_t *height)
{
    SDL_DisplayMode mode = {};
    // An unknown display or unstarted video gives 0 x 0.
    if (!StartVideo() || SDL_GetDesktopDisplayMode(display, &mode) != 0)
        mode.w = mode.h = 0;
    *width = mode.w;
    *height = mode.h;
}

void GetDisplayBounds(int32_t display, DeviceViewport *bounds)
{
    SDL_Rect rectangle = {};
    if (!StartVideo() || SDL_GetDisplayBounds(display, &rectangle) != 0)
        rectangle = {};
    *bounds = {rectangle.x, rectangle.y, rectangle.w, rectangle.h};
}

void GetDisplayIdentifier(int32_t display, char *text, int32_t size)
{
    if (!text || size <= 0)
        return;
    const char *name = StartVideo() ? SDL_GetDisplayName(display) : nullptr;
    // The index comes first, so two displays with the same name still differ, for example "1:"
    // plus the name; snprintf cuts the text to size.
    snprintf(text, (size_t)size, "%d:%s", (int)display, name ? name : "");
}

int32_t GetDisplayModeList(int32_t display, DisplayMode *modes, int32_t capacity)
{
    if (!StartVideo())
        return 0;
    const int count = SDL_GetNumDisplayModes(display);
    if (count <= 0)
        return 0;
    // SDL lists the largest mode first and the highest refresh rate first: the engine wants them
    // ascending, so the list is read backwards.
    for (int m = 0; modes && m < count && m < capacity; ++m) {
        SDL_DisplayMode mode = {};
        SDL_GetDisplayMode(display, count - 1 - m, &mode);
        // The format field keeps only the bits per pixel of SDL's pixel format.
        modes[m] = {mode.w, mode.h, mode.refresh_rate, (int32_t)SDL_BITSPERPIXEL(mode.format)};
    }
    return count;
}

// Outputs

void WriteConsole(const char *text)
{
    if (text) {
        fputs(text, stdout);
        // Flushed on each write so console lines show at once, even when stdout is piped.
        fflush(stdout);
    }
}

void WriteDebugOutput(const char *text)
{
    if (text)
        fputs(text, stderr);
}

void ShowMessageBox(const char *caption, const char *text)
{
    // With no window the box has no parent.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption ? caption : "", text ? text : "", gameWindow);
}

} // namespace Platform
