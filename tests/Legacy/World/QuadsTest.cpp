// Legacy quads, the edge scanner and the developer overlays.

#include <gtest/gtest.h>

#include <vector>

#include "Core/EngineCore.hpp"
#include "Graphics/BlendTables.hpp"
#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace {

using Legacy::SceneVertex;
using Pixels = std::vector<uint16_t>;

constexpr uint16_t B = Background;

// A quad filled with its colour alone: the faded quad at alpha 255 does not read the frame.
constexpr uint32_t Red = 0xFF0000;
constexpr uint16_t Red565 = 30 << 11; // (31 * 255) >> 8

void Fill(const SceneVertex quad[4]) { Legacy::DrawFadedQuad(quad, Red, 0, 255); }

// The first and last column of line y that differ from `empty`, or {-1, -1}.
std::pair<int32_t, int32_t> Span(int32_t y, uint16_t empty = Background)
{
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < TestLineSize; ++x) {
        if (screens[0].pixels[y * TestLineSize + x] != empty) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

using LegacyQuads = LegacyDrawTest;

TEST_F(LegacyQuads, ABowTieFillsTheHullOfItsPoints)
{
    const SceneVertex bowTie[4] = {{10, 10, 0, 0, 0}, {20, 20, 0, 0, 0}, {20, 10, 0, 0, 0}, {10, 20, 0, 0, 0}};
    Fill(bowTie);
    for (int32_t y = 10; y < 20; ++y)
        EXPECT_EQ(Span(y), std::make_pair(10, 20)) << y;
    EXPECT_EQ(Span(9).first, -1);
    EXPECT_EQ(Span(20).first, -1); // the last vertex line is not drawn
    EXPECT_EQ(Pixel(15, 15), Red565);
}

TEST_F(LegacyQuads, DegenerateAndOffscreenQuadsDrawNothing)
{
    const SceneVertex flat[4] = {{0, 50, 0, 0, 0}, {30, 50, 0, 0, 0}, {60, 50, 0, 0, 0}, {90, 50, 0, 0, 0}};
    const SceneVertex column[4] = {{5, 0, 0, 0, 0}, {5, 30, 0, 0, 0}, {5, 60, 0, 0, 0}, {5, 90, 0, 0, 0}};
    const SceneVertex left[4] = {{-9, 0, 0, 0, 0}, {-1, 30, 0, 0, 0}, {-5, 60, 0, 0, 0}, {-2, 90, 0, 0, 0}};
    const SceneVertex below[4] = {{0, 241, 0, 0, 0}, {9, 300, 0, 0, 0}, {5, 260, 0, 0, 0}, {2, 250, 0, 0, 0}};
    for (const SceneVertex *quad : {flat, column, left, below})
        Fill(quad);
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(LegacyQuads, PointsOverLinesTenToTwentyDrawTenToNineteenClippedToTheFrame)
{
    const SceneVertex quad[4] = {{-20, 10, 0, 0, 0}, {200, 10, 0, 0, 0}, {200, 20, 0, 0, 0}, {-20, 20, 0, 0, 0}};
    Fill(quad);
    for (int32_t y = 10; y < 20; ++y)
        EXPECT_EQ(Span(y), std::make_pair(0, TestLineSize - 1)) << y;
    EXPECT_EQ(DrawnPixels(), 10 * TestLineSize);
}

TEST_F(LegacyQuads, FlatQuadAlphaComesFromTheColoursTopByte)
{
    const SceneVertex quad[4] = {{0, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {4, 4, 0, 0, 0}, {0, 4, 0, 0, 0}};
    FillFrame(0xFFFF);
    Legacy::DrawQuad(quad, 0x80000000);
    Legacy::DrawQuad(quad, 0x00000000);
    EXPECT_EQ(Pixel(1, 1), 0xFFFF);
    FillFrame(0);
    Legacy::DrawQuad(quad, 0xFFFFFFFF); // alpha 254: white over black is still blended
    EXPECT_EQ(Pixel(1, 1), (uint16_t)((30 << 11) | (30 << 6) | 30));
    FillFrame(0xFFFF);
    Legacy::DrawQuad(quad, 0x40000000); // alpha 128
    EXPECT_EQ(Pixel(1, 1), 0x7BCF);
}

// Sheet 1: 4 x 4 where the index is 1 + column + 4 * row.
class LegacyTexturedQuads : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        std::vector<uint8_t> pixels(16);
        for (int32_t i = 0; i < 16; ++i)
            pixels[i] = (uint8_t)(1 + i);
        PlaceSheet(1, 4, 4, pixels);
    }
};

TEST_F(LegacyTexturedQuads, SheetCoordinatesAcrossTheSpansAndNegativeUReadsColumnZero)
{
    const SceneVertex quad[4] = {{10, 10, 0, 0, 0}, {13, 10, 0, 3, 0}, {13, 14, 0, 3, 4}, {10, 14, 0, 0, 4}};
    std::fill(&Legacy::palettes.lines[12], &Legacy::palettes.lines[14], 2);
    Legacy::DrawTexturedQuad(quad, 1);
    EXPECT_EQ(Row(10, 10, 5), (Pixels{1, 2, 3, 4, B}));
    EXPECT_EQ(Row(10, 11, 4), (Pixels{5, 6, 7, 8}));
    EXPECT_EQ(Row(10, 12, 4), (Pixels{BankColour(2, 9), BankColour(2, 10), BankColour(2, 11), BankColour(2, 12)}));
    EXPECT_EQ(Legacy::palettes.active, Legacy::palettes.banks[2]);

    // A negative coordinate reads column 0, and the walk goes on from 0: u runs from -4 to 0 in
    // steps of 4/7 and starts over at 0 on the first pixel.
    FillFrame(Background);
    const SceneVertex shifted[4] = {{10, 10, 0, -4, 0}, {17, 10, 0, 0, 0}, {17, 11, 0, 0, 1}, {10, 11, 0, -4, 1}};
    Legacy::DrawTexturedQuad(shifted, 1);
    EXPECT_EQ(Row(10, 10, 9), (Pixels{1, 1, 2, 2, 3, 3, 4, 4, B}));

    // The blended quad leaves out the last pixel of every line.
    FillFrame(Background);
    Legacy::DrawTexturedQuadBlended(quad, 1);
    EXPECT_EQ(Span(10), std::make_pair(10, 12));
    EXPECT_EQ(Pixel(10, 10), 0x7367); // half of colour 1 plus half of the background
    FillFrame(Background);
    const SceneVertex narrow[4] = {{10, 10, 0, 0, 0}, {11, 10, 0, 1, 0}, {11, 12, 0, 1, 2}, {10, 12, 0, 0, 2}};
    Legacy::DrawTexturedQuadBlended(narrow, 1);
    EXPECT_EQ(Span(10), std::make_pair(10, 10));
    FillFrame(Background);
    const SceneVertex single[4] = {{10, 10, 0, 0, 0}, {10, 10, 0, 0, 0}, {11, 12, 0, 1, 2}, {10, 12, 0, 0, 2}};
    Legacy::DrawTexturedQuadBlended(single, 1);
    EXPECT_EQ(Span(10).first, -1); // a one-pixel span draws nothing

    Legacy::DrawTexturedQuad(quad, 24);
    Legacy::DrawTexturedQuad(quad, -1);
    EXPECT_EQ(Span(10).first, -1);
}

class LegacyOverlays : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        FillFrame(0);
        debugHitboxCount = 0;
        showHitboxes = 1;
        engineCore.showPalettes = 0;
        Legacy::xScrollOffset = 100;
        Legacy::yScrollOffset = 50;
    }
    void TearDown() override
    {
        debugHitboxCount = 0;
        showHitboxes = 0;
        engineCore.showPalettes = 0;
    }

    // A box of 10 x 8 at screen (20, 30).
    static int32_t AddBox(uint8_t type, uint8_t flags)
    {
        const int32_t index = AddDebugHitboxEntry(type, nullptr, -5, -4, 5, 4, {(125 << 16), (84 << 16)});
        MarkDebugHitbox(index, flags);
        return index;
    }
};

// The box's colour (alpha 96 over black) at a point inside it.
uint16_t BoxColour(int32_t red, int32_t green, int32_t blue)
{
    const uint16_t *share = Legacy::blendLookupTable[96];
    return (uint16_t)((share[red >> 3] << 11) | (share[green >> 3] << 6) | share[blue >> 3]);
}

TEST_F(LegacyOverlays, BoxesByTypeAndHitSides)
{
    const struct {
        uint8_t type, flags;
        bool generation4;
        uint16_t inside;
    } cases[] = {
        {0, 0, false, BoxColour(255, 0, 0)},     {0, 1, false, BoxColour(128, 128, 0)},
        {2, 0, false, BoxColour(0, 0, 255)},     {3, 0, true, BoxColour(0, 255, 0)},
        {4, 0, false, BoxColour(255, 255, 0)},   {4, 3, false, BoxColour(160, 160, 0)},
        {4, 0, true, 0},                         {1, 0, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.type << " " << (int)c.flags << " " << c.generation4);
        FillFrame(0);
        debugHitboxCount = 0;
        AddBox(c.type, c.flags);
        if (c.generation4)
            Legacy::v4::DrawDebugHitboxes();
        else
            Legacy::v3::DrawDebugHitboxes();
        EXPECT_EQ(Pixel(25, 34), c.inside);
        if (c.inside) {
            EXPECT_EQ(Span(30, 0), std::make_pair(20, 29)); // width |5 - -5|
            EXPECT_EQ(Pixel(20, 37), c.inside);          // height |4 - -4|
            EXPECT_EQ(Pixel(20, 38), 0);
        }
    }
}

TEST_F(LegacyOverlays, SolidBoxSidesInYellow)
{
    AddBox(2, 1 | 2 | 4 | 8);
    Legacy::v3::DrawDebugHitboxes();
    const uint16_t *lineShare = Legacy::blendLookupTable[192];
    const uint16_t *boxShare = Legacy::blendLookupTable[255 - 192];
    const uint16_t box = BoxColour(0, 0, 255);
    const uint16_t overBox = (uint16_t)(((lineShare[31] + boxShare[Red5(box)]) << 11) |
                                        ((lineShare[31] + boxShare[Green5(box)]) << 6) | boxShare[Blue5(box)]);
    const uint16_t overFrame = (uint16_t)((lineShare[31] << 11) | (lineShare[31] << 6));
    EXPECT_EQ(Pixel(25, 30), overBox);   // top line
    EXPECT_EQ(Pixel(25, 38), overFrame); // bottom line at y + h, below the box
    EXPECT_EQ(Pixel(20, 31), overBox);   // left line from y + 1
    EXPECT_EQ(Pixel(20, 36), overBox);   // for h - 2 lines
    EXPECT_EQ(Pixel(20, 37), box);
    EXPECT_EQ(Pixel(30, 34), overFrame); // right line at x + w
    EXPECT_EQ(Pixel(25, 34), box);

    // A platform shows only its top and bottom.
    FillFrame(0);
    debugHitboxCount = 0;
    AddBox(3, 2 | 4);
    Legacy::v4::DrawDebugHitboxes();
    EXPECT_EQ(Pixel(30, 34), 0);
}

TEST_F(LegacyOverlays, ShowHitboxesTwoDrawsNoBoxesAndThePaletteGridFollows)
{
    AddBox(0, 0);
    showHitboxes = 2;
    Legacy::v3::DrawDebugHitboxes();
    EXPECT_EQ(Pixel(25, 34), 0);

    showHitboxes = 0;
    engineCore.showPalettes = 1;
    Legacy::v3::DrawDebugHitboxes();
    // Bank 5 entry 17: x = 100 - 128 + 1 * 32 + 1 * 2, y = 176 + 32 + 1 * 2.
    EXPECT_EQ(Pixel(6, 210), BankColour(5, 17));
    EXPECT_EQ(Pixel(7, 211), BankColour(5, 17));
    EXPECT_EQ(Pixel(8, 210), BankColour(5, 18));
    EXPECT_EQ(Pixel(TestScreenWidth - 1, 239), BankColour(7, 255));
}

} // namespace
