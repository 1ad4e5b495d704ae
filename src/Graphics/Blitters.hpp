#pragma once
// The three sprite blitters: sheet pixels (8-bit palette indices, 0 transparent) into the current
// RGB565 screen through the palette bank of each screen row and an ink effect. Each sets
// drawVisible once its clipped area is not empty.
//
// Sheets are checked before anything: an id of 64 or more or a sheet without pixels draws nothing,
// and source rectangles are clipped to the sheet (surface 0 reaches all four tile planes).

#include <cstdint>

#include "Graphics/Palette.hpp"

// The rectangle sprX, sprY, width x height of the sheet with its top-left at screen (x, y);
// direction 1 mirrors in x, 2 in y, 3 both.
void DrawSpriteFlipped(int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX, int32_t sprY,
                       int32_t direction, int32_t inkEffect, int32_t alpha, int32_t sheetID);

// The rectangle turned by rotation (512 steps a turn) and scaled (512 = 1.0) about the screen point
// (x, y), its top-left corner at (pivotX, pivotY) from that point before turning; flipX mirrors it
// about the point.
void DrawSpriteRotozoom(int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t width, int32_t height,
                        int32_t sprX, int32_t sprY, int32_t scaleX, int32_t scaleY, int32_t flipX, int16_t rotation,
                        int32_t inkEffect, int32_t alpha, int32_t sheetID);

// The whole sheet, repeated, along the scanline records of the clip box's rows, over the whole
// width of each row.
void DrawDeformedSprite(uint16_t sheetID, int32_t inkEffect, int32_t alpha);

// The palette bank of a screen row (rows past the line table use its last entry).
inline const uint16_t *RowPalette(int32_t row)
{
    const int32_t line = row < 0 ? 0 : (row < PALETTE_LINE_COUNT ? row : PALETTE_LINE_COUNT - 1);
    return paletteBanks[activePaletteLines[line] & (PALETTE_BANK_COUNT - 1)];
}
