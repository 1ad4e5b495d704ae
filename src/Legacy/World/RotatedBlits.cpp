// The rotating blits. They walk the screen box around the turned rectangle with two source
// accumulators (u along sheet columns, v along sheet rows, 9 fraction bits) and draw the pixels whose
// accumulators fall inside the sheet rectangle. Sheet rows are addressed as v << widthShift.

#include "Core/MathTables.hpp"
#include "Legacy/World/FrameDraw.hpp"

namespace Legacy {

namespace {

struct Turn {
    int64_t boxCos, boxSin; // the corners of the screen box
    int32_t cos, sin;       // the accumulators' steps
    int32_t mirrorOffset;   // taken off u at the start of a mirrored blit
};

// The screen box around the turned rectangle's corners, pushed out by 2 pixels, clipped to the
// frame. Worked out wide: a corner's offset is a 33-bit size times a turned scale of up to 2^31.
bool TurnedBox(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t width, int32_t height,
               const Turn &turn, int32_t pitch, int32_t &left, int32_t &right, int32_t &top, int32_t &bottom)
{
    int64_t lx[2] = {-pivotX - 2, width - pivotX + 2};
    const int64_t ly[2] = {-pivotY - 2, height - pivotY + 2};
    if (direction == 1) {
        lx[0] = -lx[0];
        lx[1] = -lx[1];
    }
    __int128 low = INT64_MAX, high = INT64_MIN, above = INT64_MAX, below = INT64_MIN;
    for (const int64_t cx : lx) {
        for (const int64_t cy : ly) {
            const __int128 sx = x + (((__int128)cx * turn.boxCos + (__int128)cy * turn.boxSin) >> 9);
            const __int128 sy = y + (((__int128)cy * turn.boxCos - (__int128)cx * turn.boxSin) >> 9);
            low = std::min(low, sx);
            high = std::max(high, sx);
            above = std::min(above, sy);
            below = std::max(below, sy);
        }
    }
    // Both ends of each side held to the frame before they are narrowed.
    left = (int32_t)std::clamp<__int128>(low, 0, pitch);
    right = (int32_t)std::clamp<__int128>(high, 0, pitch);
    top = (int32_t)std::clamp<__int128>(above, 0, SCREEN_LINES);
    bottom = (int32_t)std::clamp<__int128>(below, 0, SCREEN_LINES);
    return left < right && top < bottom;
}

template <typename Ink>
void RotatedBlit(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t sprX, int32_t sprY,
                 int32_t width, int32_t height, const Turn &turn, const Surface &surface, const Ink &ink)
{
    const int32_t pitch = FramePitch();
    const bool mirror = direction == 1;
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    if (!TurnedBox(direction, x, y, pivotX, pivotY, width, height, turn, pitch, left, right, top, bottom))
        return;

    // The accumulators and the sheet rectangle's bounds in 64 bits: sheet positions times 512 and
    // the box's distance from the pivot times a step leave 32 bits for outside values.
    const int64_t c = turn.cos, s = turn.sin;
    const int64_t startU = (pivotX + sprX) * 512;
    int64_t startV = (pivotY + sprY) * 512;
    if (c < 0 || s < 0)
        startV += c + s;
    const int64_t dx = left - x, dy = top - y;
    int64_t v = startV + dy * c + dx * s;
    int64_t u = mirror ? startU - turn.mirrorOffset + dy * s - dx * c : startU + dx * c - dy * s;
    const int64_t stepU = mirror ? -c : c;
    const int64_t lineStepU = mirror ? s : -s;

    const int64_t minU = (int64_t)sprX * 512 - 1, maxU = ((int64_t)sprX + width) * 512;
    const int64_t minV = (int64_t)sprY * 512 - 1, maxV = ((int64_t)sprY + height) * 512;
    const int64_t rowScale = (int64_t)1 << std::clamp(surface.widthShift, 0, 30);
    for (int32_t line = top; line < bottom; ++line) {
        const uint16_t *bank = Ink::readsPalette ? UseLineBank(line) : nullptr;
        uint16_t *frame = FrameLine(line, pitch);
        int64_t pixelU = u, pixelV = v;
        for (int32_t px = left; px < right; ++px) {
            if (pixelU > minU && pixelU < maxU && pixelV > minV && pixelV < maxV) {
                const uint8_t index = PoolPixel(surface.dataPosition + (pixelV >> 9) * rowScale + (pixelU >> 9));
                if (index)
                    frame[px] = ink(Ink::readsPalette ? bank[index] : 0, frame[px]);
            }
            pixelU += stepU;
            pixelV += s;
        }
        u += lineStepU;
        v += c;
    }
}

} // namespace

void DrawRotatedSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t sprX,
                       int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t sheet)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface)
        return;
    const int32_t angle = -rotation & 511;
    const int32_t c = cos512[angle], s = sin512[angle];
    RotatedBlit(direction, x, y, pivotX, pivotY, sprX, sprY, width, height, Turn{c, s, c, s, 256}, *surface, CopyInk{});
}

void DrawRotoZoomSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t sprX,
                        int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t scale, int32_t sheet)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface || scale == 0)
        return;
    const int32_t angle = -rotation & 511;
    const int32_t c = cos512[angle], s = sin512[angle];
    const int32_t inverse = RotoZoomInverse(scale);
    const Turn turn{((int64_t)c * scale) >> 9, ((int64_t)s * scale) >> 9, (c * inverse) >> 9, (s * inverse) >> 9,
                    inverse >> 1};
    RotatedBlit(direction, x, y, pivotX, pivotY, sprX, sprY, width, height, turn, *surface, CopyInk{});
}

} // namespace Legacy
