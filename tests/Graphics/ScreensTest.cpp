/*
 * Checks the two screen setters on screens[0] from the draw fixture. SetClipBounds clamps each
 * bound to the screen on its own, without sorting a pair into order, and calls naming screens 4
 * and 5 leave screen 0 as it was. SetScreenDimensions limits width and height, then sets pitch,
 * centre, water line and a full clip rectangle, keeping pitch times height within
 * SCREEN_PIXEL_CAPACITY.
 */
#include <gtest/gtest.h>

#include "Graphics/Screens.hpp"
#include "DrawFixture.hpp"

namespace {

class ScreensTest : public DrawFixture {};

TEST_F(ScreensTest, ClipBoundsAreClampedOneByOne)
{
    // An x1 of -10 is raised to 0, and each 9999 is cut to kWidth or kHeight; the y1 of 20 already
    // lies inside.
    SetClipBounds(0, -10, 20, 9999, 9999);
    EXPECT_EQ(screens[0].clipX1, 0);
    EXPECT_EQ(screens[0].clipY1, 20);
    EXPECT_EQ(screens[0].clipX2, kWidth);
    EXPECT_EQ(screens[0].clipY2, kHeight);

    SetClipBounds(0, 30, 40, 10, 5); // kept unordered
    EXPECT_EQ(screens[0].clipX1, 30);
    EXPECT_EQ(screens[0].clipY1, 40);
    EXPECT_EQ(screens[0].clipX2, 10);
    EXPECT_EQ(screens[0].clipY2, 5);

    // Screen 0 is copied so the next two calls can be shown to write nothing to it.
    ScreenBuffer before = screens[0];
    SetClipBounds(5, 1, 1, 2, 2);
    SetClipBounds(4, 1, 1, 2, 2);
    EXPECT_EQ(screens[0].clipX1, before.clipX1);
    EXPECT_EQ(screens[0].clipY2, before.clipY2);
}

TEST_F(ScreensTest, DimensionsStayWithinTheLimits)
{
    // Each case gives the width and height passed in, then the expected results: 250 high comes
    // out 240, 320 by 100 gives 96, 5000 wide is cut to 1024 and negative sizes give 0.
    struct Case {
        int32_t width, height;
        int32_t expectWidth, expectHeight, expectPitch;
    } const cases[] = {
        {424, 240, 424, 240, 432},
        {424, 250, 424, 240, 432},
        {320, 100, 320, 96, 320},
        {5000, 240, 1024, 240, 1024},
        {-3, -1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        SetScreenDimensions(&screens[0], c.width, c.height);
        const ScreenBuffer &s = screens[0];
        EXPECT_EQ(s.size.x, c.expectWidth);
        EXPECT_EQ(s.size.y, c.expectHeight);
        EXPECT_EQ(s.pitch, c.expectPitch);
        EXPECT_EQ(s.center.x, c.expectWidth >> 1);
        EXPECT_EQ(s.center.y, c.expectHeight >> 1);
        EXPECT_EQ(s.waterLine, c.expectHeight);
        EXPECT_EQ(s.clipX1, 0);
        EXPECT_EQ(s.clipY1, 0);
        EXPECT_EQ(s.clipX2, c.expectWidth);
        EXPECT_EQ(s.clipY2, c.expectHeight);
        EXPECT_LE(s.pitch * s.size.y, SCREEN_PIXEL_CAPACITY);
    }
}

} // namespace
