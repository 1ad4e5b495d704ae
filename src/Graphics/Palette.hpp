#pragma once
// Palette banks, the per-line bank table, the mask colour and tint table of the inks, and the
// palette operations given to game logic. Colours are RGB565 unless named 0xRRGGBB.

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr int32_t PALETTE_BANK_COUNT = 8;
constexpr int32_t PALETTE_BANK_SIZE = 256;
constexpr int32_t PALETTE_LINE_COUNT = 240;

// The working banks every 8-bit pixel is drawn through.
extern uint16_t paletteBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];

// The game configuration's palette: bit r of a bank's row mask marks colours 16r to 16r + 15.
extern uint16_t globalPalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
extern uint16_t globalPaletteRows[PALETTE_BANK_COUNT];

// The bank of each of screen rows 0-239.
extern uint8_t activePaletteLines[PALETTE_LINE_COUNT];
// The RGB565 colour the masked and unmasked inks compare screen pixels with.
extern uint32_t maskColor;
// 65536 RGB565 colours indexed by a screen colour, owned by game logic; null until set.
extern uint16_t *tintLookupTable;

// Bank numbers of 8 or more are refused by every operation; runs stop at the end of bank 7.
void SetPaletteEntry(uint8_t bank, uint8_t index, uint32_t colour);
// 0xRRGGBB with the low bits of each channel zero.
uint32_t GetPaletteEntry(uint8_t bank, uint8_t index);
void SetPaletteMask(uint32_t colour);
// Rows first up to end - 1 (at most row 239) use the bank; a negative first counts from row 0.
void SetActivePalette(uint8_t bank, int32_t first, int32_t end);
// count entries one by one in ascending order; a run past index 255 goes on in the next bank.
void CopyPalette(uint8_t sourceBank, uint8_t sourceIndex, uint8_t destinationBank, uint8_t destinationIndex,
                 uint8_t count);
// Moves first..last (inclusive) one place to the right (the last entry wraps to first) or left.
void RotatePalette(uint8_t bank, uint8_t first, uint8_t last, bool32 right);
void SetLookupTable(uint16_t *lookupTable);
// Reads "Data/Palettes/<name>"; rows whose bit is set in rowMask keep their colours.
void LoadPalette(uint8_t bank, const char *name, uint16_t rowMask);
// destination[i] = A[i] blended with B[i] by alpha (0-255, weight on B) for first..end inclusive.
void BlendPaletteBanks(uint8_t destinationBank, uint8_t bankA, uint8_t bankB, int16_t alpha, int32_t first,
                       int32_t end);
// bank[first + k] = colorsA[k] (0xRRGGBB) blended with colorsB[k] by alpha, k below count.
void BlendColors(uint8_t bank, uint32_t *colorsA, uint32_t *colorsB, int32_t alpha, int32_t first, int32_t count);

// Back to the start-up state: zeroed banks and line table, no mask colour, no tint table.
void ResetPalettes();

// The blend of two 0xRRGGBB colours with weight alpha (0-255) on the second, as RGB565.
uint16_t BlendColours24(uint32_t first, uint32_t second, int32_t alpha);
// An RGB565 colour as 0xRRGGBB with the low bits of each channel zero.
uint32_t RGB565ToColour(uint16_t colour);

#if KOBU_LEGACY
namespace Legacy {

// The legacy palette state: banks, the active bank, the per-line bank table and the generation 3
// fade flag.
struct PaletteState {
    uint16_t banks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    uint16_t *active;                      // first colour of one of the banks
    uint8_t lines[PALETTE_LINE_COUNT];
    int32_t fade;
};
extern PaletteState palettes;

// Reads colours first to end - 1 of "Data/Palettes/<name>" into entries destination onwards
// (wrapping at 255) of bank 1-7, or of the active bank for any other bank number.
void LoadPalette(const char *name, uint32_t bank, int32_t destination, int32_t first, int32_t end);

namespace v3 {
// Makes bank the active one, sets the fade flag and blends entries first..last toward the colour.
void SetPaletteFade(uint8_t bank, uint8_t red, uint8_t green, uint8_t blue, uint16_t amount, int32_t first,
                    int32_t last);
} // namespace v3

namespace v4 {
// destination[i] = A[i] blended with B[i] by amount, first..last inclusive.
void SetPaletteFade(uint8_t destinationBank, uint8_t bankA, uint8_t bankB, uint16_t amount, int32_t first,
                    int32_t last);
} // namespace v4

} // namespace Legacy
#endif

// The stage configuration's palette, same layout; the scene-file load copies its marked rows after
// the game configuration's, so stage rows win.
extern uint16_t stagePalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
extern uint16_t stagePaletteRows[PALETTE_BANK_COUNT];

struct OpenFileState;

// Reads a palette store of a configuration file into store and rows: for each of the eight banks a
// 16-bit row mask, then 16 colours of 3 bytes for each marked row; unmarked rows become 0.
void ReadPaletteStore(OpenFileState *file, uint16_t store[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE],
                      uint16_t rows[PALETTE_BANK_COUNT]);
