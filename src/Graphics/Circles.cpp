#include "Graphics/Circles.hpp"

#include <algorithm>
#include <cmath>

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

// The largest whole J with J * (J - 1) <= limit; -1 when limit is negative.
int64_t LargestPairProductRoot(int64_t limit)
{
    if (limit < 0)
        return -1;
    int64_t root = (int64_t)((1.0L + std::sqrt(1.0L + 4.0L * (long double)limit)) / 2.0L);
    while (root > 1 && root * (root - 1) > limit)
        --root;
    while ((root + 1) * root <= limit)
        ++root;
    return root;
}

// The largest whole i with i * i <= limit; -1 when limit is negative.
int64_t SquareRootFloor(int64_t limit)
{
    if (limit < 0)
        return -1;
    int64_t root = (int64_t)std::sqrt((long double)limit);
    while (root > 0 && root * root > limit)
        --root;
    while ((root + 1) * (root + 1) <= limit)
        ++root;
    return root;
}

// The half-width of the circle on the row k rows from the centre, -1 when the circle misses it.
// The circle is the midpoint walk: i = 0, j = r, d = 3 - 2 * r; each step marks rows +-j from
// x - i to x + i and rows +-i from x - j to x + j, then moves d by 4 * i + 6 while d < 0, else by
// 4 * (i - j) + 10 with j one less, and i goes on by one, while i <= j. Since
// d = 2 (i + 1)^2 + j^2 + (j - 1)^2 - 2 r^2, step i holds the largest j with
// j (j - 1) <= r^2 - i^2 - 1 for as long as the walk lasts, and the walk lasts while i <= j: a row
// is found without walking the steps of the rows before it.
int64_t RowHalfWidth(int64_t r, int64_t k)
{
    const int64_t r2 = r * r;
    auto columnAt = [r2](int64_t i) { return LargestPairProductRoot(r2 - i * i - 1); };
    // Step i = k marks the row with its j, the widest mark the row gets whenever that step is walked.
    const int64_t j = columnAt(k);
    if (k <= j)
        return j;
    // Otherwise the widest mark is that of the last step whose j is k, when the walk gets there.
    const int64_t last = SquareRootFloor(r2 - k * (k - 1) - 1);
    return last >= 0 && last <= k && columnAt(last) == k ? last : -1;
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

// The midpoint walk itself: about 0.71 * radius steps, each marking four rows.
void WalkCircle(int32_t x, int32_t y, int32_t radius, int32_t top, int32_t bottom, int32_t lowX, int32_t highX)
{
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
}

} // namespace

void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t color, int32_t alpha, int32_t inkEffect,
                bool32 screenSpace)
{
    if (radius <= 0)
        return;
    if (!PrepareInk(inkEffect, alpha))
        return;
    const ScreenClip clip = EffectiveClip(*currentScreen);
    x = ScreenX(x, screenSpace);
    y = ScreenY(y, screenSpace);

    auto clampRow = [&](int64_t row) {
        if (row < clip.y1)
            return clip.y1;
        return row > clip.y2 ? clip.y2 : (int32_t)row;
    };
    int32_t top = clampRow((int64_t)y - radius);
    int32_t bottom = clampRow((int64_t)y + radius + 1);
    if (top == bottom)
        return;
    // An unordered clip box leaves bottom above top: no rows.
    if (bottom < top)
        return;
    ResetScanEdges(top, bottom);

    // Far-off centres: the x values stay within 32 bits once clamped to the box's reach.
    const int32_t lowX = clip.x1 - 1, highX = clip.x2 + 1;
    // A circle whose walk is short next to the rows it shows is walked (a few additions a step);
    // a larger one has only its shown rows worked out, each on its own.
    const int32_t rows = bottom - top;
    if ((int64_t)radius <= 4 * (int64_t)rows + 64) {
        WalkCircle(x, y, radius, top, bottom, lowX, highX);
        FillScanEdgeSpans(clip, top, bottom, ColourToRGB565(color), alpha, inkEffect);
        return;
    }
    for (int32_t row = top; row < bottom; ++row) {
        const int64_t offset = row < y ? (int64_t)y - row : (int64_t)row - y;
        const int64_t halfWidth = RowHalfWidth(radius, offset);
        if (halfWidth < 0)
            continue;
        ScanEdge &edge = scanEdgeBuffer[row];
        edge.start = std::min(edge.start, ClampInto((int64_t)x - halfWidth, lowX, highX));
        edge.end = std::max(edge.end, ClampInto((int64_t)x + halfWidth, lowX, highX));
    }
    FillScanEdgeSpans(clip, top, bottom, ColourToRGB565(color), alpha, inkEffect);
}

void DrawCircleOutline(int32_t x, int32_t y, int32_t innerRadius, int32_t outerRadius, uint32_t color, int32_t alpha,
                       int32_t inkEffect, bool32 screenSpace)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    x = ScreenX(x, screenSpace);
    y = ScreenY(y, screenSpace);
    if (outerRadius < 1 || innerRadius >= outerRadius)
        return;

    int32_t left = ClampInto((int64_t)x - outerRadius, clip.x1, clip.x2);
    int32_t right = ClampInto((int64_t)x + outerRadius, clip.x1, clip.x2);
    int32_t top = ClampInto((int64_t)y - outerRadius, clip.y1, clip.y2);
    int32_t bottom = ClampInto((int64_t)y + outerRadius, clip.y1, clip.y2);
    // An unordered clip box gives an empty or inverted box: nothing, as for an empty one.
    if (left >= right || top >= bottom)
        return;
    drawVisible = 1;

    const int64_t inner2 = (int64_t)innerRadius * innerRadius;
    const int64_t outer2 = (int64_t)outerRadius * outerRadius;
    uint16_t colour = ColourToRGB565(color);
    uint16_t *pixels = screen->pixels;
    int32_t pitch = clip.pitch;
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
