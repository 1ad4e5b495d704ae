/*
 * Draws the engine's 8x8 text line by line. DrawDevText splits the string at line feeds, places
 * each line by its alignment and passes each glyph that fits whole to DrawGlyph, which copies the
 * font's inked pixels in one colour.
 */
#include "Graphics/DevText.hpp"

#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"

namespace {

void DrawGlyph(ScreenBuffer *screen, int32_t pitch, int32_t pen, int32_t y, uint8_t character, uint16_t colour)
{
    const uint8_t *glyph = &devFont[character * 64];
    uint16_t *row = &screen->pixels[y * pitch + pen];
    // Moves down one screen row by the pitch and one glyph row by 8 bytes; nothing is checked
    // here, so the caller keeps the glyph inside the screen.
    for (int32_t gy = 0; gy < 8; ++gy, row += pitch, glyph += 8) {
        for (int32_t gx = 0; gx < 8; ++gx) {
            if (glyph[gx])
                row[gx] = colour;
        }
    }
}

} // namespace

void DrawDevText(const char *text, int32_t x, int32_t y, int32_t align, uint32_t color)
{
    if (!text)
        return;
    ScreenBuffer *screen = currentScreen;
    const uint16_t colour = ColourToRGB565(color);
    const ScreenClip clip = EffectiveClip(*screen);
    const int64_t width = clip.width, height = clip.height;
    const uint8_t *line = (const uint8_t *)text;
    int64_t top = y;
    for (;;) {
        int64_t length = 0;
        while (line[length] && line[length] != '\n')
            ++length;
        // A line is drawn only when all 8 rows fit, but top still moves on for each line.
        if (top >= 0 && top < height - 7) {
            // Three characters at x = 100 start at 100 with left alignment, 76 with right and 88
            // with centre.
            int64_t pen = align == DevTextRight ? x - 8 * length : align == DevTextCenter ? x - 4 * length : x;
            for (int64_t i = 0; i < length; ++i, pen += 8) {
                uint8_t character = line[i];
                // A glyph partly off either edge is skipped whole, yet the pen still moves 8.
                if (pen < 0 || pen >= width - 7)
                    continue;
                if (character == '\t' || character == ' ' || character >= DEV_FONT_GLYPHS)
                    continue;
                DrawGlyph(screen, clip.pitch, (int32_t)pen, (int32_t)top, character, colour);
            }
        }
        top += 8;
        if (!line[length])
            break;
        line += length + 1;
    }
}
