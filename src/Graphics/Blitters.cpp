/*
 * Draws 8-bit indexed sheet pixels into the current RGB565 screen in three ways: clipped and
 * mirrored rectangles, turned and scaled rectangles, and whole sheets swept along per-row scanline
 * records. Each blitter checks the ink with PrepareInk and the sheet with GetSheet, then clips to
 * the sheet and to EffectiveClip. WithInk then calls a lambda templated on the ink's operator
 * type. Each row takes its colours from RowPalette, and index 0 is never written. Only
 * DrawSpriteFlipped runs its rows through BlitRow, which mixes eight-pixel vector code, operators
 * cached per entry by InkPalette, and operators built per pixel.
 */
#include "Graphics/Blitters.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "Core/MathTables.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/InkVector.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"

namespace {

// Rows a blitter may address on a sheet: the tile buffer's surface describes plane 0 only, but
// tile words reach all four planes through it.
int32_t SheetRows(int32_t sheetID, const SurfaceEntry *sheet)
{
    return sheetID == SURFACE_TILES && sheet->pixels == tileBuffer ? TILE_BUFFER_SIZE / TILE_SIZE : sheet->height;
}

// Eight indices at once: true when none of them is 0.
inline bool AllOpaque(uint64_t indices)
{
    return ((indices - 0x0101010101010101ull) & ~indices & 0x8080808080808080ull) == 0;
}

// The operators of one palette bank for a whole call: each source colour's operator is built
// once (the blended inks take several table reads to build one), not once per pixel.
template <typename Op>
class InkPalette {
public:
    // Builds one operator for each palette entry from 1 to 255 and keeps them until a different
    // palette pointer is passed. Alpha is not part of the key, so one InkPalette serves one call
    // with one alpha.
    const Op *For(const uint16_t *palette, int32_t alpha)
    {
        if (palette != built) {
            // Entry 0 is never built: BlitRow skips index 0 before it reads ops.
            for (int32_t i = 1; i < 256; ++i)
                new (&storage[i * sizeof(Op)]) Op(palette[i], alpha);
            built = palette;
        }
        return std::launder(reinterpret_cast<const Op *>(storage));
    }

private:
    // Raw bytes, so Op needs no default constructor; each entry is placement-constructed over
    // them.
    alignas(Op) unsigned char storage[256 * sizeof(Op)];
    const uint16_t *built = nullptr;
};

// Inks whose operator is worth building per palette entry rather than per pixel (where no
// eight-pixel form runs the row).
template <typename Op>
constexpr bool kPerEntry = !kInkVector<Op> && !Op::kSolid && !std::is_same_v<Op, InkTintOp> &&
                           !std::is_same_v<Op, InkMaskedOp> && !std::is_same_v<Op, InkUnmaskedOp>;

// One row of a plain blit: count source indices, walking the sheet forwards or backwards. ops
// holds the row's operators per index for the inks that use them; vector the eight-pixel form of
// the ink where there is one.
template <typename Op, int Step, typename Vector>
inline void BlitRow(uint16_t *__restrict destination, const uint8_t *__restrict source, int32_t count,
                    const uint16_t *__restrict palette, const Op *__restrict ops, int32_t alpha, const Vector &vector)
{
    // The vector form, where it runs, returns the first pixel it left undone, and the scalar loops
    // below finish from there.
    int32_t i = 0;
#if defined(__SSE2__)
    if constexpr (kInkVector<Op>)
        i = InkRowVector<Op, Step>(destination, source, count, palette, vector);
#endif
    (void)vector;
    // Solid inks write the palette colour and never read the destination.
    if constexpr (Op::kSolid) {
        (void)ops;
        (void)alpha;
#pragma GCC unroll 8
        for (; i < count; ++i) {
            // With Step -1 the source pointer is the rightmost sampled column, so source[-i] walks
            // the sheet leftwards while the screen goes right.
            const uint32_t index = source[Step * i];
            if (index)
                destination[i] = palette[index];
        }
    }
    else if constexpr (kPerEntry<Op>) {
        (void)palette;
        (void)alpha;
#pragma GCC unroll 4
        for (; i < count; ++i) {
            const uint8_t index = source[Step * i];
            // ops is indexed by the source index itself, since InkPalette built one operator per
            // palette entry.
            if (index)
                destination[i] = ops[index](destination[i]);
        }
    }
    else {
        (void)ops;
        for (; i < count; ++i) {
            const uint8_t index = source[Step * i];
            // The remaining inks build their operator for every drawn pixel.
            if (index)
                destination[i] = Op(palette[index], alpha)(destination[i]);
        }
    }
}

} // namespace

void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t inkEffect, int32_t alpha, int32_t sheetID)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    const SurfaceEntry *sheet = GetSheet((uint32_t)sheetID);
    if (!sheet || width <= 0 || height <= 0)
        return;

    const bool mirrorX = direction & 1, mirrorY = direction & 2;
    // Clip the source rectangle to the sheet, moving the screen rectangle with it so the pixels
    // that remain stay where they were.
    {
        const int64_t left = std::max<int64_t>(sprX, 0);
        const int64_t right = std::min<int64_t>((int64_t)sprX + width, sheet->width);
        const int64_t top = std::max<int64_t>(sprY, 0);
        // SheetRows lets tile sheets be read past the height stored for plane 0.
        const int64_t bottom = std::min<int64_t>((int64_t)sprY + height, SheetRows(sheetID, sheet));
        if (right <= left || bottom <= top)
            return;
        const int64_t cutLeft = left - sprX, cutRight = (int64_t)sprX + width - right;
        const int64_t cutTop = top - sprY, cutBottom = (int64_t)sprY + height - bottom;
        // Mirroring swaps which cut moves the screen position. With sprX = -3 and width 10 on a
        // 64-wide sheet, left is 0, right 7, cutLeft 3 and cutRight 0. So x grows by 3 unmirrored,
        // and by 0 mirrored, where the lost columns would have been at the right.
        x += (int32_t)(mirrorX ? cutRight : cutLeft);
        y += (int32_t)(mirrorY ? cutBottom : cutTop);
        sprX = (int32_t)left;
        sprY = (int32_t)top;
        width = (int32_t)(right - left);
        height = (int32_t)(bottom - top);
    }

    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    const int64_t x1 = std::max<int64_t>(x, clip.x1), x2 = std::min<int64_t>((int64_t)x + width, clip.x2);
    const int64_t y1 = std::max<int64_t>(y, clip.y1), y2 = std::min<int64_t>((int64_t)y + height, clip.y2);
    if (x2 <= x1 || y2 <= y1)
        return;
    drawVisible = 1;
    // Directions outside 0 to 3 return here, after drawVisible has been set, and draw nothing.
    if (direction < 0 || direction > 3)
        return;

    // Offsets of the first drawn pixel inside the clipped sprite rectangle.
    const int32_t dx0 = (int32_t)(x1 - x), dy0 = (int32_t)(y1 - y);
    const int32_t columns = (int32_t)(x2 - x1), rows = (int32_t)(y2 - y1);
    const int32_t sheetWidth = sheet->width, pitch = clip.pitch;
    // First source column of the first drawn screen column.
    const int32_t sourceX = mirrorX ? sprX + width - 1 - dx0 : sprX + dx0;

    WithInk(inkEffect, [&]<typename Op>() {
        InkPalette<Op> inkPalette;
#if defined(__SSE2__)
        // The vector form is built once per call from alpha; inks without one get a plain int that
        // BlitRow ignores.
        std::conditional_t<kInkVector<Op>, InkVector<Op>, int32_t> vector(alpha);
#else
        const int32_t vector = 0;
#endif
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t dy = dy0 + r;
            const int32_t sourceY = mirrorY ? sprY + height - 1 - dy : sprY + dy;
            const uint8_t *source = &sheet->pixels[(int64_t)sourceY * sheetWidth + sourceX];
            uint16_t *destination = &screen->pixels[(y1 + r) * pitch + x1];
            const uint16_t *palette = RowPalette((int32_t)(y1 + r));
            const Op *ops = nullptr;
            if constexpr (kPerEntry<Op>)
                ops = inkPalette.For(palette, alpha);
            if (mirrorX)
                BlitRow<Op, -1>(destination, source, columns, palette, ops, alpha, vector);
            else
                BlitRow<Op, 1>(destination, source, columns, palette, ops, alpha, vector);
        }
    });
}

void DrawSpriteRotozoom(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t width, int32_t height,
                        int32_t sprX, int32_t sprY, int32_t scaleX, int32_t scaleY, int32_t flipX, int16_t rotation,
                        int32_t inkEffect, int32_t alpha, int32_t sheetID)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    const SurfaceEntry *sheet = GetSheet((uint32_t)sheetID);
    if (!sheet || width <= 0 || height <= 0 || !scaleX || !scaleY)
        return;

    // Rotation wraps to 0..511 and the table is read at the negated angle, with angle 0 kept at
    // index 0 rather than 512; angle 128 reads index 384.
    const int32_t angle = rotation & 511;
    const int32_t tableIndex = angle ? 512 - angle : 0;
    const int64_t s = sin512[tableIndex], c = cos512[tableIndex];
    // Sine and cosine scaled by scale / 512, so a scale of 512 leaves them as read.
    const int64_t sxs = (s * scaleX) >> 9, sxc = (c * scaleX) >> 9;
    const int64_t sys = (s * scaleY) >> 9, syc = (c * scaleY) >> 9;

    int64_t l, r;
    // Corners of the sprite relative to the pivot, widened by 2 pixels each way; flipX negates the
    // x extent.
    if (flipX) {
        l = 2 - (int64_t)pivotX;
        r = -2 - (int64_t)pivotX - width;
    }
    else {
        l = (int64_t)pivotX - 2;
        r = (int64_t)pivotX + width + 2;
    }
    const int64_t t = (int64_t)pivotY - 2, b = (int64_t)pivotY + height + 2;
    const int64_t cornersX[4] = {l, r, l, r}, cornersY[4] = {t, t, b, b};
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    for (int32_t k = 0; k < 4; ++k) {
        // Each corner is turned and scaled, then moved to (x, y), and the four give the screen
        // bounding box.
        const int64_t X = x + ((cornersX[k] * sxc + cornersY[k] * sys) >> 9);
        const int64_t Y = y + ((cornersY[k] * syc - cornersX[k] * sxs) >> 9);
        minX = std::min(minX, X);
        maxX = std::max(maxX, X);
        minY = std::min(minY, Y);
        maxY = std::max(maxY, Y);
    }

    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    // A box lying wholly off one side of the screen ends with right - left or bottom - top below
    // 1.
    const int64_t left = std::max<int64_t>(clip.x1, std::min<int64_t>(clip.pitch, minX));
    const int64_t right = std::min<int64_t>(clip.x2, std::max<int64_t>(0, maxX));
    const int64_t top = std::max<int64_t>(clip.y1, std::min<int64_t>(clip.height, minY));
    const int64_t bottom = std::min<int64_t>(clip.y2, std::max<int64_t>(0, maxY));
    if (right - left < 1 || bottom - top < 1)
        return;
    drawVisible = 1;

    // Inverse scales, with 512 as 1.0: a scale of 1024 gives 512 / 1024 * 512 = 256, half a source
    // pixel per screen pixel.
    const int64_t isx = (int64_t)(512.0 / scaleX * 512.0), isy = (int64_t)(512.0 / scaleY * 512.0);
    // Per-pixel source steps in 16.16: isx and a table value, each in units of 512, multiply to
    // 2^18 per unit, and >> 2 brings that to 2^16.
    const int64_t A = (isx * s) >> 2, B = (isx * c) >> 2, C = (isy * s) >> 2, D = (isy * c) >> 2;
    const int64_t dx0 = left - x, dy0 = top - y;
    int64_t u, stepU, rowU;
    if (flipX) {
        u = dy0 * A - dx0 * B - (isx >> 1) + ((int64_t)(sprX - pivotX) << 16);
        stepU = -B;
        rowU = A;
    }
    else {
        u = dx0 * B - dy0 * A + ((int64_t)(sprX - pivotX) << 16);
        stepU = B;
        rowU = -A;
    }
    // u and v are the 16.16 source position of screen pixel (left, top), moved from pivot-relative
    // into sheet coordinates.
    int64_t v = dy0 * D + dx0 * C + ((int64_t)(sprY - pivotY) << 16);

    // Samples come from the frame's rectangle inside what the sheet addresses at this row stride;
    // never from before its first row or column.
    const int32_t lineSize = sheet->lineSize;
    const int64_t uMin = (int64_t)std::max(sprX, 0) << 16;
    // u is also capped at the row stride, 1 << lineSize, because the sample index shifts the row
    // by lineSize.
    const int64_t uMax = std::min<int64_t>((int64_t)sprX + width, (int64_t)1 << lineSize) << 16;
    const int64_t vMin = (int64_t)std::max(sprY, 0) << 16;
    const int64_t vMax = std::min<int64_t>((int64_t)sprY + height, SheetRows(sheetID, sheet)) << 16;
    if (uMax <= uMin || vMax <= vMin)
        return;

    const uint8_t *pixels = sheet->pixels;
    const int32_t pitch = clip.pitch, columns = (int32_t)(right - left);
    WithInk(inkEffect, [&]<typename Op>() {
        for (int64_t row = top; row < bottom; ++row) {
            uint16_t *destination = &screen->pixels[row * pitch + left];
            const uint16_t *palette = RowPalette((int32_t)row);
            int64_t pu = u, pv = v;
            for (int32_t i = 0; i < columns; ++i, pu += stepU, pv += C) {
                // Samples outside the rectangle are skipped, not wrapped, so neighbouring frames
                // on the sheet never show.
                if (pu < uMin || pu >= uMax || pv < vMin || pv >= vMax)
                    continue;
                const uint8_t index = pixels[((pv >> 16) << lineSize) + (pu >> 16)];
                if (index) {
                    if constexpr (std::is_same_v<Op, InkNoneOp>)
                        destination[i] = palette[index];
                    else
                        destination[i] = Op(palette[index], alpha)(destination[i]);
                }
            }
            // Each screen row starts one row step from the previous row's start, not from where
            // its last column ended.
            u += rowU;
            v += D;
        }
    });
}

void DrawDeformedSprite(uint16_t sheetID, int32_t inkEffect, int32_t alpha)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    const SurfaceEntry *sheet = GetSheet(sheetID);
    if (!sheet)
        return;
    // Set as soon as the sheet exists, because this blitter always covers the clip box's rows.
    drawVisible = 1;

    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    // The masks wrap the source as a modulo only for power-of-two sizes: a width of 256 gives mask
    // 255, so column 300 reads column 44.
    const int32_t widthMask = sheet->width - 1, heightMask = sheet->height - 1, lineSize = sheet->lineSize;
    const int32_t pitch = clip.pitch;
    // Every screen row has its scanline record (SCANLINE_CAPACITY >= SCREEN_MAX_HEIGHT).
    const int32_t first = clip.y1, last = clip.y2;
    const uint8_t *pixels = sheet->pixels;
    WithInk(inkEffect, [&]<typename Op>() {
        for (int32_t row = first; row < last; ++row) {
            const ScanlineInfo &line = scanlines[row];
            // Positions and steps are unsigned, so the per-pixel additions wrap rather than
            // overflow.
            uint32_t u = (uint32_t)line.position.x, v = (uint32_t)line.position.y;
            const uint32_t du = (uint32_t)line.deform.x, dv = (uint32_t)line.deform.y;
            uint16_t *destination = &screen->pixels[row * pitch];
            const uint16_t *palette = RowPalette(row);
            // Every row is drawn over the full pitch from column 0, whatever the clip's x bounds.
            for (int32_t i = 0; i < pitch; ++i, u += du, v += dv) {
                // The signed shift keeps negative positions wrapping: a position of -65536 shifts
                // to -1, and -1 & 255 reads column 255.
                const int32_t sourceX = ((int32_t)u >> 16) & widthMask;
                const int32_t sourceY = ((int32_t)v >> 16) & heightMask;
                const uint8_t index = pixels[(sourceY << lineSize) + sourceX];
                if (index) {
                    if constexpr (std::is_same_v<Op, InkNoneOp>)
                        destination[i] = palette[index];
                    else
                        destination[i] = Op(palette[index], alpha)(destination[i]);
                }
            }
        }
    });
}
