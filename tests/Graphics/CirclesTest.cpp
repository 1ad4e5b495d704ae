#include <gtest/gtest.h>

#include "Graphics/Circles.hpp"
#include "Graphics/Ink.hpp"
#include "DrawFixture.hpp"

namespace {

class CirclesTest : public DrawFixture {};

TEST_F(CirclesTest, FilledCircles)
{
    DrawCircle(10, 10, 1, 0xFFFFFF, 0, InkNone, true);
    EXPECT_EQ(Written(), (Points{{9, 10}, {10, 10}}));

    Fill(0);
    DrawCircle(10, 10, 0, 0xFFFFFF, 0, InkNone, true);
    DrawCircle(10, 10, -4, 0xFFFFFF, 0, InkNone, true);
    EXPECT_TRUE(Written().empty());

    // Rows y - r to y + r; the middle row from x - r to x + r - 1; left-right symmetric about x - 0.5.
    Fill(0);
    DrawCircle(30, 20, 6, 0xFFFFFF, 0, InkNone, true);
    Points disc = Written();
    EXPECT_EQ(disc.begin()->second >= 14, true);
    EXPECT_TRUE(disc.count({24, 20}));
    EXPECT_TRUE(disc.count({35, 20}));
    EXPECT_FALSE(disc.count({36, 20}));
    int32_t top = 99, bottom = -1;
    for (auto [x, y] : disc) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        EXPECT_TRUE(disc.count({59 - x, y})) << x << "," << y;
    }
    EXPECT_EQ(top, 14);
    EXPECT_EQ(bottom, 26);
    EXPECT_EQ(drawVisible, 0) << "filled circles never flag";

    // Clipped on every side.
    Fill(0);
    SetClipBounds(0, 28, 18, 33, 22);
    DrawCircle(30, 20, 100, 0xFFFFFF, 0, InkNone, true);
    EXPECT_EQ(Written().size(), 5u * 4u);
}

TEST_F(CirclesTest, Rings)
{
    DrawCircleOutline(10, 10, 0, 1, 0xFFFFFF, 0, InkNone, true);
    EXPECT_EQ(Written(), (Points{{10, 10}}));
    EXPECT_EQ(drawVisible, 1);

    Fill(0);
    drawVisible = 0;
    DrawCircleOutline(10, 10, 5, 5, 0xFFFFFF, 0, InkNone, true);
    DrawCircleOutline(10, 10, 0, 0, 0xFFFFFF, 0, InkNone, true);
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(drawVisible, 0);

    DrawCircleOutline(20, 20, 3, 5, 0xFFFFFF, 0, InkNone, true);
    for (auto [x, y] : Written()) {
        int32_t d2 = (x - 20) * (x - 20) + (y - 20) * (y - 20);
        EXPECT_TRUE(d2 >= 9 && d2 < 25) << x << "," << y;
    }
    EXPECT_TRUE(Written().count({24, 20}));
    EXPECT_FALSE(Written().count({20, 20}));

    Fill(0);
    drawVisible = 0;
    SetClipBounds(0, 0, 20, 64, 48);
    DrawCircleOutline(30, 5, 0, 10, 0xFFFFFF, 0, InkNone, true); // square ends at row 15
    EXPECT_TRUE(Written().empty());
    EXPECT_EQ(drawVisible, 0) << "wholly above the box: the flag stays";
}

} // namespace
