// The rotating blits. They walk the screen box around the turned rectangle with two source
// accumulators (u along sheet columns, v along sheet rows, 9 fraction bits) and draw the pixels whose
// accumulators fall inside the sheet rectangle. Sheet rows are addressed as v << widthShift.

#include "Core/MathTables.hpp"
#include "Legacy/World/FrameDraw.hpp"

namespace Legacy {

namespace {

struct Turn {
    int32_t boxCos, boxSin; // the corners of the screen box
    int32_t cos, sin;       // the accumulators' steps
    int32_t mirrorOffset;   // taken off u at the start of a mirrored blit
};

template <typename Ink>
void RotatedBlit(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t sprX, int32_t sprY,
                 int32_t width, int32_t height, const Turn &turn, const Surface &surface, const Ink &ink)
{
    const int32_t pitch = FramePitch();
    const bool mirror = direction == 1;

    int32_t lx[2] = {-pivotX - 2, width - pivotX + 2};
    const int32_t ly[2] = {-pivotY - 2, height - pivotY + 2};
    if (mirror) {
        lx[0] = -lx[0];
        lx[1] = -lx[1];
    }
    int32_t left = INT32_MAX, right = INT32_MIN, top = INT32_MAX, bottom = INT32_MIN;
    for (int32_t cx : lx) {
        for (int32_t cy : ly) {
            const int32_t sx = x + ((cx * turn.boxCos + cy * turn.boxSin) >> 9);
            const int32_t sy = y + ((cy * turn.boxCos - cx * turn.boxSin) >> 9);
            left = std::min(left, sx);
            right = std::max(right, sx);
            top = std::min(top, sy);
            bottom = std::max(bottom, sy);
        }
    }
    left = std::max(left, 0);
    right = std::min(right, pitch);
    top = std::max(top, 0);
    bottom = std::min(bottom, SCREEN_LINES);
    if (left >= right || top >= bottom)
        return;

    const int32_t c = turn.cos, s = turn.sin;
    const int32_t startU = (pivotX + sprX) * 512;
    int32_t startV = (pivotY + sprY) * 512;
    if (c < 0 || s < 0)
        startV += c + s;
    const int32_t dx = left - x, dy = top - y;
    int32_t v = startV + dy * c + dx * s;
    int32_t u = mirror ? startU - turn.mirrorOffset + dy * s - dx * c : startU + dx * c - dy * s;
    const int32_t stepU = mirror ? -c : c;
    const int32_t lineStepU = mirror ? s : -s;

    const int32_t minU = sprX * 512 - 1, maxU = (sprX + width) * 512;
    const int32_t minV = sprY * 512 - 1, maxV = (sprY + height) * 512;
    const int64_t rowScale = (int64_t)1 << std::clamp(surface.widthShift, 0, 30);
    for (int32_t line = top; line < bottom; ++line) {
        const uint16_t *bank = Ink::readsPalette ? UseLineBank(line) : nullptr;
        uint16_t *frame = FrameLine(line, pitch);
        int32_t pixelU = u, pixelV = v;
        for (int32_t px = left; px < right; ++px) {
            if (pixelU > minU && pixelU < maxU && pixelV > minV && pixelV < maxV) {
                const uint8_t index = PoolPixel(surface.dataPosition + (int64_t)(pixelV >> 9) * rowScale + (pixelU >> 9));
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

void DrawRotatedSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t sprX,
                       int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t sheet)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface)
        return;
    const int32_t angle = -rotation & 511;
    const int32_t c = cos512[angle], s = sin512[angle];
    RotatedBlit(direction, x, y, pivotX, pivotY, sprX, sprY, width, height, Turn{c, s, c, s, 256}, *surface, CopyInk{});
}

void DrawRotoZoomSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t sprX,
                        int32_t sprY, int32_t width, int32_t height, int32_t rotation, int32_t scale, int32_t sheet)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface || scale == 0)
        return;
    const int32_t angle = -rotation & 511;
    const int32_t c = cos512[angle], s = sin512[angle];
    const int32_t inverse = RotoZoomInverse(scale);
    const Turn turn{(c * scale) >> 9, (s * scale) >> 9, (c * inverse) >> 9, (s * inverse) >> 9, inverse >> 1};
    RotatedBlit(direction, x, y, pivotX, pivotY, sprX, sprY, width, height, turn, *surface, CopyInk{});
}

} // namespace Legacy
