/*
 * Tests DrawRect and FillScreen on the fixture's screen. SetClipBounds takes the screen, x1, y1
 * and exclusive x2, y2. Rectangles are cut to that box, placed in screen or 16.16 world space, and
 * kept from overflowing at far positions. FillScreen blends the whole buffer channel by channel,
 * and drawVisible is expected to stay 0 when nothing is drawn.
 */
#include <gtest/gtest.h>

#include "Graphics/Ink.hpp"
#include "Graphics/Rectangles.hpp"
#include "DrawFixture.hpp"

namespace {

class RectanglesTest : public DrawFixture {};

TEST_F(RectanglesTest, ClipEdges)
{
    SetClipBounds(0, 8, 4, 40, 30);
    DrawRect(39, 10, 10, 3, 0xFFFFFF, 0, InkNone, true);
    EXPECT_EQ(Written(), (Points{{39, 10}, {39, 11}, {39, 12}})) << "one column at clipX2 - 1";
    EXPECT_EQ(drawVisible, 1);

    Fill(0);
    drawVisible = 0;
    // The first rectangle, at x -2 with width 10, ends at clip x1 8. The second starts at y 30,
    // which is clip y2, and the third has width 0, so all three are skipped.
    DrawRect(8 - 10, 10, 10, 3, 0xFFFFFF, 0, InkNone, true);
    DrawRect(20, 30, 5, 5, 0xFFFFFF, 0, InkNone, true);
    DrawRect(20, 10, 0, 5, 0xFFFFFF, 0, InkNone, true);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(drawVisible, 0) << "wholly outside: the flag stays";

    DrawRect(0, 0, 100, 100, 0xFFFFFF, 0, InkNone, true);
    // The box is (40 - 8) columns by (30 - 4) rows.
    EXPECT_EQ(Written().size(), (size_t)(32 * 26)) << "limited to the box on every side";
    EXPECT_EQ(Pixel(8, 4), 0xFFFF);
    EXPECT_EQ(Pixel(39, 29), 0xFFFF);
    EXPECT_EQ(Pixel(40, 29), 0);
    EXPECT_EQ(Pixel(7, 4), 0);

    Fill(0);
    SetClipBounds(0, 40, 0, 8, 48); // unordered: nothing
    DrawRect(0, 0, 64, 48, 0xFFFFFF, 0, InkNone, true);
    EXPECT_TRUE(Written().empty());
}

TEST_F(RectanglesTest, WorldPositionsAndFarOffRectangles)
{
    screens[0].position = {100, 200};
    // With the last flag false, the 16.16 values lose their fraction and have the screen position
    // subtracted, so 102 - 100 and 203 - 200 give the top left (2, 3).
    DrawRect(102 << 16, 203 << 16, 2 << 16, 1 << 16, 0xFFFFFF, 0, InkNone, false);
    EXPECT_EQ(Written(), (Points{{2, 3}, {3, 3}}));

    Fill(0);
    DrawRect(0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF, 0xFFFFFF, 0, InkNone, true);
    EXPECT_TRUE(Written().empty()) << "the right end does not wrap around";
    // Adding -0x7FFFFFF0 and 0x7FFFFFFF gives 15, the exclusive right end, on rows 5 and 6.
    DrawRect(-0x7FFFFFF0, 5, 0x7FFFFFFF, 2, 0xFFFFFF, 0, InkNone, true);
    EXPECT_EQ(Written().size(), 15u * 2u) << "columns 0 to 14";
}

TEST_F(RectanglesTest, FillScreen)
{
    Fill(0x1234);
    drawVisible = 0;
    FillScreen(0xFFFFFF, 0, 0, 0);
    EXPECT_EQ(Pixel(5, 5), 0x1234);
    EXPECT_EQ(drawVisible, 0);

    // Every channel c becomes (c * 127) >> 8, the lowest green bit cleared; pitch columns too.
    SetScreenDimensions(&screens[0], 60, 48); // pitch 64
    SetClipBounds(0, 10, 10, 20, 20);        // ignored
    Fill(0xFFFF);
    FillScreen(0x000000, 128, 128, 128);
    // 31 * 127 = 3937, and 3937 >> 8 = 15 for each channel.
    uint16_t expected = (uint16_t)((((31 * 127) >> 8) << 11) | (((31 * 127) >> 8) << 6) | ((31 * 127) >> 8));
    EXPECT_EQ(Pixel(0, 0), expected);
    // x 63 lies in the pitch padding past width 60, and rows outside the clip box are filled as
    // well.
    EXPECT_EQ(Pixel(63, 47), expected);
    EXPECT_EQ(drawVisible, 1);

    // Each channel by its own alpha; 255 on all three gives one colour.
    Fill(0xFFFF);
    FillScreen(0xFF0000, 255, 0, 300);
    EXPECT_EQ(Pixel(7, 7), (30 << 11) | (30 << 6) | 0) << "alpha 0 still keeps only blend[255][31] = 30";
    FillScreen(0x00FF00, 255, 255, 255);
    EXPECT_EQ(Pixel(7, 7), 30 << 6);
    EXPECT_EQ(Pixel(63, 47), 30 << 6);
}

} // namespace
