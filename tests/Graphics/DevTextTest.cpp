/*
 * Checks the developer text drawer on DrawFixture's blank screen. It verifies that each glyph's
 * bits match the font table and that alignment places the pen correctly. It also covers newlines,
 * empty lines, high bytes, tabs, null strings and glyphs that would cross an edge. Every check
 * reads back through Written or Pixel, so only pixels that changed from 0 count.
 */
#include <gtest/gtest.h>

#include "Graphics/DevText.hpp"
#include "DrawFixture.hpp"

namespace {

class DevTextTest : public DrawFixture {
protected:
    // The leftmost and rightmost inked columns of a row span, or (-1, -1).
    std::pair<int32_t, int32_t> Columns(int32_t fromY, int32_t toY)
    {
        // left starts at -1 and is set by the first pixel in range, because Written scans row by
        // row and the first pixel found need not be the leftmost; right needs no such guard since
        // any column of 0 or more beats -1.
        int32_t left = -1, right = -1;
        for (auto [x, y] : Written()) {
            if (y < fromY || y >= toY)
                continue;
            if (left < 0 || x < left)
                left = x;
            right = std::max(right, x);
        }
        return {left, right};
    }
};

TEST_F(DevTextTest, GlyphsAreTheFont)
{
    // The eight row bytes of glyph 65; bit 7 of each byte is column 0.
    const uint8_t a[8] = {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00};
    // devFont keeps one entry per pixel, 64 per glyph, row-major, so character c, row r, column k
    // sits at c * 64 + r * 8 + k.
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 8; ++column)
            EXPECT_EQ(devFont[65 * 64 + row * 8 + column], (a[row] >> (7 - column)) & 1);
    }
    for (int32_t i = 0; i < 64; ++i) {
        EXPECT_EQ(devFont[i], 0) << "glyph 0 is empty";
        EXPECT_EQ(devFont[32 * 64 + i], 0) << "the space is empty";
    }
    // Every character from 33 to 126 must ink at least one of its 64 pixels.
    for (int32_t c = 33; c < 127; ++c) {
        int32_t inked = 0;
        for (int32_t i = 0; i < 64; ++i)
            inked += devFont[c * 64 + i];
        EXPECT_GT(inked, 0) << c;
    }

    DrawDevText("A", 10, 5, DevTextLeft, 0x00FF00);
    for (int32_t row = 0; row < 8; ++row) {
        for (int32_t column = 0; column < 8; ++column)
            EXPECT_EQ(Pixel(10 + column, 5 + row), ((a[row] >> (7 - column)) & 1) ? 0x07E0 : 0);
    }
    EXPECT_EQ(drawVisible, 0);
}

TEST_F(DevTextTest, Alignment)
{
    SetScreenDimensions(&screens[0], 424, 240);
    // Two 8-column glyphs make 16 columns, and half of that is taken off the x of 100, so A starts
    // at 92 and B at 100.
    DrawDevText("AB", 100, 0, DevTextCenter, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8), std::make_pair(92, 106)) << "AB covers 92-107 (B's last column is blank)";

    Fill(0);
    // ABC is 24 columns wide, so right-aligned at 30 the pen starts at 6 and C occupies 22 to 29.
    DrawDevText("ABC", 30, 0, DevTextRight, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8), std::make_pair(6, 28));

    Fill(0);
    // A glyph whose columns would start left of 0 is dropped whole, not clipped.
    DrawDevText("ABC", 20, 0, DevTextRight, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8).first, 4) << "A at -4 is skipped, B at 4 and C at 12 are drawn";

    Fill(0);
    // The pen moves on 8 columns for every character, the space included.
    DrawDevText("A B", 0, 0, DevTextLeft, 0xFFFFFF);
    EXPECT_EQ(Pixel(8 + 2, 0), 0) << "the space draws nothing";
    EXPECT_NE(Pixel(16 + 0, 0), 0) << "B is 16 pixels after A";

    Fill(0);
    // A glyph at pen 416 fills columns 416 to 423, the last column of the 424-wide screen; at 417
    // it would need column 424.
    DrawDevText("AA", 416, 0, DevTextLeft, 0xFFFFFF);
    DrawDevText("A", 417, 10, DevTextLeft, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8), std::make_pair(416, 422)) << "a glyph at pen 416 ends at 423";
    EXPECT_EQ(Columns(10, 18).first, -1) << "one at pen 417 would not fit";
}

TEST_F(DevTextTest, LinesAndOddCharacters)
{
    // Lines are 8 rows apart, so the first line at y -8 lies wholly above the screen and the
    // second starts at row 0.
    DrawDevText("A\nA", 0, -8, DevTextLeft, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8), std::make_pair(0, 6)) << "the first line is skipped, the second drawn at y 0";
    EXPECT_EQ(Columns(8, 48).first, -1);

    Fill(0);
    DrawDevText("A\n\nA", 0, 0, DevTextLeft, 0xFFFFFF);
    EXPECT_EQ(Columns(8, 16).first, -1) << "an empty line just moves on";
    EXPECT_NE(Columns(16, 24).first, -1);

    Fill(0);
    // Two skipped bytes move the pen to 16, A spans 16 to 22, the tab takes 24 to 31 unpainted and
    // the last A ends at 38.
    DrawDevText("\x80\xFF" "A\tA", 0, 0, DevTextLeft, 0xFFFFFF);
    EXPECT_EQ(Columns(0, 8), std::make_pair(16, 38)) << "bytes of 128 and above and tabs advance but draw nothing";

    Fill(0);
    // None of these draws paints a pixel: the first would need one row past the bottom, the second
    // starts at column -1, the third lies far below the screen, and a null string draws nothing.
    DrawDevText("A", 0, kHeight - 7, DevTextLeft, 0xFFFFFF);
    DrawDevText("A", -1, 0, DevTextLeft, 0xFFFFFF);
    DrawDevText("A", 0, INT32_MAX - 3, DevTextLeft, 0xFFFFFF);
    DrawDevText(nullptr, 0, 0, DevTextLeft, 0xFFFFFF);
    EXPECT_TRUE(Written().empty());
}

} // namespace
