// Legacy text menus: rows, text files, fonts, cell drawing and the bitmap font.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/TextMenus.hpp"
#include "fixtures/LegacyTextWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace Legacy;

class LegacyTextMenus : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        memset(textMenus, 0, sizeof(textMenus));
        memset(fontCharacters, 0, sizeof(fontCharacters));
        menu = &textMenus[0];
        // The text surface: 128 x 256, plain cells index 1, highlighted cells (128 lines down) index 2.
        std::vector<uint8_t> pixels(128 * 256, 1);
        std::fill(pixels.begin() + 128 * 128, pixels.end(), 2);
        PlaceSheet(4, 128, 256, pixels);
        textMenuSurface = 4;
    }

    // The characters of a row.
    std::u16string RowText(int32_t row) const
    {
        return std::u16string((const char16_t *)&menu->text[menu->entryStart[row]], (size_t)menu->entrySize[row]);
    }

    // The first drawn column of line y, or -1; and the colour there.
    static int32_t FirstDrawn(int32_t y)
    {
        for (int32_t x = 0; x < TestLineSize; ++x) {
            if (Pixel(x, y) != Background)
                return x;
        }
        return -1;
    }

    TextMenu *menu = nullptr;
    TempDir dir{"legacytext"};
    DataFileScope files;
};

TEST_F(LegacyTextMenus, RowsAreAddedAndEditedInPlace)
{
    AddTextMenuEntry(menu, "AB");
    EXPECT_EQ(menu->rowCount, 1);
    EXPECT_EQ(menu->entryStart[0], 0);
    EXPECT_EQ(menu->entrySize[0], 2);
    EXPECT_EQ(menu->textPos, 2);

    menu->entryHighlight[1] = 1;
    AddTextMenuEntry(menu, "\xE9z");
    EXPECT_EQ(menu->entryHighlight[1], 0);
    EXPECT_EQ(menu->text[2], 0xFFE9); // widened as a signed byte
    EXPECT_EQ(menu->entryStart[1], 2);

    // A longer text runs over the next row; the row starts and the count stay.
    EditTextMenuEntry(menu, "XYZ", 0);
    EXPECT_EQ(RowText(0), u"XYZ");
    EXPECT_EQ(menu->text[3], u'z');
    EXPECT_EQ(menu->entryStart[1], 2);
    EXPECT_EQ(menu->rowCount, 2);
    EXPECT_EQ(menu->textPos, 4);

    SetupTextMenu(menu, 0);
    EXPECT_EQ(menu->textPos, 0);
    EXPECT_EQ(menu->rowCount, 0);
}

TEST_F(LegacyTextMenus, TextFilesSplitAtCarriageReturns)
{
    WriteWholeFile("Data/Text/Menu.txt", "A\r\nBC");
    v3::LoadTextFile(menu, "Data/Text/Menu.txt", false);
    EXPECT_EQ(menu->rowCount, 2);
    EXPECT_EQ(RowText(0), u"A");
    EXPECT_EQ(RowText(1), u"BC");

    WriteWholeFile("Data/Text/End.txt", "A\rB\r");
    v4::LoadTextFile(menu, "Data/Text/End.txt");
    EXPECT_EQ(menu->rowCount, 3);
    EXPECT_EQ(RowText(2), u"");

    // Generation 3 reads UTF-16 after a first byte 0xFF; generation 4 takes the bytes as they are.
    WriteWholeFile("Data/Text/Wide.txt", WriteLegacyTextFile({u"\u00e9t\u00e9", u"\u4e2d"}, true));
    v3::LoadTextFile(menu, "Data/Text/Wide.txt", false);
    EXPECT_EQ(menu->rowCount, 2);
    EXPECT_EQ(RowText(0), u"\u00e9t\u00e9");
    EXPECT_EQ(RowText(1), u"\u4e2d");
    v4::LoadTextFile(menu, "Data/Text/Wide.txt");
    EXPECT_EQ(menu->text[0], 0xFF);
    EXPECT_EQ(menu->text[1], 0xFE);

    // A missing file leaves the menu.
    v3::LoadTextFile(menu, "Data/Text/Missing.txt", false);
    v4::LoadTextFile(menu, "Data/Text/Missing.txt");
    EXPECT_EQ(menu->text[0], 0xFF);
}

TEST_F(LegacyTextMenus, FontsAndFontMapping)
{
    fontCharacters[1020].id = 77; // entries past the file's records keep their contents
    WriteWholeFile("Data/Text/Font.bin", WriteLegacyFont({{'A', 8, 16, 6, 7, -1, -2, 7}, {'B', 0, 0, 1, 1, 0, 0, 3}}));
    v3::LoadTextFont("Data/Text/Font.bin");
    EXPECT_EQ(fontCharacters[0].id, 'A');
    EXPECT_EQ(fontCharacters[0].srcX, 8);
    EXPECT_EQ(fontCharacters[0].srcY, 16);
    EXPECT_EQ(fontCharacters[0].width, 6); // stored less one
    EXPECT_EQ(fontCharacters[0].height, 7);
    EXPECT_EQ(fontCharacters[0].pivotX, -1);
    EXPECT_EQ(fontCharacters[0].pivotY, -2);
    EXPECT_EQ(fontCharacters[0].xAdvance, 7);
    EXPECT_EQ(fontCharacters[1].id, 'B');
    EXPECT_EQ(fontCharacters[1020].id, 77);

    WriteWholeFile("Data/Text/Map.txt", "BAC");
    v3::LoadTextFile(menu, "Data/Text/Map.txt", true);
    EXPECT_EQ(menu->text[0], 1);
    EXPECT_EQ(menu->text[1], 0);
    EXPECT_EQ(menu->text[2], 0); // no entry stands for 'C'
}

TEST_F(LegacyTextMenus, CentredRowsAndAlignments)
{
    menu->alignment = MENU_ALIGN_CENTER;
    menu->selectionCount = 1;
    menu->selection1 = -1;
    AddTextMenuEntry(menu, "abc");
    AddTextMenuEntry(menu, "abcd");
    DrawTextMenu(menu, 100, 0);
    EXPECT_EQ(FirstDrawn(0), 88);
    EXPECT_EQ(FirstDrawn(8), 84);

    FillFrame(Background);
    menu->alignment = MENU_ALIGN_RIGHT;
    DrawTextMenu(menu, 60, 0);
    EXPECT_EQ(FirstDrawn(0), 36);
    EXPECT_EQ(FirstDrawn(8), 28);
    EXPECT_EQ(Pixel(60, 0), Background);

    FillFrame(Background);
    menu->alignment = 3;
    DrawTextMenu(menu, 60, 0);
    menu->alignment = MENU_ALIGN_LEFT;
    menu->selectionCount = 4;
    DrawTextMenu(menu, 60, 0);
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(LegacyTextMenus, SelectionModesHighlightRows)
{
    for (int32_t r = 0; r < 6; ++r)
        AddTextMenuEntry(menu, "ab");
    menu->entryHighlight[1] = 1;
    menu->entryHighlight[4] = 1;
    menu->selection1 = 3;
    menu->selectionCount = 3;
    DrawTextMenu(menu, 0, 0);
    EXPECT_EQ(menu->selection2, 1);
    EXPECT_EQ(Pixel(0, 3 * 8), BankColour(0, 2));  // selection1 highlighted
    EXPECT_EQ(Pixel(0, 0), BankColour(0, 1));
    EXPECT_EQ(Pixel(0, 1 * 8), BankColour(0, 2));  // selection2 again highlighted but its last character
    EXPECT_EQ(Pixel(8, 1 * 8), BankColour(0, 1));

    FillFrame(Background);
    menu->selectionCount = 2;
    menu->selection2 = 5;
    DrawTextMenu(menu, 0, 0);
    EXPECT_EQ(Pixel(8, 5 * 8), BankColour(0, 2));
    EXPECT_EQ(Pixel(8, 4 * 8), BankColour(0, 1));

    // The visible window starts at its offset and stops at the last row.
    FillFrame(Background);
    menu->selectionCount = 1;
    menu->visibleRowOffset = 4;
    menu->visibleRowCount = 10;
    DrawTextMenu(menu, 0, 0);
    EXPECT_NE(Pixel(0, 8), Background);
    EXPECT_EQ(Pixel(0, 16), Background);
    menu->visibleRowCount = 0;
    DrawTextMenu(menu, 0, 0);
    EXPECT_EQ(menu->visibleRowOffset, 0);
}

TEST_F(LegacyTextMenus, CellsComeFromTheCodesRowAndColumn)
{
    // Cell (c & 15, c >> 4) of a sheet whose pixels name their cell.
    std::vector<uint8_t> pixels(128 * 128);
    for (int32_t y = 0; y < 128; ++y) {
        for (int32_t x = 0; x < 128; ++x)
            pixels[y * 128 + x] = (uint8_t)(1 + (y / 8) * 16 + x / 8 - ((y / 8) * 16 + x / 8 == 255));
    }
    ClearSpriteSheets();
    PlaceSheet(0, 128, 128, pixels);
    textMenuSurface = 0;
    menu->selectionCount = 1;
    menu->selection1 = -1;
    AddTextMenuEntry(menu, "A!");
    DrawTextMenu(menu, 10, 20);
    EXPECT_EQ(Pixel(10, 20), BankColour(0, 1 + 'A'));
    EXPECT_EQ(Pixel(17, 27), BankColour(0, 1 + 'A'));
    EXPECT_EQ(Pixel(18, 20), BankColour(0, 1 + '!'));
}

TEST_F(LegacyTextMenus, BitmapFontText)
{
    fontCharacters['A'] = {'A', 0, 0, 3, 2, 0, 0, 5};
    fontCharacters['B'] = {'B', 0, 128, 2, 2, -1, -1, 2};
    AddTextMenuEntry(menu, "AB");
    AddTextMenuEntry(menu, "A");
    AddTextMenuEntry(menu, "A");
    v3::DrawText(menu, 10, 20, 512, 10, 0, 2);
    EXPECT_EQ(Row(10, 20, 4), (std::vector<uint16_t>{BankColour(0, 1), BankColour(0, 1), BankColour(0, 1), Background}));
    EXPECT_EQ(Pixel(14, 19), BankColour(0, 2)); // 'B' 5 pixels on, its pivot one up and left
    EXPECT_EQ(Pixel(15, 20), BankColour(0, 2));
    EXPECT_EQ(Pixel(16, 20), Background);
    EXPECT_EQ(Pixel(10, 30), BankColour(0, 1)); // the second row 10 lines down
    EXPECT_EQ(Pixel(10, 40), Background);       // two rows only

    FillFrame(Background);
    v3::DrawText(menu, 10, 20, 1024, 10, 2, -1); // from row 2 to the end, twice the size
    EXPECT_EQ(Pixel(15, 23), BankColour(0, 1));
    EXPECT_EQ(Pixel(16, 20), Background);
}

} // namespace
