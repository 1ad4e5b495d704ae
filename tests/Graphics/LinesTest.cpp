/*
 * Checks DrawLine by clearing the fixture's surface, drawing a single white line with no ink and
 * collecting the points it wrote. It covers step patterns and direction symmetry, then a clip box,
 * with ends reaching out to the int32 limits.
 */
#include <gtest/gtest.h>

#include "Graphics/Ink.hpp"
#include "Graphics/Lines.hpp"
#include "DrawFixture.hpp"

namespace {

class LinesTest : public DrawFixture {
protected:
    // Fill(0) runs before each draw, so Written() reports only this line's pixels.
    Points Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        Fill(0);
        DrawLine(x1, y1, x2, y2, 0xFFFFFF, 0, InkNone, true);
        return Written();
    }
};

TEST_F(LinesTest, Steps)
{
    EXPECT_EQ(Line(0, 0, 3, 2), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(Line(5, 5, 9, 5), (Points{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}));
    EXPECT_EQ(Line(4, 2, 4, 5), (Points{{4, 2}, {4, 3}, {4, 4}, {4, 5}}));
    EXPECT_EQ(Line(7, 7, 7, 7), (Points{{7, 7}}));

    Points down = Line(0, 0, 10, 10);
    EXPECT_EQ(down.size(), 11u);
    // Swapping the ends gives the same set of points, so the order of the ends does not matter for
    // this diagonal.
    EXPECT_EQ(Line(10, 10, 0, 0), down);

    // Going up stops once it passes the upper end's row.
    Points up = Line(0, 10, 10, 0);
    EXPECT_TRUE(up.count({0, 10}));
    EXPECT_EQ(Line(10, 0, 0, 10), up);
    // Every point of the rising diagonal keeps x + y at 10, so no step leaves the line.
    for (auto [x, y] : up)
        EXPECT_EQ(x + y, 10);
}

TEST_F(LinesTest, Clipping)
{
    // The box spans x and y from 10 up to, but not including, 30, so the rightward line from x 20
    // keeps ten pixels, 20 to 29.
    SetClipBounds(0, 10, 10, 30, 30);
    EXPECT_TRUE(Line(0, 0, 5, 40).empty()) << "both ends left of the box";
    EXPECT_TRUE(Line(0, 0, 40, 5).empty()) << "both ends above the box";

    Points right = Line(20, 20, 1000, 20);
    EXPECT_EQ(right.size(), 10u);
    EXPECT_EQ(right.rbegin()->first, 29) << "stops at clipX2 - 1";

    for (auto [x, y] : Line(-1000, -900, 2000, 2100)) {
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 30) << x << "," << y;
    }
    for (auto [x, y] : Line(25, 1000, 15, -1000)) {
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 30) << x << "," << y;
    }
    // Far-off world ends neither wrap nor write outside the box.
    Fill(0);
    // Only containment is checked for these extreme ends; with the box in place, no written point
    // may fall outside 10 to 29 on either axis.
    DrawLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0xFFFFFF, 0, InkNone, false);
    for (auto [x, y] : Written())
        EXPECT_TRUE(x >= 10 && x < 30 && y >= 10 && y < 30) << x << "," << y;

    // drawVisible stays 0 even for a line that lies wholly inside the box.
    drawVisible = 0;
    Line(12, 12, 20, 20);
    EXPECT_EQ(drawVisible, 0) << "lines never flag";
}

} // namespace
