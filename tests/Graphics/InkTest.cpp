/*
 * Checks the ink operators by drawing a one-pixel rectangle over a known pixel and reading back
 * the RGB565 result and the drawVisible flag, then compares InkPixel with a table-based reference
 * over every alpha from 1 to 255. The fixture's pixel, maskColor, drawVisible and lookup tables
 * are shared state, so each case sets them again before it draws. A last test checks single table
 * entries and the 24-bit to RGB565 conversion, and shows that regenerating the blend tables
 * reproduces them exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Graphics/Ink.hpp"
#include "Graphics/Rectangles.hpp"
#include "DrawFixture.hpp"

namespace {

class InkTest : public DrawFixture {};

// One row of the table-driven test: the ink and alpha handed to DrawRect, the source colour, and
// the pixel and flag expected after the draw.
struct InkCase {
    const char *what;
    int32_t ink;
    int32_t alpha;
    uint32_t colour;   // 0xRRGGBB
    uint16_t before;   // the pixel drawn over
    uint16_t after;    // the pixel afterwards
    int32_t visible;   // drawVisible afterwards
};

TEST_F(InkTest, EachInkGivesItsPixel)
{
    // Static so that 128 KiB of table does not sit on the stack; mapping each pixel to its
    // complement makes the tint result easy to predict: 0x1234 becomes ~0x1234.
    static uint16_t tint[65536];
    for (int32_t i = 0; i < 65536; ++i)
        tint[i] = (uint16_t)~i;

    const InkCase cases[] = {
        {"none", InkNone, 0, 0x123456, 0xFFFF, 0x11AA, 1},
        {"alpha 256 gives the source", InkAlpha, 256, 0xFFFFFF, 0x0000, 0xFFFF, 1},
        {"alpha 255 turns 31 into 30", InkAlpha, 255, 0xFFFFFF, 0x0000, 0xF79E, 1},
        {"alpha 128 of white over black", InkAlpha, 128, 0xFFFFFF, 0x0000, 0x7BCF, 1},
        {"alpha 0 draws nothing", InkAlpha, 0, 0xFFFFFF, 0x1234, 0x1234, 0},
        {"add at 255", InkAdd, 255, 0x808080, 0x0000, 0x7BCF, 1},
        {"add at 300 acts as 255", InkAdd, 300, 0x808080, 0x0000, 0x7BCF, 1},
        {"add saturates", InkAdd, 255, 0x808080, 0xFFFF, 0xFFFF, 1},
        {"add at 0 draws nothing", InkAdd, 0, 0xFFFFFF, 0x1234, 0x1234, 0},
        {"add below 0 draws nothing", InkAdd, -5, 0xFFFFFF, 0x1234, 0x1234, 0},
        {"subtract of black", InkSubtract, 255, 0x000000, 0xFFFF, 0x0861, 1},
        {"subtract of white removes nothing", InkSubtract, 255, 0xFFFFFF, 0xFFFF, 0xFFFF, 1},
        {"subtract stops at 0", InkSubtract, 255, 0x000000, 0x0841, 0x0000, 1},
        {"subtract at 0 draws nothing", InkSubtract, 0, 0x000000, 0xFFFF, 0xFFFF, 0},
        {"blend of white over black", InkBlend, 0, 0xFFFFFF, 0x0000, 0x7BEF, 1},
        {"masked on the mask colour", InkMasked, 0, 0xFF0000, 0x07E0, 0xF800, 1},
        {"masked elsewhere", InkMasked, 0, 0xFF0000, 0x07E1, 0x07E1, 1},
        {"unmasked on the mask colour", InkUnmasked, 0, 0xFF0000, 0x07E0, 0x07E0, 1},
        {"unmasked elsewhere", InkUnmasked, 0, 0xFF0000, 0x07E1, 0xF800, 1},
        {"ink above 7 flags but writes nothing", 9, 255, 0xFFFFFF, 0x1234, 0x1234, 1},
        {"negative ink flags but writes nothing", -1, 255, 0xFFFFFF, 0x1234, 0x1234, 1},
    };
    for (const InkCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Set on every pass because the masked and unmasked rows compare the drawn-over pixel with
        // it; 0x07E0 is the before value of the two rows that are on the mask colour.
        maskColor = 0x07E0;
        Pixel(3, 3) = c.before;
        // Cleared so that each case sees only its own flag; the alpha 0 and negative rows expect
        // it to stay 0.
        drawVisible = 0;
        // A 1x1 rectangle at (3,3) covers only the pixel set above, so the ink operator is the
        // only thing being tested.
        DrawRect(3, 3, 1, 1, c.colour, c.alpha, c.ink, true);
        EXPECT_EQ(Pixel(3, 3), c.after);
        EXPECT_EQ(drawVisible, c.visible);
    }

    SCOPED_TRACE("tint");
    Pixel(3, 3) = 0x1234;
    drawVisible = 0;
    // No table is installed yet, so the tint ink writes nothing and sets no flag.
    DrawRect(3, 3, 1, 1, 0, 0, InkTint, true);
    EXPECT_EQ(Pixel(3, 3), 0x1234) << "no table: nothing drawn";
    EXPECT_EQ(drawVisible, 0);
    // With the complement table installed, the same call draws ~0x1234 and sets the flag.
    tintLookupTable = tint;
    DrawRect(3, 3, 1, 1, 0, 0, InkTint, true);
    EXPECT_EQ(Pixel(3, 3), (uint16_t)~0x1234);
    EXPECT_EQ(drawVisible, 1);
}

// The operators against the tables as the ink arithmetic is defined on them, over every alpha.
uint16_t Reference(int32_t ink, uint16_t s, uint16_t d, int32_t a)
{
    // Splits an RGB565 pixel into 5-bit channels; green drops its lowest bit (>> 6), so all three
    // channels index the same 32-entry table rows.
    auto r5 = [](uint32_t p) { return p >> 11; };
    auto g5 = [](uint32_t p) { return (p >> 6) & 31; };
    auto b5 = [](uint32_t p) { return p & 31; };
    const auto &blend = blendLookupTable;
    const auto &sub = subtractLookupTable;
    switch (ink) {
        case InkAlpha: {
            // Each channel is blend[a] of the source plus blend[255 - a] of the destination, and
            // each term is rounded on its own: blendLookupTable[255][31] is 30, so white at alpha
            // 255 gives 30 per channel.
            uint32_t R = blend[a][r5(s)] + blend[255 - a][r5(d)];
            uint32_t G = blend[a][g5(s)] + blend[255 - a][g5(d)];
            uint32_t B = blend[a][b5(s)] + blend[255 - a][b5(d)];
            return (uint16_t)((R << 11) | (G << 6) | B);
        }
        case InkAdd:
            // The scaled source channel is shifted back into its field and added to the
            // destination, and each field is clamped to its own maximum, so a full channel stays
            // full instead of carrying into its neighbour.
            return (uint16_t)(std::min<uint32_t>((d & 0xF800u) + (blend[a][r5(s)] << 11), 0xF800) |
                              std::min<uint32_t>((d & 0x07E0u) + (blend[a][g5(s)] << 6), 0x07E0) |
                              std::min<uint32_t>((d & 0x001Fu) + blend[a][b5(s)], 0x001F));
        case InkSubtract:
            // Computed signed so that a field that would drop below zero clamps to 0 instead of
            // wrapping into the field above.
            return (uint16_t)(std::max<int32_t>((int32_t)(d & 0xF800u) - (sub[a][r5(s)] << 11), 0) |
                              std::max<int32_t>((int32_t)(d & 0x07E0u) - (sub[a][g5(s)] << 6), 0) |
                              std::max<int32_t>((int32_t)(d & 0x001Fu) - sub[a][b5(s)], 0));
        // Every other ink, InkBlend among them, averages the two pixels: after halving, the mask
        // 0x7BEF clears the bit that each channel takes in from the channel above it.
        default: return (uint16_t)(((s >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF));
    }
}

TEST_F(InkTest, OperatorsMatchTheTables)
{
    // A fixed-seed linear congruential generator gives the same pixel pairs on every run; the
    // upper 16 bits of the state become the pixel.
    uint32_t seed = 12345;
    auto next = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return (uint16_t)(seed >> 16);
    };
    for (int32_t ink : {InkBlend, InkAlpha, InkAdd, InkSubtract}) {
        // Alpha starts at 1, which keeps 255 - a in the reference between 0 and 254, a valid row.
        for (int32_t alpha = 1; alpha < 256; ++alpha) {
            for (int32_t i = 0; i < 64; ++i) {
                uint16_t s = next(), d = next();
                // The first two pairs for each alpha are fixed: white on white exercises the add
                // clamp and black on white the subtract path.
                if (i == 0)
                    s = 0xFFFF, d = 0xFFFF;
                if (i == 1)
                    s = 0, d = 0xFFFF;
                // ASSERT stops at the first mismatch, so one wrong table entry does not flood the
                // log across all 4 * 255 * 64 = 65280 comparisons.
                ASSERT_EQ(InkPixel(ink, s, d, alpha), Reference(ink, s, d, alpha))
                    << "ink " << ink << " alpha " << alpha << " s " << s << " d " << d;
            }
        }
    }
}

TEST_F(InkTest, TablesAndColourConversion)
{
    // These entries are the ones behind the alpha cases above: 31 becomes 30 at alpha 255 and 15
    // at alpha 128.
    EXPECT_EQ(blendLookupTable[255][31], 30);
    EXPECT_EQ(blendLookupTable[128][31], 15);
    EXPECT_EQ(subtractLookupTable[255][0], 30);
    EXPECT_EQ(subtractLookupTable[255][31], 0);
    EXPECT_EQ(ColourToRGB565(0x00FF00FF), 0xF81F);
    // The top 5, 6 and 5 bits of red, green and blue are kept: 0x808080 gives red 16, green 32 and
    // blue 16, which pack to 0x8000 | 0x0400 | 0x0010 = 0x8410.
    EXPECT_EQ(ColourToRGB565(0x00808080), 0x8410);
    EXPECT_EQ(ColourToRGB565(0xFFFFFFFF), 0xFFFF) << "the top byte is ignored";
    EXPECT_EQ(ColourToRGB565(0x00070307), 0x0000) << "bits below each channel's width are dropped";

    uint16_t before[256][32];
    // The snapshot taken before regenerating shows that GenerateBlendTables is deterministic and
    // can be run again without changing the tables other tests read.
    memcpy(before, blendLookupTable, sizeof(before));
    GenerateBlendTables();
    EXPECT_EQ(memcmp(before, blendLookupTable, sizeof(before)), 0);
}

} // namespace
