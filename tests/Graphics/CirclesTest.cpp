#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "Core/FunctionTables.hpp"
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

// The pixels of a filled circle in screen space as the midpoint walk over the whole radius marks
// them: on rows y +- j from x - i to x + i and on rows y +- i from x - j to x + j, each row then
// filled from its leftmost to its rightmost mark, right end excluded, inside the clip box.
Points WalkedCircle(const ScreenBuffer &screen, int32_t x, int32_t y, int32_t radius)
{
    auto clampRow = [&](int64_t row) { return (int32_t)std::clamp<int64_t>(row, screen.clipY1, screen.clipY2); };
    const int32_t top = clampRow((int64_t)y - radius), bottom = clampRow((int64_t)y + radius + 1);
    if (radius <= 0 || bottom <= top)
        return {};
    std::vector<int64_t> start(bottom - top, INT64_MAX), end(bottom - top, INT64_MIN);
    auto mark = [&](int64_t row, int64_t left, int64_t right) {
        if (row >= top && row < bottom) {
            start[row - top] = std::min(start[row - top], left);
            end[row - top] = std::max(end[row - top], right);
        }
    };
    int64_t i = 0, j = radius, d = 3 - 2 * (int64_t)radius;
    while (i <= j) {
        mark((int64_t)y + j, (int64_t)x - i, (int64_t)x + i);
        mark((int64_t)y - j, (int64_t)x - i, (int64_t)x + i);
        mark((int64_t)y + i, (int64_t)x - j, (int64_t)x + j);
        mark((int64_t)y - i, (int64_t)x - j, (int64_t)x + j);
        if (d < 0) {
            d += 4 * i + 6;
        }
        else {
            d += 4 * (i - j) + 10;
            --j;
        }
        ++i;
    }
    Points points;
    for (int32_t row = top; row < bottom; ++row) {
        const int64_t from = std::max<int64_t>(start[row - top], screen.clipX1);
        const int64_t to = std::min<int64_t>(end[row - top], screen.clipX2);
        for (int64_t column = from; column < to; ++column)
            points.insert({(int32_t)column, row});
    }
    return points;
}

// Random circles, mostly placed so that their edge crosses the screen, in random clip boxes (a
// few rows, a few columns, unordered ones), drawn through the engine function table: every pixel
// is the one the midpoint walk over the whole radius gives.
TEST_F(CirclesTest, FilledCirclesAreThoseOfTheWholeMidpointWalk)
{
    LinkEngineTables();
    std::mt19937 random(20240611);
    auto between = [&](int64_t low, int64_t high) {
        return low + (int64_t)(random() % (uint64_t)(high - low + 1));
    };
    for (int32_t n = 0; n < 1500; ++n) {
        const int64_t largest[3] = {40, 3000, 1 << 20};
        const int32_t radius = (int32_t)between(1, largest[n % 3]);
        // A point of the circle's rim near the screen: the row k from the centre and the column
        // that far from the centre that the walk reaches.
        const int64_t k = between(0, radius);
        const int64_t across = (int64_t)(std::sqrt((double)radius * radius - (double)k * k));
        const int64_t y = between(-4, kHeight + 4) + (random() % 2 ? k : -k);
        const int64_t x = between(-4, kWidth + 4) + (random() % 2 ? across : -across);
        SCOPED_TRACE(testing::Message() << "circle " << n << ": (" << x << ", " << y << ") radius " << radius);
        int32_t box[4] = {0, 0, kWidth, kHeight};
        if (n % 2) {
            for (int32_t &side : box)
                side = (int32_t)between(-2, std::max(kWidth, kHeight) + 2);
            if (n % 4 == 1)
                box[3] = box[1] + (int32_t)between(0, 3);
        }
        SetClipBounds(0, box[0], box[1], box[2], box[3]);
        Fill(0);
        engineFunctions.DrawCircle((int32_t)x, (int32_t)y, radius, 0xFFFFFF, 0, InkNone, true);
        ASSERT_EQ(Written(), WalkedCircle(screens[0], (int32_t)x, (int32_t)y, radius));
    }
}

// The widest circles with centres far outside the screen; each draws only its visible rows.
TEST_F(CirclesTest, FarCentresAndTheLargestRadius)
{
    LinkEngineTables();
    // Its rows all reach across the screen; colour 0 over a filled screen.
    Fill(0x1234);
    engineFunctions.DrawCircle(2000000000, 0, 2147483647, 0x80000000, 255, InkNone, true);
    EXPECT_EQ(std::count(screens[0].pixels, screens[0].pixels + kWidth * kHeight, 0), kWidth * kHeight);

    // The topmost rows of the largest circle: its top row reaches 46340 columns either side of
    // the centre, the next 80264.
    Fill(0);
    engineFunctions.DrawCircle(46340 + 20, 2147483647, 2147483647, 0xFFFFFF, 0, InkNone, true);
    Points expected;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = y == 0 ? 20 : 0; x < kWidth; ++x)
            expected.insert({x, y});
    }
    EXPECT_EQ(Written(), expected);

    // Centres at the ends of the coordinate range, rows of the circle's middle and of its ends.
    for (const auto [x, y, radius] : std::vector<std::array<int32_t, 3>>{{INT32_MIN, INT32_MIN, INT32_MAX},
                                                                         {INT32_MAX, 20, 1 << 20},
                                                                         {30, INT32_MAX, 1 << 20},
                                                                         {-(1 << 20) + 10, 30, 1 << 20}}) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ") radius " << radius);
        Fill(0);
        engineFunctions.DrawCircle(x, y, radius, 0xFFFFFF, 0, InkNone, true);
        if (radius <= (1 << 20))
            EXPECT_EQ(Written(), WalkedCircle(screens[0], x, y, radius));
        else
            EXPECT_TRUE(Written().empty());
    }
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
