#include "ParallaxStage.hpp"

#include <cstdint>

#include "fixtures/GifWriter.hpp"

namespace {

// Tiles of the sheet, in order.
enum Tile : uint16_t {
    TileSky,
    TileHorizon,
    TileCloud,    // the left half of a cloud; mirrored in x it is the right half
    TileSlope,    // a mountain's left slope; mirrored in x the right one
    TileMountain,
    TileWater,
    TileGrass,
    TileDirt,
    TileStone,
    TileCount,
};

constexpr uint16_t FlipX = 0x400;
constexpr uint16_t Empty = 0xFFFF;

// Colours by palette index; 0 is transparent.
const std::vector<uint32_t> kColours = {
    0x000000, 0x78B8F0, 0xA0D0F8, 0xF8F8F8, 0xD0E0F0, 0x6878A8, 0x8898C0, 0x2858B8,
    0x5888D8, 0x38A830, 0x70D050, 0x986838, 0x704820, 0x808890, 0x585860, 0x202020,
};

uint8_t TilePixel(int32_t tile, int32_t x, int32_t y)
{
    switch (tile) {
        case TileSky: return 1;
        case TileHorizon: return y < 8 ? 1 : 2;
        case TileCloud: {
            // A half ellipse that reaches the tile's right edge.
            const int32_t dx = 16 - x, dy = 2 * (y - 9);
            if (dx * dx + dy * dy > 15 * 15)
                return 1;
            return y > 11 ? 4 : 3;
        }
        case TileSlope: return x + y < 15 ? 2 : (x + y == 15 ? 6 : 5);
        case TileMountain: return (x * 7 + y * 3) % 11 == 0 ? 6 : 5;
        case TileWater: return ((x + 2 * (y / 4)) % 8 == 0 && y % 4 == 1) ? 8 : 7;
        case TileGrass:
            if (y < 3)
                return (x + y) % 3 ? 10 : 9;
            if (y < 5)
                return 9;
            return (x * 5 + y * 3) % 7 == 0 ? 12 : 11;
        case TileDirt: return (x * 5 + y * 3) % 7 == 0 ? 12 : 11;
        case TileStone:
            if (x == 0 || y == 0 || x == 15 || y == 15)
                return 15;
            return (x == 1 || y == 1) ? 13 : 14;
        default: return 0;
    }
}

constexpr uint16_t kWidth = 32;  // tiles: 512 pixels, wider than the screen
constexpr uint16_t kHeight = 15; // 240 pixels

uint16_t BackgroundTile(int32_t x, int32_t y)
{
    if (y < 5) {
        const int32_t cloud = (x + 3 * y) % 11; // two-tile clouds scattered over the sky
        if ((y == 1 || y == 3) && cloud < 2)
            return cloud == 0 ? TileCloud : (TileCloud | FlipX);
        return TileSky;
    }
    if (y < 7)
        return y == 6 ? TileHorizon : TileSky;
    if (y == 7)
        return x % 2 ? (TileSlope | FlipX) : TileSlope; // a row of peaks
    return y < 10 ? TileMountain : TileWater;
}

uint16_t ForegroundTile(int32_t x, int32_t y)
{
    const bool ground = x < 10 || x >= 18;
    if (ground && y >= 12)
        return y == 12 ? TileGrass : TileDirt;
    return y == 9 && x >= 19 && x < 24 ? (uint16_t)TileStone : Empty; // a floating platform
}

// A horizontal layer of the stage's size, each cell from tileAt.
SceneLayer StageLayer(const char *name, uint8_t drawGroup, uint16_t (*tileAt)(int32_t x, int32_t y))
{
    SceneLayer layer;
    layer.name = name;
    layer.type = 0;
    layer.drawGroup = drawGroup;
    layer.width = kWidth;
    layer.height = kHeight;
    layer.scrollInfo = {{256, 0, 0, 0}};
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x)
            layer.tiles.push_back(tileAt(x, y));
    return layer;
}

} // namespace

std::string ParallaxTiles()
{
    std::vector<uint8_t> pixels;
    for (int32_t t = 0; t < TileCount; ++t)
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                pixels.push_back(TilePixel(t, x, y));
    const std::vector<uint8_t> gif = WriteGif(16, TileCount * 16, pixels, kColours);
    return std::string(gif.begin(), gif.end());
}

std::vector<SceneLayer> ParallaxLayers()
{
    SceneLayer background = StageLayer("Background", 0, BackgroundTile);
    // Bands by pixel row: clouds (rows 0-79), mountains (80-159), water (160-239); each drifts at
    // its own speed (in 1/256 pixel per frame) and follows the screen at its own rate.
    background.scrollInfo = {{64, -48, 0, 0}, {128, 16, 0, 0}, {192, 128, 0, 0}};
    background.lineScroll.assign((size_t)kWidth * 16, 0);
    for (int32_t y = 80; y < 240; ++y)
        background.lineScroll[y] = y < 160 ? 1 : 2;
    return {background, StageLayer("Foreground", 1, ForegroundTile)};
}
