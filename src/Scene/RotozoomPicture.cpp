#include "Scene/RotozoomPicture.hpp"

#include <cstring>

#include "Graphics/KeyedRowWide.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"
#include "Graphics/WidePalette.hpp"
#include "KOBU/ScreenBuffer.hpp"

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

// Registers of 32-bit and of 16-bit lanes, 128 bits wide, and 256 bits wide where the processor has
// AVX2 (the function using them built for it).
typedef uint32_t Lanes32x4 __attribute__((vector_size(16)));
typedef uint16_t Lanes16x8 __attribute__((vector_size(16)));
typedef uint32_t Lanes32x8 __attribute__((vector_size(32)));
typedef uint16_t Lanes16x16 __attribute__((vector_size(32)));

// The row without the 512-bit forms, in registers of one of those widths: the offsets two registers
// a step (each its own chain of additions), each column's colour through the marked palette, then
// the row a register of 16-bit lanes at a time, written where the colour is not the mark.
template <typename Lanes32, typename Lanes16>
__attribute__((always_inline)) inline void DrawPicturedRowLanes(uint16_t *destination, int32_t count, uint32_t u,
                                                                uint32_t v, uint32_t stepU, uint32_t stepV,
                                                                uint32_t shift, const uint16_t *palette,
                                                                MarkedPalette &marked)
{
    constexpr int32_t Columns = sizeof(Lanes32) / 4;
    alignas(32) uint32_t offsets[ROW_ROOM];
    alignas(32) uint16_t colours[ROW_ROOM];
    Lanes32 lanes;
    for (int32_t k = 0; k < Columns; ++k)
        lanes[k] = (uint32_t)k;
    Lanes32 u0 = u + lanes * stepU, v0 = v + lanes * stepV;
    Lanes32 u1 = u0 + Columns * stepU, v1 = v0 + Columns * stepV;
    for (int32_t i = 0; i < count; i += 2 * Columns) {
        const Lanes32 first = ((v0 >> 16) << shift) + (u0 >> 16), second = ((v1 >> 16) << shift) + (u1 >> 16);
        memcpy(offsets + i, &first, sizeof(first));
        memcpy(offsets + i + Columns, &second, sizeof(second));
        u0 += 2 * Columns * stepU;
        u1 += 2 * Columns * stepU;
        v0 += 2 * Columns * stepV;
        v1 += 2 * Columns * stepV;
    }
    marked.For(palette);
#pragma GCC unroll 8
    for (int32_t i = 0; i < count; ++i)
        colours[i] = marked.colours[picture[offsets[i]]];
    const Lanes16 mark = Lanes16{} + marked.mark;
    int32_t i = 0;
    for (; i + 2 * Columns <= count; i += 2 * Columns) {
        Lanes16 colour, screen;
        memcpy(&colour, colours + i, sizeof(colour));
        memcpy(&screen, destination + i, sizeof(screen));
        const Lanes16 keep = (Lanes16)(colour == mark);
        screen = (screen & keep) | (colour & ~keep);
        memcpy(destination + i, &screen, sizeof(screen));
    }
    for (; i < count; ++i) {
        if (colours[i] != marked.mark)
            destination[i] = colours[i];
    }
}

void DrawPicturedRowNarrow(uint16_t *destination, int32_t count, uint32_t u, uint32_t v, uint32_t stepU,
                           uint32_t stepV, uint32_t shift, const uint16_t *palette, MarkedPalette &marked)
{
    DrawPicturedRowLanes<Lanes32x4, Lanes16x8>(destination, count, u, v, stepU, stepV, shift, palette, marked);
}

#if KOBU_WIDE_ROWS
__attribute__((target("avx2"))) void DrawPicturedRowAvx2(uint16_t *destination, int32_t count, uint32_t u,
                                                          uint32_t v, uint32_t stepU, uint32_t stepV, uint32_t shift,
                                                          const uint16_t *palette, MarkedPalette &marked)
{
    DrawPicturedRowLanes<Lanes32x8, Lanes16x16>(destination, count, u, v, stepU, stepV, shift, palette, marked);
}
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
    if (KeyedRowsAvx2()) {
        DrawPicturedRowAvx2(destination, count, u, v, stepU, stepV, pictured.shift, palette, marked);
        return;
    }
#endif
    DrawPicturedRowNarrow(destination, count, u, v, stepU, stepV, pictured.shift, palette, marked);
}
