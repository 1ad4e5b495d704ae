#pragma once
// The game window, presentation of the software screens, and the program's other outputs:
// console and debugger lines, message boxes.

#include <cstdint>

namespace Platform {

enum WindowMode : int32_t {
    WindowModeWindowed = 0,
    WindowModeBorderless = 1, // full screen at the desktop size
    WindowModeExclusive = 2,  // full screen in the given display mode
};

struct WindowDescription {
    const char *title = "";
    int32_t width = 0;   // client area
    int32_t height = 0;
    int32_t mode = WindowModeWindowed;
    int32_t border = 1;  // frame and caption when windowed
    int32_t refreshRate = 0; // exclusive mode only; 0 = any
};

// Creates the one game window, shown and centred on the primary display. False when it cannot
// be created (nothing is left half-made).
bool CreateWindow(const WindowDescription &description);

// Re-applies mode, border and size to the existing window.
bool ReshapeWindow(const WindowDescription &description);

// Destroys the window and whatever presents into it; nothing without one.
void DestroyWindow();

// True between CreateWindow and DestroyWindow.
bool HasWindow();

void SetWindowTitle(const char *title);

// Asks the event pump to report EventQuit (the program's own quit request).
void RequestQuit();

// Presentation: Platform/PlatformPresent.hpp.

// Console output (standard output; the log's channel when "console=true").
void WriteConsole(const char *text);

// Debugger output (standard error on this platform).
void WriteDebugOutput(const char *text);

// A modal message box with one OK button; shown only while a window can show it, always logged
// by the caller.
void ShowMessageBox(const char *caption, const char *text);

} // namespace Platform
