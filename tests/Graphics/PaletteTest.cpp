/*
 * Checks the palette functions on paletteBanks, banks 0 to 7 of 256 RGB565 entries each, and on
 * the per-line table activePaletteLines. SetUp generates the blend tables that the blend calls
 * read and resets the palettes; TearDown resets them again, so no test sees another's entries. The
 * cases cover setting and reading entries, out-of-range banks, copying and rotating runs, blending
 * banks or colour lists, and loading .act files of three bytes per entry. Legacy builds also check
 * the older load and fade calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GenerateBlendTables();
        ResetPalettes();
    }
    void TearDown() override { ResetPalettes(); }

    // Bank 0 entries 0-3 as four distinct colours.
    void FourColours()
    {
        for (int32_t i = 0; i < 4; ++i)
            paletteBanks[0][i] = (uint16_t)(0x1000 + i);
    }
};

TEST_F(PaletteTest, Entries)
{
    // Writing converts the colour to RGB565 and reading widens it back with zero low bits, so
    // white reads as 0xF8FCF8.
    SetPaletteEntry(0, 7, 0xFFFFFF);
    EXPECT_EQ(paletteBanks[0][7], 0xFFFF);
    EXPECT_EQ(GetPaletteEntry(0, 7), 0xF8FCF8u);
    SetPaletteEntry(3, 255, 0xFF00FF);
    EXPECT_EQ(GetPaletteEntry(3, 255), 0xF800F8u);
    EXPECT_EQ(GetPaletteEntry(11, 255), 0xF800F8u) << "reading takes the bank number modulo 8";

    // The snapshot of every bank shows that each call given bank 8, or 255 for the entry setter,
    // returns without writing.
    uint16_t before[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    memcpy(before, paletteBanks, sizeof(before));
    SetPaletteEntry(8, 0, 0xFFFFFF);
    SetPaletteEntry(255, 0, 0xFFFFFF);
    RotatePalette(8, 0, 3, true);
    CopyPalette(8, 0, 0, 0, 10);
    CopyPalette(0, 0, 8, 0, 10);
    BlendPaletteBanks(8, 0, 0, 128, 0, 16);
    uint32_t colours[2] = {0xFFFFFF, 0xFFFFFF};
    BlendColors(8, colours, colours, 0, 0, 2);
    EXPECT_EQ(memcmp(before, paletteBanks, sizeof(before)), 0) << "bank 8 changes nothing";

    // The mask colour is stored as RGB565: pure green becomes 0x07E0.
    SetPaletteMask(0x00FF00);
    EXPECT_EQ(maskColor, 0x07E0u);
    // The table's pointer is stored rather than its contents, so the table has to outlive its use;
    // a 128 KiB stack array is enough for this check.
    uint16_t table[65536];
    SetLookupTable(table);
    EXPECT_EQ(tintLookupTable, table);
}

TEST_F(PaletteTest, ActiveLines)
{
    // An end line past the table is clamped, so every line from 100 to the last gets bank 2.
    SetActivePalette(2, 100, 300);
    for (int32_t line = 0; line < PALETTE_LINE_COUNT; ++line)
        EXPECT_EQ(activePaletteLines[line], line >= 100 ? 2 : 0) << line;
    SetActivePalette(8, 0, 240);
    EXPECT_EQ(activePaletteLines[0], 0);
    EXPECT_EQ(activePaletteLines[239], 2);
    SetActivePalette(5, -50, 3);
    EXPECT_EQ(activePaletteLines[0], 5) << "a negative first line counts from 0";
    EXPECT_EQ(activePaletteLines[2], 5);
    EXPECT_EQ(activePaletteLines[3], 0);
}

TEST_F(PaletteTest, CopyAndRotate)
{
    FourColours();
    // Rotating right over entries 0 to 3 moves each one up and the last to the front; rotating
    // left does the reverse.
    RotatePalette(0, 0, 3, true);
    EXPECT_EQ(paletteBanks[0][0], 0x1003);
    EXPECT_EQ(paletteBanks[0][1], 0x1000);
    EXPECT_EQ(paletteBanks[0][3], 0x1002);
    FourColours();
    RotatePalette(0, 0, 3, false);
    EXPECT_EQ(paletteBanks[0][0], 0x1001);
    EXPECT_EQ(paletteBanks[0][3], 0x1000);
    FourColours();
    RotatePalette(0, 3, 1, true);
    EXPECT_EQ(paletteBanks[0][3], 0x1001) << "first >= last: right copies last to first";

    paletteBanks[1][254] = 0xAAAA;
    paletteBanks[1][255] = 0xBBBB;
    // Banks lie end to end, so a run of 2 from bank 1 entry 254 into bank 3 entry 255 goes on into
    // bank 4 entry 0.
    CopyPalette(1, 254, 3, 255, 2);
    EXPECT_EQ(paletteBanks[3][255], 0xAAAA);
    EXPECT_EQ(paletteBanks[4][0], 0xBBBB) << "a run past 255 goes on in the next bank";

    paletteBanks[7][250] = 0xCCCC;
    CopyPalette(7, 250, 7, 254, 255); // stops at the end of bank 7
    EXPECT_EQ(paletteBanks[7][254], 0xCCCC);
    EXPECT_EQ(paletteBanks[0][0], 0x1000);
}

TEST_F(PaletteTest, Blends)
{
    for (int32_t i = 0; i < 256; ++i)
        paletteBanks[1][i] = 0xFFFF;
    paletteBanks[1][5] = (8 >> 3) << 11; // red 8 loses its only step
    // Bank 1 is blended with all-zero bank 3 into bank 2 at alpha 0, over entries 0 through 16:
    // white loses one step per channel to become 0xF7DE, and entry 17 stays zero.
    BlendPaletteBanks(2, 1, 3, 0, 0, 16);
    for (int32_t i = 0; i <= 16; ++i)
        EXPECT_EQ(paletteBanks[2][i], i == 5 ? 0 : 0xF7DE) << i; // every channel a step lower
    EXPECT_EQ(paletteBanks[2][17], 0);

    BlendPaletteBanks(2, 1, 3, 0, 250, 256); // ends clamp to 255
    EXPECT_EQ(paletteBanks[2][255], 0xF7DE);
    EXPECT_EQ(paletteBanks[3][0], 0) << "nothing written past the bank";
    paletteBanks[3][255] = 0;
    BlendPaletteBanks(3, 1, 2, 0, 255, 256); // a run of the last entry alone
    EXPECT_EQ(paletteBanks[3][255], 0xF7DE);
    EXPECT_EQ(paletteBanks[4][0], 0) << "nothing written past the bank";
    BlendPaletteBanks(2, 1, 3, 0, 40, 40);
    EXPECT_EQ(paletteBanks[2][40], 0) << "first >= end: nothing";

    uint32_t a[3] = {0x000000, 0x000000, 0x000000};
    uint32_t b[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // Alpha 999 is clamped, and the three colours go to entries 10, 11 and 12 of bank 4.
    BlendColors(4, a, b, 999, 10, 3);
    EXPECT_EQ(paletteBanks[4][10], 0xFFFF) << "alpha clamped to 255: all of b, 255 becoming 254";
    EXPECT_EQ(paletteBanks[4][12], 0xFFFF);
    EXPECT_EQ(paletteBanks[4][13], 0);
    BlendColors(7, a, b, 255, 255, 3);
    EXPECT_EQ(paletteBanks[7][255], 0xFFFF);
    EXPECT_EQ(paletteBanks[0][0], 0) << "the run stops at the end of bank 7";
    // A null colour list and a count of 0 both write nothing.
    BlendColors(4, nullptr, b, 255, 0, 3);
    BlendColors(4, a, b, 255, 20, 0);
    EXPECT_EQ(paletteBanks[4][0], 0);
    EXPECT_EQ(paletteBanks[4][20], 0);
}

TEST_F(PaletteTest, LoadFromFile)
{
    TempDir dir{"kobu-palette"};
    DataFileScope scope;
    std::filesystem::create_directories("Data/Palettes");
    std::string bytes;
    for (int32_t i = 0; i < 256; ++i)
        bytes += std::string{(char)i, (char)0x80, (char)(255 - i)};
    WriteWholeFile("Data/Palettes/Test.act", bytes);
    WriteWholeFile("Data/Palettes/Short.act", bytes.substr(0, 100));

    for (int32_t i = 0; i < 256; ++i)
        paletteBanks[1][i] = 0x1234;
    // Each bit of the mask skips one row of 16 entries, so bit 0 leaves entries 0 to 15 as they
    // were.
    LoadPalette(1, "Test.act", 0x0001);
    EXPECT_EQ(paletteBanks[1][15], 0x1234) << "row 0 masked";
    EXPECT_EQ(paletteBanks[1][16], (uint16_t)(((16 & 0xF8) << 8) | (0x80 << 3) | ((255 - 16) >> 3)));
    EXPECT_EQ(paletteBanks[1][255], (uint16_t)(((255 & 0xF8) << 8) | (0x80 << 3) | 0));

    // 100 bytes hold 33 whole entries, but only full rows of 16 load, so entries 0 to 31 are set
    // and entry 32 stays zero.
    LoadPalette(2, "Short.act", 0); // two whole rows, then it ends
    EXPECT_EQ(paletteBanks[2][31], (uint16_t)(((31 & 0xF8) << 8) | (0x80 << 3) | ((255 - 31) >> 3)));
    EXPECT_EQ(paletteBanks[2][32], 0);

    // A missing file, bank 8 and a name too long for the path all leave the bank untouched.
    LoadPalette(3, "Missing.act", 0);
    LoadPalette(8, "Test.act", 0);
    LoadPalette(3, std::string(200, 'x').c_str(), 0);
    EXPECT_EQ(paletteBanks[3][100], 0);
}

#if KOBU_LEGACY
TEST_F(PaletteTest, LegacyOperations)
{
    // The legacy state is saved and restored at the end, so later tests see it unchanged; after
    // the clear, active points at bank 0.
    Legacy::PaletteState saved = Legacy::palettes;
    memset(&Legacy::palettes, 0, sizeof(Legacy::palettes));
    Legacy::palettes.active = Legacy::palettes.banks[0];
    TempDir dir{"kobu-palette"};
    DataFileScope scope;
    std::filesystem::create_directories("Data/Palettes");
    std::string bytes;
    for (int32_t i = 0; i < 256; ++i)
        bytes += std::string{(char)0xFF, (char)0xFF, (char)0xFF};
    WriteWholeFile("Data/Palettes/White.act", bytes);

    // Four entries are written, to 254, 255, 0 and 1 of bank 2, which matches the span 14 - 10 = 4
    // of the last two arguments.
    Legacy::LoadPalette("White.act", 2, 254, 10, 14);
    EXPECT_EQ(Legacy::palettes.banks[2][254], 0xFFFF);
    EXPECT_EQ(Legacy::palettes.banks[2][1], 0xFFFF) << "destinations wrap at 255";
    EXPECT_EQ(Legacy::palettes.banks[2][2], 0);
    Legacy::LoadPalette("White.act", 0, 0, 0, 1);
    EXPECT_EQ(Legacy::palettes.banks[0][0], 0xFFFF) << "bank 0 loads into the active bank";

    Legacy::v3::SetPaletteFade(2, 0, 0, 0, 300, 5, 5);
    EXPECT_EQ(Legacy::palettes.active, Legacy::palettes.banks[2]);
    EXPECT_EQ(Legacy::palettes.fade, 1) << "set even for an empty range";
    Legacy::v3::SetPaletteFade(2, 0, 0, 0, 255, 254, 400);
    EXPECT_EQ(Legacy::palettes.banks[2][255], 0xFFFF - 0xFFFF) << "blended fully to black";
    EXPECT_EQ(Legacy::palettes.banks[3][0], 0);

    Legacy::v4::SetPaletteFade(4, 2, 3, 0, 0, 300);
    EXPECT_EQ(Legacy::palettes.banks[4][0], 0xF7DE);
    Legacy::v4::SetPaletteFade(8, 2, 3, 0, 0, 300);
    Legacy::palettes = saved;
}
#endif

} // namespace
