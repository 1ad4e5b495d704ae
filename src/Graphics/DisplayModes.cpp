/*
 * Keeps the display table and the full-screen mode list that menus read. GetDisplayModes refreshes
 * each desktop size and the display that shows the window. It rebuilds the filtered mode list only
 * when that display's identifier or index changed, and it clears the saved full-screen size when
 * the list no longer offers it. GetDisplayInfo and GetDisplaySize only read these tables.
 * ReleaseDisplayModes frees the list and empties the identifier, so the next GetDisplayModes reads
 * the list again.
 */
#include "Graphics/DisplayModes.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/PlatformPresent.hpp"

#if KOBU_LEGACY
#include "Legacy/World/ScreenValues.hpp"
#endif

int32_t displayCount = 0;
int32_t displayWidth[DISPLAY_CAPACITY];
int32_t displayHeight[DISPLAY_CAPACITY];
int32_t selectedDisplay = 0;
Platform::DeviceViewport monitorRect;
Platform::DisplayMode *displayModes = nullptr;
int32_t displayModeCount = 0;

namespace {

char displayIdentifier[64]; // of the display the mode list was read for; empty: none read

// Keeps 59 Hz, 60 Hz and 120 Hz or more; every rate in between is dropped.
bool KeptRefreshRate(int32_t rate)
{
    return rate == 59 || rate == 60 || rate >= 120;
}

// Modes of 8 bits a colour channel: 32 bits a pixel, or 24 as some systems count the same
// padded format. 16-bit and palette modes are not offered.
bool KeptFormat(int32_t bitsPerPixel)
{
    return bitsPerPixel == 32 || bitsPerPixel == 24;
}

} // namespace

void GetDisplayModes()
{
    // Kept so that a change of display index forces a new list even when the identifiers match.
    const int32_t previous = selectedDisplay;
    displayCount = Platform::GetDisplayCount();
    // The size arrays hold DISPLAY_CAPACITY entries, so displays past that are ignored.
    if (displayCount > DISPLAY_CAPACITY)
        displayCount = DISPLAY_CAPACITY;
    const int32_t windowDisplay = Platform::GetWindowDisplay();

    // Display 0 is used when the window's display is not among those counted; monitorRect then
    // keeps its old value.
    selectedDisplay = 0;
    for (int32_t d = 0; d < displayCount; ++d) {
        Platform::GetDesktopSize(d, &displayWidth[d], &displayHeight[d]);
        if (d == windowDisplay) {
            selectedDisplay = d;
            Platform::GetDisplayBounds(d, &monitorRect);
        }
    }

    // Zeroed, so a platform call that writes nothing leaves an empty identifier.
    char identifier[sizeof(displayIdentifier)] = {};
    Platform::GetDisplayIdentifier(selectedDisplay, identifier, sizeof(identifier));
    if (displayIdentifier[0] && strcmp(identifier, displayIdentifier) == 0 && selectedDisplay == previous)
        return;
    memcpy(displayIdentifier, identifier, sizeof(displayIdentifier));
    // A non-empty identifier marks a list as read for the test above.
    if (!displayIdentifier[0])
        snprintf(displayIdentifier, sizeof(displayIdentifier), "%s", "display");

    free(displayModes);
    displayModes = nullptr;
    displayModeCount = 0;
    // The first call, with no buffer, returns the number of modes; the second fills the buffer.
    const int32_t available = Platform::GetDisplayModeList(selectedDisplay, nullptr, 0);
    if (available > 0) {
        displayModes = (Platform::DisplayMode *)calloc((size_t)available, sizeof(Platform::DisplayMode));
        if (displayModes) {
            const int32_t listed = Platform::GetDisplayModeList(selectedDisplay, displayModes, available);
            // Uses the smaller count in case the second call reports more modes than there is room
            // for.
            const int32_t count = listed < available ? listed : available;
            bool lastWas59 = false;
            // Filters in place: displayModeCount never passes m, so kept modes only overwrite
            // entries already read.
            for (int32_t m = 0; m < count; ++m) {
                const Platform::DisplayMode mode = displayModes[m];
                if (!KeptFormat(mode.format) || !KeptRefreshRate(mode.refreshRate) || mode.height < 480)
                    continue;
                // A 60 Hz mode right after a kept 59 Hz mode takes its place.
                if (mode.refreshRate == 60 && lastWas59 && displayModeCount > 0)
                    displayModes[displayModeCount - 1] = mode;
                else
                    displayModes[displayModeCount++] = mode;
                // Given 1920x1080 at 59 Hz and then at 60 Hz, the 60 Hz mode overwrites the 59 Hz
                // entry; the two sizes are not compared.
                lastWas59 = mode.refreshRate == 59;
            }
        }
    }

    bool found = false;
    // Only width and height are matched here, so a saved size whose refresh rate is gone still
    // counts as found.
    for (int32_t m = 0; m < displayModeCount && !found; ++m)
        found = displayModes[m].width == videoSettings.fsWidth && displayModes[m].height == videoSettings.fsHeight;
    if (!found) {
        videoSettings.fsWidth = 0;
        videoSettings.fsHeight = 0;
        videoSettings.refreshRate = 60;
    }
}

void ReleaseDisplayModes()
{
    free(displayModes);
    displayModes = nullptr;
    displayModeCount = 0;
    displayIdentifier[0] = 0;
}

void GetDisplayInfo(int32_t *displayID, int32_t *width, int32_t *height, int32_t *refreshRate, char *text)
{
    if (!displayID)
        return;
    int32_t id = *displayID;
    // With -2, the id becomes that of the mode matching the saved size and rate; a saved 0 x 0, or
    // no match, gives 0.
    if (id == -2) {
        id = 0;
        if (videoSettings.fsWidth && videoSettings.fsHeight) {
            // No matching mode: the desktop size ("DEFAULT").
            for (int32_t m = 0; m < displayModeCount; ++m) {
                const Platform::DisplayMode &mode = displayModes[m];
                if (mode.width == videoSettings.fsWidth && mode.height == videoSettings.fsHeight
                    && mode.refreshRate == videoSettings.refreshRate) {
                    // Ids count from 1: id m + 1 names displayModes[m].
                    id = m + 1;
                    break;
                }
            }
        }
    }
    else if (id < 0) {
        // With an empty list this gives 0, "DEFAULT".
        id = displayModeCount;
    }
    else if (id > displayModeCount) {
        id = 0;
    }
    *displayID = id;

    // Each text write stops at 38 characters plus the NUL, so text needs room for 39 bytes.
    if (id == 0) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        if (refreshRate)
            *refreshRate = 0;
        if (text)
            snprintf(text, 39, "%s", "DEFAULT");
        return;
    }
    const Platform::DisplayMode &mode = displayModes[id - 1];
    if (width)
        *width = mode.width;
    if (height)
        *height = mode.height;
    if (refreshRate)
        *refreshRate = mode.refreshRate;
    if (text)
        snprintf(text, 39, "%ix%i @%iHz", (int)mode.width, (int)mode.height, (int)mode.refreshRate);
}

void GetDisplaySize(int32_t *width, int32_t *height)
{
    int32_t w = 0, h = 0;
    // The index is out of range when no display was counted; the platform is then asked directly.
    if (selectedDisplay >= 0 && selectedDisplay < displayCount) {
        w = displayWidth[selectedDisplay];
        h = displayHeight[selectedDisplay];
    }
    else {
        Platform::GetDesktopSize(Platform::GetWindowDisplay(), &w, &h);
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void SetScreenSize(uint8_t screenID, uint16_t width, uint16_t height)
{
    // Ids past the screen table are ignored.
    if (screenID >= SCREEN_COUNT)
        return;
    // The mask clears the low four bits of the height: 487 becomes 480.
    SetScreenDimensions(&screens[screenID], width, height & 0xFFF0);
#if KOBU_LEGACY
    Legacy::SetScreenValues(screens[screenID].size.x);
#endif
}
