#include "Scene/LayerDraw.hpp"

#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "Graphics/Blitters.hpp"
#include "Graphics/InkVector.hpp"
#include "Graphics/KeyedRowWide.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/RotozoomPicture.hpp"
#include "User/RequestOrigin.hpp"

namespace {

// The part of the current screen a layer routine may write, taken inside the screen's buffer
// whatever game logic left in its fields.
struct LayerTarget {
    uint16_t *pixels;
    int32_t pitch;
    int32_t rows;
    int32_t x1, y1, x2, y2; // clip box
};

LayerTarget CurrentTarget()
{
    const ScreenClip clip = EffectiveClip(*currentScreen);
    return {currentScreen->pixels, clip.pitch, clip.height, clip.x1, clip.y1, clip.x2, clip.y2};
}

bool Drawable(const TileLayer *layer)
{
    return layer && layer->xsize && layer->ysize && layer->layout;
}

// A layer pixel coordinate brought into 0..size - 1.
inline int32_t WrapPixel(int32_t pixel, int32_t size)
{
    const int32_t remainder = pixel % size;
    return remainder < 0 ? remainder + size : remainder;
}

// The whole-pixel part of a 16.16 scanline coordinate, brought into 0..size - 1.
inline int32_t LayerPixel(int32_t position, int32_t size)
{
    return WrapPixel(position >> 16, size);
}

inline void PutPixels(uint16_t *__restrict destination, const uint8_t *__restrict source, int32_t count,
                      const uint16_t *__restrict palette)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t index = source[i];
        if (index)
            destination[i] = palette[index];
    }
}

// One full 16-pixel tile row, eight pixels at a time (a transparent half is skipped whole).
inline void PutTileRow(uint16_t *destination, const uint8_t *source, const uint16_t *palette)
{
#if defined(__SSE2__)
    KeyedEight<1>(destination, source, palette);
    KeyedEight<1>(destination + 8, source + 8, palette);
#else
    PutPixels(destination, source, TILE_SIZE, palette);
#endif
}

// How many steps of step from the 16.16 coordinate p (at most limit) stay within its tile, a
// block of 16 layer pixels: at least 1.
inline int32_t StepsInTile(uint32_t p, int32_t step, int32_t limit)
{
    if (step == 0)
        return limit;
    // Room to the block's edge in the direction of the step, and the step's size, both at most 2^31.
    const uint32_t room = step > 0 ? 0x100000 - (p & 0xFFFFF) : (p & 0xFFFFF) + 1;
    const uint32_t distance = step > 0 ? (uint32_t)step : 0u - (uint32_t)step;
    const uint32_t steps = room / distance + (room % distance != 0);
    return steps < (uint32_t)limit ? (int32_t)steps : limit;
}

// count screen pixels of one layer pixel row: words holds the layer row's tile words, the run
// starts at tile column tileX, pixel column pixelX of the tile, and uses pixel row pixelY of
// every tile; the tile column returns to 0 after the layer's last.
void DrawTileRun(uint16_t *destination, const uint16_t *words, int32_t xsize, int32_t tileX, int32_t pixelX,
                 int32_t pixelY, int32_t count, const uint16_t *palette)
{
    const uint8_t *rowPixels = tileBuffer + pixelY * TILE_SIZE;
#if defined(__SSE2__)
    // Runs of 32 pixels and more: the run's tile rows are laid side by side first (an empty tile as
    // transparent indices, with no branch to mispredict) and drawn as one keyed row.
    if (count >= 32 && count <= SCREEN_MAX_WIDTH) {
        static const uint8_t empty[TILE_SIZE] = {};
        alignas(16) uint8_t indices[SCREEN_MAX_WIDTH + 2 * TILE_SIZE];
        const int32_t tiles = (pixelX + count + TILE_SIZE - 1) / TILE_SIZE;
        for (int32_t k = 0; k < tiles; ++k) {
            const uint16_t word = words[tileX];
            const uint8_t *row = word != LAYER_EMPTY_TILE ? rowPixels + (word & 0xFFF) * TILE_DATA_SIZE : empty;
            memcpy(indices + k * TILE_SIZE, row, TILE_SIZE);
            if (++tileX == xsize)
                tileX = 0;
        }
        DrawKeyedRow(destination, indices + pixelX, count, palette);
        return;
    }
#endif
    if (pixelX) {
        const int32_t n = TILE_SIZE - pixelX < count ? TILE_SIZE - pixelX : count;
        const uint16_t word = words[tileX];
        if (word != LAYER_EMPTY_TILE)
            PutPixels(destination, rowPixels + (word & 0xFFF) * TILE_DATA_SIZE + pixelX, n, palette);
        destination += n;
        count -= n;
        if (++tileX == xsize)
            tileX = 0;
    }
    for (; count >= TILE_SIZE; count -= TILE_SIZE, destination += TILE_SIZE) {
        const uint16_t word = words[tileX];
        if (word != LAYER_EMPTY_TILE)
            PutTileRow(destination, rowPixels + (word & 0xFFF) * TILE_DATA_SIZE, palette);
        if (++tileX == xsize)
            tileX = 0;
    }
    if (count > 0) {
        const uint16_t word = words[tileX];
        if (word != LAYER_EMPTY_TILE)
            PutPixels(destination, rowPixels + (word & 0xFFF) * TILE_DATA_SIZE, count, palette);
    }
}

#if defined(__SSE2__)
// Turned and scaled rotozoom rows, in passes over the row with little branching: the layout cell
// and tile pixel of every column (eight columns a step), then each column's tile and its byte of
// that tile, then the row drawn through the palette as a keyed row. Every pass gives exactly what
// the run-by-run loop does: cells come from the whole-pixel parts of the 16.16 coordinates, which
// 16-bit lanes hold exactly, and the layout sizes this takes (shifts up to 12) keep the masked
// cell in one lane.
bool RotozoomVectorRows(const TileLayer *layer)
{
    return layer->widthShift <= 12 && layer->heightShift <= 12;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The first pass sixteen columns a step, wherever the wide keyed rows are used (the processor has
// their 512-bit operations and their switch is on): the same cells and tile pixels, in 32-bit
// lanes. Returns the columns done (a multiple of 16).
#if !defined(__clang__)
#pragma GCC diagnostic push
// g++ 12 takes the unset source these intrinsics pass internally for an uninitialised value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f,avx512bw"))) int32_t RotozoomPlacesWide(uint32_t *cells, uint16_t *pixels,
                                                                       int32_t blocks, uint32_t u, uint32_t v,
                                                                       uint32_t stepU, uint32_t stepV,
                                                                       const TileLayer *layer)
{
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i us = _mm512_add_epi32(_mm512_set1_epi32((int32_t)u), _mm512_mullo_epi32(lanes, _mm512_set1_epi32((int32_t)stepU)));
    __m512i vs = _mm512_add_epi32(_mm512_set1_epi32((int32_t)v), _mm512_mullo_epi32(lanes, _mm512_set1_epi32((int32_t)stepV)));
    const __m512i stepU16 = _mm512_set1_epi32((int32_t)(16 * stepU)), stepV16 = _mm512_set1_epi32((int32_t)(16 * stepV));
    const __m512i columnMask = _mm512_set1_epi32((int32_t)((1u << layer->widthShift) - 1));
    const __m512i rowMask = _mm512_set1_epi32((int32_t)((1u << layer->heightShift) - 1));
    const __m128i widthShift = _mm_cvtsi32_si128((int32_t)layer->widthShift);
    const __m512i fifteen = _mm512_set1_epi32(15);
    int32_t i = 0;
    for (; i + 16 <= blocks; i += 16) {
        const __m512i x = _mm512_srai_epi32(us, 16), y = _mm512_srai_epi32(vs, 16);
        const __m512i cellX = _mm512_and_si512(_mm512_srai_epi32(x, 4), columnMask);
        const __m512i cellY = _mm512_and_si512(_mm512_srai_epi32(y, 4), rowMask);
        _mm512_store_si512(cells + i, _mm512_add_epi32(cellX, _mm512_sll_epi32(cellY, widthShift)));
        const __m512i pixel =
            _mm512_or_si512(_mm512_slli_epi32(_mm512_and_si512(y, fifteen), 4), _mm512_and_si512(x, fifteen));
        _mm256_store_si256(reinterpret_cast<__m256i *>(pixels + i), _mm512_cvtepi32_epi16(pixel));
        us = _mm512_add_epi32(us, stepU16);
        vs = _mm512_add_epi32(vs, stepV16);
    }
    return i;
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

void DrawRotozoomRowVector(uint16_t *destination, int32_t count, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV,
                           const TileLayer *layer, const uint16_t *palette)
{
    constexpr int32_t Room = SCREEN_MAX_WIDTH + 8;
    alignas(64) uint32_t cells[Room];
    alignas(32) uint16_t pixels[Room]; // the tile pixel: row * 16 + column
    alignas(16) uint8_t indices[Room];
    const int32_t blocks = (count + 7) & ~7;
    int32_t first = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (KeyedRowsWide()) {
        first = RotozoomPlacesWide(cells, pixels, blocks, u, v, stepU, stepV, layer);
        u += (uint32_t)first * stepU;
        v += (uint32_t)first * stepV;
    }
#endif

    const __m128i columnMask = _mm_set1_epi16((int16_t)((1u << layer->widthShift) - 1));
    const __m128i rowMask = _mm_set1_epi16((int16_t)((1u << layer->heightShift) - 1));
    // Cell column and row side by side in 16-bit pairs: column * 1 + row * (1 << widthShift).
    const __m128i cellWeights = _mm_set1_epi32((int32_t)((1u << layer->widthShift) << 16 | 1));
    const __m128i fifteen = _mm_set1_epi16(15);
    __m128i u0 = _mm_setr_epi32((int32_t)u, (int32_t)(u + stepU), (int32_t)(u + 2 * stepU), (int32_t)(u + 3 * stepU));
    __m128i v0 = _mm_setr_epi32((int32_t)v, (int32_t)(v + stepV), (int32_t)(v + 2 * stepV), (int32_t)(v + 3 * stepV));
    const __m128i stepU4 = _mm_set1_epi32((int32_t)(4 * stepU)), stepV4 = _mm_set1_epi32((int32_t)(4 * stepV));
    __m128i u1 = _mm_add_epi32(u0, stepU4), v1 = _mm_add_epi32(v0, stepV4);
    const __m128i stepU8 = _mm_add_epi32(stepU4, stepU4), stepV8 = _mm_add_epi32(stepV4, stepV4);
    for (int32_t i = first; i < blocks; i += 8) {
        // Whole layer pixels of eight columns (the arithmetic shift, as the scalar loop takes them).
        const __m128i x = _mm_packs_epi32(_mm_srai_epi32(u0, 16), _mm_srai_epi32(u1, 16));
        const __m128i y = _mm_packs_epi32(_mm_srai_epi32(v0, 16), _mm_srai_epi32(v1, 16));
        const __m128i cellX = _mm_and_si128(_mm_srai_epi16(x, 4), columnMask);
        const __m128i cellY = _mm_and_si128(_mm_srai_epi16(y, 4), rowMask);
        _mm_store_si128(reinterpret_cast<__m128i *>(cells + i),
                        _mm_madd_epi16(_mm_unpacklo_epi16(cellX, cellY), cellWeights));
        _mm_store_si128(reinterpret_cast<__m128i *>(cells + i + 4),
                        _mm_madd_epi16(_mm_unpackhi_epi16(cellX, cellY), cellWeights));
        _mm_store_si128(reinterpret_cast<__m128i *>(pixels + i),
                        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(y, fifteen), 4), _mm_and_si128(x, fifteen)));
        u0 = _mm_add_epi32(u0, stepU8);
        u1 = _mm_add_epi32(u1, stepU8);
        v0 = _mm_add_epi32(v0, stepV8);
        v1 = _mm_add_epi32(v1, stepV8);
    }
    // Each column's tile from its cell, then its byte of that tile.
    const uint16_t *layout = layer->layout;
#pragma GCC unroll 4
    for (int32_t i = 0; i < blocks; ++i)
        indices[i] = tileBuffer[(uint32_t)(layout[cells[i]] & 0xFFF) << 8 | pixels[i]];

    DrawKeyedRow(destination, indices, count, palette);
}
#endif

} // namespace

void DrawLayerHScroll(TileLayer *layer)
{
    if (!Drawable(layer))
        return;
    const LayerTarget target = CurrentTarget();
    const int32_t width = layer->xsize * TILE_SIZE, height = layer->ysize * TILE_SIZE;
    for (int32_t row = target.y1; row < target.y2; ++row) {
        const ScanlineInfo &line = scanlines[row];
        const int32_t x = LayerPixel(line.position.x, width);
        const int32_t y = LayerPixel(line.position.y, height);
        DrawTileRun(&target.pixels[row * target.pitch], &layer->layout[(size_t)(y >> 4) << layer->widthShift],
                    layer->xsize, x >> 4, x & 15, y & 15, target.pitch, RowPalette(row));
    }
}

void DrawLayerVScroll(TileLayer *layer)
{
    if (!Drawable(layer))
        return;
    const LayerTarget target = CurrentTarget();
    const int32_t width = layer->xsize * TILE_SIZE, height = layer->ysize * TILE_SIZE;
    const size_t rowStep = (size_t)1 << layer->widthShift;
    const int32_t pitch = target.pitch;
    const uint16_t *palette = RowPalette(0);
    for (int32_t column = target.x1; column < target.x2; ++column) {
        const ScanlineInfo &line = scanlines[column];
        const int32_t x = LayerPixel(line.position.x, width);
        const int32_t y = LayerPixel(line.position.y, height);
        const uint16_t *columnWords = &layer->layout[x >> 4];
        const uint8_t *columnPixels = tileBuffer + (x & 15);
        int32_t tileY = y >> 4, pixelY = y & 15;
        const uint16_t *words = columnWords + tileY * rowStep;
        uint16_t *destination = &target.pixels[column];
        for (int32_t remaining = target.rows; remaining > 0;) {
            const int32_t n = TILE_SIZE - pixelY < remaining ? TILE_SIZE - pixelY : remaining;
            const uint16_t word = *words;
            if (word != LAYER_EMPTY_TILE) {
                const uint8_t *source = columnPixels + (word & 0xFFF) * TILE_DATA_SIZE + pixelY * TILE_SIZE;
                for (int32_t i = 0; i < n; ++i)
                    destination[i * pitch] = KeyedPixel(destination[i * pitch], source[i * TILE_SIZE], palette);
            }
            destination += n * pitch;
            remaining -= n;
            pixelY = 0;
            if (++tileY == layer->ysize) {
                tileY = 0;
                words = columnWords;
            }
            else {
                words += rowStep;
            }
        }
    }
}

void DrawLayerRotozoom(TileLayer *layer)
{
    if (!Drawable(layer))
        return;
    const LayerTarget target = CurrentTarget();
    const uint32_t columnMask = (1u << layer->widthShift) - 1, rowMask = (1u << layer->heightShift) - 1;
    const uint32_t widthShift = layer->widthShift;
    const uint16_t *layout = layer->layout;
#if defined(__SSE2__)
    const bool vectorRows = RotozoomVectorRows(layer);
#endif
    // Turned rows are drawn from a picture of the tiles under them where it is worth laying out.
    RotozoomPicture picture;
    MarkedPalette marked;
    const bool pictured = target.x1 < target.x2 &&
                          LayRotozoomPicture(layer, scanlines, target.y1, target.y2, target.x2 - target.x1, &picture);
    for (int32_t row = target.y1; row < target.y2; ++row) {
        const ScanlineInfo &line = scanlines[row];
        uint32_t u = (uint32_t)line.position.x, v = (uint32_t)line.position.y;
        const int32_t stepU = line.deform.x, stepV = line.deform.y;
        const uint16_t *palette = RowPalette(row);
        uint16_t *destination = &target.pixels[row * target.pitch];
        const bool turned = !(stepU == 0x10000 && stepV == 0) && target.x1 < target.x2;
        if (pictured && turned) {
            DrawPicturedRow(destination + target.x1, target.x2 - target.x1, u, v, (uint32_t)stepU, (uint32_t)stepV,
                            picture, palette, marked);
            continue;
        }
#if defined(__SSE2__)
        if (vectorRows && turned) {
            DrawRotozoomRowVector(destination + target.x1, target.x2 - target.x1, u, v, (uint32_t)stepU,
                                  (uint32_t)stepV, layer, palette);
            continue;
        }
#endif
        // Runs of pixels within one tile: the cell is looked up once per run.
        for (int32_t column = target.x1; column < target.x2;) {
            const size_t cell = ((size_t)((uint32_t)((int32_t)v >> 20) & rowMask) << widthShift) +
                                ((uint32_t)((int32_t)u >> 20) & columnMask);
            const uint8_t *tile = tileBuffer + ((layout[cell] & 0xFFF) << 8);
            const int32_t run = StepsInTile(v, stepV, StepsInTile(u, stepU, target.x2 - column));
            uint16_t *out = destination + column;
            if (stepU == 0x10000 && stepV == 0) {
                // Unturned and unscaled, as the scroll code leaves the records: a run is a piece
                // of one tile row.
                const uint8_t *source = tile + ((v >> 12) & 0xF0) + ((u >> 16) & 0x0F);
                if (run == TILE_SIZE)
                    PutTileRow(out, source, palette);
                else
                    PutPixels(out, source, run, palette);
                u += (uint32_t)run << 16;
            }
            else {
                for (int32_t i = 0; i < run; ++i, u += (uint32_t)stepU, v += (uint32_t)stepV)
                    out[i] = KeyedPixel(out[i], tile[((v >> 12) & 0xF0) | ((u >> 16) & 0x0F)], palette);
            }
            column += run;
        }
    }
}

void DrawLayerBasic(TileLayer *layer)
{
    if (!Drawable(layer))
        return;
    const LayerTarget target = CurrentTarget();
    if (target.x1 >= target.x2 || target.y1 >= target.y2)
        return;
    const int32_t width = layer->xsize * TILE_SIZE, height = layer->ysize * TILE_SIZE;
    const uint16_t *palette = paletteBanks[0];
    const int32_t y = LayerPixel(scanlines[target.y1].position.y, height);
    int32_t tileY = y >> 4, pixelY = y & 15;
    for (int32_t row = target.y1; row < target.y2;) {
        // A band of layer row tileY, from the layer pixel its first screen row's record names.
        const int32_t x = WrapPixel((scanlines[row].position.x >> 16) + target.x1, width);
        const uint16_t *words = &layer->layout[(size_t)tileY << layer->widthShift];
        for (; pixelY < TILE_SIZE && row < target.y2; ++pixelY, ++row)
            DrawTileRun(&target.pixels[row * target.pitch + target.x1], words, layer->xsize, x >> 4, x & 15, pixelY,
                        target.x2 - target.x1, palette);
        pixelY = 0;
        if (++tileY == layer->ysize)
            tileY = 0;
    }
}

void DrawTileLayer(TileLayer *layer)
{
    if (!layer)
        return;
    RunModCallbacks(OnScanlineCallback, (void *)layer->scanlineCallback);
    if (layer->scanlineCallback)
        CallHandedCode(layer->scanlineCallback, scanlines);
    else
        ProcessParallax(layer);

    switch (layer->type) {
        case LAYER_HSCROLL: DrawLayerHScroll(layer); break;
        case LAYER_VSCROLL: DrawLayerVScroll(layer); break;
        case LAYER_ROTOZOOM: DrawLayerRotozoom(layer); break;
        case LAYER_BASIC: DrawLayerBasic(layer); break;
        default: break;
    }
}
