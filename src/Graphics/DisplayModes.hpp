#pragma once
// The displays and the full-screen modes offered in menus, and a screen's size.

#include <cstdint>

#include "Platform/PlatformPresent.hpp"

constexpr int32_t DISPLAY_CAPACITY = 16;

extern int32_t displayCount;
extern int32_t displayWidth[DISPLAY_CAPACITY];  // each display's current desktop size
extern int32_t displayHeight[DISPLAY_CAPACITY];
extern int32_t selectedDisplay;                 // the display that shows the window
extern Platform::DeviceViewport monitorRect;    // its rectangle
extern Platform::DisplayMode *displayModes;     // the kept full-screen modes, ascending
extern int32_t displayModeCount;

// Re-reads the displays and, when the window moved to another display device, the mode list.
void GetDisplayModes();
// Frees the mode list and forgets the display it was read for.
void ReleaseDisplayModes();

// For menus: display ids 0 ("DEFAULT", the desktop size) and 1 to the mode count. -2 asks for the
// current full-screen setting, other negative ids for the last mode.
void GetDisplayInfo(int32_t *displayID, int32_t *width, int32_t *height, int32_t *refreshRate, char *text);
// The selected display's current desktop size.
void GetDisplaySize(int32_t *width, int32_t *height);
// Sets a screen's size (height rounded down to 16 rows; clamped to what the screens hold).
void SetScreenSize(uint8_t screenID, uint16_t width, uint16_t height);
