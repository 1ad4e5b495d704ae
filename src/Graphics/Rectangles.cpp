/*
 * Draws clipped filled rectangles through the ink and blends the whole current screen toward one
 * colour with a separate weight for each channel. Both set drawVisible only once they go on to
 * write pixels.
 */
#include "Graphics/Rectangles.hpp"

#include "Graphics/Ink.hpp"
#include "Graphics/Screens.hpp"

void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, int32_t alpha, int32_t inkEffect,
              bool32 screenSpace)
{
    if (!PrepareInk(inkEffect, alpha))
        return;
    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    // Outside screen space, x and y go through ScreenX and ScreenY, and the size is 16.16,
    // truncated to whole pixels.
    if (!screenSpace) {
        x = ScreenX(x, 0);
        y = ScreenY(y, 0);
        width >>= 16;
        height >>= 16;
    }

    // 64-bit sums: a far-off rectangle must not wrap around into the box.
    int64_t clippedWidth = (int64_t)x + width > clip.x2 ? (int64_t)clip.x2 - x : width;
    // x -10 with width 50 in a box from 0 to 320 keeps 50, then loses the 10 hidden columns: 40
    // columns starting at column 0.
    if (x < clip.x1)
        clippedWidth -= (int64_t)clip.x1 - x;
    int64_t clippedHeight = (int64_t)y + height > clip.y2 ? (int64_t)clip.y2 - y : height;
    if (y < clip.y1)
        clippedHeight -= (int64_t)clip.y1 - y;
    if (clippedWidth <= 0 || clippedHeight <= 0)
        return;

    drawVisible = 1;
    int32_t left = x < clip.x1 ? clip.x1 : x;
    int32_t top = y < clip.y1 ? clip.y1 : y;
    int32_t columns = (int32_t)clippedWidth, rows = (int32_t)clippedHeight;
    int32_t pitch = clip.pitch;
    uint16_t *row = &screen->pixels[top * pitch + left];
    uint16_t colour = ColourToRGB565(color);
    WithInk(inkEffect, [&]<typename Op>() {
        const Op op(colour, alpha);
        for (int32_t r = 0; r < rows; ++r, row += pitch)
            InkRun(row, columns, op);
    });
}

void FillScreen(uint32_t color, int32_t alphaR, int32_t alphaG, int32_t alphaB)
{
    // Each weight is clamped to 0-255; all three at zero leave the screen as it is.
    alphaR = alphaR < 0 ? 0 : alphaR > 255 ? 255 : alphaR;
    alphaG = alphaG < 0 ? 0 : alphaG > 255 ? 255 : alphaG;
    alphaB = alphaB < 0 ? 0 : alphaB > 255 ? 255 : alphaB;
    if (!alphaR && !alphaG && !alphaB)
        return;
    drawVisible = 1;

    ScreenBuffer *screen = currentScreen;
    const ScreenClip clip = EffectiveClip(*screen);
    uint16_t *pixels = screen->pixels;
    // The whole buffer, pitch times height, is covered, not just the clip box.
    int32_t count = clip.pitch * clip.height;
    // Each channel is cut to 5 bits, green included, and placed at bits 11, 6 and 0.
    uint32_t r5 = ((color >> 16) & 0xFF) >> 3, g5 = ((color >> 8) & 0xFF) >> 3, b5 = (color & 0xFF) >> 3;
    uint16_t red = (uint16_t)(blendLookupTable[alphaR][r5] << 11);
    uint16_t green = (uint16_t)(blendLookupTable[alphaG][g5] << 6);
    uint16_t blue = blendLookupTable[alphaB][b5];

    if (alphaR == 255 && alphaG == 255 && alphaB == 255) {
        // The screen's own share is blend[0][...] = 0: one colour everywhere.
        FillPixels(pixels, count, (uint16_t)(red | green | blue));
        return;
    }
    // The screen's share per channel is blend[255 - a][c] = (c * (255 - a)) >> 8.
    uint16_t keepR = (uint16_t)(255 - alphaR), keepG = (uint16_t)(255 - alphaG), keepB = (uint16_t)(255 - alphaB);
    for (int32_t i = 0; i < count; ++i) {
        uint16_t d = pixels[i];
        uint16_t r = (uint16_t)((uint16_t)((d >> 11) * keepR) >> 8);
        // The screen's green is read from bits 6-10, so its lowest bit is dropped.
        uint16_t g = (uint16_t)((uint16_t)(((d >> 6) & 31) * keepG) >> 8);
        uint16_t b = (uint16_t)((uint16_t)((d & 31) * keepB) >> 8);
        pixels[i] = (uint16_t)((red + (r << 11)) | (green + (g << 6)) | (blue + b));
    }
}
