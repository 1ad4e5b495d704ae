/*
 * Checks the tile-layer scroll arithmetic and ProcessParallax, which turns screen position, band
 * factors, scroll positions, deformation tables and the water line into each band's tilePos and
 * one scanline record per screen row (or per column for vertical layers). Each test builds layers
 * through LayerFixture's MakeLayer, moves screen 0, runs ProcessParallax and reads back the
 * records. Records past the screen's rows must keep whatever they held. The last test checks that
 * UpdateLayerScroll adds speeds to positions once per call.
 */
#include <gtest/gtest.h>

#include "Scene/LayerScroll.hpp"
#include "Scene/LayerTestSupport.hpp"

namespace {

// One pixel in 16.16 fixed point; expected tilePos and scanline values are pixel counts times
// this.
constexpr int32_t kFixed = 1 << 16;

class LayerScroll : public LayerFixture {
protected:
    // The base SetUp sets screen 0 to 64 x 48 and must run first, so that this size replaces it.
    // The tests rely on 240 rows and 424 columns.
    void SetUp() override
    {
        LayerFixture::SetUp();
        SetScreenDimensions(&screens[0], 424, 240);
    }
};

TEST(LayerScrollArithmetic, ScrollAndWrapFollowTheirFormulas)
{
    // Fields: p is the position, f the factor (256 moves with the screen), s a 16.16 scroll
    // position. Every row fits (p * f * 256 + s) >> 16 in 32 bits, e.g. 100 * 128 * 256 = 3276800,
    // shifted down 16 gives 50.
    struct Case {
        int32_t p, f, s, scroll;
    } scrolls[] = {
        {-5, 256, 0, -5},         // moves with the screen
        {100, 128, 0, 50},        // half speed
        {100, 256, 3 << 16, 103}, // scroll position added in 16.16
        {7, 0, -1, -1},           // arithmetic shift of a negative sum
        {0x10000, 256, 0, 0},     // p * f * 256 wraps at 32 bits
    };
    for (const Case &c : scrolls)
        EXPECT_EQ(LayerScrollValue(c.p, c.f, c.s), c.scroll) << c.p << " " << c.f << " " << c.s;

    // A negative remainder gets size added, after the remainder is narrowed to a signed 16-bit
    // value. For example, 40000 % 50000 = 40000 reads as -25536, and adding 50000 gives 24464;
    // -40000 reads as 25536, which stays as it is.
    struct Wrap {
        int32_t v, size, wrapped;
    } wraps[] = {
        {-5, 512, 507},        {512, 512, 0},         {1000, 512, 488}, {-512, 512, 0},
        {40000, 50000, 24464}, // the remainder's 16-bit step folds it, still inside the layer
        {-40000, 50000, 25536},
    };
    for (const Wrap &w : wraps)
        EXPECT_EQ(LayerWrap(w.v, w.size), w.wrapped) << w.v << " " << w.size;
}

TEST_F(LayerScroll, HorizontalBandsFollowTheScreenThroughTheirFactors)
{
    TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 32, 16); // 512 x 256 pixels
    // Band 0 keeps factor 256 from MakeLayer; band 1 moves at half speed and band 2 at full speed
    // plus a 10 px scroll.
    layer.scrollInfoCount = 3;
    layer.scrollInfo[1].parallaxFactor = 128;
    layer.scrollInfo[2].parallaxFactor = 256;
    layer.scrollInfo[2].scrollPos = 10 << 16;

    screens[0].position = {-5, 0};
    ProcessParallax(&layer);
    // Horizontal tilePos is wrapped into the 512 px width, so -5 becomes 507.
    EXPECT_EQ(layer.scrollInfo[0].tilePos, (512 - 5) * kFixed);
    EXPECT_EQ(layer.scrollInfo[1].tilePos, (512 - 3) * kFixed); // -2.5 floors to -3
    // -5 + 10 = 5, already inside the layer.
    EXPECT_EQ(layer.scrollInfo[2].tilePos, 5 * kFixed);

    screens[0].position = {100, 0};
    ProcessParallax(&layer);
    EXPECT_EQ(layer.scrollInfo[1].tilePos, 50 * kFixed);
    // The line map is all band 0, so row 0 takes band 0's x.
    EXPECT_EQ(scanlines[0].position.x, 100 * kFixed);
}

TEST_F(LayerScroll, WaterLineChoosesTheDeformationTable)
{
    TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 32, 16);
    layer.scrollInfo[0].deform = 1;
    // The two tables hold different constants, so each row's x tells which table it read (screen x
    // is 0).
    for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i) {
        layer.deformationData[i] = 1;
        layer.deformationDataW[i] = 2;
    }
    const struct {
        int32_t waterLine;
        int32_t aboveRows;
    } cases[] = {{240, 240}, {0, 0}, {100, 100}, {-5, 0}, {600, 240}};
    for (const auto &c : cases) {
        for (ScanlineInfo &line : scanlines)
            line.position = {0x7EEEEEEE, 0x7EEEEEEE};
        screens[0].waterLine = c.waterLine;
        ProcessParallax(&layer);
        for (int32_t i = 0; i < 240; ++i)
            ASSERT_EQ(scanlines[i].position.x, (i < c.aboveRows ? 1 : 2) * kFixed) << c.waterLine << " row " << i;
        for (int32_t i = 240; i < SCANLINE_CAPACITY; ++i)
            ASSERT_EQ(scanlines[i].position.x, 0x7EEEEEEE) << c.waterLine << " wrote record " << i;
    }
}

TEST_F(LayerScroll, DeformedRowsReadTheirTablesFromTheOffsets)
{
    TileLayer &layer = MakeLayer(0, LAYER_HSCROLL, 32, 16); // 256 pixels high
    layer.scrollInfoCount = 2;
    layer.scrollInfo[0].deform = 1;
    // Screen rows 30..39 show layer rows 50..59, which map to this band, so their x is 0.
    layer.scrollInfo[1].parallaxFactor = 0; // not deformed, stays at x 0
    for (int32_t y = 50; y < 60; ++y)
        lineMaps[0][y] = 1;
    for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i) {
        layer.deformationData[i] = i;
        layer.deformationDataW[i] = 1000 + i;
    }
    layer.deformationOffset = 3;
    // 0x10000 + 509 masked with 511 leaves 509.
    layer.deformationOffsetW = 0x10000 + 509; // only the low bits count
    screens[0].position = {8, 20};
    screens[0].waterLine = 100;
    ProcessParallax(&layer);

    // Row i shows layer row (20 + i) mod 256. Above water the table starts at (3 + 20) & 511 = 23;
    // at the water line the layer row is 120, so the lower table starts at (509 + 120) & 511 = 117.
    const struct {
        int32_t row, x, y;
    } expected[] = {
        {0, 8 + 23, 20},           {29, 8 + 52, 49},  {30, 0, 50},   {39, 0, 59}, {40, 8 + 63, 60},
        {99, 8 + 122, 119},        {100, 8 + 1117, 120}, {101, 8 + 1118, 121},
        {235, 8 + 1252, 255},      {236, 8 + 1253, 0}, {239, 8 + 1256, 3},
    };
    // The upper table index keeps counting through the undeformed rows: row 40 reads 23 + 40 = 63.
    // Past the water line, row 236 reads 117 + 136 = 253 while y wraps to 0.
    for (const auto &e : expected) {
        EXPECT_EQ(scanlines[e.row].position.x, e.x * kFixed) << "row " << e.row;
        EXPECT_EQ(scanlines[e.row].position.y, e.y * kFixed) << "row " << e.row;
    }
}

TEST_F(LayerScroll, BasicLayersIgnoreDeformation)
{
    TileLayer &layer = MakeLayer(0, LAYER_BASIC, 32, 16);
    layer.scrollInfo[0].deform = 1;
    for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i)
        layer.deformationData[i] = layer.deformationDataW[i] = 7;
    // The deform flag and both tables are set, yet a basic layer adds nothing to x.
    screens[0].position = {3, 250};
    screens[0].waterLine = 100;
    ProcessParallax(&layer);
    for (int32_t i = 0; i < 240; ++i) {
        ASSERT_EQ(scanlines[i].position.x, 3 * kFixed);
        ASSERT_EQ(scanlines[i].position.y, ((250 + i) % 256) * kFixed);
    }
}

TEST_F(LayerScroll, VerticalBandsKeepANegativeRemainder)
{
    TileLayer &layer = MakeLayer(0, LAYER_VSCROLL, 20, 8); // 320 x 128 pixels
    layer.scrollInfoCount = 2;
    layer.scrollInfo[1].parallaxFactor = 512;
    for (int32_t x = 16; x < 32; ++x)
        lineMaps[0][x] = 1;
    screens[0].position = {-10, -5};
    ProcessParallax(&layer);

    // Vertical bands scale screen y: -5 at factor 512 gives -10, and the negative remainder is
    // kept rather than wrapped.
    EXPECT_EQ(layer.scrollInfo[0].tilePos, -5 * kFixed);
    EXPECT_EQ(layer.scrollInfo[1].tilePos, -10 * kFixed);
    // Column i shows layer column (310 + i) mod 320.
    EXPECT_EQ(scanlines[0].position.x, 310 * kFixed);
    EXPECT_EQ(scanlines[0].position.y, -5 * kFixed);
    // Column 10 shows layer column 0; column 26 shows column 16 (band 1); column 42 shows column
    // 32 (band 0 again).
    EXPECT_EQ(scanlines[10].position.x, 0);
    EXPECT_EQ(scanlines[26].position.y, -10 * kFixed);
    EXPECT_EQ(scanlines[42].position.y, -5 * kFixed);
    EXPECT_EQ(scanlines[423].position.x, ((310 + 423) % 320) * kFixed);

    screens[0].position = {0, 200}; // 200 mod 128: the remainder is taken, never corrected
    ProcessParallax(&layer);
    EXPECT_EQ(layer.scrollInfo[0].tilePos, 72 * kFixed);
}

TEST_F(LayerScroll, RotozoomRowsAreUnturnedAndRunPastTheLayer)
{
    TileLayer &layer = MakeLayer(0, LAYER_ROTOZOOM, 16, 16); // 256 x 256 pixels
    // Rotozoom uses the layer's own factor and scroll position, not the bands.
    layer.parallaxFactor = 128;
    layer.scrollPos = 2 << 16;
    screens[0].position = {-20, 496};
    ProcessParallax(&layer);
    // x: -10 + 2 = -8, wrapped 248; y: 248 + 2 = 250.
    EXPECT_EQ(scanlines[0].position.x, 248 * kFixed);
    EXPECT_EQ(scanlines[0].position.y, 250 * kFixed);
    // y is not wrapped: rows count on past 256.
    EXPECT_EQ(scanlines[10].position.y, 260 * kFixed);
    EXPECT_EQ(scanlines[239].position.y, (250 + 239) * kFixed);
    for (int32_t i = 0; i < 240; ++i) {
        // Each row gets a one-pixel x step and no y step.
        ASSERT_EQ(scanlines[i].deform.x, 0x10000);
        ASSERT_EQ(scanlines[i].deform.y, 0);
    }
}

TEST_F(LayerScroll, EmptyOrUnknownLayersLeaveTheRecordsAlone)
{
    scanlines[0].position = {123, 456};
    TileLayer &noWidth = MakeLayer(0, LAYER_HSCROLL, 0, 4);
    TileLayer &noLayout = MakeLayer(1, LAYER_ROTOZOOM, 4, 4);
    noLayout.layout = nullptr;
    // Type 7 is no known layer type; with zero width and a null layout, it makes ProcessParallax
    // return without writing.
    TileLayer &unknown = MakeLayer(2, 7, 4, 4);
    ProcessParallax(&noWidth);
    ProcessParallax(&noLayout);
    ProcessParallax(&unknown);
    ProcessParallax(nullptr);
    EXPECT_EQ(scanlines[0].position.x, 123);
    EXPECT_EQ(scanlines[0].position.y, 456);
}

TEST_F(LayerScroll, UpdateAddsEveryLayerAndBandSpeed)
{
    TileLayer &a = MakeLayer(0, LAYER_HSCROLL, 4, 4);
    a.scrollSpeed = 3;
    a.scrollInfoCount = 2;
    a.scrollInfo[0].scrollSpeed = 5;
    a.scrollInfo[1].scrollSpeed = -7;
    // Band 2 is at index scrollInfoCount, so its speed is never added.
    a.scrollInfo[2].scrollSpeed = 11; // not in use
    TileLayer &b = MakeLayer(5, LAYER_VSCROLL, 4, 4);
    b.scrollSpeed = 0x7FFFFFFF;
    b.scrollPos = 1;
    // Layer 6 was never made, has no layout, and is skipped.
    TileLayer &noLayout = tileLayers[6];
    noLayout.scrollSpeed = 9;

    UpdateLayerScroll();
    UpdateLayerScroll();
    EXPECT_EQ(a.scrollPos, 6);
    EXPECT_EQ(a.scrollInfo[0].scrollPos, 10);
    EXPECT_EQ(a.scrollInfo[1].scrollPos, -14);
    EXPECT_EQ(a.scrollInfo[2].scrollPos, 0);
    // 1 + 2 * 0x7FFFFFFF is 0xFFFFFFFF in 32 bits, i.e. -1.
    EXPECT_EQ(b.scrollPos, (int32_t)(1u + 2u * 0x7FFFFFFFu)); // wraps
    EXPECT_EQ(noLayout.scrollPos, 0);
}

} // namespace
