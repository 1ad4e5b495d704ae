// The unscaled blits: plain, mirrored and the four ink effects.

#include "Legacy/World/FrameDraw.hpp"

namespace Legacy {

namespace {

// A screen rectangle and the sheet rectangle it shows, after clipping; rememberedWidth and
// rememberedHeight are what the mirrored blits count back from. In 64 bits, as the clip needs.
struct ClippedBlit {
    int64_t x, y, width, height, sprX, sprY;
    int64_t rememberedWidth, rememberedHeight;
};

// Clips against the frame's right edge, left edge, bottom and top, in that order. A cut at the
// left or top moves the sheet rectangle with it and takes twice the cut off the remembered size.
// False when nothing is left to draw.
bool ClipBlit(ClippedBlit &b, int32_t pitch)
{
    b.rememberedWidth = b.width;
    b.rememberedHeight = b.height;
    int64_t skipped = 0;
    if (!ClipAxis(b.x, b.width, pitch, skipped))
        return false;
    b.sprX += skipped;
    b.rememberedWidth -= 2 * skipped;
    if (!ClipAxis(b.y, b.height, SCREEN_LINES, skipped))
        return false;
    b.sprY += skipped;
    b.rememberedHeight -= 2 * skipped;
    return true;
}

// Draws the clipped rectangle; mirrorX reads each sheet row leftwards from the remembered right
// edge, mirrorY the sheet rows upwards from the remembered bottom.
template <typename Ink>
void Blit(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet,
          bool mirrorX, bool mirrorY, const Ink &ink)
{
    const Surface *surface = GetSurface(sheet);
    if (!surface)
        return;
    const int32_t pitch = FramePitch();
    ClippedBlit b{x, y, width, height, sprX, sprY, 0, 0};
    if (!ClipBlit(b, pitch))
        return;

    const int64_t stride = surface->width;
    const int64_t firstColumn = mirrorX ? b.sprX + b.rememberedWidth - 1 : b.sprX;
    const int64_t rowStep = mirrorY ? -1 : 1;
    const int64_t firstRow = mirrorY ? b.sprY + b.rememberedHeight - 1 : b.sprY;
    const int64_t lastRow = firstRow + rowStep * (b.height - 1);
    const int64_t columnReach = mirrorX ? -(b.width - 1) : b.width - 1;
    // The usual case: every address of the rectangle lies in the pool, so no line needs checking.
    int64_t lowest = INT64_MAX, highest = INT64_MIN;
    for (const int64_t row : {firstRow, lastRow}) {
        for (const int64_t column : {firstColumn, firstColumn + columnReach}) {
            const int64_t address = surface->dataPosition + row * stride + column;
            lowest = std::min(lowest, address);
            highest = std::max(highest, address);
        }
    }
    const bool inside = lowest >= 0 && highest < GFX_POOL_SIZE;

    // Inside the frame now: the clipped rectangle fits 32 bits.
    const int32_t top = (int32_t)b.y, bottom = (int32_t)(b.y + b.height), count = (int32_t)b.width;
    int64_t row = firstRow;
    for (int32_t line = top; line < bottom; ++line, row += rowStep) {
        const uint16_t *bank = Ink::readsPalette ? UseLineBank(line) : nullptr;
        const int64_t source = surface->dataPosition + row * stride + firstColumn;
        uint16_t *frame = FrameLine(line, pitch) + b.x;
        if (mirrorX) {
            if (inside)
                BlitSpanRange<-1>(frame, source, 0, count, bank, ink);
            else
                BlitSpan<-1>(frame, source, count, bank, ink);
        }
        else if (inside) {
            BlitSpanRange<1>(frame, source, 0, count, bank, ink);
        }
        else {
            BlitSpan<1>(frame, source, count, bank, ink);
        }
    }
}

} // namespace

void DrawSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    Blit(x, y, width, height, sprX, sprY, sheet, false, false, CopyInk{});
}

void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t sheet)
{
    if (direction < 0 || direction > 3)
        return;
    Blit(x, y, width, height, sprX, sprY, sheet, direction & 1, direction & 2, CopyInk{});
}

void DrawBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY, int32_t sheet)
{
    Blit(x, y, width, height, sprX, sprY, sheet, false, false, HalfInk{});
}

void DrawAlphaBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                            int32_t alpha, int32_t sheet)
{
    if (alpha <= 0)
        return;
    if (alpha >= 255)
        Blit(x, y, width, height, sprX, sprY, sheet, false, false, CopyInk{});
    else
        Blit(x, y, width, height, sprX, sprY, sheet, false, false, AlphaInk(alpha));
}

void DrawAdditiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                               int32_t alpha, int32_t sheet)
{
    if (alpha <= 0)
        return;
    Blit(x, y, width, height, sprX, sprY, sheet, false, false, AddInk(alpha > 255 ? 255 : alpha));
}

void DrawSubtractiveBlendedSprite(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                                  int32_t alpha, int32_t sheet)
{
    if (alpha <= 0)
        return;
    Blit(x, y, width, height, sprX, sprY, sheet, false, false, SubtractInk(alpha > 255 ? 255 : alpha));
}

} // namespace Legacy
