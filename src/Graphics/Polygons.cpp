/*
 * Fills polygons by scanline: each edge of a face is walked row by row into the shared
 * scanEdgeBuffer, where each row keeps the leftmost and rightmost column reached, and the rows are
 * then filled between those columns through the ink. StartFace prepares the ink, finds the face's
 * rows and empties their spans, so edges are recorded only after it. DrawFace and DrawBlendedFace
 * run these steps in that order and close the outline with an edge between the last vertex and the
 * first. The blended path also records 16.16 colour channels at each span end and steps them down
 * the edges and across each span.
 */
#include "Graphics/Polygons.hpp"

#include <climits>

#include "Graphics/Ink.hpp"
#include "Graphics/Screens.hpp"

namespace {

// Rows top..bottom (both inclusive) of the span table are used by a face; false when it has none.
bool FaceRows(const ScreenClip &clip, const Vector2 *vertices, int32_t vertexCount, int32_t *top, int32_t *bottom)
{
    // maxY starts at -0x10000 so that, with no larger y, it becomes row -1 after the shift.
    int32_t minY = INT32_MAX, maxY = -0x10000;
    for (int32_t i = 0; i < vertexCount; ++i) {
        if (vertices[i].y < minY)
            minY = vertices[i].y;
        if (vertices[i].y > maxY)
            maxY = vertices[i].y;
    }
    // Vertex y values are 16.16 and truncate to rows: y from 10.5 to 20.25 covers rows 10 to 20.
    minY >>= 16;
    maxY >>= 16;
    auto clampRow = [&](int32_t row) {
        if (row < clip.y1)
            return clip.y1;
        return row > clip.y2 ? clip.y2 : row;
    };
    *top = clampRow(minY);
    *bottom = clampRow(maxY);
    // The span table has SCAN_EDGE_ROWS rows; no row past it is used.
    if (*bottom > SCAN_EDGE_ROWS - 1)
        *bottom = SCAN_EDGE_ROWS - 1;
    // An unordered clip box can put bottom above top: no rows then.
    return *top < *bottom;
}

// The rows an edge from upper row yt to lower row yb covers, and its steps before the first.
struct EdgeRows {
    int32_t first;   // first row scanned
    int32_t last;    // one past the last
    int32_t skipped; // rows of the edge above the first
};

bool EdgeRowsOf(const ScreenClip &clip, int32_t yt, int32_t yb, EdgeRows *rows)
{
    // An edge whose top is at or below the clip's bottom row, or whose bottom is above its top
    // row, touches no scanned row.
    if (yt >= clip.y2 || yb + 1 < clip.y1)
        return false;
    // Rows above row 0 are counted as skipped so that the walk starts in step; rows between 0 and
    // the clip's top are still recorded.
    rows->skipped = yt < 0 ? -yt : 0;
    rows->first = yt < 0 ? 0 : yt;
    // last is exclusive, so row yb itself is recorded unless the clip's bottom or the end of the
    // table comes first.
    rows->last = yb + 1 < clip.y2 ? yb + 1 : clip.y2;
    if (rows->last > SCAN_EDGE_ROWS)
        rows->last = SCAN_EDGE_ROWS;
    return true;
}

// 16.16 colour channels whose integer part is the 8-bit channel.
int32_t ChannelR(uint32_t c)
{
    // Red already sits in bits 16-23, so 0xFF0000 reads as 255.0.
    return (int32_t)(c & 0xFF0000);
}
int32_t ChannelG(uint32_t c)
{
    return (int32_t)((c & 0xFF00) << 8);
}
int32_t ChannelB(uint32_t c)
{
    return (int32_t)((c & 0xFF) << 16);
}

// Adjusts the ink, finds the face's rows and empties their spans; false when it draws nothing.
bool StartFace(const ScreenClip &clip, const Vector2 *vertices, int32_t vertexCount, int32_t &inkEffect,
               int32_t &alpha, int32_t *top, int32_t *bottom)
{
    if (!PrepareInk(inkEffect, alpha) || !FaceRows(clip, vertices, vertexCount, top, bottom))
        return false;
    // The face's rows are emptied before any edge is recorded, since recording only ever widens a
    // span.
    ResetScanEdges(*top, *bottom + 1);
    return true;
}

void RecordFaceEdge(const ScreenClip &clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    y1 >>= 16;
    y2 >>= 16;
    // A horizontal edge adds nothing; the edges meeting it record its row and end columns.
    if (y1 == y2)
        return;
    int32_t xt, yt, xb, yb;
    // The end points are ordered top to bottom so that the walk always moves down.
    if (y1 < y2) {
        xt = x1 >> 16, yt = y1, xb = x2 >> 16, yb = y2;
    }
    else {
        xt = x2 >> 16, yt = y2, xb = x1 >> 16, yb = y1;
    }
    EdgeRows rows;
    if (!EdgeRowsOf(clip, yt, yb, &rows))
        return;
    // 16.16 columns per row: from (10, 0) to (20, 10) the slope is 65536, one column per row, and
    // skipped rows are stepped over in one multiply.
    int64_t slope = (((int64_t)xb - xt) * 65536) / ((int64_t)yb - yt);
    int64_t position = (int64_t)xt * 65536 + slope * rows.skipped;
    for (int32_t y = rows.first; y < rows.last; ++y, position += slope) {
        int32_t xi = (int32_t)(position >> 16);
        ScanEdge &edge = scanEdgeBuffer[y];
        // Spans only grow, so any number of edges may cross a row in any order.
        if (xi < edge.start)
            edge.start = xi;
        if (xi > edge.end)
            edge.end = xi;
    }
}

void RecordBlendedFaceEdge(const ScreenClip &clip, uint32_t color1, uint32_t color2, int32_t x1, int32_t y1,
                           int32_t x2, int32_t y2)
{
    y1 >>= 16;
    y2 >>= 16;
    if (y1 == y2)
        return;
    int32_t xt, yt, xb, yb;
    uint32_t upper, lower;
    if (y1 < y2) {
        xt = x1 >> 16, yt = y1, xb = x2 >> 16, yb = y2, upper = color1, lower = color2;
    }
    else {
        xt = x2 >> 16, yt = y2, xb = x1 >> 16, yb = y1, upper = color2, lower = color1;
    }
    EdgeRows rows;
    if (!EdgeRowsOf(clip, yt, yb, &rows))
        return;
    int64_t height = (int64_t)yb - yt;
    int64_t slope = (((int64_t)xb - xt) * 65536) / height;
    // Per-row colour steps are truncated, so on a tall edge the last rows can fall a little short
    // of the lower colour.
    int64_t stepR = ((int64_t)ChannelR(lower) - ChannelR(upper)) / height;
    int64_t stepG = ((int64_t)ChannelG(lower) - ChannelG(upper)) / height;
    int64_t stepB = ((int64_t)ChannelB(lower) - ChannelB(upper)) / height;
    int64_t position = (int64_t)xt * 65536 + slope * rows.skipped;
    int64_t r = ChannelR(upper) + stepR * rows.skipped;
    int64_t g = ChannelG(upper) + stepG * rows.skipped;
    int64_t b = ChannelB(upper) + stepB * rows.skipped;
    for (int32_t y = rows.first; y < rows.last; ++y) {
        int32_t xi = (int32_t)(position >> 16);
        ScanEdge &edge = scanEdgeBuffer[y];
        // A new leftmost or rightmost column brings its colour with it, replacing the one stored
        // for that end.
        if (xi < edge.start) {
            edge.start = xi;
            edge.startR = (int32_t)r;
            edge.startG = (int32_t)g;
            edge.startB = (int32_t)b;
        }
        if (xi > edge.end) {
            edge.end = xi;
            edge.endR = (int32_t)r;
            edge.endG = (int32_t)g;
            edge.endB = (int32_t)b;
        }
        position += slope;
        r += stepR;
        g += stepG;
        b += stepB;
    }
}

} // namespace

void ScanFaceEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Uses the current screen's clip; the span rows must already be emptied, as StartFace does.
    RecordFaceEdge(EffectiveClip(*currentScreen), x1, y1, x2, y2);
}

void ScanBlendedFaceEdge(uint32_t color1, uint32_t color2, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    RecordBlendedFaceEdge(EffectiveClip(*currentScreen), color1, color2, x1, y1, x2, y2);
}

void FillScanEdgeSpans(const ScreenClip &clip, int32_t top, int32_t bottom, uint16_t colour, int32_t alpha,
                       int32_t inkEffect)
{
    const int32_t clipX1 = clip.x1, clipX2 = clip.x2, pitch = clip.pitch;
    uint16_t *pixels = currentScreen->pixels;
    // WithInk picks the ink's type, and the op is built once per call from the fill colour and
    // alpha.
    WithInk(inkEffect, [&]<typename Op>() {
        const Op op(colour, alpha);
        for (int32_t y = top; y < bottom; ++y) {
            int32_t start = scanEdgeBuffer[y].start, end = scanEdgeBuffer[y].end;
            // Both ends are clamped into the clip's columns and end is exclusive: a span from 5 to
            // 9 fills columns 5-8.
            start = start < clipX1 ? clipX1 : start > clipX2 ? clipX2 : start;
            end = end < clipX1 ? clipX1 : end > clipX2 ? clipX2 : end;
            if (end > start)
                InkRun(&pixels[y * pitch + start], end - start, op);
        }
    });
}

void DrawFace(Vector2 *vertices, int32_t vertexCount, int32_t r, int32_t g, int32_t b, int32_t alpha,
              int32_t inkEffect)
{
    if (!vertices || vertexCount < 3)
        return;
    const ScreenClip clip = EffectiveClip(*currentScreen);
    int32_t top, bottom;
    if (!StartFace(clip, vertices, vertexCount, inkEffect, alpha, &top, &bottom))
        return;
    for (int32_t i = 0; i < vertexCount - 1; ++i)
        RecordFaceEdge(clip, vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y);
    // The closing edge joins the first vertex to the last.
    RecordFaceEdge(clip, vertices[0].x, vertices[0].y, vertices[vertexCount - 1].x, vertices[vertexCount - 1].y);

    // Each 8-bit channel is looked up in its own table and the results are ORed into one 16-bit
    // colour.
    uint16_t colour = (uint16_t)(rgb32To16Tables.red[r & 0xFF] | rgb32To16Tables.green[g & 0xFF] |
                                 rgb32To16Tables.blue[b & 0xFF]);
    // bottom + 1 because the fill's row end is exclusive while the face's rows are inclusive.
    FillScanEdgeSpans(clip, top, bottom + 1, colour, alpha, inkEffect);
}

void DrawBlendedFace(Vector2 *vertices, uint32_t *colors, int32_t vertexCount, int32_t alpha, int32_t inkEffect)
{
    if (!vertices || !colors || vertexCount < 3)
        return;
    const ScreenClip clip = EffectiveClip(*currentScreen);
    int32_t top, bottom;
    if (!StartFace(clip, vertices, vertexCount, inkEffect, alpha, &top, &bottom))
        return;
    for (int32_t i = 0; i < vertexCount - 1; ++i) {
        RecordBlendedFaceEdge(clip, colors[i], colors[i + 1], vertices[i].x, vertices[i].y, vertices[i + 1].x,
                              vertices[i + 1].y);
    }
    int32_t last = vertexCount - 1;
    RecordBlendedFaceEdge(clip, colors[last], colors[0], vertices[last].x, vertices[last].y, vertices[0].x,
                          vertices[0].y);

    const int32_t clipX1 = clip.x1, clipX2 = clip.x2, pitch = clip.pitch;
    uint16_t *pixels = currentScreen->pixels;
    WithInk(inkEffect, [&]<typename Op>() {
        for (int32_t y = top; y <= bottom; ++y) {
            const ScanEdge &edge = scanEdgeBuffer[y];
            int32_t start = edge.start, end = edge.end;
            // The column steps come from the whole span before clipping, so clipping does not
            // shift the gradient.
            int32_t width = end - start;
            int32_t stepR = 0, stepG = 0, stepB = 0;
            if (width >= 1) {
                stepR = (edge.endR - edge.startR) / width;
                stepG = (edge.endG - edge.startG) / width;
                stepB = (edge.endB - edge.startB) / width;
            }
            // A span lying wholly right of the clip is skipped; one starting left of it advances
            // its colours by the hidden columns.
            if (start > clipX2)
                continue;
            int64_t r = edge.startR, g = edge.startG, b = edge.startB;
            if (start < clipX1) {
                int64_t skipped = (int64_t)clipX1 - start;
                r += stepR * skipped;
                g += stepG * skipped;
                b += stepB * skipped;
                start = clipX1;
            }
            end = end < clipX1 ? clipX1 : end > clipX2 ? clipX2 : end;
            uint16_t *row = &pixels[y * pitch];
            for (int32_t x = start; x < end; ++x) {
                uint32_t ri = (uint32_t)r, gi = (uint32_t)g, bi = (uint32_t)b;
                // The 16.16 channels become RGB565: red 255.0 (0xFF0000) shifted right by 8 and
                // masked gives 0xF800, green keeps its top 6 bits and blue its top 5.
                uint16_t source = (uint16_t)(((ri >> 8) & 0xF800) + ((gi >> 13) & 0x07E0) + ((bi >> 19) & 0x1F));
                // The op is built per pixel because each pixel's source colour differs.
                row[x] = Op(source, alpha)(row[x]);
                r += stepR;
                g += stepG;
                b += stepB;
            }
        }
    });
}
