// The scaled blit and the tint shape that shares its geometry. Built without floating-point
// contraction (see CMakeLists.txt): the step recipes round each operation on their own, so every
// machine gets the same steps.

#include "Legacy/World/FrameDraw.hpp"

namespace Legacy {

int32_t ScaledBlitStep(int32_t scale)
{
    const float scaled = (float)(4 * scale);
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
// the row. Only direction 1 mirrors.
template <typename Ink>
void ScaledBlit(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t scaleX,
                int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet,
                const Ink &ink)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface || scaleX <= 0 || scaleY <= 0)
        return;
    const int32_t pitch = FramePitch();

    int32_t screenWidth = (scaleX * 4 * width) >> 11;
    int32_t screenHeight = (scaleY * 4 * height) >> 11;
    x -= (scaleX * 4 * pivotX) >> 11;
    y -= (scaleY * 4 * pivotY) >> 11;
    const int32_t stepX = ScaledBlitStep(scaleX);
    const int32_t stepY = ScaledBlitStep(scaleY);
    const bool mirror = direction == 1;

    int32_t fracX = 0, fracY = 0;
    int64_t firstColumn = mirror ? (int64_t)sprX + width - 1 : sprX;
    int64_t row = sprY;
    if ((int64_t)x + screenWidth > pitch)
        screenWidth = pitch - x;
    if (x < 0) {
        const int32_t skipped = -(x * stepX);
        fracX = skipped & 0x7FF;
        firstColumn += mirror ? -(int64_t)(skipped >> 11) : (int64_t)(skipped >> 11);
        screenWidth += x;
        x = 0;
    }
    if ((int64_t)y + screenHeight > SCREEN_LINES)
        screenHeight = SCREEN_LINES - y;
    if (y < 0) {
        const int32_t skipped = -(y * stepY);
        fracY = skipped & 0x7FF;
        row += skipped >> 11;
        screenHeight += y;
        y = 0;
    }
    if (screenWidth <= 0 || screenHeight <= 0)
        return;

    const int64_t stride = surface->width;
    for (int32_t line = y; line < y + screenHeight; ++line) {
        const uint16_t *bank = Ink::readsPalette ? UseLineBank(line) : nullptr;
        uint16_t *frame = FrameLine(line, pitch) + x;
        const int64_t rowStart = surface->dataPosition + row * stride;
        int64_t column = firstColumn;
        int32_t accumulator = fracX;
        for (int32_t i = 0; i < screenWidth; ++i) {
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

void DrawScaledSprite(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t scaleX,
                      int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    ScaledBlit(direction, x, y, pivotX, pivotY, scaleX, scaleY, width, height, sprX, sprY, sheet, CopyInk{});
}

void DrawScaledTintShape(int32_t direction, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t scaleX,
                         int32_t scaleY, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    ScaledBlit(direction, x, y, pivotX, pivotY, scaleX, scaleY, width, height, sprX, sprY, sheet, TintInk{});
}

} // namespace Legacy
