/*
 * Checks that resizing a screen recomputes the legacy screen globals, including for a screen other
 * than 0. It also checks that an unknown screen index is ignored and that widths are held to
 * SCREEN_MAX_WIDTH. Screens 0 and 2 are saved and restored, so other tests see the sizes they
 * expect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/ScreenValues.hpp"

TEST(LegacyScreenValues, FollowEveryScreenSize)
{
    // Screens are large: their copies live on the heap.
    const auto saved0 = std::make_unique<ScreenBuffer>(screens[0]);
    const auto saved2 = std::make_unique<ScreenBuffer>(screens[2]);
    SetScreenSize(2, 424, 240);
    EXPECT_EQ(Legacy::screenWidth, 424);
    EXPECT_EQ(Legacy::screenCenterX, 212);
    EXPECT_EQ(Legacy::screenCenterXLeft, 204);
    EXPECT_EQ(Legacy::screenCenterXRight, 220);
    EXPECT_EQ(Legacy::lineSize, 432);
    EXPECT_EQ(Legacy::lineSizeMinus1, 431);
    EXPECT_EQ(Legacy::lineSizeDouble, 864);
    EXPECT_EQ(Legacy::frameBufferSize, 432 * 240);
    EXPECT_EQ(Legacy::frameBufferSizeMinus1, 432 * 240 - 1);
    EXPECT_EQ(Legacy::objectBorderX2, 552);
    EXPECT_EQ(Legacy::objectBorderX4, 456);
    EXPECT_EQ(Legacy::objectBorderX1, 128);
    EXPECT_EQ(Legacy::objectBorderX3, 32);

    SetScreenSize(0, 320, 240);
    EXPECT_EQ(Legacy::lineSize, 320);
    EXPECT_EQ(Legacy::screenCenterX, 160);
    SetScreenSize(4, 100, 240); // no such screen: nothing changes
    EXPECT_EQ(Legacy::screenWidth, 320);
    SetScreenSize(0, 5000, 240); // the screens' own limit applies
    EXPECT_EQ(Legacy::screenWidth, SCREEN_MAX_WIDTH);
    // The saved copies restore both screens.
    screens[0] = *saved0;
    screens[2] = *saved2;
}
