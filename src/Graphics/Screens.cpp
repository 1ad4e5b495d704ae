/*
 * Holds the software screens, the current drawing target and the per-line span and scroll tables
 * that drawing shares. SetScreenDimensions fixes a screen's size, pitch and full clip box.
 * SetClipBounds narrows the box. EffectiveClip rebuilds a bounded view from whatever the fields
 * hold, and primitives read that before touching pixels.
 */
#include "Graphics/Screens.hpp"

#include <cstring>

ScreenBuffer screens[SCREEN_COUNT];
ScreenBuffer *currentScreen = &screens[0];
int32_t drawVisible;
ScanEdge scanEdgeBuffer[SCAN_EDGE_ROWS];
ScanlineInfo scanlines[SCANLINE_CAPACITY];

void InitScreens()
{
    currentScreen = &screens[0];
    drawVisible = 0;
    memset(scanlines, 0, sizeof(scanlines));
}

void SetScreenDimensions(ScreenBuffer *screen, int32_t width, int32_t height)
{
    width = width < 0 ? 0 : width > SCREEN_MAX_WIDTH ? SCREEN_MAX_WIDTH : width;
    height = height < 0 ? 0 : height > SCREEN_MAX_HEIGHT ? SCREEN_MAX_HEIGHT : height;
    // The low four bits are cleared after the clamp, so a height of 239 becomes 224.
    height &= ~15;
    screen->size = {width, height};
    screen->center = {width >> 1, height >> 1};
    // Pitch is the width rounded up to a multiple of 16: 426 gives 432, and 1024 stays 1024.
    screen->pitch = (width + 15) & ~15;
    screen->clipX1 = 0;
    screen->clipY1 = 0;
    screen->clipX2 = width;
    screen->clipY2 = height;
    screen->waterLine = height;
}

namespace {

int32_t ClampInto(int32_t value, int32_t limit)
{
    return value < 0 ? 0 : value > limit ? limit : value;
}

} // namespace

void SetClipBounds(uint8_t screenID, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (screenID >= SCREEN_COUNT)
        return;
    ScreenBuffer *screen = &screens[screenID];
    screen->clipX1 = ClampInto(x1, screen->size.x);
    screen->clipY1 = ClampInto(y1, screen->size.y);
    screen->clipX2 = ClampInto(x2, screen->size.x);
    screen->clipY2 = ClampInto(y2, screen->size.y);
}

ScreenClip EffectiveClip(const ScreenBuffer &screen)
{
    ScreenClip clip;
    clip.pitch = ClampInto(screen.pitch, SCREEN_MAX_WIDTH);
    // The width is clamped into the already bounded pitch, so a row never runs past its stride.
    clip.width = ClampInto(screen.size.x, clip.pitch);
    clip.height = ClampInto(screen.size.y, SCREEN_MAX_HEIGHT);
    clip.x1 = ClampInto(screen.clipX1, clip.width);
    clip.y1 = ClampInto(screen.clipY1, clip.height);
    clip.x2 = ClampInto(screen.clipX2, clip.width);
    clip.y2 = ClampInto(screen.clipY2, clip.height);
    // An unordered box is an empty one: no clamp into it can then give a span that runs backwards.
    if (clip.x2 < clip.x1)
        clip.x2 = clip.x1;
    if (clip.y2 < clip.y1)
        clip.y2 = clip.y1;
    return clip;
}
