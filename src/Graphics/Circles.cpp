#include "Graphics/Circles.hpp"

#include "Graphics/Ink.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Screens.hpp"

namespace {

int32_t ClampInto(int64_t value, int32_t low, int32_t high)
{
    if (value < low)
        return low;
    return value > high ? high : (int32_t)value;
}

// Lowers start and raises end of row y to take in both x values.
void RecordSpan(int32_t y, int32_t top, int32_t bottom, int32_t left, int32_t right)
{
    if (y < top || y >= bottom)
        return;
    ScanEdge &edge = scanEdgeBuffer[y];
    if (left < edge.start)
        edge.start = left;
    if (right > edge.end)
        edge.end = right;
}

} // namespace

void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t color, int32_t alpha, int32_t inkEffect,
                bool32 screenSpace)
{
    if (radius <= 0)
        return;
    if (!PrepareInk(inkEffect, alpha))
        return;
    ScreenBuffer *screen = currentScreen;
    x = ScreenX(x, screenSpace);
    y = ScreenY(y, screenSpace);

    auto clampRow = [&](int64_t row) {
        if (row < screen->clipY1)
            return screen->clipY1;
        return row > screen->clipY2 ? screen->clipY2 : (int32_t)row;
    };
    int32_t top = clampRow((int64_t)y - radius);
    int32_t bottom = clampRow((int64_t)y + radius + 1);
    if (top == bottom)
        return;
    // An unordered clip box leaves bottom above top: no rows.
    if (bottom < top)
        return;
    ResetScanEdges(top, bottom);

    // Far-off centres: the recorded x values stay within 32 bits once clamped to the box's reach.
    const int32_t lowX = screen->clipX1 - 1, highX = screen->clipX2 + 1;
    int32_t i = 0, j = radius;
    int64_t d = 3 - 2 * (int64_t)radius;
    while (i <= j) {
        int32_t leftI = ClampInto((int64_t)x - i, lowX, highX), rightI = ClampInto((int64_t)x + i, lowX, highX);
        int32_t leftJ = ClampInto((int64_t)x - j, lowX, highX), rightJ = ClampInto((int64_t)x + j, lowX, highX);
        RecordSpan(ClampInto((int64_t)y + j, -1, bottom), top, bottom, leftI, rightI);
        RecordSpan(ClampInto((int64_t)y - j, -1, bottom), top, bottom, leftI, rightI);
        RecordSpan(ClampInto((int64_t)y + i, -1, bottom), top, bottom, leftJ, rightJ);
        RecordSpan(ClampInto((int64_t)y - i, -1, bottom), top, bottom, leftJ, rightJ);
        if (d < 0) {
            d += 4 * (int64_t)i + 6;
        }
        else {
            d += 4 * ((int64_t)i - j) + 10;
            --j;
        }
        ++i;
    }
    FillScanEdgeSpans(top, bottom, ColourToRGB565(color), alpha, inkEffect);
}

void DrawCircleOutline(int32_t x, int32_t y, int32_t innerRadius, int32_t outerRadius, uint32_t color, int32_t alpha,
                       int32_t inkEffect, bool32 screenSpace)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    ScreenBuffer *screen = currentScreen;
    x = ScreenX(x, screenSpace);
    y = ScreenY(y, screenSpace);
    if (outerRadius < 1 || innerRadius >= outerRadius)
        return;

    int32_t left = ClampInto((int64_t)x - outerRadius, screen->clipX1, screen->clipX2);
    int32_t right = ClampInto((int64_t)x + outerRadius, screen->clipX1, screen->clipX2);
    int32_t top = ClampInto((int64_t)y - outerRadius, screen->clipY1, screen->clipY2);
    int32_t bottom = ClampInto((int64_t)y + outerRadius, screen->clipY1, screen->clipY2);
    // An unordered clip box gives an empty or inverted box: nothing, as for an empty one.
    if (left >= right || top >= bottom)
        return;
    drawVisible = 1;

    const int64_t inner2 = (int64_t)innerRadius * innerRadius;
    const int64_t outer2 = (int64_t)outerRadius * outerRadius;
    uint16_t colour = ColourToRGB565(color);
    uint16_t *pixels = screen->pixels;
    int32_t pitch = screen->pitch;
    WithInk(inkEffect, [&]<typename Op>() {
        const Op op(colour, alpha);
        for (int32_t py = top; py < bottom; ++py) {
            int64_t dy2 = ((int64_t)py - y) * ((int64_t)py - y);
            uint16_t *row = &pixels[py * pitch];
            for (int32_t px = left; px < right; ++px) {
                int64_t d2 = ((int64_t)px - x) * ((int64_t)px - x) + dy2;
                if (d2 >= inner2 && d2 < outer2)
                    row[px] = op(row[px]);
            }
        }
    });
}
