#pragma once
// The four software screens, the one drawing goes to, the span table of circles and polygons, the
// drawn flag of the draw pass and the per-line scroll records of tile layers.

#include <cstdint>

#include "KOBU/ScreenBuffer.hpp"

// Limits every drawing loop relies on; sizes are clamped to them where they are set.
constexpr int32_t SCREEN_MAX_WIDTH = 1024;
constexpr int32_t SCREEN_MAX_HEIGHT = 240; // the per-line tables have 240 rows
constexpr int32_t SCAN_EDGE_ROWS = 480;
constexpr int32_t SCANLINE_CAPACITY = SCREEN_MAX_WIDTH; // a record per row, or per column
static_assert(SCREEN_MAX_WIDTH * SCREEN_MAX_HEIGHT <= SCREEN_PIXEL_CAPACITY);
static_assert(SCANLINE_CAPACITY >= SCREEN_MAX_HEIGHT && SCAN_EDGE_ROWS >= SCREEN_MAX_HEIGHT);

extern ScreenBuffer screens[SCREEN_COUNT];
// Where every primitive draws; never null.
extern ScreenBuffer *currentScreen;

// Set by drawing operations that put something on the screen; the draw pass clears it before
// each entity draws and records it afterwards.
extern int32_t drawVisible;

// One row of the span table: the leftmost and rightmost x recorded for the row, and the 16.16
// colour channels at both ends (blended polygons only). A span covers start to end - 1.
struct ScanEdge {
    int32_t start;
    int32_t end;
    int32_t startR;
    int32_t endR;
    int32_t startG;
    int32_t endG;
    int32_t startB;
    int32_t endB;
};
static_assert(sizeof(ScanEdge) == 32);

// Row y describes line y of the current screen.
extern ScanEdge scanEdgeBuffer[SCAN_EDGE_ROWS];

// Rows first to last - 1 become empty: any recorded x lowers start and raises end.
inline void ResetScanEdges(int32_t first, int32_t last)
{
    for (int32_t y = first; y < last; ++y) {
        scanEdgeBuffer[y].start = 0x7FFF;
        scanEdgeBuffer[y].end = -1;
    }
}

// The scroll records of tile layers and deformed sprites, zeroed by InitScreens.
extern ScanlineInfo scanlines[SCANLINE_CAPACITY];

// Renderer start-up: screen 0 becomes current, the drawn flag and scroll records are cleared.
void InitScreens();

// Sets a screen's size (height rounded down to a multiple of 16), centre, pitch and water line
// and resets its clip box to the whole screen. Width and height are clamped to the limits above,
// which keeps pitch x height inside the pixel buffer. The pixels are not touched.
void SetScreenDimensions(ScreenBuffer *screen, int32_t width, int32_t height);

// Sets the clip box of a screen, each value clamped into the screen on its own (not reordered).
// A screen index of 4 or more changes nothing.
void SetClipBounds(uint8_t screenID, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// What drawing may touch of a screen, whatever game logic left in its fields: the game is handed
// the screens and may write any of them. The pitch lies within the widest screen, the width within
// the pitch, the height within the tallest screen, and each clip value within 0..width (x) or
// 0..height (y) on its own. An unordered box (x1 > x2 or y1 > y2, which SetClipBounds may store)
// comes back empty on that axis, its second value raised to the first: x1 == x2 or y1 == y2 leaves
// nothing to draw into. Other fields as SetScreenDimensions and SetClipBounds store them come back
// unchanged. Every primitive takes its rows, columns and clip box from this, once per call.
struct ScreenClip {
    int32_t pitch;
    int32_t width;
    int32_t height;
    int32_t x1, y1, x2, y2;
};
ScreenClip EffectiveClip(const ScreenBuffer &screen);

// A position argument of a primitive as a pixel of the current screen: plain pixels in screen
// space, else a 16.16 world coordinate less the screen's position.
inline int32_t ScreenX(int32_t x, int32_t screenSpace)
{
    return screenSpace ? x : (x >> 16) - currentScreen->position.x;
}
inline int32_t ScreenY(int32_t y, int32_t screenSpace)
{
    return screenSpace ? y : (y >> 16) - currentScreen->position.y;
}
