#include "Graphics/Palette.hpp"

uint16_t paletteBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
uint16_t globalPalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
uint16_t globalPaletteRows[PALETTE_BANK_COUNT];
