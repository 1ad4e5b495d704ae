/*
 * Checks LoadStageTiles. A 16-pixel-wide GIF of stacked tiles replaces plane 0 of the tiles it
 * covers, and every mirrored plane is rebuilt. Its colours go into palette bank 0, except in rows
 * marked by the global or stage row masks. The fixture saves and restores the banks and masks,
 * clears the banks, and gives each tile one byte value, so untouched tiles are easy to spot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/SpriteTestSupport.hpp"
#include "Graphics/Tiles.hpp"

namespace {

class StageTiles : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        GenerateBlendTables();
        memcpy(savedBanks, paletteBanks, sizeof(paletteBanks));
        savedStageRows = stagePaletteRows[0];
        savedGlobalRows = globalPaletteRows[0];
        memset(paletteBanks, 0, sizeof(paletteBanks));
        for (int32_t t = 0; t < TILE_COUNT; ++t)
            memset(&tileBuffer[t * 256], 0x40 + (t & 0x3F), 256);
        RebuildTilePlanes(0, TILE_COUNT);
    }
    void TearDown() override
    {
        memcpy(paletteBanks, savedBanks, sizeof(paletteBanks));
        stagePaletteRows[0] = savedStageRows;
        globalPaletteRows[0] = savedGlobalRows;
        SpriteTest::TearDown();
    }

    void SaveTiles(const char *path, int32_t width, int32_t height)
    {
        std::vector<uint8_t> pixels((size_t)width * height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                pixels[(size_t)y * width + x] = (uint8_t)(y * 16 + x);
        std::vector<uint32_t> palette(256);
        for (uint32_t i = 0; i < 256; ++i)
            palette[i] = 0xFF0000u | i;
        const std::vector<uint8_t> gif = WriteGif(width, height, pixels, palette);
        WriteWholeFile(path, std::string(gif.begin(), gif.end()));
    }

    uint16_t savedBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    uint16_t savedStageRows = 0, savedGlobalRows = 0;
};

TEST_F(StageTiles, ReplacesTheTilesItHoldsAndRebuildsEveryPlane)
{
    SaveTiles("Data/Stages/S/16x16Tiles.gif", 16, 32);
    globalPaletteRows[0] = 1 << 3;
    stagePaletteRows[0] = 1 << 5;
    tileBuffer[3 * 256 + 7] = 0x99; // plane 0 of tile 3 changed behind the planes' back
    ASSERT_TRUE(LoadStageTiles("Data/Stages/S/16x16Tiles.gif"));

    for (int32_t t = 0; t < 2; ++t)
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x) {
                const uint8_t value = (uint8_t)((t * 16 + y) * 16 + x);
                ASSERT_EQ(tileBuffer[t * 256 + y * 16 + x], value);
                // The 16 x 32 picture fills tiles 0 and 1. Planes 1, 2 and 3 hold the same pixel
                // mirrored in x, in y and in both.
                ASSERT_EQ(tileBuffer[(t + 1024) * 256 + y * 16 + 15 - x], value);
                ASSERT_EQ(tileBuffer[(t + 2048) * 256 + (15 - y) * 16 + x], value);
                ASSERT_EQ(tileBuffer[(t + 3072) * 256 + (15 - y) * 16 + 15 - x], value);
            }
    EXPECT_EQ(tileBuffer[2 * 256], 0x42);
    // Byte 7 of tile 3 mirrors to byte 15 - 7 = 8 of plane 1. So the planes are rebuilt from plane
    // 0 even for tiles the file does not cover.
    EXPECT_EQ(tileBuffer[(3 + 1024) * 256 + 8], 0x99); // rebuilt for all 1024 tiles

    // Bit n of either row mask leaves palette row n untouched: bits 3 and 5 keep entries 0x31 and
    // 0x51 at 0, while 0x21 takes the file's colour.
    EXPECT_EQ(paletteBanks[0][0x21], ColourToRGB565(0xFF0021));
    EXPECT_EQ(paletteBanks[0][0x31], 0); // row 3 marked by the game configuration
    EXPECT_EQ(paletteBanks[0][0x51], 0); // row 5 marked by the stage
    EXPECT_EQ(paletteBanks[1][0x21], 0);
}

TEST_F(StageTiles, WrongSizesChangeNothing)
{
    SaveTiles("Data/Stages/S/Wide.gif", 32, 16);
    // 16400 rows are more than the 16384 that 1024 tiles of 16 rows need.
    SaveTiles("Data/Stages/S/Tall.gif", 16, 16400);
    EXPECT_FALSE(LoadStageTiles("Data/Stages/S/Wide.gif"));
    EXPECT_FALSE(LoadStageTiles("Data/Stages/S/Tall.gif"));
    EXPECT_FALSE(LoadStageTiles("Data/Stages/S/Missing.gif"));
    EXPECT_FALSE(LoadStageTiles(nullptr));
    EXPECT_EQ(tileBuffer[0], 0x40);
    EXPECT_EQ(paletteBanks[0][0x21], 0);
}

} // namespace
