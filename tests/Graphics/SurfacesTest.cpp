/*
 * Checks the sprite-sheet surface table through the SpriteTest fixture, which resets the pools and
 * sheets around each test. Slots 0 and 1 describe the tile buffer and the development font.
 * LoadSpriteSheet fills slots from 2 up from GIF files, finds a name already loaded without
 * reading it again, and answers 0xFFFF when it refuses. Releases by stage or in full empty loaded
 * slots by scope. CopySheetToTiles cuts a sheet into 16 x 16 tiles and CopyTile moves tiles; both
 * write all four mirrored planes and stop at tile 1023.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Hash.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/SpriteTestSupport.hpp"

namespace {

using Surfaces = SpriteTest;

// Plane p starts 1024 tiles into the buffer, and each tile is 256 bytes of 16 rows: pixel (3, 3)
// of tile 3 in plane 2 is at (3 + 2048) x 256 + 51.
uint8_t TileByte(int32_t tile, int32_t plane, int32_t x, int32_t y)
{
    return tileBuffer[(tile + 1024 * plane) * 256 + y * 16 + x];
}

// Every tile t gets bytes that name it, its row and its column (never 0 in plane 0).
void FillTiles()
{
    for (int32_t t = 0; t < TILE_COUNT; ++t)
        for (int32_t i = 0; i < 256; ++i)
            tileBuffer[t * 256 + i] = (uint8_t)(t * 7 + i + 1) | 1;
    RebuildTilePlanes(0, TILE_COUNT);
}

TEST_F(Surfaces, BuiltInSurfacesDescribeTheTileBufferAndTheFont)
{
    EXPECT_EQ(surfaces[0].pixels, tileBuffer);
    EXPECT_EQ(surfaces[0].width, 16);
    // 16384 rows are 1024 tiles of 16 rows each; lineSize is 4 for this 16-wide surface and 3 for
    // the 8-wide font.
    EXPECT_EQ(surfaces[0].height, 16384);
    EXPECT_EQ(surfaces[0].lineSize, 4);
    EXPECT_EQ(surfaces[1].pixels, devFont);
    EXPECT_EQ(surfaces[1].width, 8);
    EXPECT_EQ(surfaces[1].height, 1024);
    EXPECT_EQ(surfaces[1].lineSize, 3);
    EXPECT_EQ(surfaces[0].scope, SCOPE_GLOBAL);
    EXPECT_EQ(surfaces[1].scope, SCOPE_GLOBAL);
    const HashMD5 tiles = HashName("TileBuffer");
    EXPECT_EQ(memcmp(surfaces[0].hash, tiles.bytes, 16), 0);
    // The built-in sheets are found by their name hash, so loading their names returns slots 0 and
    // 1 without reading any file.
    EXPECT_EQ(LoadSpriteSheet("TileBuffer", SCOPE_STAGE), 0);
    EXPECT_EQ(LoadSpriteSheet("EngineText", SCOPE_STAGE), 1);
}

TEST_F(Surfaces, LoadsASheetOnceAndKeepsItsFirstScope)
{
    SaveSheet("Test/Sheet.gif", 24, 10, [](int32_t x, int32_t y) { return x + 24 * y; });
    const uint16_t id = LoadSpriteSheet("Test/Sheet.gif", SCOPE_STAGE);
    ASSERT_EQ(id, 2);
    EXPECT_EQ(surfaces[id].width, 24);
    EXPECT_EQ(surfaces[id].height, 10);
    EXPECT_EQ(surfaces[id].lineSize, 4);
    // Rows are packed at the sheet's own width: pixel (7, 5) is index 5 x 24 + 7 = 127, and the
    // pattern wrote 127 there. lineSize is 4 for this 24-wide sheet as well.
    EXPECT_EQ(surfaces[id].pixels[5 * 24 + 7], 5 * 24 + 7);
    EXPECT_EQ(FindStoragePool(surfaces[id].pixels), PoolStage);

    std::remove("Data/Sprites/Test/Sheet.gif"); // not read again
    // The second load finds the record by its name, keeps the first scope, STAGE, and never opens
    // the deleted file.
    EXPECT_EQ(LoadSpriteSheet("Test/Sheet.gif", SCOPE_GLOBAL), id);
    EXPECT_EQ(surfaces[id].scope, SCOPE_STAGE);
}

TEST_F(Surfaces, RefusedLoadsLeaveNoRecord)
{
    SaveSheet("Wide.gif", 32768, 1, [](int32_t, int32_t) { return 1; });
    SaveSheet("Good.gif", 4, 4, [](int32_t, int32_t) { return 1; });
    // A GIF with a header and colour table but no picture cannot be decoded.
    std::vector<uint8_t> headerOnly = WriteGif(4, 4, std::vector<uint8_t>(16, 1), {0, 0xFFFFFF});
    // The first 13 bytes are the GIF header and logical screen descriptor, and the next 6 are the
    // two-colour table, so the cut leaves no image block.
    headerOnly.resize(13 + 6);
    WriteWholeFile("Data/Sprites/Broken.gif", std::string(headerOnly.begin(), headerOnly.end()));

    // Scopes 0 and 3 are refused even for a readable file. So are a missing file, a 32768-pixel
    // width, the cut GIF and a null name. After all of these every slot from 2 is still empty, and
    // the good sheet still lands in slot 2.
    EXPECT_EQ(LoadSpriteSheet("Good.gif", 0), 0xFFFF);
    EXPECT_EQ(LoadSpriteSheet("Good.gif", 3), 0xFFFF);
    EXPECT_EQ(LoadSpriteSheet("Missing.gif", SCOPE_STAGE), 0xFFFF);
    EXPECT_EQ(LoadSpriteSheet("Wide.gif", SCOPE_STAGE), 0xFFFF);
    EXPECT_EQ(LoadSpriteSheet("Broken.gif", SCOPE_STAGE), 0xFFFF);
    EXPECT_EQ(LoadSpriteSheet(nullptr, SCOPE_STAGE), 0xFFFF);
    for (int32_t s = 2; s < SURFACE_COUNT; ++s) {
        EXPECT_EQ(surfaces[s].scope, SCOPE_NONE) << s;
        EXPECT_EQ(surfaces[s].pixels, nullptr) << s;
    }
    EXPECT_EQ(LoadSpriteSheet("Good.gif", SCOPE_STAGE), 2);
}

TEST_F(Surfaces, FullTableGivesNone)
{
    for (int32_t s = 2; s < SURFACE_COUNT; ++s)
        surfaces[s].scope = SCOPE_GLOBAL;
    SaveSheet("Good.gif", 4, 4, [](int32_t, int32_t) { return 1; });
    EXPECT_EQ(LoadSpriteSheet("Good.gif", SCOPE_STAGE), 0xFFFF);
}

TEST_F(Surfaces, StageChangeFreesStageSheetsOnly)
{
    SaveSheet("A.gif", 4, 4, [](int32_t, int32_t) { return 1; });
    SaveSheet("B.gif", 4, 4, [](int32_t, int32_t) { return 2; });
    const uint16_t a = LoadSpriteSheet("A.gif", SCOPE_GLOBAL);
    const uint16_t b = LoadSpriteSheet("B.gif", SCOPE_STAGE);
    ReleaseStageSpriteResources();
    EXPECT_EQ(surfaces[a].scope, SCOPE_GLOBAL);
    EXPECT_NE(surfaces[a].pixels, nullptr);
    EXPECT_EQ(surfaces[b].scope, SCOPE_NONE);
    EXPECT_EQ(surfaces[b].pixels, nullptr);
    // The built-in slots survive both the stage release and the full release, keeping their pixels
    // and their global scope.
    EXPECT_EQ(surfaces[0].pixels, tileBuffer);
    EXPECT_EQ(surfaces[1].pixels, devFont);

    ReleaseAllSpriteResources();
    EXPECT_EQ(surfaces[a].scope, SCOPE_NONE);
    EXPECT_EQ(surfaces[0].pixels, tileBuffer);
    EXPECT_EQ(surfaces[1].scope, SCOPE_GLOBAL);
}

TEST_F(Surfaces, CopySheetToTilesCutsBandsAndMirrors)
{
    SaveSheet("Tiles.gif", 64, 32, [](int32_t x, int32_t y) { return (x + 64 * y) % 255 + 1; });
    const uint16_t id = LoadSpriteSheet("Tiles.gif", SCOPE_STAGE);
    ASSERT_NE(id, 0xFFFF);
    // The copy starts at tile 10 and reads a 32 x 32 area from (16, 0). Tiles fill left to right,
    // then down: 10 and 11 take the origins (16, 0) and (32, 0), and 12 and 13 take (16, 16) and
    // (32, 16). Plane 1 is the mirror in x, plane 2 the mirror in y, and plane 3 the mirror in
    // both. The pattern's % 255 + 1 keeps every value in 1 to 255, never the transparent 0.
    CopySheetToTiles(id, 10, 16, 0, 32, 32);
    auto sheet = [](int32_t x, int32_t y) { return (uint8_t)((x + 64 * y) % 255 + 1); };
    const int32_t origins[4][2] = {{16, 0}, {32, 0}, {16, 16}, {32, 16}};
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t tile = 10 + k;
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                const uint8_t expected = sheet(origins[k][0] + x, origins[k][1] + y);
                ASSERT_EQ(TileByte(tile, 0, x, y), expected) << tile;
                ASSERT_EQ(TileByte(tile, 1, 15 - x, y), expected) << tile;
                ASSERT_EQ(TileByte(tile, 2, x, 15 - y), expected) << tile;
                ASSERT_EQ(TileByte(tile, 3, 15 - x, 15 - y), expected) << tile;
            }
        }
    }
}

TEST_F(Surfaces, CopySheetToTilesClipsToTheSheetAndTheLastTile)
{
    FillTiles();
    SaveSheet("Small.gif", 16, 16, [](int32_t, int32_t) { return 9; });
    const uint16_t id = LoadSpriteSheet("Small.gif", SCOPE_STAGE);
    // Two columns and two bands from tile 1022: only 1022 and 1023 exist; only the sheet's first
    // 16 x 16 pixels are there, the rest reads as transparent.
    CopySheetToTiles(id, 1022, 0, 0, 32, 32);
    EXPECT_EQ(TileByte(1022, 0, 3, 3), 9);
    EXPECT_EQ(TileByte(1023, 0, 3, 3), 0);
    EXPECT_EQ(TileByte(1023, 3, 3, 3), 0);
    EXPECT_NE(TileByte(1021, 0, 3, 3), 9);

    const uint8_t before = TileByte(5, 0, 0, 0);
    CopySheetToTiles(64, 5, 0, 0, 16, 16);
    CopySheetToTiles(id, 1024, 0, 0, 16, 16);
    CopySheetToTiles(40, 5, 0, 0, 16, 16); // a free record: its tiles become transparent
    EXPECT_EQ(TileByte(5, 0, 0, 0), 0);
    EXPECT_NE(before, 0);
}

TEST_F(Surfaces, CopyTileCopiesAllPlanesAndClamps)
{
    FillTiles();
    uint8_t saved[4][2][256];
    for (int32_t p = 0; p < 4; ++p)
        for (int32_t k = 0; k < 2; ++k)
            memcpy(saved[p][k], &tileBuffer[(3 + k + 1024 * p) * 256], 256);
    // Tiles 3 and 4 are copied to 5 and 6 in all four planes. The sources were saved first, as the
    // reference for the check.
    CopyTile(5, 3, 2);
    for (int32_t p = 0; p < 4; ++p)
        for (int32_t k = 0; k < 2; ++k)
            EXPECT_EQ(memcmp(&tileBuffer[(5 + k + 1024 * p) * 256], saved[p][k], 256), 0) << p << k;

    FillTiles();
    uint8_t first[256];
    memcpy(first, &tileBuffer[0], 256);
    // A destination past the last tile is clamped to 1023, which then holds tile 0.
    CopyTile(2000, 0, 1);
    EXPECT_EQ(memcmp(&tileBuffer[1023 * 256], first, 256), 0);

    // A forward copy inside its own source repeats the first tiles.
    FillTiles();
    memcpy(first, &tileBuffer[3 * 256], 256);
    // The copy goes one tile at a time upward. Tile 4 takes tile 3, then 5 takes the new 4 and 6
    // takes the new 5, so all three end up as the original tile 3.
    CopyTile(4, 3, 3);
    EXPECT_EQ(memcmp(&tileBuffer[6 * 256], first, 256), 0);

    // Runs that reach past tile 1023 stop there.
    FillTiles();
    // The first run stops after 24 tiles, so tile 1023 gets tile 23. The second run reads from
    // 1000 and stops at source tile 1023, whose copy lands on tile 23.
    CopyTile(1000, 0, 1024);
    EXPECT_EQ(TileByte(1023, 0, 0, 0), TileByte(23, 0, 0, 0));
    CopyTile(0, 1000, 500);
    EXPECT_EQ(TileByte(23, 3, 0, 0), TileByte(1023, 3, 0, 0));
}

} // namespace
