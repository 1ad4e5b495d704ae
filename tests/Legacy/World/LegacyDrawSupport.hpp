#pragma once
// Shared set-up of the legacy drawing tests: a 100-pixel-wide frame (lineSize 112) filled with a
// background value, banks whose colour b * 256 + i names bank b and index i, the ink tables, and
// sheets placed into the pixel pool by hand.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"

constexpr uint16_t Background = 0xEEEE;
constexpr int32_t TestScreenWidth = 100;
constexpr int32_t TestLineSize = 112;

// The colour of index i of bank b in the test banks.
constexpr uint16_t BankColour(int32_t bank, int32_t index) { return (uint16_t)(bank * 256 + index); }

class LegacyDrawTest : public testing::Test {
protected:
    void SetUp() override { PrepareFrame(); }

public:
    // The frame, banks, ink tables and an empty sheet table as above; other fixtures call it too.
    static void PrepareFrame()
    {
        BuildTrigTables();
        Legacy::GenerateBlendTables();
        Legacy::SetScreenValues(TestScreenWidth);
        currentScreen = &screens[0];
        FillFrame(Background);
        for (int32_t b = 0; b < PALETTE_BANK_COUNT; ++b) {
            for (int32_t i = 0; i < PALETTE_BANK_SIZE; ++i)
                Legacy::palettes.banks[b][i] = BankColour(b, i);
        }
        memset(Legacy::palettes.lines, 0, sizeof(Legacy::palettes.lines));
        Legacy::palettes.active = Legacy::palettes.banks[0];
        Legacy::ClearSpriteSheets();
    }

    // For the tests that read sheets and animation files: the decoder's pool ready and no animations.
    static void PrepareLoading()
    {
        if (!storagePools[PoolTemp].data)
            InitStorage();
        ResetStorage(PoolTemp);
        Legacy::ClearAnimationData();
    }

    static void FillFrame(uint16_t value) { std::fill_n(screens[0].pixels, SCREEN_PIXEL_CAPACITY, value); }

    // Puts a sheet of width x height indices (row by row) at the pool's fill position as surface
    // `sheet`; returns its data position.
    static int32_t PlaceSheet(int32_t sheet, int32_t width, int32_t height, const std::vector<uint8_t> &pixels)
    {
        Legacy::Surface &surface = Legacy::surfaces[sheet];
        snprintf(surface.name, sizeof(surface.name), "Data/Sprites/Test%d.gif", (int)sheet);
        surface.width = width;
        surface.height = height;
        int32_t shift = 0;
        while ((2 << shift) <= width)
            ++shift;
        surface.widthShift = width > 1 ? shift : 0;
        surface.dataPosition = Legacy::gfxDataPosition;
        memcpy(&Legacy::graphicData[surface.dataPosition], pixels.data(), pixels.size());
        Legacy::gfxDataPosition += width * height;
        return surface.dataPosition;
    }

    static uint16_t Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * TestLineSize + x]; }

    // count pixels of line y from column x.
    static std::vector<uint16_t> Row(int32_t x, int32_t y, int32_t count)
    {
        return std::vector<uint16_t>(&screens[0].pixels[y * TestLineSize + x], &screens[0].pixels[y * TestLineSize + x + count]);
    }

    // The number of frame pixels that differ from the background.
    static int32_t DrawnPixels()
    {
        int32_t drawn = 0;
        for (int32_t i = 0; i < TestLineSize * 240; ++i)
            drawn += screens[0].pixels[i] != Background;
        return drawn;
    }
};
