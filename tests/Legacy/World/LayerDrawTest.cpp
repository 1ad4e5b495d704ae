// The tile layer renderers and the stage frame order, checked on the frame: horizontal scroll with
// mirrored tiles, planes, line banks, the water split with deformation, the vertical layer, the 3D
// floor and sky, the draw order of both generations and the shared parallax recomputation.

#include "Legacy/World/LegacyDrawSupport.hpp"

#include <functional>
#include <random>
#include <string>

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Legacy/World/TrigTables.hpp"
#include "support/RowForms.hpp"

namespace {

using namespace Legacy;

// Tile 1: pixel (px, py) has index px + 1 + (py & 7) * 16. Tile 2: index 200 everywhere.
uint8_t TileOne(int32_t px, int32_t py) { return (uint8_t)(px + 1 + (py & 7) * 16); }

// The index at layer pixel (x, y) of a one-chunk layer of chunk 0 (x and y within 0-127): its first
// tile is mirrored in x.
uint8_t ChunkZero(int32_t x, int32_t y) { return TileOne(x < 16 && y < 16 ? 15 - (x & 15) : x & 15, y); }

// Tile 1 sits at tileset offset 256 and tile 2 at offset 512. Chunk 0 uses tile 1 with its first
// tile mirrored in x, and chunk 1 uses tile 2. Every layer slot is set to 9, then slot 0 is
// pointed at layer 0. Scroll offsets are x 5 and y 3, and the midpoint is 3.
class LegacyLayers : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        memset(tileLayers, 0, sizeof(tileLayers));
        memset(&chunkTiles, 0, sizeof(chunkTiles));
        memset(&hParallax, 0, sizeof(hParallax));
        memset(&vParallax, 0, sizeof(vParallax));
        memset(deformationData, 0, sizeof(deformationData));
        memset(drawLists, 0, sizeof(drawLists));
        for (int32_t py = 0; py < 16; ++py) {
            for (int32_t px = 0; px < 16; ++px) {
                // Tile t occupies the 256 bytes starting at t * 256, in rows of 16 pixels.
                tilesetPixels[256 + py * 16 + px] = TileOne(px, py);
                tilesetPixels[512 + py * 16 + px] = 200;
            }
        }
        // Chunk 0: tile 1 everywhere, its first tile mirrored in x; chunk 1: tile 2.
        for (int32_t t = 0; t < 64; ++t) {
            // A chunk is 8 by 8 tiles of 16 pixels, which makes 128 pixels a side. Chunk c's tiles
            // are entries c * 64 to c * 64 + 63.
            chunkTiles.gfxDataPos[t] = 256;
            chunkTiles.gfxDataPos[64 + t] = 512;
        }
        // Bit 0 of direction mirrors a tile in x, as the plain model's 15 - (lx & 15) shows.
        chunkTiles.direction[0] = 1;
        memset(activeTileLayers, 9, sizeof(activeTileLayers));
        activeTileLayers[0] = 0;
        stageMidPoint = 3;
        xScrollOffset = 5;
        yScrollOffset = 3;
        // The water level lies far below the frame, so every line uses the above-water deformation
        // table.
        waterLevel = 100000;
        // -1 forces the next horizontal or vertical layer to recompute its parallax line
        // positions.
        lastXSize = lastYSize = -1;
        screenFade.fadeMode = 0;
        Legacy::BuildTrigTables();
    }

    // Sizes are counted in 128-pixel chunks. A parallax factor of 256 scrolls at full speed, since
    // positions are scaled by factor >> 8.
    static TileLayer &Layer(int32_t id, uint8_t type, uint8_t xSize = 1, uint8_t ySize = 1)
    {
        TileLayer &layer = tileLayers[id];
        layer.Type = type;
        layer.XSize = xSize;
        layer.YSize = ySize;
        layer.ParallaxFactor = 256;
        return layer;
    }
};

TEST_F(LegacyLayers, HorizontalLayerScrollsByPixelsWithMirroredTilesPlanesAndLineBanks)
{
    Layer(0, LAYER_HSCROLL);
    palettes.lines[10] = 2;
    DrawHLineScrollLayer(0);
    // Line 0 is layer line 3; screen x 0 is layer x 5, inside the mirrored first tile.
    EXPECT_EQ(Pixel(0, 0), BankColour(0, TileOne(15 - 5, 3)));
    EXPECT_EQ(Pixel(10, 0), BankColour(0, TileOne(0, 3)));
    EXPECT_EQ(Pixel(11, 0), BankColour(0, TileOne(0, 3))) << "x 16 starts the second tile, unmirrored";
    EXPECT_EQ(Pixel(12, 0), BankColour(0, TileOne(1, 3)));
    EXPECT_EQ(Pixel(99, 0), BankColour(0, TileOne(104 & 15, 3)));
    EXPECT_EQ(Pixel(0, 10), BankColour(2, TileOne(15 - 5, 13))) << "line 10 uses bank 2";
    EXPECT_EQ(Pixel(0, 125), BankColour(0, TileOne(15 - 5, 0))) << "layer line 128 wraps to 0";
    EXPECT_EQ(Pixel(111, 0), BankColour(0, ChunkZero(116, 3))) << "the whole frame line is drawn";

    // Slots at or above the midpoint draw plane 1 only; planes 2 and 3 are never drawn.
    for (uint8_t plane : {1, 2, 3}) {
        // DrawnPixels counts the pixels that differ from the background. The lower-slot draw must
        // leave the frame empty for the upper-slot count to be exact.
        FillFrame(Background);
        memset(chunkTiles.visualPlane, plane, 64);
        stageMidPoint = 3;
        DrawHLineScrollLayer(0);
        EXPECT_EQ(DrawnPixels(), 0) << "plane " << (int)plane << " in a lower slot";
        stageMidPoint = 0;
        DrawHLineScrollLayer(0);
        EXPECT_EQ(DrawnPixels(), plane == 1 ? TestLineSize * 240 : 0) << "plane " << (int)plane << " in an upper slot";
    }
}

// Layer 0 as a horizontal layer, pixel by pixel: line y shows layer line yScrollOffset + y from
// layer pixel xScrollOffset, moved by its parallax entry's deformation (above or below the water
// line) when the entry has one; each pixel is found through its chunk and tile.
std::vector<uint16_t> PlainHorizontalLayer(const TileLayer &layer, uint8_t plane)
{
    // The model starts from the current frame, so pixels it skips (empty cells, other planes,
    // index 0) keep whatever was there.
    std::vector<uint16_t> frame(screens[0].pixels, screens[0].pixels + TestLineSize * 240);
    const int32_t width = layer.XSize * 128, height = layer.YSize * 128;
    auto wrap = [](int64_t v, int64_t size) { return (int32_t)(((v % size) + size) % size); };
    // Two deformation cursors, each masked to 256 entries: one starts at the layer offset plus the
    // y scroll for lines above the water, the other adds waterDrawPos for lines below it. Each
    // advances one entry per line in its own region.
    int32_t above = (layer.DeformationOffset + yScrollOffset) & 255;
    int32_t below = (layer.DeformationOffsetW + waterDrawPos + yScrollOffset) & 255;
    for (int32_t y = 0; y < 240; ++y) {
        // wrap keeps the result non-negative, because % of a negative scroll in C++ gives a
        // negative remainder.
        const int32_t yPos = wrap((int64_t)yScrollOffset + y, height);
        const uint8_t entry = layer.lineScroll[yPos];
        int64_t x = xScrollOffset;
        int32_t &cursor = y < waterDrawPos ? above : below;
        if (hParallax.deform[entry])
            x += deformationData[y < waterDrawPos ? 0 : 1][cursor];
        ++cursor;
        const uint16_t *bank = palettes.banks[palettes.lines[y] & 7];
        for (int32_t i = 0; i < TestLineSize; ++i) {
            const int32_t lx = wrap(x + i, width);
            const int32_t chunk = layer.layout[(yPos >> 7) * LAYOUT_SIZE + (lx >> 7)];
            // Layout values at or above CHUNK_COUNT are empty cells and draw nothing.
            if (chunk >= CHUNK_COUNT)
                continue;
            // The tile within a chunk is row (yPos >> 4) & 7 and column (lx >> 4) & 7, with 8
            // tiles to a row.
            const int32_t tile = chunk * 64 + ((yPos >> 4) & 7) * 8 + ((lx >> 4) & 7);
            if (chunkTiles.visualPlane[tile] != plane)
                continue;
            const int32_t px = (chunkTiles.direction[tile] & 1) ? 15 - (lx & 15) : lx & 15;
            const int32_t py = (chunkTiles.direction[tile] & 2) ? 15 - (yPos & 15) : yPos & 15;
            // Bit 1 of direction flips the tile in y. The tile offset is masked the same way as in
            // the renderer before the pixel's place in the tile is added.
            const uint8_t index = tilesetPixels[(chunkTiles.gfxDataPos[tile] & (TILESET_SIZE - 256)) + py * 16 + px];
            // Index 0 is transparent.
            if (index)
                frame[y * TestLineSize + i] = bank[index];
        }
    }
    return frame;
}

TEST_F(LegacyLayers, HorizontalLayerMatchesThePlainDrawingPixelByPixel)
{
    // Random tiles, chunks, flips, planes and empty cells; lines that start together (each band of
    // 16 lines drawn from one laying of its tiles) or apart (deformed lines, laid one by one); with
    // each form of the keyed rows (512-bit, AVX2, neither).
    std::mt19937 random(2024);
    // pick returns a value between low and high, both included.
    auto pick = [&](int32_t low, int32_t high) { return low + (int32_t)(random() % (uint32_t)(high - low + 1)); };
    for (int32_t i = 0; i < 64 * 256; ++i)
        tilesetPixels[i] = random() % 5 == 0 ? 0 : (uint8_t)random();
    for (int32_t t = 0; t < 40 * 64; ++t) {
        chunkTiles.gfxDataPos[t] = (int32_t)random() % 64 * 256;
        chunkTiles.direction[t] = (uint8_t)(random() % 4);
        // About one tile in six is on plane 1, and the rest are on plane 0.
        chunkTiles.visualPlane[t] = (uint8_t)(random() % 6 == 0);
    }
    for (int32_t round = 0; round < 24; ++round) {
        // The row form changes every three rounds and cycles through all three forms.
        UseRowForm(kRowForms[round / 3 % 3]);
        TileLayer &layer = Layer(0, LAYER_HSCROLL, (uint8_t)pick(1, 12), (uint8_t)pick(1, 3));
        for (uint16_t &cell : layer.layout)
            cell = random() % 8 == 0 ? (uint16_t)pick(CHUNK_COUNT, 0xFFFF) : (uint16_t)pick(0, 39);
        for (uint8_t &entry : layer.lineScroll)
            entry = (uint8_t)pick(0, 3);
        // A swing of 0 keeps the 16-line bands whole. A swing of 40 shifts lines apart, and 5000
        // shifts them further than any layer width, which tests wrapping.
        const int32_t swing = round % 3 == 0 ? 0 : round % 3 == 1 ? 40 : 5000;
        for (int32_t k = 0; k < 4; ++k)
            hParallax.deform[k] = (uint8_t)(random() % 2);
        for (int32_t k = 0; k < DEFORMATION_SIZE; ++k) {
            deformationData[0][k] = pick(-swing, swing);
            deformationData[1][k] = pick(-swing, swing);
        }
        layer.DeformationOffset = pick(-1000, 1000);
        layer.DeformationOffsetW = pick(-1000, 1000);
        for (uint8_t &line : palettes.lines)
            line = (uint8_t)pick(0, 7);
        xScrollOffset = pick(-100000, 100000);
        yScrollOffset = pick(-100000, 100000);
        waterDrawPos = pick(0, 240);
        // Every fourth round uses midpoint 0, so slot 0 draws plane 1, and the model is asked for
        // the same plane.
        stageMidPoint = round % 4 == 3 ? 0 : 3;
        FillFrame(Background);
        const std::vector<uint16_t> expected = PlainHorizontalLayer(layer, stageMidPoint == 0 ? 1 : 0);
        DrawHLineScrollLayer(0);
        for (int32_t y = 0; y < 240; ++y) {
            ASSERT_EQ(Row(0, y, TestLineSize), std::vector<uint16_t>(&expected[y * TestLineSize], &expected[(y + 1) * TestLineSize]))
                << "round " << round << " line " << y << " " << RowFormName(kRowForms[round / 3 % 3]);
        }
    }
    // The default row form is restored so later tests do not inherit the last one used here.
    UseRowForm(RowForm::Wide);
}

TEST_F(LegacyLayers, WaterSplitChoosesTheDeformationTable)
{
    Layer(0, LAYER_HSCROLL);
    hParallax.deform[0] = 1;
    for (int32_t k = 0; k < DEFORMATION_SIZE; ++k) {
        deformationData[0][k] = 1;
        deformationData[1][k] = 100000 + 2; // any size wraps by the layer width
    }
    struct Case {
        int32_t waterLevel, waterDrawPos;
    };
    // waterDrawPos is the water level less the y scroll of 3, kept between 0 and 240: -53 becomes
    // 0, 100 stays 100, and 997 becomes 240. Lines above the water shift by 1. Lines below it
    // shift by 100002 % 128, which is 34.
    for (const Case &c : {Case{-50, 0}, Case{103, 100}, Case{1000, 240}}) {
        SCOPED_TRACE(c.waterLevel);
        waterLevel = c.waterLevel;
        FillFrame(Background);
        v3::DrawStage();
        EXPECT_EQ(waterDrawPos, c.waterDrawPos);
        for (int32_t y : {0, 99, 100, 239}) {
            const int32_t shift = y < c.waterDrawPos ? 1 : (100000 + 2) % 128;
            EXPECT_EQ(Pixel(0, y), BankColour(0, ChunkZero((5 + shift) & 127, (y + 3) & 127)))
                << "line " << y;
        }
    }
}

TEST_F(LegacyLayers, VerticalLayerScrollsColumns)
{
    TileLayer &layer = Layer(1, LAYER_VSCROLL, 1, 2);
    activeTileLayers[0] = 1;
    vParallax.entryCount = 1;
    vParallax.parallaxFactor[0] = 256;
    // 300 wraps to 44 in a 256-pixel-high layer, and the drawer writes 44 back.
    vParallax.scrollPos[0] = 300 << 16; // wraps by the layer height, 256
    vParallax.deform[0] = 1;
    deformationData[2][5] = 7; // column 0 starts at cursor 5
    layer.layout[LAYOUT_SIZE] = 1; // the lower chunk is tile 2
    DrawVLineScrollLayer(0);
    // Column 0: layer column 5, starting at line 3 + 44 + 7 = 54.
    EXPECT_EQ(Pixel(0, 0), BankColour(0, ChunkZero(5, 54)));
    EXPECT_EQ(Pixel(0, 128 - 54), BankColour(0, 200)) << "the second chunk row";
    EXPECT_EQ(Pixel(1, 0), BankColour(0, ChunkZero(6, 47)));
    EXPECT_EQ(Pixel(1, 256 - 47), BankColour(0, ChunkZero(6, 0))) << "after the second chunk, the first again";
    EXPECT_EQ(vParallax.scrollPos[0], 44 << 16);
    EXPECT_EQ(vParallax.linePos[0], 47);
}

TEST_F(LegacyLayers, FloorAndSkyProjectTheTileMap)
{
    TileLayer &layer = Layer(0, LAYER_3DFLOOR, 2, 2);
    // The floor map is built from the layer's layout and has to be rebuilt after a layout change,
    // as it is again below.
    Build3DFloorTileMap(0);
    // YPos 0: every sample falls on one point, (XPos >> 4, ZPos >> 4).
    layer.XPos = (20 << 12) << 4;
    layer.ZPos = (3 << 12) << 4;
    Draw3DFloorLayer(0);
    EXPECT_EQ(Pixel(0, 131), Background);
    EXPECT_EQ(Pixel(0, 132), BankColour(0, TileOne(4, 3)));
    EXPECT_EQ(Pixel(99, 239), BankColour(0, TileOne(4, 3)));
    EXPECT_EQ(DrawnPixels(), 108 * TestLineSize);

    // Outside the layer, and an angle past the table: nothing drawn, nothing read out of bounds.
    FillFrame(Background);
    // A negative position lies outside the layer, and angle 700 lies past the table. Both
    // renderers are expected to draw nothing.
    layer.XPos = -(1 << 20);
    layer.Angle = 700;
    Draw3DFloorLayer(0);
    Draw3DSkyLayer(0);
    EXPECT_EQ(DrawnPixels(), 0);

    // A fixed angle: the frame is pinned by a checksum of both renderers' output.
    const auto checksum = [] {
        // A 64-bit xor-multiply hash over every pixel, so a change to any pixel changes the sum.
        uint64_t sum = 1469598103934665603ull;
        for (int32_t i = 0; i < TestLineSize * 240; ++i)
            sum = (sum ^ screens[0].pixels[i]) * 1099511628211ull;
        return sum;
    };
    // The first eight cells alternate between chunk 0 and chunk 1.
    for (int32_t i = 0; i < 8; ++i)
        layer.layout[i] = (uint16_t)(i & 1);
    Build3DFloorTileMap(0);
    layer.Angle = 40;
    layer.XPos = 128 << 16;
    layer.ZPos = 64 << 16;
    layer.YPos = 0x40000;
    FillFrame(Background);
    Draw3DFloorLayer(0);
    const int32_t floorDrawn = DrawnPixels();
    EXPECT_GT(floorDrawn, 1000);
    const uint64_t floorSum = checksum();
    FillFrame(Background);
    Draw3DSkyLayer(0);
    EXPECT_GT(DrawnPixels(), 1000);
    const uint64_t skySum = checksum();
    EXPECT_NE(skySum, floorSum);
    // Golden frames of this layer, angle and position.
    EXPECT_EQ(floorSum, 3500056276933039592u);
    EXPECT_EQ(skySum, 632265174715044804u);
}

// Paints the draw order: layer slot k draws only screen column k (its tiles hold index k + 1 at
// pixel column k); each draw list holds one object whose draw script notes which columns changed.
class LegacyDrawOrder : public LegacyLayers {
protected:
    // Layer k + 1 uses chunk k + 1, whose tile has index k + 1 only at pixel column k. With no
    // scroll, slot k can change only screen column k. Each draw list holds entity 100 + list, of
    // type 1. Type 1's draw script starts at code offset 10, and a nonzero word there lets the
    // draw step call runScript. The replaced runScript notes which list is drawing.
    void SetUp() override
    {
        LegacyLayers::SetUp();
        memset(tilesetPixels, 0, 5 * 256);
        for (int32_t k = 0; k < 4; ++k) {
            for (int32_t py = 0; py < 16; ++py)
                tilesetPixels[(k + 1) * 256 + py * 16 + k] = (uint8_t)(k + 1);
            for (int32_t t = 0; t < 64; ++t)
                chunkTiles.gfxDataPos[(k + 1) * 64 + t] = (k + 1) * 256;
            TileLayer &layer = Layer(k + 1, LAYER_HSCROLL);
            layer.layout[0] = (uint16_t)(k + 1);
            activeTileLayers[k] = (uint8_t)(k + 1);
        }
        xScrollOffset = yScrollOffset = 0;
        hParallax.entryCount = 1;
        hParallax.parallaxFactor[0] = 256;
        // The real script runners are saved here and restored in TearDown.
        savedV3 = v3::runScript;
        savedV4 = v4::runScript;
        v3::runScript = [](int32_t, int32_t, uint8_t) { Note("list " + std::to_string(v3::objectLoop - 100)); };
        v4::runScript = [](int32_t, int32_t, uint8_t) { Note("list " + std::to_string(v4::objectEntityPos - 100)); };
        memset(v3::scriptCode, 0, 64 * sizeof(int32_t));
        memset(v4::scriptCode, 0, 64 * sizeof(int32_t));
        v3::scriptCode[10] = v4::scriptCode[10] = 1;
        v3::objectScriptList[1].subDraw = {10, 0};
        v4::objectScriptList[1].eventDraw = {10, 0};
        for (int32_t list = 0; list < DRAW_LIST_COUNT; ++list) {
            v3::objectList3[100 + list].Type = 1;
            v4::entityList4[100 + list].type = 1;
            drawLists[list].listSize = 1;
            drawLists[list].entityRefs[0] = 100 + list;
        }
        order.clear();
        seen.assign(4, Background);
    }
    void TearDown() override
    {
        v3::runScript = savedV3;
        v4::runScript = savedV4;
        v3::objectList3[100 + 0] = {};
        for (int32_t list = 0; list < DRAW_LIST_COUNT; ++list) {
            v3::objectList3[100 + list] = {};
            v4::entityList4[100 + list] = {};
        }
        memset(drawLists, 0, sizeof(drawLists));
    }

    // Notes the layers drawn since the last note, then the event.
    static void Note(const std::string &event)
    {
        for (int32_t k = 0; k < 4; ++k) {
            if (Pixel(k, 0) != seen[k]) {
                order += "slot " + std::to_string(k) + ", ";
                seen[k] = Pixel(k, 0);
            }
        }
        if (!event.empty())
            order += event + ", ";
    }

    // Slots below the midpoint get plane 0 and the rest get plane 1. Each slot's layer therefore
    // draws in only one pass.
    void Planes(int32_t midpoint)
    {
        stageMidPoint = (uint8_t)midpoint;
        for (int32_t k = 0; k < 4; ++k)
            memset(&chunkTiles.visualPlane[(k + 1) * 64], k < midpoint ? 0 : 1, 64);
    }

    // order and seen are static because Note is called from lambdas without captures, which must
    // convert to plain script-runner pointers.
    static inline std::string order;
    static inline std::vector<uint16_t> seen;
    v3::ScriptRunner savedV3 = nullptr;
    v4::ScriptRunner savedV4 = nullptr;
};

TEST_F(LegacyDrawOrder, ListsAndSlotsInterleaveByGenerationAndMidpoint)
{
    struct Case {
        int32_t generation, midpoint;
        const char *order;
    };
    // Each string records the sequence seen on the frame. Midpoint 6 records nothing: no list ran
    // and no slot changed.
    const Case cases[] = {
        {3, 2, "list 0, slot 0, list 1, slot 1, list 2, slot 2, list 3, list 4, slot 3, list 5, list 7, list 6, "},
        {4, 2, "list 0, slot 0, list 1, slot 1, list 2, list 3, list 4, slot 2, slot 3, list 5, list 7, list 6, "},
        {4, 4, "list 0, slot 0, list 1, slot 1, list 2, slot 2, list 3, list 4, slot 3, list 5, list 7, list 6, "},
        {4, 6, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "generation " << c.generation << ", midpoint " << c.midpoint);
        FillFrame(Background);
        // order and seen are static, so they are reset for every case.
        order.clear();
        seen.assign(4, Background);
        Planes(c.midpoint);
        if (c.generation == 3)
            v3::DrawStage();
        else
            v4::DrawStage();
        // Notes any slots drawn after the last draw list.
        Note("");
        EXPECT_EQ(order, c.order);
    }
}

TEST_F(LegacyLayers, BackgroundsOfOneWidthShareOneRecomputation)
{
    Layer(0, LAYER_HSCROLL, 1, 1);
    Layer(1, LAYER_HSCROLL, 2, 1);
    Layer(2, LAYER_HSCROLL, 2, 1);
    activeTileLayers[0] = 1;
    activeTileLayers[1] = 2;
    // Slot 0 draws layer 1 (width 2), slot 1 draws layer 2 (width 2), slot 2 draws layer 0 and
    // slot 3 draws layer 1 again.
    activeTileLayers[2] = 0;
    activeTileLayers[3] = 1;
    hParallax.entryCount = 1;
    hParallax.parallaxFactor[0] = 128;
    hParallax.scrollPos[0] = 3 << 16;
    DrawHLineScrollLayer(0);
    // Factor 128 halves the x scroll: 5 * 128 >> 8 = 2, plus the scroll position 3, gives 5.
    EXPECT_EQ(hParallax.linePos[0], (5 * 128 >> 8) + 3);
    EXPECT_EQ(lastXSize, 2);
    hParallax.scrollPos[0] = 40 << 16;
    DrawHLineScrollLayer(1);
    EXPECT_EQ(hParallax.linePos[0], (5 * 128 >> 8) + 3) << "the same width reuses the line positions";
    DrawHLineScrollLayer(2);
    EXPECT_EQ(lastXSize, -1) << "layer 0 makes the next layer recompute";
    DrawHLineScrollLayer(3);
    // After layer 0 reset lastXSize, the same width recomputes with scroll position 40, giving 2 +
    // 40 = 42.
    EXPECT_EQ(hParallax.linePos[0], (5 * 128 >> 8) + 40);
}

TEST_F(LegacyLayers, EmptySlotsAndLayersDrawNothing)
{
    // A layer with no width, and slots -1 and 4 lying outside the four slots, must draw nothing.
    TileLayer &layer = Layer(0, LAYER_HSCROLL, 0, 4);
    const uint16_t *before = palettes.active = palettes.banks[3];
    for (int32_t slot : {-1, 0, 1, 4}) {
        DrawLayerSlot(slot);
        DrawHLineScrollLayer(slot);
        DrawVLineScrollLayer(slot);
        Draw3DFloorLayer(slot);
        Draw3DSkyLayer(slot);
    }
    layer.XSize = 4;
    // Type 7 draws nothing and leaves the active palette bank as it was set before the calls.
    layer.Type = 7;
    DrawLayerSlot(0);
    EXPECT_EQ(DrawnPixels(), 0);
    EXPECT_EQ(palettes.active, before);
}

TEST_F(LegacyLayers, HostileLayerValuesStayInBounds)
{
    struct Case {
        const char *what;
        uint16_t chunk;
        int32_t angle, deformation, scrollPos, scrollSpeed, factor, xScroll, yScroll;
    };
    const Case cases[] = {
        {"chunk 600", 600, 0, 0, 0, 0, 256, 5, 3},
        {"angle 700", 0, 700, 0, 0, 0, 256, 5, 3},
        {"deformation 100000", 0, 0, 100000, 0, 0, 256, 5, 3},
        {"negative deformation", 0, 0, -100000, 0, 0, 256, 5, 3},
        {"huge scroll", 0, -5, 0, 0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every value set is run through each layer type from LAYER_HSCROLL to LAYER_3DSKY by way
        // of the full v4 stage draw.
        for (uint8_t type = LAYER_HSCROLL; type <= LAYER_3DSKY; ++type) {
            TileLayer &layer = Layer(1, type, 3, 2);
            activeTileLayers[0] = 1;
            for (int32_t cell = 0; cell < 3; ++cell)
                layer.layout[cell] = layer.layout[LAYOUT_SIZE + cell] = c.chunk;
            layer.Angle = c.angle;
            layer.ScrollPos = c.scrollPos;
            layer.ScrollSpeed = c.scrollSpeed;
            layer.ParallaxFactor = c.factor;
            layer.DeformationOffset = c.deformation;
            layer.DeformationOffsetW = c.deformation;
            layer.YPos = 0x40000;
            xScrollOffset = c.xScroll;
            yScrollOffset = c.yScroll;
            for (int32_t i = 0; i < 4; ++i) {
                hParallax.deform[i] = vParallax.deform[i] = 1;
                hParallax.parallaxFactor[i] = vParallax.parallaxFactor[i] = c.factor;
                hParallax.scrollPos[i] = vParallax.scrollPos[i] = c.scrollPos;
            }
            hParallax.entryCount = vParallax.entryCount = 4;
            for (int32_t k = 0; k < DEFORMATION_SIZE; ++k)
                deformationData[k & 3][k] = c.deformation;
            // Each run recomputes the parallax line positions from the hostile values instead of
            // reusing those from the previous type.
            lastXSize = lastYSize = -1;
            FillFrame(Background);
            v4::DrawStage();
            // (The floor and sky read the floor map, built from layer 0.)
            if (c.chunk >= CHUNK_COUNT && type <= LAYER_VSCROLL) {
                EXPECT_EQ(DrawnPixels(), 0) << "an empty cell draws nothing";
            }
        }
    }
}

} // namespace
