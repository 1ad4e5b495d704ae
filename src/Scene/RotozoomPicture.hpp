#pragma once
// Turned rotozoom rows drawn from a picture of the part of the layer they show: the tiles under all
// the turned rows of a layer are laid out once, side by side and row under row, and each column's
// byte is then read at an offset computed from its coordinates alone (the picture row of its whole
// y, shifted, plus its whole x), with no cell or tile to look up column by column. The pixels are
// those the per-column look-up gives (LayerDraw.cpp).

#include <cstdint>

#include "KOBU/TileLayer.hpp"

struct RotozoomPicture {
    int32_t originX, originY; // the whole layer pixel at the picture's first byte (multiples of 16)
    uint32_t shift;           // a picture row is 1 << shift bytes
};

// Lays out the tiles under the turned rows among rows first..end - 1 (records lines[row], each row
// count columns from its record's position); rows whose records are unturned and unscaled (a step
// of exactly one pixel across) are left out. False, with nothing laid, when no row is turned, when
// a row's positions leave 32 bits, when the layout is more than 4096 tiles wide or high, or when
// the picture would pass 256 KB (its rows rounded up to a power of two) or its tiles hold more
// than three times the pixels the rows draw.
bool LayRotozoomPicture(const TileLayer *layer, const ScanlineInfo *lines, int32_t first, int32_t end, int32_t count,
                        RotozoomPicture *picture);

// A palette whose entry 0 is a colour no other entry has, so that a colour tells a transparent
// pixel from the others: built from a palette when asked for another one than last time.
struct MarkedPalette {
    const uint16_t *source = nullptr;
    uint16_t mark = 0;
    uint16_t colours[256];

    void For(const uint16_t *palette);
};

// Draws count columns of a turned row whose first column's 16.16 position is (u, v), stepping by
// (stepU, stepV), from the picture LayRotozoomPicture laid for it; palette[index] where the index
// is not 0. marked keeps the palette with its mark between rows of one layer.
void DrawPicturedRow(uint16_t *destination, int32_t count, uint32_t u, uint32_t v, uint32_t stepU, uint32_t stepV,
                     const RotozoomPicture &picture, const uint16_t *palette, MarkedPalette &marked);
