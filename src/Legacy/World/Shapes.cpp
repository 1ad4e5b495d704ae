// Clearing the frame and the filled rectangles.

#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/Shapes.hpp"

namespace Legacy {

namespace {

// Clips like the unscaled blits and applies op to every pixel of the rectangle.
template <typename Op>
void FillRect(int64_t x, int64_t y, int64_t width, int64_t height, const Op &op)
{
    const int32_t pitch = FramePitch();
    int64_t skipped = 0;
    // ClipAxis reports a left or top cut in skipped, but nothing here has to move with it, unlike
    // the blits' sheet rectangle.
    if (!ClipAxis(x, width, pitch, skipped) || !ClipAxis(y, height, SCREEN_LINES, skipped))
        return;
    // Inside the frame now: the clipped rectangle fits 32 bits.
    const int32_t left = (int32_t)x, count = (int32_t)width;
    for (int32_t line = (int32_t)y; line < y + height; ++line) {
        uint16_t *frame = FrameLine(line, pitch) + left;
        for (int32_t i = 0; i < count; ++i)
            frame[i] = op(frame[i]);
    }
}

} // namespace

void ClearScreen(uint8_t index)
{
    const uint16_t colour = palettes.active[index];
    // Fills the full pitch-wide frame, including any columns past screenWidth.
    std::fill_n(currentScreen->pixels, (size_t)FramePitch() * SCREEN_LINES, colour);
}

void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
              int32_t alpha)
{
    if (alpha <= 0)
        return;
    const uint8_t r = (uint8_t)red, g = (uint8_t)green, b = (uint8_t)blue;
    if (alpha >= 255) {
        // RGB565 keeps the top 5, 6 and 5 bits: red 255 gives 31 << 11, green 255 gives 63 << 5.
        const uint16_t colour = (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        FillRect(x, y, width, height, [colour](uint16_t) { return colour; });
        return;
    }
    // Each channel becomes table[255 - alpha][frame] + table[alpha][colour], green at 5 bits as
    // well; with alpha 128, red 255 (31) over red 0 gives 0 + (31 x 128 >> 8) = 15.
    const uint16_t *frameShare = blendLookupTable[255 - alpha];
    const uint32_t redShare = blendLookupTable[alpha][r >> 3];
    const uint32_t greenShare = blendLookupTable[alpha][g >> 3];
    const uint32_t blueShare = blendLookupTable[alpha][b >> 3];
    FillRect(x, y, width, height, [=](uint16_t d) {
        return Pack5(frameShare[Red5(d)] + redShare, frameShare[Green5(d)] + greenShare,
                     frameShare[Blue5(d)] + blueShare);
    });
}

void DrawTintRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The tint reads no palette and no colour argument, only the pixel already in the frame.
    FillRect(x, y, width, height, [](uint16_t d) { return tintLookupTable[d]; });
}

} // namespace Legacy
