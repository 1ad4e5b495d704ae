#include "Graphics/Lines.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Graphics/Ink.hpp"
#include "Graphics/Screens.hpp"

namespace {

enum Outcode : int32_t { OutLeft = 1, OutRight = 2, OutAbove = 4, OutBelow = 8 };

struct ClipBox {
    int32_t x1, y1, x2, y2;
};

// Which sides of the box a point lies beyond. edgesInside makes the right and bottom edge lines
// count as inside, as they do for an end point that clipping has moved.
int32_t OutcodeOf(int32_t x, int32_t y, const ClipBox &box, bool edgesInside)
{
    int32_t code = 0;
    if (x < box.x1)
        code |= OutLeft;
    else if (edgesInside ? x > box.x2 : x >= box.x2)
        code |= OutRight;
    if (y < box.y1)
        code |= OutAbove;
    else if (edgesInside ? y > box.y2 : y >= box.y2)
        code |= OutBelow;
    return code;
}

// The point where the line crosses an edge: t is the crossing's fraction of the line in 1/256ths.
// 64-bit: the spans of far-off world lines do not fit 32 bits once shifted.
int32_t CrossAt(int32_t from, int32_t to, int32_t edge, int32_t along1, int32_t along2)
{
    int64_t divisor = (int64_t)to - from;
    if (!divisor)
        divisor = 1;
    int64_t t = (((int64_t)edge - from) * 256) / divisor;
    __int128 moved = ((__int128)t * ((int64_t)along2 - along1)) >> 8;
    // A crossing lies between the ends; only a degenerate edge case lands beyond, kept in range.
    if (moved > INT32_MAX)
        moved = INT32_MAX;
    else if (moved < -(__int128)INT32_MAX * 2)
        moved = -(__int128)INT32_MAX * 2;
    return (int32_t)std::clamp<int64_t>((int64_t)(along1 + moved), INT32_MIN, INT32_MAX);
}

// Moves the ends into the box; false when the line misses it.
bool ClipLine(int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2, const ClipBox &box)
{
    int32_t code1 = OutcodeOf(x1, y1, box, false);
    int32_t code2 = OutcodeOf(x2, y2, box, false);
    while (code1 || code2) {
        if (code1 & code2)
            return false;
        bool first = code1 != 0;
        int32_t code = first ? code1 : code2;
        int32_t x, y;
        if (code & OutBelow) {
            y = box.y2;
            x = CrossAt(y1, y2, box.y2, x1, x2);
        }
        else if (code & OutAbove) {
            y = box.y1;
            x = CrossAt(y1, y2, box.y1, x1, x2);
        }
        else if (code & OutRight) {
            x = box.x2;
            y = CrossAt(x1, x2, box.x2, y1, y2);
        }
        else {
            x = box.x1;
            y = CrossAt(x1, x2, box.x1, y1, y2);
        }
        if (first) {
            x1 = x;
            y1 = y;
            code1 = OutcodeOf(x, y, box, true);
        }
        else {
            x2 = x;
            y2 = y;
            code2 = OutcodeOf(x, y, box, true);
        }
    }
    return true;
}

int32_t ClampCoordinate(int32_t value, int32_t low, int32_t high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

} // namespace

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t alpha, int32_t inkEffect,
              bool32 screenSpace)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    ScreenBuffer *screen = currentScreen;
    x1 = ScreenX(x1, screenSpace);
    y1 = ScreenY(y1, screenSpace);
    x2 = ScreenX(x2, screenSpace);
    y2 = ScreenY(y2, screenSpace);

    const ScreenClip clip = EffectiveClip(*screen);
    const ClipBox box = {clip.x1, clip.y1, clip.x2, clip.y2};
    if (!ClipLine(x1, y1, x2, y2, box))
        return;
    x1 = ClampCoordinate(x1, box.x1, box.x2);
    x2 = ClampCoordinate(x2, box.x1, box.x2);
    y1 = ClampCoordinate(y1, box.y1, box.y2);
    y2 = ClampCoordinate(y2, box.y1, box.y2);

    int32_t dx = abs(x2 - x1), dy = abs(y2 - y1);
    int32_t err = dx > dy ? dx >> 2 : (-dy) >> 2;
    int32_t x = x1, y = y1, ex = x2, ey = y2;
    if (x2 < x1) {
        x = x2;
        y = y2;
        ex = x1;
        ey = y1;
    }

    uint16_t colour = ColourToRGB565(color);
    uint16_t *pixels = screen->pixels;
    int32_t pitch = clip.pitch;
    WithInk(inkEffect, [&]<typename Op>() {
        const Op op(colour, alpha);
        auto plot = [&](int32_t px, int32_t py) {
            // The stepping may pass the clamped end by a row or two columns.
            if (px >= box.x1 && px < box.x2 && py >= box.y1 && py < box.y2) {
                uint16_t *pixel = &pixels[py * pitch + px];
                *pixel = op(*pixel);
            }
        };
        if (y <= ey) {
            for (;;) {
                plot(x, y);
                if (x >= ex && y >= ey)
                    break;
                if (err > -dx) {
                    err -= dy;
                    ++x;
                }
                if (err < dy) {
                    err += dx;
                    ++y;
                }
            }
        }
        else {
            for (;;) {
                if (x >= ex && y < ey)
                    break;
                plot(x, y);
                if (err > -dx) {
                    err -= dy;
                    ++x;
                }
                if (err < dy) {
                    err += dx;
                    --y;
                }
            }
        }
    });
}
