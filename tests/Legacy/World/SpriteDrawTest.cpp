// Legacy sprite blits: clipping, mirroring, per-line banks, inks, scaling and rotation.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Legacy/World/LegacyDrawSupport.hpp"
#include "Legacy/World/Shapes.hpp"
#include "support/RowForms.hpp"

namespace {

using Legacy::DrawSprite;
using Legacy::DrawSpriteFlipped;
using Pixels = std::vector<uint16_t>;

// B marks a pixel the draw left at the Background fill, so it means "untouched" in every expected
// row.
constexpr uint16_t B = Background;

// Sheet 0: 4 x 2, indices 1-8.
class LegacyBlits : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        // With rows 1 2 3 4 over 5 6 7 8, each expected row can be read as the list of source
        // columns it shows.
        PlaceSheet(0, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
    }
};

TEST_F(LegacyBlits, HalfOffTheLeftEdgePlainAndMirrored)
{
    // x = -2 puts source columns 0 and 1 off screen, so screen column 0 shows column 2 (value 3)
    // and screen column 2 is untouched.
    DrawSprite(-2, 0, 4, 2, 0, 0, 0);
    EXPECT_EQ(Row(0, 0, 3), (Pixels{3, 4, B}));
    EXPECT_EQ(Row(0, 1, 3), (Pixels{7, 8, B}));

    // Mirrored, the columns that are on screen for the mirrored picture: its left part is cut.
    FillFrame(Background);
    // Direction 1 mirrors the picture to 4 3 2 1 before clipping, so the two columns cut are 4 and
    // 3, not 1 and 2.
    DrawSpriteFlipped(-2, 0, 4, 2, 0, 0, 1, 0);
    EXPECT_EQ(Row(0, 0, 3), (Pixels{2, 1, B}));
    EXPECT_EQ(Row(0, 1, 3), (Pixels{6, 5, B}));

    // The same for a mirrored top clip.
    FillFrame(Background);
    // Direction 3 flips both ways, which makes the top row 8 7 6 5; y = -1 cuts that row, and the
    // former top row, reversed, lands on y = 0.
    DrawSpriteFlipped(10, -1, 4, 2, 0, 0, 3, 0);
    EXPECT_EQ(Row(10, 0, 4), (Pixels{4, 3, 2, 1}));
    EXPECT_EQ(Row(10, 1, 4), (Pixels{B, B, B, B}));
}

TEST_F(LegacyBlits, DirectionsZeroToThreeAndFourDrawsNothing)
{
    // Direction 0 copies, 1 mirrors left to right, 2 flips top to bottom and 3 does both.
    const struct {
        int32_t direction;
        Pixels top, bottom;
    } cases[] = {
        {0, {1, 2, 3, 4}, {5, 6, 7, 8}},
        {1, {4, 3, 2, 1}, {8, 7, 6, 5}},
        {2, {5, 6, 7, 8}, {1, 2, 3, 4}},
        {3, {8, 7, 6, 5}, {4, 3, 2, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.direction);
        FillFrame(Background);
        DrawSpriteFlipped(10, 5, 4, 2, 0, 0, c.direction, 0);
        EXPECT_EQ(Row(10, 5, 4), c.top);
        EXPECT_EQ(Row(10, 6, 4), c.bottom);
    }
    FillFrame(Background);
    // A direction outside 0 to 3, above or below, draws nothing.
    DrawSpriteFlipped(10, 5, 4, 2, 0, 0, 4, 0);
    DrawSpriteFlipped(10, 5, 4, 2, 0, 0, -1, 0);
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(LegacyBlits, ColumnsPastTheScreenWidthUpToTheLineSize)
{
    PlaceSheet(1, 8, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    // Sheet 1 is one row of eight; at x = 108 only the first four land, on columns 108 to 111, so
    // the clip falls at 112.
    DrawSprite(108, 0, 8, 1, 0, 0, 1);
    EXPECT_EQ(Row(104, 0, 8), (Pixels{B, B, B, B, 1, 2, 3, 4}));
    EXPECT_EQ(Pixel(0, 1), B); // nothing at or past lineSize (the next line's start)
    // Four pixels in all shows the other four columns were dropped rather than wrapped onto the
    // next line.
    EXPECT_EQ(DrawnPixels(), 4);
}

TEST_F(LegacyBlits, EachLineThroughItsBankAndTheLastBankStaysActive)
{
    std::fill(&Legacy::palettes.lines[10], &Legacy::palettes.lines[21], 3);
    // Every pixel is index 5, so each drawn line shows colour 5 of the bank its line selects.
    PlaceSheet(1, 2, 16, std::vector<uint8_t>(32, 5));
    DrawSprite(0, 5, 2, 16, 0, 0, 1); // lines 5-20
    EXPECT_EQ(Pixel(0, 9), BankColour(0, 5));
    for (int32_t y = 10; y <= 20; ++y)
        EXPECT_EQ(Pixel(1, y), BankColour(3, 5)) << y;
    // After the blit, the active bank is the one the last drawn line chose: bank 3.
    EXPECT_EQ(Legacy::palettes.active, Legacy::palettes.banks[3]);

    // ClearScreen fills with the active bank, so the bank the sprite left behind colours the whole
    // frame, columns past the screen width included, and stops at the end of y = 239.
    Legacy::ClearScreen(7);
    EXPECT_EQ(Pixel(0, 0), BankColour(3, 7));
    EXPECT_EQ(Pixel(TestLineSize - 1, 239), BankColour(3, 7)); // columns past the screen width too
    EXPECT_EQ(screens[0].pixels[TestLineSize * 240], B);
}

TEST_F(LegacyBlits, ZeroIsTransparentAndTheRectangleReadsOnIntoThePool)
{
    // Index 0 leaves the frame pixel as it was, so only the 9 shows on the first row.
    PlaceSheet(1, 2, 1, {0, 9});
    PlaceSheet(2, 2, 1, {10, 11});
    DrawSprite(0, 0, 2, 2, 0, 0, 1); // the second row is sheet 2's first
    EXPECT_EQ(Row(0, 0, 2), (Pixels{B, 9}));
    EXPECT_EQ(Row(0, 1, 2), (Pixels{10, 11}));
}

// Colours of bank 0 for the ink cases.
constexpr uint16_t White = 0xFFFF, Black = 0x0000;

// Bank 0 entries 1, 2 and 3 become White, Black and 0x8410, and sheets 0, 1 and 2 are single
// pixels of those indices, so each draw's last argument picks the source colour.
class LegacyInks : public LegacyDrawTest {
protected:
    void SetUp() override
    {
        LegacyDrawTest::SetUp();
        Legacy::palettes.banks[0][1] = White;
        Legacy::palettes.banks[0][2] = Black;
        Legacy::palettes.banks[0][3] = 0x8410;
        PlaceSheet(0, 1, 1, {1});
        PlaceSheet(1, 1, 1, {2});
        PlaceSheet(2, 1, 1, {3});
    }
};

TEST_F(LegacyInks, EveryInkOnOnePixel)
{
    using Legacy::DrawAdditiveBlendedSprite;
    using Legacy::DrawAlphaBlendedSprite;
    using Legacy::DrawSubtractiveBlendedSprite;
    // Additive 300 on black: 0x8410 gives 16 in each 5-bit lookup and blendLookupTable[255][16] is
    // 15, so red 15, green 15 << 6 and blue 15 make 0x7BCF; on frame 0x0020 the same green is
    // added above the frame's kept lowest bit.
    const struct {
        const char *name;
        uint16_t frame;
        void (*draw)();
        uint16_t expected;
    } cases[] = {
        {"alpha 0", Black, [] { DrawAlphaBlendedSprite(0, 0, 1, 1, 0, 0, 0, 0); }, Black},
        {"alpha -5", Black, [] { DrawAlphaBlendedSprite(0, 0, 1, 1, 0, 0, -5, 0); }, Black},
        {"alpha 255 is a copy", Black, [] { DrawAlphaBlendedSprite(0, 0, 1, 1, 0, 0, 255, 2); }, 0x8410},
        {"alpha 300 is a copy", Black, [] { DrawAlphaBlendedSprite(0, 0, 1, 1, 0, 0, 300, 2); }, 0x8410},
        {"alpha 128 white on black", Black, [] { DrawAlphaBlendedSprite(0, 0, 1, 1, 0, 0, 128, 0); }, 0x7BCF},
        {"additive 0", Black, [] { DrawAdditiveBlendedSprite(0, 0, 1, 1, 0, 0, 0, 0); }, Black},
        {"additive white on white", White, [] { DrawAdditiveBlendedSprite(0, 0, 1, 1, 0, 0, 255, 0); }, White},
        {"additive keeps the frame's 6-bit green", 0x0020,
         [] { DrawAdditiveBlendedSprite(0, 0, 1, 1, 0, 0, 255, 2); }, (uint16_t)(0x7800 | 0x03C0 | 0x0020 | 0x0F)},
        {"additive 300 as 255", Black, [] { DrawAdditiveBlendedSprite(0, 0, 1, 1, 0, 0, 300, 2); }, 0x7BCF},
        {"subtractive black at 255 on white", White, [] { DrawSubtractiveBlendedSprite(0, 0, 1, 1, 0, 0, 255, 1); },
         (uint16_t)((1 << 11) | (3 << 5) | 1)},
        {"subtractive 300 as 255", White, [] { DrawSubtractiveBlendedSprite(0, 0, 1, 1, 0, 0, 300, 1); },
         (uint16_t)((1 << 11) | (3 << 5) | 1)},
        {"subtractive stops at 0", 0x0841, [] { DrawSubtractiveBlendedSprite(0, 0, 1, 1, 0, 0, 255, 1); }, Black},
        {"subtractive white takes nothing", White, [] { DrawSubtractiveBlendedSprite(0, 0, 1, 1, 0, 0, 255, 0); },
         White},
        {"50 percent", Black, [] { Legacy::DrawBlendedSprite(0, 0, 1, 1, 0, 0, 0); }, 0x7BEF},
        {"tint shape", Black,
         [] { Legacy::DrawScaledTintShape(0, 0, 0, 0, 0, 512, 512, 1, 1, 0, 0, 0); }, 0x3186},
    };
    // Subtracting Black from White at 255: subtractLookupTable[255][0] is 30, so red 31 - 30 = 1,
    // green 63 - 60 = 3 and blue 31 - 30 = 1; from 0x0841 every channel would go below 0 and stops
    // at 0.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        screens[0].pixels[0] = c.frame;
        c.draw();
        EXPECT_EQ(Pixel(0, 0), c.expected);
    }
}

TEST_F(LegacyInks, TintTableAndRectangles)
{
    // These pin the table entries the ink cases rely on: blending 31 at 255 gives 30, and
    // subtracting a 0 channel at 255 takes 30.
    EXPECT_EQ(Legacy::tintLookupTable[0x0000], 0x3186);
    EXPECT_EQ(Legacy::tintLookupTable[0xFFFF], 0xFFDF);
    EXPECT_EQ(Legacy::blendLookupTable[255][31], 30);
    EXPECT_EQ(Legacy::subtractLookupTable[255][0], 30);

    FillFrame(Black);
    // DrawRect takes x, y, width, height, red, green, blue and alpha; full green at alpha 255 on
    // black sets all six green bits.
    Legacy::DrawRect(0, 0, 2, 1, 0, 255, 0, 255);
    EXPECT_EQ(Pixel(1, 0), 0x07E0); // full 6-bit green
    // At alpha 254, green goes through the 5-bit blend table and is stored shifted by 6, so its
    // lowest bit is 0.
    Legacy::DrawRect(0, 1, 2, 1, 0, 255, 0, 254);
    EXPECT_EQ(Pixel(1, 1), 30 << 6); // the lowest green bit is 0
    // 511 keeps only its low byte, 255, and alpha 300 still draws full red.
    Legacy::DrawRect(0, 2, 2, 1, 255 + 256, 0, 0, 300);
    EXPECT_EQ(Pixel(0, 2), 0xF800); // colours are bytes
    // Alpha 0 leaves the frame black.
    Legacy::DrawRect(0, 3, 2, 1, 255, 255, 255, 0);
    EXPECT_EQ(Pixel(0, 3), Black);
    // x = -5 with width 8 covers columns -5 to 2, so only columns 0 to 2 turn white and column 3
    // stays black.
    Legacy::DrawRect(-5, 4, 8, 1, 255, 255, 255, 255);
    EXPECT_EQ(Row(0, 4, 4), (Pixels{White, White, White, Black}));

    // DrawTintRect gives the same 0x3186 that tintLookupTable maps black to.
    Legacy::DrawTintRect(0, 5, 1, 1);
    EXPECT_EQ(Pixel(0, 5), 0x3186);
}

TEST_F(LegacyBlits, ScaledAt512And1024AndByDirection)
{
    using Legacy::DrawScaledSprite;
    PlaceSheet(1, 2, 2, {1, 2, 3, 4});
    // The arguments are direction, x, y, pivot, scale x and y, size, source x and y, and sheet;
    // 512 is 1:1, so with pivot (0, 0) the picture lands unchanged at (10, 10).
    DrawScaledSprite(0, 10, 10, 0, 0, 512, 512, 2, 2, 0, 0, 1);
    EXPECT_EQ(Row(10, 10, 3), (Pixels{1, 2, B}));
    EXPECT_EQ(Row(10, 11, 3), (Pixels{3, 4, B}));
    EXPECT_EQ(DrawnPixels(), 4);

    // Twice the size about the pivot (1, 1), which stays at (10, 10).
    FillFrame(Background);
    // Each source pixel becomes 2 x 2 and the pivot sits 2 screen pixels in from the corner, so
    // the picture spans 8 to 11 on both axes.
    DrawScaledSprite(0, 10, 10, 1, 1, 1024, 1024, 2, 2, 0, 0, 1);
    EXPECT_EQ(Row(8, 8, 4), (Pixels{1, 1, 2, 2}));
    EXPECT_EQ(Row(8, 9, 4), (Pixels{1, 1, 2, 2}));
    EXPECT_EQ(Row(8, 10, 4), (Pixels{3, 3, 4, 4}));
    EXPECT_EQ(Row(8, 11, 4), (Pixels{3, 3, 4, 4}));
    EXPECT_EQ(DrawnPixels(), 16);

    // Only direction 1 mirrors here; 2, 3 and 7 all draw as direction 0.
    for (int32_t direction : {2, 3, 7}) {
        SCOPED_TRACE(direction);
        FillFrame(Background);
        DrawScaledSprite(direction, 10, 10, 0, 0, 512, 512, 2, 2, 0, 0, 1);
        EXPECT_EQ(Row(10, 10, 2), (Pixels{1, 2}));
        EXPECT_EQ(Row(10, 11, 2), (Pixels{3, 4}));
    }
    FillFrame(Background);
    DrawScaledSprite(1, 10, 10, 0, 0, 512, 512, 2, 2, 0, 0, 1);
    EXPECT_EQ(Row(10, 10, 2), (Pixels{2, 1}));

    // A left clip keeps the fraction of the first visible pixel.
    FillFrame(Background);
    // With scale x 1024, each source column spans two screen columns; starting at x = -1 cuts half
    // of column 0, leaving one 1 and then two 2s.
    DrawScaledSprite(0, -1, 0, 0, 0, 1024, 512, 2, 1, 0, 0, 1);
    EXPECT_EQ(Row(0, 0, 4), (Pixels{1, 2, 2, B}));
    FillFrame(Background);
    // Mirrored, the row reads 2 2 1 1 from x = -1, and the first 2 is cut.
    DrawScaledSprite(1, -1, 0, 0, 0, 1024, 512, 2, 1, 0, 0, 1);
    EXPECT_EQ(Row(0, 0, 4), (Pixels{2, 1, 1, B}));

    FillFrame(Background);
    // A zero or negative scale on either axis draws nothing.
    DrawScaledSprite(0, 10, 10, 0, 0, 0, 512, 2, 2, 0, 0, 1);
    DrawScaledSprite(0, 10, 10, 0, 0, 512, -512, 2, 2, 0, 0, 1);
    EXPECT_EQ(DrawnPixels(), 0);
}

// ScaledBlitStep and RotoZoomInverse must reproduce this exact mix of float and double rounding,
// not just the ideal 1048576 / scale and 262144 / scale, so each scale from 1 to 4096 is checked
// exactly.
TEST(LegacyScaledStep, MatchesTheRecipeForEveryScaleTo4096)
{
    for (int32_t scale = 1; scale <= 4096; ++scale) {
        const float single = (float)(4 * scale);
        const double quotient = 2048.0 / (double)single;
        const float rounded = (float)quotient;
        const float product = (float)(2048.0f * rounded);
        ASSERT_EQ(Legacy::ScaledBlitStep(scale), (int32_t)product) << scale;
        const float zoomQuotient = (float)(512.0 / (double)(float)scale);
        ASSERT_EQ(Legacy::RotoZoomInverse(scale), (int32_t)(float)(512.0f * zoomQuotient)) << scale;
    }
    // At scale 512 the step is 2048, and doubling the scale halves both results.
    EXPECT_EQ(Legacy::ScaledBlitStep(512), 2048);
    EXPECT_EQ(Legacy::ScaledBlitStep(1024), 1024);
    EXPECT_EQ(Legacy::RotoZoomInverse(512), 512);
    EXPECT_EQ(Legacy::RotoZoomInverse(1024), 256);
}

TEST_F(LegacyBlits, RotatedAtZeroAndAQuarterTurn)
{
    PlaceSheet(1, 2, 2, {1, 2, 3, 4});
    // The arguments are direction, x, y, pivot, source x and y, size, rotation and sheet; rotation
    // 0 with pivot (0, 0) is a plain copy at (10, 10).
    Legacy::DrawRotatedSprite(0, 10, 10, 0, 0, 0, 0, 2, 2, 0, 1);
    EXPECT_EQ(Row(10, 10, 3), (Pixels{1, 2, B}));
    EXPECT_EQ(Row(10, 11, 3), (Pixels{3, 4, B}));
    EXPECT_EQ(DrawnPixels(), 4);

    // A quarter turn clockwise about the pivot.
    FillFrame(Background);
    // A whole turn is 512, so 128 is a quarter: the left column 1 3 becomes the top row 3 1, and
    // the picture now lies left of the pivot, at x 8 and 9.
    Legacy::DrawRotatedSprite(0, 10, 10, 0, 0, 0, 0, 2, 2, 128, 1);
    EXPECT_EQ(Row(8, 10, 2), (Pixels{3, 1}));
    EXPECT_EQ(Row(8, 11, 2), (Pixels{4, 2}));
    EXPECT_EQ(DrawnPixels(), 4);

    // A full turn is no turn; the pivot offset moves the picture.
    FillFrame(Background);
    // With pivot (1, 1) placed at (10, 10), the top left lands at (9, 9).
    Legacy::DrawRotatedSprite(0, 10, 10, 1, 1, 0, 0, 2, 2, 512, 1);
    EXPECT_EQ(Row(9, 9, 2), (Pixels{1, 2}));
    EXPECT_EQ(Row(9, 10, 2), (Pixels{3, 4}));
}

TEST_F(LegacyBlits, RotoZoomAt512IsTheRotatedBlitAndScaleZeroDrawsNothing)
{
    // A solid 8 x 8 sheet, so any pixel the two paths place differently shows up.
    PlaceSheet(1, 8, 8, std::vector<uint8_t>(64, 6));
    for (int32_t direction : {0, 1}) {
        for (int32_t rotation : {0, 40, 128, 300, -77}) {
            SCOPED_TRACE(testing::Message() << direction << " " << rotation);
            FillFrame(Background);
            Legacy::DrawRotatedSprite(direction, 30, 30, 4, 4, 0, 0, 8, 8, rotation, 1);
            // All of the first 60 lines is compared, columns past the screen width included, not
            // just the sprite's box.
            const Pixels rotated = Row(0, 0, TestLineSize * 60);
            FillFrame(Background);
            Legacy::DrawRotoZoomSprite(direction, 30, 30, 4, 4, 0, 0, 8, 8, rotation, 512, 1);
            EXPECT_EQ(Row(0, 0, TestLineSize * 60), rotated);
        }
    }
    FillFrame(Background);
    Legacy::DrawRotoZoomSprite(0, 30, 30, 4, 4, 0, 0, 8, 8, 0, 0, 1);
    EXPECT_EQ(DrawnPixels(), 0);
    // Scale 1024 doubles the 8 x 8 picture, which must cover at least 14 x 14 pixels.
    Legacy::DrawRotoZoomSprite(0, 30, 30, 4, 4, 0, 0, 8, 8, 0, 1024, 1);
    EXPECT_GE(DrawnPixels(), 14 * 14);
}

} // namespace

namespace {

// The inks' rules channel by channel, as written for one pixel; wide sprites take the eight-pixel
// path and their last columns the single-pixel one, so both must give these results.
uint16_t AddRule(uint16_t p, uint16_t d, int32_t alpha)
{
    // Alpha above 255 uses row 255; each 5-bit source channel is looked up and added in place to
    // the frame channel, green in steps of 64 so the frame's lowest green bit is untouched, and
    // each sum is capped at that channel's full mask.
    const uint16_t *blend = Legacy::blendLookupTable[alpha > 255 ? 255 : alpha];
    const uint32_t red = std::min<uint32_t>((d & 0xF800u) + blend[p >> 11] * 2048u, 0xF800u);
    const uint32_t green = std::min<uint32_t>((d & 0x7E0u) + blend[(p >> 6) & 31] * 64u, 0x7E0u);
    const uint32_t blue = std::min<uint32_t>((d & 0x1Fu) + blend[p & 31], 0x1Fu);
    return (uint16_t)(red | green | blue);
}

uint16_t SubtractRule(uint16_t p, uint16_t d, int32_t alpha)
{
    // Signed sums hold a channel that would go below 0 at 0; the source's green is again read as 5
    // bits and taken in steps of 64.
    const uint16_t *sub = Legacy::subtractLookupTable[alpha > 255 ? 255 : alpha];
    const int32_t blue = std::max<int32_t>((d & 0x1F) - sub[p & 31], 0);
    const int32_t green = std::max<int32_t>((d & 0x7E0) - sub[(p >> 6) & 31] * 64, 0);
    const int32_t red = std::max<int32_t>((d & 0xF800) - sub[p >> 11] * 2048, 0);
    return (uint16_t)(red | green | blue);
}

TEST_F(LegacyBlits, WideSpritesFollowThePixelRulesOnEveryPath)
{
    // 37 is four blocks of eight plus five, so each row runs the eight-pixel path and then the
    // single-pixel tail.
    constexpr int32_t W = 37, H = 6;
    uint32_t seed = 4242;
    // A fixed linear congruential generator, so every run draws the same sheet, palettes and
    // frames.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // About 3 in 16 indices are 0 to test transparency on both paths; the zero test and the index
    // each use a fresh value.
    std::vector<uint8_t> sheet(W * H);
    for (uint8_t &index : sheet)
        index = (next() >> 28) < 3 ? 0 : (uint8_t)(next() >> 24);
    PlaceSheet(1, W, H, sheet);
    for (int32_t b = 0; b < PALETTE_BANK_COUNT; ++b) {
        for (int32_t i = 0; i < PALETTE_BANK_SIZE; ++i)
            Legacy::palettes.banks[b][i] = (uint16_t)(next() >> 16);
    }
    // Line y selects bank y % 8, which the expected colour repeats as (y + j) % 8.
    for (int32_t y = 0; y < 240; ++y)
        Legacy::palettes.lines[y] = (uint8_t)(y % 8);
    std::vector<uint16_t> before(TestLineSize * 240);

    // Alpha 400 checks clamping; alpha matters only to kinds 0 and 1, while kinds 2 and 3 are
    // plain copies in directions 1 and 3.
    for (int32_t alpha : {1, 2, 77, 128, 200, 254, 255, 400}) {
        for (int32_t kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " kind " << kind);
            // A new random frame on each pass, kept in before, so the ink results depend on what
            // lies underneath.
            for (uint16_t &pixel : before)
                pixel = (uint16_t)(next() >> 16);
            std::copy(before.begin(), before.end(), screens[0].pixels);
            const int32_t x = 3, y = 11;
            if (kind == 0)
                Legacy::DrawAdditiveBlendedSprite(x, y, W, H, 0, 0, alpha, 1);
            else if (kind == 1)
                Legacy::DrawSubtractiveBlendedSprite(x, y, W, H, 0, 0, alpha, 1);
            else if (kind == 2)
                DrawSpriteFlipped(x, y, W, H, 0, 0, 1, 1);
            else
                DrawSpriteFlipped(x, y, W, H, 0, 0, 3, 1);
            for (int32_t j = 0; j < H; ++j) {
                for (int32_t i = 0; i < W; ++i) {
                    // Kinds 2 and 3 read the sheet from the right end, and kind 3 also from the
                    // bottom row, matching directions 1 and 3.
                    const int32_t column = kind >= 2 ? W - 1 - i : i;
                    const int32_t row = kind == 3 ? H - 1 - j : j;
                    const uint8_t index = sheet[row * W + column];
                    const uint16_t d = before[(y + j) * TestLineSize + x + i];
                    const uint16_t p = Legacy::palettes.banks[(y + j) % 8][index];
                    // Index 0 must leave the frame pixel; otherwise the result follows the ink's
                    // reference rule, or the bank colour for plain copies.
                    const uint16_t expected = !index      ? d
                                              : kind == 0 ? AddRule(p, d, alpha)
                                              : kind == 1 ? SubtractRule(p, d, alpha)
                                                          : p;
                    ASSERT_EQ(Pixel(x + i, y + j), expected) << i << ", " << j;
                }
            }
        }
    }
}

// Plain and mirrored copies of rows of 32 pixels and more, clipped on every side and reaching past
// both ends of the pool, draw the same with each form of the rows (512-bit, AVX2, neither).
TEST_F(LegacyBlits, CopiesDrawTheSameWithEveryRowForm)
{
    // Rows of 70 span more than two 32-pixel blocks plus a tail; row 3 has 34 zeros at columns 20
    // to 53, so a whole transparent block is skipped, and about a quarter of the other indices are
    // 0.
    constexpr int32_t W = 70, H = 12;
    uint32_t seed = 99;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<uint8_t> sheet(W * H);
    for (int32_t i = 0; i < W * H; ++i)
        sheet[i] = (i % W) >= 20 && (i % W) < 54 && i / W == 3 ? 0 : (next() >> 28) < 4 ? 0 : (uint8_t)(next() >> 24);
    PlaceSheet(1, W, H, sheet);
    // Sheet 2 ends 30 pixels into its third row, where the pool ends.
    const int32_t poolEnd = Legacy::GFX_POOL_SIZE - 2 * W - 30;
    // Sheet 2 reuses sheet 1's description but starts at poolEnd, and the memcpy fills exactly up
    // to the end of the pool.
    Legacy::surfaces[2] = Legacy::surfaces[1];
    Legacy::surfaces[2].dataPosition = poolEnd;
    memcpy(&Legacy::graphicData[poolEnd], sheet.data(), Legacy::GFX_POOL_SIZE - poolEnd);
    for (int32_t y = 0; y < 240; ++y)
        Legacy::palettes.lines[y] = (uint8_t)(y % 8);

    struct Case {
        int32_t x, y, width, height, sprX, sprY, sheet;
    };
    // A full copy, a 32-wide window from column 10, a top-left clip, a right and bottom clip from
    // (60, 235), a source start 20 pixels before the sheet, and five rows of sheet 2, which run
    // past the pool's end.
    const Case cases[] = {
        {3, 5, 70, 12, 0, 0, 1},   {3, 5, 32, 12, 10, 0, 1},  {-9, -4, 64, 12, 0, 0, 1},
        {60, 235, 70, 12, 0, 0, 1}, {0, 0, 64, 4, -20, 0, 1}, {5, 5, 70, 5, 0, 0, 2},
    };
    std::vector<uint16_t> wide(TestLineSize * 240);
    for (const Case &c : cases) {
        for (int32_t direction = 0; direction < 4; ++direction) {
            SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y << " size " << c.width << " x " << c.height
                                            << " from " << c.sprX << " sheet " << c.sheet << " direction " << direction);
            // Every other form is checked against the Wide picture, so Wide must come first in
            // kRowForms.
            for (const RowForm form : kRowForms) {
                UseRowForm(form);
                FillFrame(Background);
                DrawSpriteFlipped(c.x, c.y, c.width, c.height, c.sprX, c.sprY, direction, c.sheet);
                if (form == RowForm::Wide)
                    std::copy_n(screens[0].pixels, wide.size(), wide.begin());
                else
                    EXPECT_TRUE(std::equal(wide.begin(), wide.end(), screens[0].pixels)) << RowFormName(form);
            }
            // Each case must draw something, or matching forms would prove nothing.
            EXPECT_GT(DrawnPixels(), 0);
        }
    }
    // Switch back to Wide and zero the pool tail so later tests see neither.
    UseRowForm(RowForm::Wide);
    memset(&Legacy::graphicData[poolEnd], 0, Legacy::GFX_POOL_SIZE - poolEnd);
}

} // namespace
