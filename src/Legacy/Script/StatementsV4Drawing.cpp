// The drawing statements only generation 4 has, or has with other operands: palette rotation and
// fades within a bank, palette entries, copies of colour runs, and the matrix inverse. The drawing
// statements both generations share are in WorldStatements.hpp.

#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsShared.hpp"
#include "Legacy/Script/StatementsV4.hpp"

namespace Legacy::v4 {

namespace {

constexpr int32_t PaletteEntryCount = PALETTE_BANK_COUNT * PALETTE_BANK_SIZE;

// SetPaletteEntry (bank, index, colour): the 0xRRGGBB colour in RGB565; banks of 8 or more are left.
void SetPaletteEntry(const int32_t *op)
{
    const uint32_t bank = (uint32_t)op[0] & 255;
    if (bank >= PALETTE_BANK_COUNT)
        return;
    const uint32_t colour = (uint32_t)op[2];
    const uint32_t red = (colour >> 16) & 0xFF;
    const uint32_t green = (colour >> 8) & 0xFF;
    const uint32_t blue = colour & 0xFF;
    palettes.banks[bank][op[1] & 255] = (uint16_t)(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
}

// GetPaletteEntry (bank, index, colour): the entry widened back to 0xRRGGBB.
void GetPaletteEntry(int32_t *op)
{
    const uint32_t entry = palettes.banks[op[0] & 7][op[1] & 255];
    const uint32_t red = (entry >> 11) & 31;
    const uint32_t green = (entry >> 5) & 63;
    const uint32_t blue = entry & 31;
    op[2] = (int32_t)((red << 3) << 16 | (green << 2) << 8 | blue << 3);
}

// CopyPalette (srcBank, srcStart, dstBank, dstStart, count): (count & 255) colours entry by entry
// upward; a run past entry 255 goes on in the next bank and stops at the end of bank 7.
void CopyPalette(const int32_t *op)
{
    const int32_t count = op[4] & 255;
    if ((uint32_t)op[0] >= PALETTE_BANK_COUNT || (uint32_t)op[2] >= PALETTE_BANK_COUNT || count == 0)
        return;
    uint16_t *colours = &palettes.banks[0][0];
    const int32_t from = op[0] * PALETTE_BANK_SIZE + (op[1] & 255);
    const int32_t to = op[2] * PALETTE_BANK_SIZE + (op[3] & 255);
    for (int32_t k = 0; k < count && from + k < PaletteEntryCount && to + k < PaletteEntryCount; ++k)
        colours[to + k] = colours[from + k];
}

} // namespace

bool RunOwnDrawingStatement(int32_t opcode, int32_t *op)
{
    switch (opcode) {
        case OpRotatePalette:
            if ((uint32_t)op[0] < PALETTE_BANK_COUNT)
                RotateColours(palettes.banks[op[0]], op[1], op[2], op[3]);
            return true;
        case OpSetPaletteFade:
            SetPaletteFade((uint8_t)op[0], (uint8_t)op[1], (uint8_t)op[2], (uint16_t)op[3], op[4], op[5]);
            return true;
        case OpSetPaletteEntry: SetPaletteEntry(op); return true;
        case OpGetPaletteEntry: GetPaletteEntry(op); return true;
        case OpCopyPalette: CopyPalette(op); return true;
        case OpMatrixInverse:
            if (Matrix *matrix = GetScriptMatrix(op[0]))
                MatrixInverse(matrix);
            return true;
        default: return false;
    }
}

} // namespace Legacy::v4
