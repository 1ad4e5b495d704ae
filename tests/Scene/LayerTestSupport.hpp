#pragma once
// Tile layer tests: layers whose layout and line map the fixture owns, on a blank screen 0 with
// known tiles and palettes. The screen, the layers, the tile buffer, the palette banks and line
// table and the scanline buffer are put back afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"
#include "Scene/TileLayer.hpp"

class LayerFixture : public testing::Test {
protected:
    void SetUp() override
    {
        saved = std::make_unique<Saved>();
        saved->screen = screens[0];
        memcpy(saved->tiles.get(), tileBuffer, TILE_BUFFER_SIZE);
        memcpy(saved->banks, paletteBanks, sizeof(paletteBanks));
        memcpy(saved->lines, activePaletteLines, sizeof(activePaletteLines));
        memcpy(saved->scanlines, scanlines, sizeof(scanlines));
        savedCurrent = currentScreen;
        ClearTileLayers();
        SetScreenDimensions(&screens[0], 64, 48);
        screens[0].position = {0, 0};
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        currentScreen = &screens[0];
        memset(activePaletteLines, 0, sizeof(activePaletteLines));
        memset(scanlines, 0, sizeof(scanlines));
    }

    void TearDown() override
    {
        ClearTileLayers();
        screens[0] = saved->screen;
        currentScreen = savedCurrent;
        memcpy(tileBuffer, saved->tiles.get(), TILE_BUFFER_SIZE);
        memcpy(paletteBanks, saved->banks, sizeof(paletteBanks));
        memcpy(activePaletteLines, saved->lines, sizeof(activePaletteLines));
        memcpy(scanlines, saved->scanlines, sizeof(scanlines));
    }

    // Layer l gets a type, a size in tiles, an all-empty layout, a line map of band 0 and one
    // band moving with the screen.
    TileLayer &MakeLayer(int32_t l, uint8_t type, uint16_t xsize, uint16_t ysize)
    {
        TileLayer &layer = tileLayers[l];
        layer.type = type;
        layer.xsize = xsize;
        layer.ysize = ysize;
        layer.widthShift = LayerSizeShift(xsize);
        layer.heightShift = LayerSizeShift(ysize);
        layer.parallaxFactor = 256;
        layer.scrollInfoCount = 1;
        layer.scrollInfo[0].parallaxFactor = 256;
        layouts[l].assign(((size_t)1 << layer.widthShift) << layer.heightShift, LAYER_EMPTY_TILE);
        lineMaps[l].assign((size_t)(xsize > ysize ? xsize : ysize) * 16, 0);
        layer.layout = layouts[l].data();
        layer.lineScroll = lineMaps[l].data();
        return layer;
    }

    // Every cell of a layer's used area holds word.
    static void FillLayer(TileLayer &layer, uint16_t word)
    {
        for (int32_t y = 0; y < layer.ysize; ++y)
            for (int32_t x = 0; x < layer.xsize; ++x)
                *LayerCell(layer, x, y) = word;
    }

    uint16_t &Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; }

    std::vector<uint16_t> layouts[LAYER_COUNT];
    std::vector<uint8_t> lineMaps[LAYER_COUNT];

private:
    struct Saved {
        ScreenBuffer screen;
        std::unique_ptr<uint8_t[]> tiles{new uint8_t[TILE_BUFFER_SIZE]};
        uint16_t banks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
        uint8_t lines[PALETTE_LINE_COUNT];
        ScanlineInfo scanlines[SCANLINE_CAPACITY];
    };
    std::unique_ptr<Saved> saved;
    ScreenBuffer *savedCurrent = nullptr;
};
