/*
 * Keeps the RGB565 palette banks that 8-bit pixels are drawn through, the per-line bank table, the
 * ink mask colour and the tint table, and converts between RGB565 and 0xRRGGBB. Every blend goes
 * through BlendColours24, which weighs two 0xRRGGBB colours and packs the result with Pack, so a
 * bank stored as RGB565 is widened with RGB565ToColour before it is blended. Palette files under
 * "Data/Palettes/" hold plain RGB triples: LoadPalette reads them in rows of 16, and the legacy
 * loader reads them colour by colour. With KOBU_LEGACY a second set of banks and the fade calls
 * live in Legacy, and ReadPaletteStore fills the configuration stores.
 */
#include "Graphics/Palette.hpp"

#include <cstdio>
#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Graphics/BlendTables.hpp"

uint16_t paletteBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
uint16_t globalPalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
uint16_t globalPaletteRows[PALETTE_BANK_COUNT];
uint8_t activePaletteLines[PALETTE_LINE_COUNT];
uint32_t maskColor;
uint16_t *tintLookupTable;

namespace {

// The 2048 entries of all eight banks; runs through the flat view stop here.
constexpr int32_t kAllEntries = PALETTE_BANK_COUNT * PALETTE_BANK_SIZE;

// The banks as one run, so that a copy or blend past index 255 goes on in the next bank.
uint16_t *FlatEntries()
{
    return &paletteBanks[0][0];
}

// Keeps the top 5, 6 and 5 bits of the channels: 0xFF, 0xFF, 0xFF gives 0xFFFF, and 0x80, 0x40,
// 0x20 gives 0x8000 | 0x200 | 0x4 = 0x8204.
uint16_t Pack(uint32_t red, uint32_t green, uint32_t blue)
{
    return (uint16_t)(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | ((blue & 0xFF) >> 3));
}

int32_t ClampAlpha(int32_t alpha)
{
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

// Opens "Data/Palettes/<name>"; false (with a log line for a name too long) when it cannot.
bool OpenPaletteFile(OpenFileState *file, const char *name)
{
    if (!name)
        return false;
    // The longest path kept is 127 characters; snprintf returns the full length, so a longer name
    // is caught before any file is opened.
    char path[128];
    if (snprintf(path, sizeof(path), "Data/Palettes/%s", name) >= (int)sizeof(path)) {
        PrintLog(LogNormal, "Palette: the path for %s is longer than %d characters", name, (int)sizeof(path) - 1);
        return false;
    }
    *file = {};
    return OpenFile(file, path, FileModeRead);
}

} // namespace

uint32_t RGB565ToColour(uint16_t colour)
{
    // Each field is shifted back to 8 bits without refilling the low bits: 0xFFFF becomes
    // 0xF8FCF8.
    uint32_t red = (colour >> 11) << 3;
    uint32_t green = ((colour >> 5) & 0x3F) << 2;
    uint32_t blue = (colour & 0x1F) << 3;
    return (red << 16) | (green << 8) | blue;
}

uint16_t BlendColours24(uint32_t first, uint32_t second, int32_t alpha)
{
    // The shares are 255 - alpha and alpha, summed and divided by 256: red 200 and 100 at alpha
    // 128 give (200 * 127 + 100 * 128) >> 8 = 149.
    uint32_t weight = (uint32_t)ClampAlpha(alpha);
    uint32_t keep = 255 - weight;
    uint32_t red = (((first >> 16) & 0xFF) * keep + ((second >> 16) & 0xFF) * weight) >> 8;
    uint32_t green = (((first >> 8) & 0xFF) * keep + ((second >> 8) & 0xFF) * weight) >> 8;
    uint32_t blue = ((first & 0xFF) * keep + (second & 0xFF) * weight) >> 8;
    return Pack(red, green, blue);
}

void SetPaletteEntry(uint8_t bank, uint8_t index, uint32_t colour)
{
    // The index is a uint8_t, so any value lands inside the bank.
    if (bank >= PALETTE_BANK_COUNT)
        return;
    paletteBanks[bank][index] = ColourToRGB565(colour);
}

uint32_t GetPaletteEntry(uint8_t bank, uint8_t index)
{
    // The bank is masked with 7 instead of refused, so bank 9 reads bank 1.
    return RGB565ToColour(paletteBanks[bank & 7][index]);
}

void SetPaletteMask(uint32_t colour)
{
    maskColor = ColourToRGB565(colour);
}

void SetActivePalette(uint8_t bank, int32_t first, int32_t end)
{
    if (bank >= PALETTE_BANK_COUNT)
        return;
    // Rows at or past end, and rows past 239, keep their bank; a first at or past end changes
    // nothing.
    if (first < 0)
        first = 0;
    for (int32_t line = first; line < end && line < PALETTE_LINE_COUNT; ++line)
        activePaletteLines[line] = bank;
}

void CopyPalette(uint8_t sourceBank, uint8_t sourceIndex, uint8_t destinationBank, uint8_t destinationIndex,
                 uint8_t count)
{
    if (sourceBank >= PALETTE_BANK_COUNT || destinationBank >= PALETTE_BANK_COUNT || !count)
        return;
    uint16_t *entries = FlatEntries();
    // Positions in the flat run: bank 0, index 250 with count 10 reads entries 250-255 of bank 0
    // and then 0-3 of bank 1; the copy stops at entry 2047.
    int32_t from = sourceBank * PALETTE_BANK_SIZE + sourceIndex;
    int32_t to = destinationBank * PALETTE_BANK_SIZE + destinationIndex;
    // The copy runs in ascending order, so a destination just after the source repeats entries:
    // bank 0 index 0 to bank 0 index 1 with count 3 sets entries 1-3 to entry 0.
    for (int32_t i = 0; i < count && from + i < kAllEntries && to + i < kAllEntries; ++i)
        entries[to + i] = entries[from + i];
}

void RotatePalette(uint8_t bank, uint8_t first, uint8_t last, bool32 right)
{
    if (bank >= PALETTE_BANK_COUNT)
        return;
    uint16_t *entries = paletteBanks[bank];
    // Right with first 2 and last 4 turns entries c, d, e into e, c, d; left turns them into d, e,
    // c.
    if (right) {
        uint16_t saved = entries[last];
        for (int32_t i = last; i > first; --i)
            entries[i] = entries[i - 1];
        entries[first] = saved;
    }
    else {
        uint16_t saved = entries[first];
        for (int32_t i = first; i < last; ++i)
            entries[i] = entries[i + 1];
        entries[last] = saved;
    }
}

void SetLookupTable(uint16_t *lookupTable)
{
    tintLookupTable = lookupTable;
}

void LoadPalette(uint8_t bank, const char *name, uint16_t rowMask)
{
    if (bank >= PALETTE_BANK_COUNT)
        return;
    OpenFileState file;
    if (!OpenPaletteFile(&file, name))
        return;
    // Each of the 16 rows is 48 bytes, 16 RGB triples; a masked row is still skipped in the file
    // so that later rows stay aligned.
    for (int32_t row = 0; row < 16; ++row) {
        if (rowMask & (1 << row)) {
            Skip(&file, 48);
            continue;
        }
        uint8_t bytes[48];
        // A short row ends the load; the rows already read keep their new colours.
        if (ReadBytes(&file, bytes, sizeof(bytes)) != (int32_t)sizeof(bytes)) {
            PrintLog(LogNormal, "Palette: %s ends in row %d; the rows from there on are unchanged", name, (int)row);
            break;
        }
        for (int32_t c = 0; c < 16; ++c)
            paletteBanks[bank][row * 16 + c] = Pack(bytes[c * 3], bytes[c * 3 + 1], bytes[c * 3 + 2]);
    }
    CloseFile(&file);
}

void BlendPaletteBanks(uint8_t destinationBank, uint8_t bankA, uint8_t bankB, int16_t alpha, int32_t first,
                       int32_t end)
{
    if (destinationBank >= PALETTE_BANK_COUNT || bankA >= PALETTE_BANK_COUNT || bankB >= PALETTE_BANK_COUNT)
        return;
    int32_t weight = ClampAlpha(alpha);
    // end is capped at 256 first so that the emptiness check sees the clamped run.
    if (end > PALETTE_BANK_SIZE)
        end = PALETTE_BANK_SIZE;
    if (first < 0)
        first = 0;
    if (first >= end)
        return;
    // The run is inclusive; an end of 256 stops at the bank's last entry instead of the next bank.
    if (end > PALETTE_BANK_SIZE - 1)
        end = PALETTE_BANK_SIZE - 1;
    // With first 255 and end 256 only entry 255 is blended; first 255 with end 255 blends nothing.
    for (int32_t i = first; i <= end; ++i) {
        paletteBanks[destinationBank][i] =
            BlendColours24(RGB565ToColour(paletteBanks[bankA][i]), RGB565ToColour(paletteBanks[bankB][i]), weight);
    }
}

void BlendColors(uint8_t bank, uint32_t *colorsA, uint32_t *colorsB, int32_t alpha, int32_t first, int32_t count)
{
    if (bank >= PALETTE_BANK_COUNT || !colorsA || !colorsB)
        return;
    int32_t weight = ClampAlpha(alpha);
    uint16_t *entries = FlatEntries();
    int32_t base = bank * PALETTE_BANK_SIZE;
    for (int32_t k = 0; k < count; ++k) {
        // 64-bit so that a large first cannot wrap; negative positions are skipped while k still
        // advances, so colorsA and colorsB need count entries each.
        int64_t at = (int64_t)base + first + k;
        if (at >= kAllEntries)
            break;
        if (at >= 0)
            entries[at] = BlendColours24(colorsA[k], colorsB[k], weight);
    }
}

void ResetPalettes()
{
    // The global and stage stores and their row masks are left as they are.
    memset(paletteBanks, 0, sizeof(paletteBanks));
    memset(activePaletteLines, 0, sizeof(activePaletteLines));
    maskColor = 0;
    tintLookupTable = nullptr;
}

#if KOBU_LEGACY
namespace Legacy {

// The active pointer starts at bank 0.
PaletteState palettes = {{}, &palettes.banks[0][0], {}, 0};

void LoadPalette(const char *name, uint32_t bank, int32_t destination, int32_t first, int32_t end)
{
    OpenFileState file;
    if (!OpenPaletteFile(&file, name))
        return;
    if (first < 0)
        first = 0;
    if (end > PALETTE_BANK_SIZE)
        end = PALETTE_BANK_SIZE;
    // Bank 0 and numbers of 8 or more load into whichever bank is active.
    uint16_t *entries = (bank >= 1 && bank < PALETTE_BANK_COUNT) ? palettes.banks[bank] : palettes.active;
    // Colour first sits at byte 3 * first of the file.
    Seek(&file, 3 * first);
    for (int32_t k = 0; k < end - first; ++k) {
        uint8_t rgb[3];
        if (ReadBytes(&file, rgb, 3) != 3) {
            PrintLog(LogNormal, "Palette: %s ends at colour %d", name, (int)(first + k));
            break;
        }
        // The destination wraps within the bank: destination 250 with 10 colours fills 250-255 and
        // then 0-3.
        entries[(destination + k) & 0xFF] = Pack(rgb[0], rgb[1], rgb[2]);
    }
    CloseFile(&file);
}

namespace {

// A fade's rows clamped to the bank; false when fewer than two are left.
bool ClampFadeRows(int32_t &first, int32_t &last)
{
    if (first < 0)
        first = 0;
    if (last > PALETTE_BANK_SIZE - 1)
        last = PALETTE_BANK_SIZE - 1;
    // At least two rows are needed: first 5 with last 5 fades nothing.
    return first < last;
}

} // namespace

namespace v3 {

void SetPaletteFade(uint8_t bank, uint8_t red, uint8_t green, uint8_t blue, uint16_t amount, int32_t first,
                    int32_t last)
{
    if (bank >= PALETTE_BANK_COUNT)
        return;
    // The bank becomes active and the flag is set even when the rows then turn out empty.
    palettes.active = palettes.banks[bank];
    palettes.fade = 1;
    const int32_t weight = ClampAlpha(amount);
    if (!ClampFadeRows(first, last))
        return;
    uint32_t colour = ((uint32_t)red << 16) | ((uint32_t)green << 8) | blue;
    // Each entry is blended toward the one fade colour, with amount clamped to 255 as its weight.
    for (int32_t i = first; i <= last; ++i)
        palettes.active[i] = BlendColours24(RGB565ToColour(palettes.active[i]), colour, weight);
}

} // namespace v3

namespace v4 {

void SetPaletteFade(uint8_t destinationBank, uint8_t bankA, uint8_t bankB, uint16_t amount, int32_t first,
                    int32_t last)
{
    if (destinationBank >= PALETTE_BANK_COUNT || bankA >= PALETTE_BANK_COUNT || bankB >= PALETTE_BANK_COUNT)
        return;
    const int32_t weight = ClampAlpha(amount);
    if (!ClampFadeRows(first, last))
        return;
    // Same inclusive run as the generation 3 fade, but between two banks, leaving the active bank
    // and the fade flag unchanged.
    for (int32_t i = first; i <= last; ++i) {
        palettes.banks[destinationBank][i] = BlendColours24(RGB565ToColour(palettes.banks[bankA][i]),
                                                            RGB565ToColour(palettes.banks[bankB][i]), weight);
    }
}

} // namespace v4

} // namespace Legacy
#endif
uint16_t stagePalette[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
uint16_t stagePaletteRows[PALETTE_BANK_COUNT];

void ReadPaletteStore(OpenFileState *file, uint16_t store[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE],
                      uint16_t rows[PALETTE_BANK_COUNT])
{
    for (int32_t bank = 0; bank < PALETTE_BANK_COUNT; ++bank) {
        // A row mask is read for each of the eight banks, whatever it holds.
        rows[bank] = (uint16_t)ReadInt16(file);
        for (int32_t row = 0; row < 16; ++row) {
            uint16_t *colours = &store[bank][row * 16];
            if (!(rows[bank] & (1 << row))) {
                memset(colours, 0, 16 * sizeof(uint16_t));
                continue;
            }
            // Zeroed so that colours a short read does not reach come out as 0.
            uint8_t bytes[16 * 3] = {};
            ReadBytes(file, bytes, sizeof(bytes));
            // The same channel packing as Pack.
            for (int32_t c = 0; c < 16; ++c)
                colours[c] = (uint16_t)(((bytes[c * 3] & 0xF8) << 8) | ((bytes[c * 3 + 1] & 0xFC) << 3) |
                                        (bytes[c * 3 + 2] >> 3));
        }
    }
}
