#pragma once
// Palette banks and the palette stores that scene loads copy into them. Colours are RGB565.

#include <cstdint>

constexpr int32_t PALETTE_BANK_COUNT = 8;
constexpr int32_t PALETTE_BANK_SIZE = 256;

// The working banks every 8-bit pixel is drawn through.
extern uint16_t paletteBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];

// The game configuration's palette: bit r of a bank's row mask marks colours 16r to 16r + 15.
extern uint16_t globalPalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
extern uint16_t globalPaletteRows[PALETTE_BANK_COUNT];
