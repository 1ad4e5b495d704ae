// The scaled blit and the tint shape that shares its geometry. Built without floating-point
// contraction (see CMakeLists.txt): the step recipes round each operation on their own, so every
// machine gets the same steps.

#include "Legacy/World/FrameDraw.hpp"

namespace Legacy {

int32_t ScaledBlitStep(int32_t scale)
{
    const float scaled = (float)(4 * (int64_t)scale);
    const float quotient = (float)(2048.0 / (double)scaled);
    const float step = 2048.0f * quotient;
    return (int32_t)step;
}

int32_t RotoZoomInverse(int32_t scale)
{
    const float scaled = (float)scale;
    const float quotient = (float)(512.0 / (double)scaled);
    const float inverse = 512.0f * quotient;
    return (int32_t)inverse;
}

namespace {

// Source positions advance by an accumulator with 11 fraction bits: each screen pixel adds the
// step, moves the column by its whole part and keeps the fraction; each line does the same for
// the row. Only direction 1 mirrors. Sizes, positions and the source skipped by a clip are worked
// out in 64 bits ((scale x 4 x n) >> 11 as (scale x n) >> 9, the same value without the wrap).
template <typename Ink>
void ScaledBlit(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t scaleX,
                int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet,
                const Ink &ink)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface || scaleX <= 0 || scaleY <= 0)
        return;
    const int32_t pitch = FramePitch();

    int64_t left = x - ((scaleX * pivotX) >> 9);
    int64_t top = y - ((scaleY * pivotY) >> 9);
    int64_t screenWidth = ((int64_t)scaleX * width) >> 9;
    int64_t screenHeight = ((int64_t)scaleY * height) >> 9;
    int64_t skippedX = 0, skippedY = 0;
    if (!ClipAxis(left, screenWidth, pitch, skippedX) || !ClipAxis(top, screenHeight, SCREEN_LINES, skippedY))
        return;
    const int32_t stepX = ScaledBlitStep(scaleX);
    const int32_t stepY = ScaledBlitStep(scaleY);
    const bool mirror = direction == 1;

    // What a clip skipped, in source steps: a step is about 2^20 / scale, so this stays near the
    // rectangle's width (or height) x 2048 and far inside 64 bits.
    const int64_t sourceX = skippedX * stepX, sourceY = skippedY * stepY;
    int32_t fracX = (int32_t)(sourceX & 0x7FF), fracY = (int32_t)(sourceY & 0x7FF);
    const int64_t firstColumn = mirror ? (int64_t)sprX + width - 1 - (sourceX >> 11) : sprX + (sourceX >> 11);
    int64_t row = sprY + (sourceY >> 11);

    const int64_t stride = surface->width;
    // Inside the frame now: the clipped rectangle fits 32 bits.
    const int32_t firstLine = (int32_t)top, endLine = (int32_t)(top + screenHeight), count = (int32_t)screenWidth;
    for (int32_t line = firstLine; line < endLine; ++line) {
        const uint16_t *bank = Ink::readsPalette ? UseLineBank(line) : nullptr;
        uint16_t *frame = FrameLine(line, pitch) + left;
        const int64_t rowStart = surface->dataPosition + row * stride;
        int64_t column = firstColumn;
        int32_t accumulator = fracX;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t index = PoolPixel(rowStart + column);
            if (index)
                frame[i] = ink(Ink::readsPalette ? bank[index] : 0, frame[i]);
            accumulator += stepX;
            column += mirror ? -(int64_t)(accumulator >> 11) : (int64_t)(accumulator >> 11);
            accumulator &= 0x7FF;
        }
        fracY += stepY;
        row += fracY >> 11;
        fracY &= 0x7FF;
    }
}

} // namespace

void DrawScaledSprite(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t scaleX,
                      int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    ScaledBlit(direction, x, y, pivotX, pivotY, scaleX, scaleY, width, height, sprX, sprY, sheet, CopyInk{});
}

void DrawScaledTintShape(int32_t direction, int64_t x, int64_t y, int64_t pivotX, int64_t pivotY, int32_t scaleX,
                         int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    ScaledBlit(direction, x, y, pivotX, pivotY, scaleX, scaleY, width, height, sprX, sprY, sheet, TintInk{});
}

} // namespace Legacy
