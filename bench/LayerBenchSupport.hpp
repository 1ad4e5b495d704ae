#pragma once
// Tile layers for the benchmarks: a stage-like tile buffer, layers with a share of empty cells,
// and each layer's picture on the screen as 8-bit palette indices (0 where nothing shows), which
// is what the peers blit.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/TileLayer.hpp"

namespace layerbench {

constexpr int32_t kScreenWidth = 424;
constexpr int32_t kScreenHeight = 240;

inline uint32_t Colour(int32_t i)
{
    return (uint32_t)(i * 0x9E3779B1u) & 0xFFFFFF;
}

// Tiles whose pixels are a fifth transparent, a stage palette in every bank, a 424 x 240 screen.
inline void PrepareEngine()
{
    GenerateBlendTables();
    SetScreenDimensions(&screens[0], kScreenWidth, kScreenHeight);
    screens[0].position = {0, 0};
    currentScreen = &screens[0];
    memset(activePaletteLines, 0, sizeof(activePaletteLines));
    for (int32_t b = 0; b < 8; ++b)
        for (int32_t i = 0; i < 256; ++i)
            paletteBanks[b][i] = ColourToRGB565(Colour(i + b));
    uint32_t seed = 99;
    for (int32_t i = 0; i < TILE_PLANE_SIZE; ++i) {
        seed = seed * 1664525u + 1013904223u;
        tileBuffer[i] = (seed >> 28) < 3 ? 0 : (uint8_t)(1 + (seed >> 20) % 255);
    }
    RebuildTilePlanes(0, TILE_COUNT);
}

// A layer whose layout and line map live as long as the object.
struct BenchLayer {
    std::vector<uint16_t> layout;
    std::vector<uint8_t> lines;

    // Layer l: 64 x 32 tiles of random words (flips included), emptyShare in 256ths empty, four
    // bands of differing factors over 32-pixel stripes.
    TileLayer &Make(int32_t l, uint8_t type, int32_t emptyShare, uint32_t seed)
    {
        TileLayer &layer = tileLayers[l];
        memset(&layer, 0, sizeof(layer));
        memset(layer.drawGroup, 0xFF, sizeof(layer.drawGroup));
        layer.type = type;
        layer.xsize = 64;
        layer.ysize = 32;
        layer.widthShift = LayerSizeShift(layer.xsize);
        layer.heightShift = LayerSizeShift(layer.ysize);
        layer.parallaxFactor = 256;
        layer.scrollInfoCount = 4;
        for (int32_t b = 0; b < 4; ++b)
            layer.scrollInfo[b].parallaxFactor = 64 + 64 * b;
        layout.assign(((size_t)1 << layer.widthShift) << layer.heightShift, LAYER_EMPTY_TILE);
        for (uint16_t &word : layout) {
            seed = seed * 1664525u + 1013904223u;
            word = (int32_t)(seed >> 24) < emptyShare ? LAYER_EMPTY_TILE : (uint16_t)((seed >> 8) & 0xFFF);
        }
        lines.resize(64 * 16);
        for (size_t i = 0; i < lines.size(); ++i)
            lines[i] = (uint8_t)((i / 32) % 4);
        layer.layout = layout.data();
        layer.lineScroll = lines.data();
        return layer;
    }
};

// Rotozoom rows turned by about 17 degrees about the screen's centre, at scale 1.
inline void TurnedRows(ScanlineInfo *lines)
{
    const double c = std::cos(0.3), s = std::sin(0.3);
    for (int32_t i = 0; i < kScreenHeight; ++i) {
        const double dy = i - kScreenHeight / 2.0, dx = -kScreenWidth / 2.0;
        lines[i].position = {(int32_t)((dx * c - dy * s + 512) * 65536), (int32_t)((dx * s + dy * c + 256) * 65536)};
        lines[i].deform = {(int32_t)(c * 65536), (int32_t)(s * 65536)};
    }
}

// What the layer draws on the screen, as 8-bit indices: the scanlines it would be drawn from are
// computed, and each screen pixel's layer pixel is looked up (0 for empty cells and transparent
// pixels). Rotozoom layers use TurnedRows unless turned is false.
inline std::vector<uint8_t> LayerPicture(TileLayer &layer, bool turned = true)
{
    if (layer.type == LAYER_ROTOZOOM && turned)
        TurnedRows(scanlines);
    else
        ProcessParallax(&layer);
    const int32_t w = layer.xsize * 16, h = layer.ysize * 16;
    auto mod = [](int32_t v, int32_t m) { return ((v % m) + m) % m; };
    std::vector<uint8_t> picture((size_t)kScreenWidth * kScreenHeight);
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            int32_t px = 0, py = 0;
            const ScanlineInfo &row = scanlines[y], &column = scanlines[x];
            switch (layer.type) {
                case LAYER_VSCROLL:
                    px = mod(column.position.x >> 16, w);
                    py = mod((column.position.y >> 16) + y, h);
                    break;
                case LAYER_ROTOZOOM:
                    px = mod((row.position.x + row.deform.x * x) >> 16, w);
                    py = mod((row.position.y + row.deform.y * x) >> 16, h);
                    break;
                default:
                    px = mod((row.position.x >> 16) + x, w);
                    py = mod(row.position.y >> 16, h);
                    break;
            }
            const uint16_t word = layer.layout[((size_t)(py >> 4) << layer.widthShift) + (px >> 4)];
            picture[(size_t)y * kScreenWidth + x] =
                word == LAYER_EMPTY_TILE ? 0 : tileBuffer[(word & 0xFFF) * 256 + (py & 15) * 16 + (px & 15)];
        }
    }
    return picture;
}

} // namespace layerbench
