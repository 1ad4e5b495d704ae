/*
 * Writes legacy stage files with the fixture writers into a temporary stage folder, runs the
 * matching loaders, and checks the global tables they fill: chunk tiles, collision masks,
 * backgrounds and parallax, the tile sheet with its palette, and generation 3 and 4 act layouts.
 * The first test pins the writers' bytes, so the later round trips rest on known input. Because
 * the loaders write shared globals, each test starts from reset config state, an emptied temp
 * pool, and cleared layers, parallax, objects and entities. WriteLegacyStageFolder must run before
 * the loader it feeds.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/Storage.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/LegacyStageFolder.hpp"
#include "fixtures/LegacyStageWriters.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

class LegacyStageFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        // Storage is set up once per process and only reset after that.
        if (!storagePools[PoolTemp].data)
            InitStorage();
        ResetStorage(PoolTemp);
        // Layers and parallax are zeroed so one test's loaded values cannot pass another's checks.
        memset(Legacy::tileLayers, 0, sizeof(Legacy::tileLayers));
        memset(&Legacy::hParallax, 0, sizeof(Legacy::hParallax));
        memset(&Legacy::vParallax, 0, sizeof(Legacy::vParallax));
        Legacy::v3::ClearObjects();
        Legacy::v4::ClearEntities();
    }
    void TearDown() override { ResetLegacyConfigState(); }

    TempDir dir{"legacystage"};
};

// Each int is cut to a char, so values like 0xFF can be listed directly.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out.push_back((char)value);
    return out;
}

LegacyMaskRecord FloorRecord()
{
    LegacyMaskRecord record;
    // Flags 5 and angle bytes 0x10 to 0x40 come back as the plane's flags and one packed angle
    // word.
    record.flags = 5;
    record.angles[0] = 0x10;
    record.angles[1] = 0x20;
    record.angles[2] = 0x30;
    record.angles[3] = 0x40;
    for (int32_t c = 0; c < 16; ++c)
        record.heights[c] = (uint8_t)(15 - c); // a slope rising to the right
    record.solid = 0x7FFE;                     // columns 1-14
    return record;
}

} // namespace

TEST_F(LegacyStageFiles, WriterOutputsDecodedByHand)
{
    // The middle byte 0x12 is the low byte of tile 0x312, and the last byte holds collision flags
    // 10 and 5 as its nibbles A and 5.
    EXPECT_EQ(WriteLegacyChunks({{0x312, 3, 3, 10, 5, 3}}, 1), Bytes({0xFF, 0x12, 0xA5}));

    LegacyMaskRecord mask;
    mask.roofType = true;
    mask.flags = 2;
    mask.angles[0] = 1;
    mask.heights[0] = 0xA;
    mask.heights[15] = 0x3;
    mask.solid = 0x8001;
    // Each tile writes a 15-byte record per plane: 0x12 carries the roof type and flags 2, then
    // four angle bytes, sixteen heights two per byte (A first, 3 last), and the solid mask
    // big-endian; plane B's record is all zeros.
    EXPECT_EQ(WriteLegacyCollisionMasks({{mask}}, 1),
              Bytes({0x12, 1, 0, 0, 0, 0xA0, 0, 0, 0, 0, 0, 0, 0x03, 0x80, 0x01}) + std::string(15, '\0'));

    LegacyBackgroundsData backgrounds;
    backgrounds.hParallax = {{0x0102, 3, 1}};
    backgrounds.layers = {{1, 1, 2, 0x0304, 5, "", {0x0607}}};
    // Generation 3: layer count, the horizontal table as count, big-endian factor, speed and
    // deform, an empty vertical table, then width, height, type, big-endian parallax, speed, FF FF
    // for an empty line scroll, and the layout big-endian.
    EXPECT_EQ(WriteLegacyBackgrounds(backgrounds),
              Bytes({1, 1, 0x01, 0x02, 3, 1, 0, 1, 1, 2, 0x03, 0x04, 5, 0xFF, 0xFF, 0x06, 0x07}));
    backgrounds.generation = 4;
    // Generation 4 writes 16-bit values little-endian and the layer's width and height as two
    // bytes each.
    EXPECT_EQ(WriteLegacyBackgrounds(backgrounds),
              Bytes({1, 1, 0x02, 0x01, 3, 1, 0, 1, 0, 1, 0, 2, 0x04, 0x03, 5, 0xFF, 0xFF, 0x07, 0x06}));
    // Runs are FF, value, count, so three 7s are written with count 4; single bytes are literals,
    // and FF FF ends the list.
    EXPECT_EQ(EncodeLineScroll({5, 7, 7, 7, 2, 2}), Bytes({5, 0xFF, 7, 4, 2, 2, 0xFF, 0xFF}));

    LegacyActData act;
    act.title = "A-B";
    act.activeLayers[1] = 1;
    act.midPoint = 2;
    act.xSize = 1;
    act.ySize = 1;
    act.layout = {0x0102};
    act.typeNames = {"T"};
    act.objects = {{7, 8, 0x1234, 0x5678}};
    // Generation 3 act: length-prefixed title, four active-layer bytes, mid point, size bytes,
    // big-endian layout, counted length-prefixed type names, a two-byte object count, then type,
    // property, and 16-bit x and y per object.
    EXPECT_EQ(WriteLegacyAct(act), Bytes({3, 'A', '-', 'B', 0, 1, 9, 9, 2, 1, 1, 0x01, 0x02, 1, 1, 'T', 0, 1, 7, 8,
                                          0x12, 0x34, 0x56, 0x78}));
    act.generation = 4;
    act.objects[0].mask = 0x0801;
    act.objects[0].state = 0x0A;
    act.objects[0].values[0] = 0x0B;
    // Generation 4 drops the type names, writes sizes, layout and count little-endian, and puts a
    // mask before each object's type; x and y take four bytes, and mask bits 0x0001 and 0x0800 add
    // state and values[0] as four bytes each.
    EXPECT_EQ(WriteLegacyAct(act), Bytes({3, 'A', '-', 'B', 0, 1, 9, 9, 2, 1, 0, 1, 0, 0x02, 0x01, 1, 0, 0x01, 0x08,
                                          7, 8, 0x34, 0x12, 0, 0, 0x78, 0x56, 0, 0, 0x0A, 0, 0, 0, 0x0B, 0, 0, 0}));

    LegacyStageConfigData config;
    config.palette[0] = 0x010203;
    config.objects = {{"O", "O.txt"}};
    config.sfx = {{"N", "S.wav"}};
    const std::string v3 = WriteLegacyStageConfig(config);
    // After a leading 1, palette entry 0x010203 is written as bytes 1 2 3; the object and sound
    // lists follow from byte 97.
    EXPECT_EQ(v3.substr(0, 4), Bytes({1, 1, 2, 3}));
    // Generation 3 lists objects as name and path, then sounds by path alone; generation 4 puts
    // sounds first, each with its name.
    EXPECT_EQ(v3.substr(97), Bytes({1, 1, 'O', 5, 'O', '.', 't', 'x', 't', 1, 5, 'S', '.', 'w', 'a', 'v'}));
    config.generation = 4;
    EXPECT_EQ(WriteLegacyStageConfig(config).substr(97),
              Bytes({1, 1, 'N', 5, 'S', '.', 'w', 'a', 'v', 1, 1, 'O', 5, 'O', '.', 't', 'x', 't'}));
}

TEST_F(LegacyStageFiles, ChunkBytesGiveTileFlipPlaneAndSolidity)
{
    std::vector<LegacyChunkTile> tiles(64 * 3);
    tiles[64 * 2 + 9] = {0x312, 3, 3, 10, 5, 3}; // bytes FF 12 A5
    tiles[5] = {7, 1, 0, 0, 15};
    WriteLegacyStageFolder("Zone", "1", {.chunks = WriteLegacyChunks(tiles)});
    Legacy::LoadStageChunks();
    // Tile 9 of chunk 2 sits at column 1, row 1 of the chunk's 8 x 8 grid, so ChunkTileEntry(2, 1,
    // 1) is 64 * 2 + 8 + 1.
    const int32_t t = Legacy::ChunkTileEntry(2, 1, 1);
    ASSERT_EQ(t, 64 * 2 + 9);
    EXPECT_EQ(Legacy::chunkTiles.tileIndex[t], 0x312);
    // Each tile's pixels start 256 bytes apart, one 16 x 16 tile.
    EXPECT_EQ(Legacy::chunkTiles.gfxDataPos[t], 0x312 << 8);
    EXPECT_EQ(Legacy::chunkTiles.direction[t], 3);
    EXPECT_EQ(Legacy::chunkTiles.visualPlane[t], 3);
    EXPECT_EQ(Legacy::chunkTiles.collisionFlags[0][t], 10);
    EXPECT_EQ(Legacy::chunkTiles.collisionFlags[1][t], 5);
    EXPECT_EQ(Legacy::chunkTiles.tileIndex[5], 7);
    EXPECT_EQ(Legacy::chunkTiles.direction[5], 1);
    EXPECT_EQ(Legacy::chunkTiles.collisionFlags[1][5], 15);
}

TEST_F(LegacyStageFiles, CollisionMasksOfFloorAndRoofTilesWithDerivedWalls)
{
    LegacyMaskRecord floor = FloorRecord();
    LegacyMaskRecord roof = FloorRecord();
    roof.roofType = true;
    roof.flags = 9;
    std::vector<std::vector<LegacyMaskRecord>> records(3);
    records[1] = {floor, roof}; // tile 1: floor-type in plane A, roof-type in plane B
    WriteLegacyStageFolder("Zone", "1", {.collisionMasks = WriteLegacyCollisionMasks(records)});
    Legacy::LoadStageCollisionMasks();

    const Legacy::CollisionMaskSet &a = Legacy::collisionMasks[0];
    const Legacy::CollisionMaskSet &b = Legacy::collisionMasks[1];
    EXPECT_EQ(a.flags[1], 5);
    EXPECT_EQ(b.flags[1], 9);
    // The four angle bytes pack low byte first.
    EXPECT_EQ(a.angles[1], 0x40302010u);
    // Floor-type: heights where solid, 64 elsewhere; solid columns get roof 15, others -64.
    EXPECT_EQ(a.floorMasks[16 + 0], 64);
    EXPECT_EQ(a.floorMasks[16 + 1], 14);
    EXPECT_EQ(a.floorMasks[16 + 14], 1);
    EXPECT_EQ(a.floorMasks[16 + 15], 64);
    EXPECT_EQ(a.roofMasks[16 + 1], 15);
    EXPECT_EQ(a.roofMasks[16 + 15], -64);
    // Walls, row y: the first column from each side whose floor lies at or above y.
    EXPECT_EQ(a.lWallMasks[16 + 0], 64);  // no floor reaches row 0
    EXPECT_EQ(a.rWallMasks[16 + 0], -64);
    // Row 1 is reached only by column 14, whose floor is at 1, so it is first from both sides; at
    // row 15, columns 1 and 14 are the outermost solid ones.
    EXPECT_EQ(a.lWallMasks[16 + 1], 14);
    EXPECT_EQ(a.rWallMasks[16 + 1], 14);
    EXPECT_EQ(a.lWallMasks[16 + 15], 1);
    EXPECT_EQ(a.rWallMasks[16 + 15], 14);
    // Roof-type: heights are the roof; solid columns get floor 0; walls where the roof reaches y.
    EXPECT_EQ(b.roofMasks[16 + 1], 14);
    EXPECT_EQ(b.roofMasks[16 + 0], -64);
    EXPECT_EQ(b.floorMasks[16 + 1], 0);
    EXPECT_EQ(b.floorMasks[16 + 15], 64);
    EXPECT_EQ(b.lWallMasks[16 + 0], 1);
    EXPECT_EQ(b.rWallMasks[16 + 0], 14);
    EXPECT_EQ(b.lWallMasks[16 + 14], 1);
    EXPECT_EQ(b.rWallMasks[16 + 14], 1);
    EXPECT_EQ(b.lWallMasks[16 + 15], 64);
    EXPECT_EQ(b.rWallMasks[16 + 15], -64);
    // A record with no solid column: nothing anywhere.
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(a.floorMasks[i], 64);
        EXPECT_EQ(a.roofMasks[i], -64);
        EXPECT_EQ(a.lWallMasks[i], 64);
        EXPECT_EQ(a.rWallMasks[i], -64);
    }
}

TEST_F(LegacyStageFiles, BackgroundsOfBothGenerationsGiveIdenticalLayers)
{
    LegacyBackgroundsData data;
    data.hParallax = {{256, 4, 1}, {0x1234, 0, 0}};
    data.vParallax = {{128, 1, 0}};
    std::vector<uint16_t> layout(4 * 3);
    for (size_t i = 0; i < layout.size(); ++i)
        layout[i] = (uint16_t)(i * 37 + 1);
    data.layers = {{4, 3, 1, 0x0180, 2, Bytes({5, 0xFF, 7, 4, 0xFF, 0xFF}), layout},
                   {2, 1, 4, 64, 0, EncodeLineScroll({1, 1, 1, 1, 2}), {0x1FF, 3}}};

    // Writes the stage in the given generation, zeroes the layers, marks lineScroll[32767] with
    // 0xEE, loads, and copies layers 0 to 2 out before the next load overwrites them.
    auto readLayers = [&](int32_t generation) {
        data.generation = generation;
        WriteLegacyStageFolder("Zone", "1", {.backgrounds = WriteLegacyBackgrounds(data)});
        memset(Legacy::tileLayers, 0, sizeof(Legacy::tileLayers));
        for (Legacy::TileLayer &layer : Legacy::tileLayers)
            layer.lineScroll[32767] = 0xEE;
        if (generation == 3)
            Legacy::v3::LoadStageBackgrounds();
        else
            Legacy::v4::LoadStageBackgrounds();
        auto copy = std::make_unique<Legacy::TileLayer[]>(3);
        for (int32_t l = 0; l < 3; ++l)
            copy[l] = Legacy::tileLayers[l];
        return copy;
    };
    const auto v3 = readLayers(3);
    // The horizontal table is copied too, as the second load replaces it.
    const Legacy::ParallaxTable h3 = Legacy::hParallax;
    const auto v4 = readLayers(4);
    // Both generations must give byte-identical layers and horizontal table.
    EXPECT_EQ(memcmp(v3.get(), v4.get(), sizeof(Legacy::TileLayer) * 3), 0);
    EXPECT_EQ(memcmp(&h3, &Legacy::hParallax, sizeof(h3)), 0);

    // The file's first layer loads into tileLayers[1]; tileLayers[0] keeps Type 0.
    const Legacy::TileLayer &one = v4[1];
    EXPECT_EQ(one.XSize, 4);
    EXPECT_EQ(one.YSize, 3);
    EXPECT_EQ(one.Type, 1);
    EXPECT_EQ(one.ParallaxFactor, 0x180);
    // Speeds are stored shifted left by 10.
    EXPECT_EQ(one.ScrollSpeed, 2 << 10);
    EXPECT_EQ(one.layout[0], 1);
    // Layout rows are 256 wide whatever XSize is: cell (3, 1) is item 1 * 4 + 3 = 7, cell (3, 2)
    // is item 11, and cell (4, 0) lies past XSize and stays 0.
    EXPECT_EQ(one.layout[256 + 3], 7 * 37 + 1);
    EXPECT_EQ(one.layout[2 * 256 + 3], 11 * 37 + 1);
    EXPECT_EQ(one.layout[4], 0);
    // 05 FF 07 04 FF FF: entries 5, 7, 7, 7 and nothing more; the last byte keeps its value.
    EXPECT_EQ(std::vector<uint8_t>(one.lineScroll, one.lineScroll + 6), (std::vector<uint8_t>{5, 7, 7, 7, 0, 0}));
    EXPECT_EQ(one.lineScroll[32767], 0xEE);
    EXPECT_EQ(v4[2].Type, 4);
    EXPECT_EQ(v4[2].layout[0], 0x1FF);
    // 1 1 1 1 2 comes back unchanged through EncodeLineScroll.
    EXPECT_EQ(std::vector<uint8_t>(v4[2].lineScroll, v4[2].lineScroll + 6), (std::vector<uint8_t>{1, 1, 1, 1, 2, 0}));
    EXPECT_EQ(v4[0].Type, 0);
    // Two horizontal entries and one vertical, with their factors, speeds and deform as written.
    EXPECT_EQ(Legacy::hParallax.entryCount, 2);
    EXPECT_EQ(Legacy::hParallax.parallaxFactor[1], 0x1234);
    EXPECT_EQ(Legacy::hParallax.scrollSpeed[0], 4 << 10);
    EXPECT_EQ(Legacy::hParallax.deform[0], 1);
    EXPECT_EQ(Legacy::vParallax.entryCount, 1);
    EXPECT_EQ(Legacy::vParallax.parallaxFactor[0], 128);
}

TEST_F(LegacyStageFiles, MissingBackgroundsTurnEveryLayerOff)
{
    // The empty folder has no backgrounds file, yet the load still resets every layer's Type and
    // DeformationOffset and the horizontal scroll positions.
    WriteLegacyStageFolder("Empty", "1", {});
    for (Legacy::TileLayer &layer : Legacy::tileLayers) {
        layer.Type = 1;
        layer.DeformationOffset = 5;
    }
    Legacy::hParallax.scrollPos[3] = 9;
    Legacy::v3::LoadStageBackgrounds();
    for (const Legacy::TileLayer &layer : Legacy::tileLayers) {
        EXPECT_EQ(layer.Type, 0);
        EXPECT_EQ(layer.DeformationOffset, 0);
    }
    EXPECT_EQ(Legacy::hParallax.scrollPos[3], 0);
}

TEST_F(LegacyStageFiles, TileSheetGivesTilesAndUpperColours)
{
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = (i << 16) | ((255 - i) << 8) | (i / 2);
    std::vector<uint8_t> pixels(16 * 32);
    // Values wrap at 251, so the two tiles differ byte for byte.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint8_t)(i % 251);
    // 16 x 32 is two stacked 16 x 16 tiles, 512 bytes, so byte 512 must keep the 0xCC fill.
    const std::vector<uint8_t> gif = WriteGif(16, 32, pixels, palette);
    WriteLegacyStageFolder("Zone", "1", {.tiles = std::string(gif.begin(), gif.end())});
    memset(Legacy::tilesetPixels, 0xCC, sizeof(Legacy::tilesetPixels));
    // The sheet's colours go to the active bank, here bank 3; entries 128 to 255 change and entry
    // 127 is expected to stay 0.
    Legacy::palettes.active = Legacy::palettes.banks[3];
    Legacy::LoadStageTiles();

    EXPECT_EQ(memcmp(Legacy::tilesetPixels, pixels.data(), pixels.size()), 0); // tiles 0 and 1
    EXPECT_EQ(Legacy::tilesetPixels[512], 0xCC);
    EXPECT_EQ(Legacy::palettes.banks[3][127], 0);
    EXPECT_EQ(Legacy::palettes.banks[3][128], PackRGB565(128, 127, 64));
    EXPECT_EQ(Legacy::palettes.banks[3][255], PackRGB565(255, 0, 127));

    // A sheet 17 pixels wide is not a tile sheet.
    const std::vector<uint8_t> wide = WriteGif(17, 16, std::vector<uint8_t>(17 * 16, 1), palette);
    // Width 17 is rejected with a log line naming the size; the previous tiles and the cleared
    // bank stay as they were.
    WriteLegacyStageFolder("Zone", "1", {.tiles = std::string(wide.begin(), wide.end())});
    memset(Legacy::palettes.banks[3], 0, sizeof(Legacy::palettes.banks[3]));
    LogWatch log;
    Legacy::LoadStageTiles();
    EXPECT_EQ(Legacy::tilesetPixels[0], pixels[0]);
    EXPECT_EQ(Legacy::palettes.banks[3][200], 0);
    EXPECT_NE(log.Text().find("is 17x16"), std::string::npos);
}

TEST_F(LegacyStageFiles, Generation3ActLayout)
{
    LegacyActData act;
    act.title = "EMP-IRE";
    act.activeLayers[0] = 1;
    act.activeLayers[1] = 0;
    act.midPoint = 1;
    act.xSize = 3;
    act.ySize = 2;
    act.layout = {1, 2, 3, 4, 0x0200, 0xFFFF};
    act.typeNames = {"Blank Object", "Ring"};
    act.objects = {{2, 5, 100, 200}, {9, 0, 0xFFFF, 1}, {200, 0, 1, 1}};
    WriteLegacyStageFolder("Zone", "2", {.act = WriteLegacyAct(act)});
    // The act number comes from the folder name, 2 here.
    Legacy::actNumber = -1;
    Legacy::v3::globalObjectCount = 5;
    Legacy::v3::loadGlobalScripts = 1;
    Legacy::modObjectCount = 3;
    Legacy::modObjectForceLoad[0] = 1;
    Legacy::modObjectForceLoad[2] = 1;
    // With 5 global types and mod objects 0 and 2 force-loaded, act types above 5 move up by 2: 2
    // stays, 9 becomes 11, and 200 becomes 202.
    Legacy::v3::LoadActLayout();

    EXPECT_STREQ(Legacy::titleCardText, "EMP-IRE");
    // titleCardWord2 is the index after the hyphen in EMP-IRE, 4; with no hyphen it is the title's
    // length, as NOHYPHEN's 8 shows.
    EXPECT_EQ(Legacy::titleCardWord2, 4);
    EXPECT_EQ(Legacy::actNumber, 2);
    EXPECT_EQ(Legacy::activeTileLayers[0], 1);
    // A layer entry the act leaves at its default reads 9.
    EXPECT_EQ(Legacy::activeTileLayers[2], 9);
    EXPECT_EQ(Legacy::stageMidPoint, 1);
    const Legacy::TileLayer &layer = Legacy::tileLayers[0];
    EXPECT_EQ(layer.XSize, 3);
    EXPECT_EQ(layer.YSize, 2);
    EXPECT_EQ(layer.Type, 1);
    EXPECT_EQ(layer.layout[256 + 0], 4);
    // Chunk numbers of 512 and more stay stored, and read as empty cells.
    EXPECT_EQ(layer.layout[256 + 2], 0xFFFF);
    // Cell (1, 1) holds 0x0200, which is 512, so it reads as no chunk; chunk 3 sits at (2, 0).
    EXPECT_EQ(Legacy::LayerChunkAt(layer, 1, 1), -1);
    EXPECT_EQ(Legacy::LayerChunkAt(layer, 2, 0), 3);
    // Chunks are 128 pixels: x 304, y 32 is cell (2, 0), chunk 3, at tile column 3 and row 2 of
    // its 8 x 8 grid, so 3 * 64 + 2 * 8 + 3.
    EXPECT_EQ(Legacy::LayerTileAt(layer, 128 * 2 + 16 * 3, 16 * 2), 3 * 64 + 2 * 8 + 3);
    EXPECT_EQ(Legacy::LayerTileAt(layer, 128 + 5, 128 + 5), -1);
    // The right boundary is XSize * 128 = 384, and the lower one is 2 * 128 = 256.
    EXPECT_EQ(Legacy::curXBoundary2, 384);
    EXPECT_EQ(Legacy::newYBoundary2, 256);
    EXPECT_EQ(Legacy::waterLevel, 384);
    EXPECT_EQ(Legacy::curXBoundary1, 0);

    const Legacy::v3::Object *objects = Legacy::v3::objectList3;
    // Act objects fill from slot 32 up, so slot 31 stays empty.
    EXPECT_EQ(objects[31].Type, 0);
    EXPECT_EQ(objects[32].Type, 2); // not above the global types: unchanged
    EXPECT_EQ(objects[32].PropertyValue, 5);
    EXPECT_EQ(objects[32].XPos, 100 << 16);
    EXPECT_EQ(objects[32].YPos, 200 << 16);
    EXPECT_EQ(objects[33].Type, 11); // moved up by the two force-loaded mod objects
    // x 0xFFFF is shifted into the upper 16 bits.
    EXPECT_EQ(objects[33].XPos, (int32_t)0xFFFF0000u);
    EXPECT_EQ(objects[34].Type, 202);
    EXPECT_EQ(objects[34].DrawOrder, 3);

    // A moved type past 255 leaves its slot empty.
    act.objects = {{255, 1, 1, 1}};
    WriteLegacyStageFolder("Zone", "2", {.act = WriteLegacyAct(act)});
    Legacy::v3::ClearObjects();
    // 255 + 2 = 257 does not fit a type byte.
    Legacy::v3::LoadActLayout();
    EXPECT_EQ(objects[32].Type, 0);
    EXPECT_EQ(objects[32].XPos, 0);
}

TEST_F(LegacyStageFiles, Generation4ActLayoutReadsMaskedAttributes)
{
    LegacyActData act;
    act.generation = 4;
    act.title = "NOHYPHEN";
    act.xSize = 1;
    act.ySize = 1;
    act.layout = {0x0102};
    LegacyActObject first;
    first.type = 3;
    first.propertyValue = 4;
    first.x = 0x00108000;
    first.y = -65536;
    first.mask = 0x0801;
    first.state = 77;
    first.values[0] = -5;
    LegacyActObject full;
    full.type = 6;
    full.mask = 0x7FFF | 0x8000;
    full.state = 1;
    full.direction = 2;
    full.scale = 3;
    full.rotation = 4;
    full.drawOrder = 5;
    full.priority = 6;
    full.alpha = 7;
    full.animation = 8;
    full.animationSpeed = 9;
    full.frame = 10;
    full.inkEffect = 11;
    full.values[0] = 12;
    full.values[1] = 13;
    full.values[2] = 14;
    full.values[3] = 15;
    act.objects = {first, full};
    WriteLegacyStageFolder("Zone", "1", {.act = WriteLegacyAct(act)});
    Legacy::tileLayers[0].lineScroll[5] = 9;
    // A generation 4 load clears layer 0's line scroll.
    Legacy::v4::LoadActLayout();

    EXPECT_EQ(Legacy::titleCardWord2, 8);
    EXPECT_EQ(Legacy::tileLayers[0].layout[0], 0x0102);
    EXPECT_EQ(Legacy::tileLayers[0].lineScroll[5], 0);
    const Legacy::v4::Entity &e = Legacy::v4::entityList4[32];
    EXPECT_EQ(e.type, 3);
    EXPECT_EQ(e.propertyValue, 4);
    EXPECT_EQ(e.xpos, 0x00108000);
    EXPECT_EQ(e.ypos, -65536);
    EXPECT_EQ(e.state, 77);
    EXPECT_EQ(e.values[0], -5);
    EXPECT_EQ(e.scale, 512); // not in the mask: the default stays
    EXPECT_EQ(e.drawOrder, 3);
    // Mask 0xFFFF reads every attribute, each into its own field.
    const Legacy::v4::Entity &f = Legacy::v4::entityList4[33];
    EXPECT_EQ(f.type, 6);
    EXPECT_EQ(f.state, 1);
    EXPECT_EQ(f.direction, 2);
    EXPECT_EQ(f.scale, 3);
    EXPECT_EQ(f.rotation, 4);
    EXPECT_EQ(f.drawOrder, 5);
    EXPECT_EQ(f.priority, 6);
    EXPECT_EQ(f.alpha, 7);
    EXPECT_EQ(f.animation, 8);
    EXPECT_EQ(f.animationSpeed, 9);
    EXPECT_EQ(f.frame, 10);
    EXPECT_EQ(f.inkEffect, 11);
    EXPECT_EQ(f.values[3], 15);
    // Only values 0 to 3 are set by the file, so values[4] stays 0.
    EXPECT_EQ(f.values[4], 0);

    // Without the file the active layers are all 9 and layer 0 still scrolls horizontally.
    WriteLegacyStageFolder("Other", "1", {});
    Legacy::tileLayers[0].Type = 0;
    // Even without the file, layer 0 is set to Type 1.
    Legacy::v4::LoadActLayout();
    EXPECT_EQ(Legacy::activeTileLayers[0], 9);
    EXPECT_EQ(Legacy::activeTileLayers[3], 9);
    EXPECT_EQ(Legacy::tileLayers[0].Type, 1);
}

TEST_F(LegacyStageFiles, ActObjectsPastTheLastSlotAreReadAndDropped)
{
    // 1300 objects: slots 32 to 1183 take the first 1152, and the rest are read and dropped.
    for (int32_t generation : {3, 4}) {
        LegacyActData act;
        act.generation = generation;
        for (int32_t i = 0; i < 1300; ++i) {
            LegacyActObject object;
            object.type = (uint8_t)(1 + i % 200);
            object.x = generation == 3 ? i : i << 16;
            // Odd objects carry a state field, so the records vary in length and the reader must
            // walk each one to land on the right object.
            object.mask = (uint16_t)(i % 2 ? 0x0001 : 0);
            object.state = i;
            act.objects.push_back(object);
        }
        WriteLegacyStageFolder("Zone", "1", {.act = WriteLegacyAct(act)});
        LogWatch log;
        if (generation == 3) {
            Legacy::v3::ClearObjects();
            Legacy::v3::LoadActLayout();
            EXPECT_EQ(Legacy::v3::objectList3[1183].Type, 1 + 1151 % 200);
            EXPECT_EQ(Legacy::v3::objectList3[1183].XPos, 1151 << 16);
            EXPECT_TRUE(log.Has("WARNING: entity count 1300 exceeds the entity limit"));
        }
        else {
            Legacy::v4::ClearEntities();
            Legacy::v4::LoadActLayout();
            EXPECT_EQ(Legacy::v4::entityList4[1183].type, 1 + 1151 % 200);
            EXPECT_EQ(Legacy::v4::entityList4[1183].state, 1151);
            // Slot 1056 holds object 1024, written at x = 1024 << 16.
            EXPECT_EQ(Legacy::v4::entityList4[1056].xpos, 1024 << 16);
            EXPECT_TRUE(log.Has("WARNING: object count 1300 exceeds the object limit"));
        }
    }
}
