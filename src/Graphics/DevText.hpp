#pragma once
// The engine's own 8x8 text: error bars, status lines, developer overlays and menus. It needs
// nothing loaded, draws straight into the current screen in one colour and ignores the clip box,
// the screen position, the inks and drawVisible.

#include <cstdint>

constexpr int32_t DEV_FONT_GLYPHS = 128;
constexpr int32_t DEV_FONT_SIZE = DEV_FONT_GLYPHS * 64;

// Glyph c is bytes 64c to 64c + 63: eight rows of eight bytes, top row and leftmost pixel first,
// 1 for an inked pixel. The same bytes are the 8 x 1024 pixels of the built-in text surface.
extern const uint8_t (&devFont)[DEV_FONT_SIZE];

enum DevTextAlign : int32_t {
    DevTextLeft = 0,   // x is where the text starts
    DevTextRight = 1,  // x is where it ends
    DevTextCenter = 2, // x is its middle
};

// Draws NUL-terminated text at pixel (x, y) of the current screen, a line feed starting a new line
// 8 pixels further down. A glyph is drawn only where it fits on the screen whole; tabs, spaces and
// bytes of 128 and above draw nothing but still move the pen.
void DrawDevText(const char *text, int32_t x, int32_t y, int32_t align, uint32_t color);
