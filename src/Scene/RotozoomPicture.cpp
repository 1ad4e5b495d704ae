#include "Scene/RotozoomPicture.hpp"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Graphics/KeyedRowWide.hpp"
#include "Graphics/Surfaces.hpp"
#include "Graphics/WidePalette.hpp"
#include "KOBU/ScreenBuffer.hpp"
#include "Scene/LayerScroll.hpp"

namespace {

constexpr int64_t PICTURE_SIZE = 1 << 18;
alignas(64) uint8_t picture[PICTURE_SIZE];

// Room for a row's offsets and bytes, rounded up to whole steps of 32 columns.
constexpr int32_t ROW_ROOM = SCREEN_MAX_WIDTH + 32;

// The lowest and highest whole pixel of count positions along one axis from 16.16 position p in
// steps of step; false when a position leaves 32 bits (the drawing wraps it there).
bool Span(int32_t p, int32_t step, int32_t count, int32_t &low, int32_t &high)
{
    const int64_t last = (int64_t)p + (int64_t)(count - 1) * step;
    if (last < INT32_MIN || last > INT32_MAX)
        return false;
    const int32_t a = p >> 16, b = (int32_t)last >> 16;
    low = a < b ? a : b;
    high = a < b ? b : a;
    return true;
}

bool Unturned(const ScanlineInfo &line)
{
    return line.deform.x == 0x10000 && line.deform.y == 0;
}

#if KOBU_WIDE_ROWS
#if !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 takes the unset source these intrinsics pass internally for an uninitialised value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The row sixteen columns a step, where the wide rows are used: the offsets, the bytes, then the
// colours looked up in registers and stored where the index is not 0.
KOBU_WIDE_TARGET void DrawPicturedRowWide(uint16_t *destination, int32_t count, uint32_t u, uint32_t v,
                                          uint32_t stepU, uint32_t stepV, uint32_t shift, const uint16_t *palette)
{
    alignas(64) uint32_t offsets[ROW_ROOM];
    alignas(64) uint8_t indices[ROW_ROOM];
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i us = _mm512_add_epi32(_mm512_set1_epi32((int32_t)u), _mm512_mullo_epi32(lanes, _mm512_set1_epi32((int32_t)stepU)));
    __m512i vs = _mm512_add_epi32(_mm512_set1_epi32((int32_t)v), _mm512_mullo_epi32(lanes, _mm512_set1_epi32((int32_t)stepV)));
    const __m512i stepU16 = _mm512_set1_epi32((int32_t)(16 * stepU)), stepV16 = _mm512_set1_epi32((int32_t)(16 * stepV));
    const __m128i rowShift = _mm_cvtsi32_si128((int32_t)shift);
    for (int32_t i = 0; i < count; i += 16) {
        _mm512_store_si512(offsets + i, _mm512_add_epi32(_mm512_sll_epi32(_mm512_srli_epi32(vs, 16), rowShift),
                                                         _mm512_srli_epi32(us, 16)));
        us = _mm512_add_epi32(us, stepU16);
        vs = _mm512_add_epi32(vs, stepV16);
    }
#pragma GCC unroll 8
    for (int32_t i = 0; i < count; ++i)
        indices[i] = picture[offsets[i]];
    memset(indices + count, 0, 32);
    const WidePalette colours = LoadWidePalette(palette);
    for (int32_t i = 0; i < count; i += 32)
        StoreKeyed(destination + i, _mm512_cvtepu8_epi16(_mm256_load_si256(reinterpret_cast<const __m256i *>(indices + i))),
                   count - i, colours);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

} // namespace

bool LayRotozoomPicture(const TileLayer *layer, const ScanlineInfo *lines, int32_t first, int32_t end, int32_t count,
                        RotozoomPicture *out)
{
    if (count <= 0 || layer->widthShift > 12 || layer->heightShift > 12)
        return false;
    int32_t lowX = INT32_MAX, highX = INT32_MIN, lowY = INT32_MAX, highY = INT32_MIN;
    int64_t pixels = 0;
    for (int32_t row = first; row < end; ++row) {
        const ScanlineInfo &line = lines[row];
        if (Unturned(line))
            continue;
        int32_t x1, x2, y1, y2;
        if (!Span(line.position.x, line.deform.x, count, x1, x2) || !Span(line.position.y, line.deform.y, count, y1, y2))
            return false;
        lowX = x1 < lowX ? x1 : lowX;
        highX = x2 > highX ? x2 : highX;
        lowY = y1 < lowY ? y1 : lowY;
        highY = y2 > highY ? y2 : highY;
        pixels += count;
    }
    if (!pixels)
        return false;
    const int32_t tileX = lowX >> 4, tileY = lowY >> 4;
    const int64_t across = (int64_t)(highX >> 4) - tileX + 1, down = (int64_t)(highY >> 4) - tileY + 1;
    uint32_t shift = 4;
    while (((int64_t)1 << shift) < across * 16 && shift < 18)
        ++shift;
    const int64_t size = (down * 16) << shift;
    if (((int64_t)1 << shift) < across * 16 || size > PICTURE_SIZE || across * down * 256 > 3 * pixels + 4096)
        return false;

    const uint32_t columnMask = (1u << layer->widthShift) - 1, rowMask = (1u << layer->heightShift) - 1;
    for (int32_t ty = 0; ty < down; ++ty) {
        const uint16_t *words = &layer->layout[(size_t)((uint32_t)(tileY + ty) & rowMask) << layer->widthShift];
        uint8_t *band = picture + (((size_t)ty * 16) << shift);
        for (int32_t tx = 0; tx < across; ++tx) {
            const uint8_t *tile = tileBuffer + ((words[(uint32_t)(tileX + tx) & columnMask] & 0xFFF) << 8);
            for (int32_t y = 0; y < 16; ++y)
                memcpy(band + ((size_t)y << shift) + tx * 16, tile + y * 16, 16);
        }
    }
    out->originX = tileX * 16;
    out->originY = tileY * 16;
    out->shift = shift;
    return true;
}

void MarkedPalette::For(const uint16_t *palette)
{
    if (palette == source)
        return;
    // 255 entries leave one of the colours 0-255 unused: the lowest is the mark.
    uint64_t used[4] = {0, 0, 0, 0};
    for (int32_t i = 1; i < 256; ++i) {
        if (palette[i] < 256)
            used[palette[i] >> 6] |= (uint64_t)1 << (palette[i] & 63);
    }
    uint16_t free = 0;
    while (used[free >> 6] >> (free & 63) & 1)
        ++free;
    memcpy(colours, palette, sizeof(colours));
    colours[0] = mark = free;
    source = palette;
}

void DrawPicturedRow(uint16_t *destination, int32_t count, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV,
                     const RotozoomPicture &pictured, const uint16_t *palette, MarkedPalette &marked)
{
    // From the picture's origin every position is at least 0 and under 2^30: the shifts below are
    // the whole pixels.
    u -= (uint32_t)pictured.originX << 16;
    v -= (uint32_t)pictured.originY << 16;
#if KOBU_WIDE_ROWS
    if (KeyedRowsWide()) {
        DrawPicturedRowWide(destination, count, u, v, stepU, stepV, pictured.shift, palette);
        return;
    }
#endif
    alignas(16) uint32_t offsets[ROW_ROOM];
    alignas(16) uint16_t colours[ROW_ROOM];
    int32_t i = 0;
#if defined(__SSE2__)
    // Eight columns a step in two sets of four, each set its own chain of additions.
    const __m128i rowShift = _mm_cvtsi32_si128((int32_t)pictured.shift);
    __m128i u0 = _mm_setr_epi32((int32_t)u, (int32_t)(u + stepU), (int32_t)(u + 2 * stepU), (int32_t)(u + 3 * stepU));
    __m128i v0 = _mm_setr_epi32((int32_t)v, (int32_t)(v + stepV), (int32_t)(v + 2 * stepV), (int32_t)(v + 3 * stepV));
    const __m128i stepU4 = _mm_set1_epi32((int32_t)(4 * stepU)), stepV4 = _mm_set1_epi32((int32_t)(4 * stepV));
    __m128i u1 = _mm_add_epi32(u0, stepU4), v1 = _mm_add_epi32(v0, stepV4);
    const __m128i stepU8 = _mm_add_epi32(stepU4, stepU4), stepV8 = _mm_add_epi32(stepV4, stepV4);
    for (; i < count; i += 8) {
        _mm_store_si128(reinterpret_cast<__m128i *>(offsets + i),
                        _mm_add_epi32(_mm_sll_epi32(_mm_srli_epi32(v0, 16), rowShift), _mm_srli_epi32(u0, 16)));
        _mm_store_si128(reinterpret_cast<__m128i *>(offsets + i + 4),
                        _mm_add_epi32(_mm_sll_epi32(_mm_srli_epi32(v1, 16), rowShift), _mm_srli_epi32(u1, 16)));
        u0 = _mm_add_epi32(u0, stepU8);
        u1 = _mm_add_epi32(u1, stepU8);
        v0 = _mm_add_epi32(v0, stepV8);
        v1 = _mm_add_epi32(v1, stepV8);
    }
#endif
    for (; i < count; ++i, u += stepU, v += stepV)
        offsets[i] = ((v >> 16) << pictured.shift) + (u >> 16);

    // Each column's colour through the marked palette, then the row written where it is not the mark.
    marked.For(palette);
    i = 0;
#if defined(__SSE2__)
    // Two offsets read at once (x86 keeps the first in the low half).
    for (; i + 2 <= count; i += 2) {
        uint64_t pair;
        memcpy(&pair, offsets + i, sizeof(pair));
        colours[i] = marked.colours[picture[(uint32_t)pair]];
        colours[i + 1] = marked.colours[picture[pair >> 32]];
    }
#endif
    for (; i < count; ++i)
        colours[i] = marked.colours[picture[offsets[i]]];
    i = 0;
#if defined(__SSE2__)
    const __m128i mark = _mm_set1_epi16((int16_t)marked.mark);
    for (; i + 8 <= count; i += 8) {
        __m128i *at = reinterpret_cast<__m128i *>(destination + i);
        const __m128i colour = _mm_load_si128(reinterpret_cast<const __m128i *>(colours + i));
        const __m128i keep = _mm_cmpeq_epi16(colour, mark);
        const __m128i screen = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(keep, screen), _mm_andnot_si128(keep, colour)));
    }
#endif
    for (; i < count; ++i) {
        if (colours[i] != marked.mark)
            destination[i] = colours[i];
    }
}
