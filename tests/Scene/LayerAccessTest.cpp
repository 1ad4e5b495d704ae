/*
 * Checks the tile-layer access functions on layers built by the fixture: lookup by index and by
 * name hash, size in tiles or pixels, single-cell reads and writes, and rectangle copies between
 * layers. Cells are numbered (y << 8) | x, so a misplaced read or write shows which cell it came
 * from. Out-of-range layers, cells and regions must read as 0xFFFF and leave every layout word as
 * it was.
 */
#include <gtest/gtest.h>

#include "Core/Hash.hpp"
#include "Scene/LayerAccess.hpp"
#include "Scene/LayerTestSupport.hpp"

namespace {

using LayerAccess = LayerFixture;

void Name(TileLayer &layer, const char *name)
{
    const HashMD5 hash = HashName(name);
    memcpy(layer.hash, hash.bytes, sizeof(layer.hash));
}

// Every used cell of a layer numbered (y << 8) | x.
void Number(TileLayer &layer)
{
    // The layer index comes from the layer's place in tileLayers, so the layer must be one of its
    // elements; x and y stay below 256 here, so each word is unique.
    for (int32_t y = 0; y < layer.ysize; ++y)
        for (int32_t x = 0; x < layer.xsize; ++x)
            SetTile((uint16_t)(&layer - tileLayers), x, y, (uint16_t)((y << 8) | x));
}

TEST_F(LayerAccess, LayersAreFoundByNumberAndName)
{
    Name(MakeLayer(2, LAYER_HSCROLL, 4, 4), "FG Low");
    Name(MakeLayer(5, LAYER_HSCROLL, 4, 4), "Shared");
    Name(MakeLayer(3, LAYER_HSCROLL, 4, 4), "Shared");

    EXPECT_EQ(GetTileLayer(0), &tileLayers[0]);
    EXPECT_EQ(GetTileLayer(7), &tileLayers[7]);
    EXPECT_EQ(GetTileLayer(8), nullptr);
    EXPECT_EQ(GetTileLayerID("FG Low"), 2);
    EXPECT_EQ(GetTileLayerID("Shared"), 3); // the lower of the two
    // Names are matched by hash, so case counts, and a name no layer has gives 0xFFFF.
    EXPECT_EQ(GetTileLayerID("fg low"), 0xFFFF);
    EXPECT_EQ(GetTileLayerID(""), 0xFFFF);
    EXPECT_EQ(GetScanlines(), scanlines);
}

TEST_F(LayerAccess, SizeInTilesOrPixels)
{
    MakeLayer(1, LAYER_VSCROLL, 20, 3);
    Vector2 size{-1, -1};
    GetLayerSize(1, &size, false);
    EXPECT_EQ(size.x, 20);
    EXPECT_EQ(size.y, 3);
    GetLayerSize(1, &size, true);
    EXPECT_EQ(size.x, 320);
    EXPECT_EQ(size.y, 48);
    size = {-1, -1};
    // An invalid layer and a null output are both ignored, so size keeps its -1 marker.
    GetLayerSize(8, &size, true);
    GetLayerSize(1, nullptr, true);
    EXPECT_EQ(size.x, -1);
}

TEST_F(LayerAccess, CellsOutsideTheLayerAreEmptyAndUnwritable)
{
    TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 5, 3); // rows of 8 words
    Number(layer);
    EXPECT_EQ(GetTile(0, 4, 2), 0x0204);
    // Layout rows are padded to a power of two, so cell (4, 2) is word 2 * 8 + 4 = 20, not 2 * 5 +
    // 4.
    EXPECT_EQ(layouts[0][2 * 8 + 4], 0x0204);

    const std::vector<uint16_t> before = layouts[0];
    const struct {
        uint16_t layer;
        int32_t x, y;
    } outside[] = {{0, 5, 0}, {0, -1, 0}, {0, 0, 3}, {0, 0, -1}, {8, 0, 0}, {0xFFFF, 1, 1}, {1, 0, 0}};
    // Layer 1 was never made and has no layout, so it reads as empty like the out-of-range cells.
    for (const auto &o : outside) {
        EXPECT_EQ(GetTile(o.layer, o.x, o.y), 0xFFFF) << o.layer << " " << o.x << "," << o.y;
        SetTile(o.layer, o.x, o.y, 0x1234);
    }
    EXPECT_EQ(layouts[0], before); // the padding columns 5-7 stay untouched too

    layer.layout = nullptr; // a layer without a layout counts as empty
    EXPECT_EQ(GetTile(0, 0, 0), 0xFFFF);
    SetTile(0, 0, 0, 1);
}

TEST_F(LayerAccess, CopyIsCutToBothLayers)
{
    TileLayer &source = MakeLayer(1, LAYER_HSCROLL, 6, 6);
    Number(source);
    MakeLayer(0, LAYER_HSCROLL, 10, 4);

    CopyTileLayer(0, 10 - 2, 0, 1, 1, 1, 4, 4); // 4 x 4 at xsize - 2: two columns
    for (int32_t y = 0; y < 4; ++y) {
        // Destination columns 8 and 9 take source columns 1 and 2 from row 1 + y; column 7 keeps
        // the empty word of a fresh layer.
        EXPECT_EQ(GetTile(0, 8, y), ((1 + y) << 8) | 1);
        EXPECT_EQ(GetTile(0, 9, y), ((1 + y) << 8) | 2);
        EXPECT_EQ(GetTile(0, 7, y), 0xFFFF);
    }

    // Cut by the source: from (4, 3) only 2 x 3 cells exist.
    CopyTileLayer(0, 0, 0, 1, 4, 3, 5, 5);
    // Destination (1, 2) is source (4 + 1, 3 + 2) = (5, 5), the last cell of the 6 x 6 source.
    EXPECT_EQ(GetTile(0, 1, 2), (5 << 8) | 5);
    EXPECT_EQ(GetTile(0, 2, 0), 0xFFFF);
    EXPECT_EQ(GetTile(0, 0, 3), 0xFFFF);
}

TEST_F(LayerAccess, CopyRefusesCornersOutsideAndEmptyRegions)
{
    TileLayer &source = MakeLayer(1, LAYER_HSCROLL, 4, 4);
    Number(source);
    MakeLayer(0, LAYER_HSCROLL, 4, 4);
    const std::vector<uint16_t> before = layouts[0];
    const struct {
        uint16_t d;
        int32_t dx, dy;
        uint16_t s;
        int32_t sx, sy, w, h;
    } refused[] = {
        {0, 4, 0, 1, 0, 0, 2, 2}, {0, 0, -1, 1, 0, 0, 2, 2}, {0, 0, 0, 1, 4, 0, 2, 2}, {0, 0, 0, 1, 0, -1, 2, 2},
        {8, 0, 0, 1, 0, 0, 2, 2}, {0, 0, 0, 8, 0, 0, 2, 2},  {0, 0, 0, 2, 0, 0, 2, 2}, // layer 2 has no layout
        {0, 0, 0, 1, 0, 0, 0, 2}, {0, 0, 0, 1, 0, 0, 2, -3},
    };
    for (const auto &r : refused)
        CopyTileLayer(r.d, r.dx, r.dy, r.s, r.sx, r.sy, r.w, r.h);
    EXPECT_EQ(layouts[0], before);
}

TEST_F(LayerAccess, OverlappingCopyReadsWhatItHasWritten)
{
    TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 6, 3);
    Number(layer);
    // The copy runs forward over the overlap: (1, y) takes column 0, then (2, y) reads the value
    // just written, up to column 4; column 5 lies past the 4-wide copy.
    CopyTileLayer(0, 1, 0, 0, 0, 0, 4, 2); // one column to the right, within the layer
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x <= 4; ++x)
            EXPECT_EQ(GetTile(0, x, y), y << 8) << x << "," << y; // column 0 repeated
        EXPECT_EQ(GetTile(0, 5, y), (y << 8) | 5);
    }

    Number(layer);
    // Destination rows are cut to the 3-row layer, so rows 1 and 2 take row 0 in turn; column 1
    // stays (0 << 8) | 1 = 1.
    CopyTileLayer(0, 0, 1, 0, 0, 0, 2, 3); // one row down: row 0 repeats
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(GetTile(0, 1, y), 1);
}

} // namespace
