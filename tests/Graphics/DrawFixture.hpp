/*
 * Gives drawing tests a zeroed, current 64 x 48 screen 0 with the blend tables generated and
 * drawVisible, the tint table and the mask colour cleared. TearDown copies the whole saved
 * ScreenBuffer back and clears the ink state again. Pixel, Fill and Written address screen 0
 * directly by its pitch, not through currentScreen.
 */
#pragma once
// A small blank screen 0 made current, with the ink tables built and the ink state cleared; the
// screen and the ink state are put back afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"

class DrawFixture : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

    void SetUp() override
    {
        // The screen is copied before SetScreenDimensions alters it, so TearDown restores its
        // earlier size and pixels.
        saved = screens[0];
        savedCurrent = currentScreen;
        GenerateBlendTables();
        SetScreenDimensions(&screens[0], kWidth, kHeight);
        screens[0].position = {0, 0};
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        currentScreen = &screens[0];
        drawVisible = 0;
        tintLookupTable = nullptr;
        maskColor = 0;
    }

    void TearDown() override
    {
        screens[0] = saved;
        currentScreen = savedCurrent;
        tintLookupTable = nullptr;
        maskColor = 0;
        drawVisible = 0;
    }

    // Indexes by pitch with no range check; x must be below pitch and y below size.y.
    uint16_t &Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; }

    void Fill(uint16_t value) { std::fill_n(screens[0].pixels, screens[0].pitch * screens[0].size.y, value); }

    // The pixels that are no longer 0.
    std::set<std::pair<int32_t, int32_t>> Written()
    {
        std::set<std::pair<int32_t, int32_t>> points;
        for (int32_t y = 0; y < screens[0].size.y; ++y) {
            // Columns up to pitch are scanned, not just up to the width, so a write into padding
            // columns also shows up.
            for (int32_t x = 0; x < screens[0].pitch; ++x) {
                if (Pixel(x, y))
                    points.insert({x, y});
            }
        }
        return points;
    }

private:
    // Static, so one copy serves every test of every derived fixture; each SetUp overwrites it
    // before use.
    static inline ScreenBuffer saved;
    ScreenBuffer *savedCurrent = nullptr;
};

using Points = std::set<std::pair<int32_t, int32_t>>;
