// The four-vertex quads: set-up, edge scanning and the four span fillers. Every pair of vertices is
// scanned as an edge, so each line's span covers the convex hull of the four points whatever their
// order.

#include <algorithm>

#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/Shapes.hpp"

namespace Legacy {

int32_t spanStartX[SCREEN_LINES];
int32_t spanEndX[SCREEN_LINES];
int32_t spanStartU[SCREEN_LINES];
int32_t spanStartV[SCREEN_LINES];
int32_t spanEndU[SCREEN_LINES];
int32_t spanEndV[SCREEN_LINES];

namespace {

constexpr int32_t EmptyStart = 100000;
constexpr int32_t EmptyEnd = -100000;

// The 16.16 step per line of a value from a to b over lines lines (not 0). The difference is a
// 16.16 value, the line count an edge's height, which 32 bits cannot always hold.
int32_t StepPerLine(int32_t a, int32_t b, int64_t lines)
{
    return (int32_t)((int64_t)(int32_t)((uint32_t)(b - a) << 16) / lines);
}

// The lines an edge from p down to q writes, and the fixed-point values at the first of them.
struct EdgeLines {
    int32_t first, end, skipped;
};

bool EdgeRange(const SceneVertex &p, const SceneVertex &q, EdgeLines &lines)
{
    if (p.y == q.y || std::min(p.y, q.y) >= SCREEN_LINES || (int64_t)std::max(p.y, q.y) + 1 < 0)
        return false;
    lines.first = std::max(p.y, 0);
    lines.end = (int32_t)std::min<int64_t>((int64_t)q.y + 1, SCREEN_LINES);
    lines.skipped = p.y < 0 ? -p.y : 0;
    return true;
}

// Orders the vertices by y and scans the six edges. False when the quad draws nothing; else the
// lines top to bottom - 1 hold its spans.
template <bool WithUV>
bool SetUpQuad(const SceneVertex quad[4], int32_t pitch, int32_t &top, int32_t &bottom)
{
    bool allLeft = true, allRight = true, allAbove = true, allBelow = true, sameX = true, sameY = true;
    for (int32_t i = 0; i < 4; ++i) {
        allLeft = allLeft && quad[i].x < 0;
        allRight = allRight && quad[i].x > pitch;
        allAbove = allAbove && quad[i].y < 0;
        allBelow = allBelow && quad[i].y > SCREEN_LINES;
        sameX = sameX && quad[i].x == quad[0].x;
        sameY = sameY && quad[i].y == quad[0].y;
    }
    if (allLeft || allRight || allAbove || allBelow || sameX || sameY)
        return false;

    int32_t order[4] = {0, 1, 2, 3};
    std::stable_sort(order, order + 4, [quad](int32_t a, int32_t b) { return quad[a].y < quad[b].y; });
    const SceneVertex &a = quad[order[0]], &b = quad[order[1]], &c = quad[order[2]], &d = quad[order[3]];

    top = std::max(a.y, 0);
    bottom = std::min(d.y, SCREEN_LINES);
    for (int32_t line = top; line < bottom; ++line) {
        spanStartX[line] = EmptyStart;
        spanEndX[line] = EmptyEnd;
        if (WithUV) {
            spanStartU[line] = spanStartV[line] = EmptyStart;
            spanEndU[line] = spanEndV[line] = EmptyEnd;
        }
    }
    const SceneVertex *edges[6][2] = {{&a, &b}, {&a, &c}, {&a, &d}, {&b, &c}, {&c, &d}, {&b, &d}};
    for (const auto &edge : edges) {
        if (WithUV)
            ScanEdgeUV(*edge[0], *edge[1]);
        else
            ScanEdge(*edge[0], *edge[1]);
    }
    return true;
}

// The drawn part of a line's span: false when the line is skipped.
bool LineSpan(int32_t line, int32_t pitch, int32_t &first, int32_t &last)
{
    if (spanStartX[line] >= pitch || spanEndX[line] <= 0)
        return false;
    first = std::max(spanStartX[line], 0);
    last = std::min(spanEndX[line], pitch - 1);
    return true;
}

// Fills the inclusive span of every drawn line with op.
template <typename Op>
void FillFlatQuad(const SceneVertex quad[4], const Op &op)
{
    const int32_t pitch = FramePitch();
    int32_t top = 0, bottom = 0;
    if (!SetUpQuad<false>(quad, pitch, top, bottom))
        return;
    for (int32_t line = top; line < bottom; ++line) {
        int32_t first = 0, last = 0;
        if (!LineSpan(line, pitch, first, last))
            continue;
        uint16_t *frame = FrameLine(line, pitch);
        for (int32_t px = first; px <= last; ++px)
            frame[px] = op(frame[px]);
    }
}

// Walks the sheet coordinates across each drawn line; a negative coordinate reads column or row 0.
// With leaveOutLast the span stops one pixel short of its clipped end.
template <typename Ink>
void FillTexturedQuad(const SceneVertex quad[4], int32_t sheet, bool leaveOutLast, const Ink &ink)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface)
        return;
    const int32_t pitch = FramePitch();
    int32_t top = 0, bottom = 0;
    if (!SetUpQuad<true>(quad, pitch, top, bottom))
        return;
    const int64_t rowScale = (int64_t)1 << std::clamp(surface->widthShift, 0, 30);
    for (int32_t line = top; line < bottom; ++line) {
        const uint16_t *bank = UseLineBank(line);
        int32_t first = 0, last = 0;
        if (!LineSpan(line, pitch, first, last))
            continue;
        const int32_t start = spanStartX[line];
        const int32_t length = spanEndX[line] - start;
        const int32_t stepU = length ? (int32_t)(((int64_t)spanEndU[line] - spanStartU[line]) / length) : 0;
        const int32_t stepV = length ? (int32_t)(((int64_t)spanEndV[line] - spanStartV[line]) / length) : 0;
        int32_t u = spanStartU[line], v = spanStartV[line];
        if (start < 0) {
            u += stepU * -start;
            v += stepV * -start;
        }
        const int32_t end = leaveOutLast ? last : last + 1;
        uint16_t *frame = FrameLine(line, pitch);
        for (int32_t px = first; px < end; ++px) {
            if (u < 0)
                u = 0;
            if (v < 0)
                v = 0;
            const uint8_t index = PoolPixel(surface->dataPosition + (int64_t)(v >> 16) * rowScale + (u >> 16));
            if (index)
                frame[px] = ink(bank[index], frame[px]);
            u += stepU;
            v += stepV;
        }
    }
}

} // namespace

void ScanEdge(const SceneVertex &p, const SceneVertex &q)
{
    EdgeLines lines;
    if (!EdgeRange(p, q, lines))
        return;
    const int32_t slope = StepPerLine(p.x, q.x, (int64_t)q.y - p.y);
    int32_t x = (int32_t)((uint32_t)p.x << 16) + slope * lines.skipped;
    for (int32_t line = lines.first; line < lines.end; ++line) {
        const int32_t xi = x >> 16;
        spanStartX[line] = std::min(spanStartX[line], xi);
        spanEndX[line] = std::max(spanEndX[line], xi);
        x += slope;
    }
}

void ScanEdgeUV(const SceneVertex &p, const SceneVertex &q)
{
    EdgeLines lines;
    if (!EdgeRange(p, q, lines))
        return;
    const int64_t height = (int64_t)q.y - p.y;
    const int32_t slope = StepPerLine(p.x, q.x, height);
    const int32_t stepU = p.u == q.u ? 0 : StepPerLine(p.u, q.u, height);
    const int32_t stepV = p.v == q.v ? 0 : StepPerLine(p.v, q.v, height);
    int32_t x = (int32_t)((uint32_t)p.x << 16) + slope * lines.skipped;
    int32_t u = (int32_t)((uint32_t)p.u << 16) + stepU * lines.skipped;
    int32_t v = (int32_t)((uint32_t)p.v << 16) + stepV * lines.skipped;
    for (int32_t line = lines.first; line < lines.end; ++line) {
        const int32_t xi = x >> 16;
        if (xi < spanStartX[line]) {
            spanStartX[line] = xi;
            spanStartU[line] = u;
            spanStartV[line] = v;
        }
        if (xi > spanEndX[line]) {
            spanEndX[line] = xi;
            spanEndU[line] = u;
            spanEndV[line] = v;
        }
        x += slope;
        u += stepU;
        v += stepV;
    }
}

void DrawQuad(const SceneVertex quad[4], uint32_t colour)
{
    const int32_t alpha = (int32_t)((colour >> 24) & 0x7F) * 2;
    if (!alpha)
        return;
    const uint16_t *frameShare = blendLookupTable[255 - alpha];
    const uint32_t red = blendLookupTable[alpha][(colour >> 19) & 31];
    const uint32_t green = blendLookupTable[alpha][(colour >> 11) & 31];
    const uint32_t blue = blendLookupTable[alpha][(colour >> 3) & 31];
    FillFlatQuad(quad, [=](uint16_t d) {
        return Pack5(frameShare[Red5(d)] + red, frameShare[Green5(d)] + green, frameShare[Blue5(d)] + blue);
    });
}

void DrawFadedQuad(const SceneVertex quad[4], uint32_t colour, uint32_t fadeColour, int32_t alpha)
{
    if (alpha > 255)
        alpha = 255;
    if (alpha <= 0)
        return;
    const uint16_t *share = blendLookupTable[alpha];
    const uint16_t *fadeShare = blendLookupTable[255 - alpha];
    const uint16_t mixed = Pack5(share[(colour >> 19) & 31] + fadeShare[(fadeColour >> 19) & 31],
                                 share[(colour >> 11) & 31] + fadeShare[(fadeColour >> 11) & 31],
                                 share[(colour >> 3) & 31] + fadeShare[(fadeColour >> 3) & 31]);
    FillFlatQuad(quad, [mixed](uint16_t) { return mixed; });
}

void DrawTexturedQuad(const SceneVertex quad[4], int32_t sheet)
{
    FillTexturedQuad(quad, sheet, false, CopyInk{});
}

void DrawTexturedQuadBlended(const SceneVertex quad[4], int32_t sheet)
{
    FillTexturedQuad(quad, sheet, true, HalfInk{});
}

} // namespace Legacy
