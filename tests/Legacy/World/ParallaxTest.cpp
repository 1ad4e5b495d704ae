/*
 * Tests deformation table filling, parallax scroll stepping and the 3D floor tile map built from a
 * tile layer. The fixture builds the trig tables before each test, because the sine fill reads
 * Sin512. It also zeroes every deformation table, so entries the fill should skip can be told
 * apart.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/MathTables.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace {

class LegacyParallax : public testing::Test {
protected:
    void SetUp() override
    {
        BuildTrigTables();
        memset(Legacy::deformationData, 0, sizeof(Legacy::deformationData));
    }
};

} // namespace

TEST_F(LegacyParallax, SineFillHeldBelowTheAmplitudeAndRepeated)
{
    // Type 0 with wavelength 128 and amplitude 8: entry 32 is a quarter period and entry 96 three
    // quarters, so the trough reaches the full -8.
    Legacy::SetLayerDeformation(0, 128, 8, 0, 0, 0);
    const int32_t *table = Legacy::deformationData[0];
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[32], 7); // the peak, 8, is held at amplitude - 1
    EXPECT_EQ(table[96], -8);
    EXPECT_EQ(table[256], table[0]);
    // Entries 256 to 575 copy entries 0 to 319, so each entry from 256 on equals the one 256 below
    // it.
    for (int32_t k = 0; k < 320; ++k)
        ASSERT_EQ(table[k + 256], table[k]) << k;
    EXPECT_EQ(table[575], table[319]);
}

TEST_F(LegacyParallax, Type1FillsOnlyItsRangeThenRepeats)
{
    int32_t *table = Legacy::deformationData[1];
    table[9] = 99;
    table[14] = 99;
    table[300] = 55;
    // Type 1 writes count 4 entries from offset 10. Entry 10 + i uses angle 32 * i (512 / 16 per
    // entry), times the amplitude and shifted down 9 bits, so entry 10 is 0, and the planted 9 and
    // 14 stay untouched.
    Legacy::SetLayerDeformation(1, 16, 100, 1, 10, 4);
    EXPECT_EQ(table[9], 99);
    EXPECT_EQ(table[10], 0);
    EXPECT_EQ(table[11], (100 * Sin512(32)) >> 9);
    EXPECT_EQ(table[13], (100 * Sin512(96)) >> 9);
    EXPECT_EQ(table[14], 99);
    EXPECT_EQ(table[266], table[10]); // the repeat step still rewrites 256-575
    // The 55 planted at 300 is overwritten with entry 44's value, because 300 - 256 = 44.
    EXPECT_EQ(table[300], table[44]);

    // Entries outside 0-575 are skipped: offset 570 with count 20 stays inside its table (and the
    // ascending repeat step then gives 570-575 what entries 58-63 hold).
    memset(Legacy::deformationData, 0, sizeof(Legacy::deformationData));
    Legacy::deformationData[3][0] = 42;
    Legacy::deformationData[2][59] = 6;
    Legacy::SetLayerDeformation(2, 16, 100, 1, 570, 20);
    // Entry 571 gets 59's 6 through entry 315, which the same ascending pass had just filled from
    // 59.
    EXPECT_EQ(Legacy::deformationData[2][571], 6);
    EXPECT_EQ(Legacy::deformationData[3][0], 42);
    // With offset -3 and count 5, the three negative entries are skipped, so only entries 0 and 1
    // are written.
    Legacy::SetLayerDeformation(2, 16, 100, 1, -3, 5);
    EXPECT_EQ(Legacy::deformationData[2][0], (100 * Sin512(96)) >> 9); // i = 3 lands on entry 0
}

TEST_F(LegacyParallax, NoTableOrZeroWavelengthDoNothing)
{
    Legacy::deformationData[0][0] = 5;
    // Layers 7 and -1 name no table, and wavelength 0 is refused for type 0 and type 1 alike, so
    // the planted 5 survives all four calls.
    Legacy::SetLayerDeformation(7, 128, 8, 0, 0, 0);
    Legacy::SetLayerDeformation(-1, 128, 8, 0, 0, 0);
    Legacy::SetLayerDeformation(0, 0, 8, 0, 0, 0);
    Legacy::SetLayerDeformation(0, 0, 8, 1, 0, 10);
    EXPECT_EQ(Legacy::deformationData[0][0], 5);
}

TEST_F(LegacyParallax, ScrollAdvancesByItsSpeedPerStep)
{
    memset(&Legacy::hParallax, 0, sizeof(Legacy::hParallax));
    memset(&Legacy::vParallax, 0, sizeof(Legacy::vParallax));
    Legacy::hParallax.entryCount = 2;
    Legacy::hParallax.scrollSpeed[0] = 1024;
    Legacy::hParallax.scrollSpeed[1] = -3;
    Legacy::hParallax.scrollSpeed[2] = 1000; // past the count: untouched
    Legacy::vParallax.entryCount = 1;
    Legacy::vParallax.scrollSpeed[0] = 7;
    // Each call adds each speed once to its position, for only the first entryCount entries of
    // each set: 1024 * 64 = 65536, -3 * 64 = -192 and 7 * 64 = 448.
    for (int32_t step = 0; step < 64; ++step)
        Legacy::UpdateParallaxScroll();
    EXPECT_EQ(Legacy::hParallax.scrollPos[0], 65536); // one pixel after 64 steps
    EXPECT_EQ(Legacy::hParallax.scrollPos[1], -192);
    EXPECT_EQ(Legacy::hParallax.scrollPos[2], 0);
    EXPECT_EQ(Legacy::vParallax.scrollPos[0], 448);
}

TEST_F(LegacyParallax, FloorMapPointsAtChunkTiles)
{
    Legacy::TileLayer &layer = Legacy::tileLayers[0];
    memset(layer.layout, 0, sizeof(layer.layout));
    layer.layout[0] = 5;
    layer.layout[1] = 511;
    layer.layout[256] = 512;
    layer.layout[257] = 0xFFFF;
    // Each layout entry is a chunk of 8 x 8 tiles. Map cell (row y, column x) reads layout[(y / 8)
    // * 256 + x / 8] and becomes chunk * 64 + (y % 8) * 8 + x % 8. For example, row 3, column 2 in
    // chunk 5 gives 320 + 24 + 2. Chunks 512 and 0xFFFF both give FLOOR_TILE_EMPTY.
    Legacy::Build3DFloorTileMap(0);
    EXPECT_EQ(Legacy::floorTileMap3D[0], 5 * 64);
    EXPECT_EQ(Legacy::floorTileMap3D[3 * 256 + 2], 5 * 64 + 3 * 8 + 2);
    EXPECT_EQ(Legacy::floorTileMap3D[7 * 256 + 15], 511 * 64 + 7 * 8 + 7);
    EXPECT_EQ(Legacy::floorTileMap3D[8 * 256 + 0], Legacy::FLOOR_TILE_EMPTY);
    EXPECT_EQ(Legacy::floorTileMap3D[9 * 256 + 9], Legacy::FLOOR_TILE_EMPTY);
    // The last cell reads chunk row 31, column 31, which the memset left at 0.
    EXPECT_EQ(Legacy::floorTileMap3D[255 * 256 + 255], 0 * 64 + 7 * 8 + 7);
    Legacy::Build3DFloorTileMap(9); // no such layer: nothing changes
    EXPECT_EQ(Legacy::floorTileMap3D[0], 5 * 64);
}
