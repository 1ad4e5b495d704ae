/*
 * Checks the sprite blitters against plain per-pixel reference drawers that live beside them. The
 * fixture fills every palette bank with seeded random colours, points the palette lines at banks 0
 * to 2 (with a high bit on some lines), installs a tint table and a 40 x 40 sheet at slot kSheet
 * in which about a quarter of the indexes are 0, and sets a clip box. Each trial paints a random
 * background into screen 0, starts `expected` from it, runs the real blitter on the screen and the
 * reference on `expected`, then requires both buffers to match pixel for pixel. The last tests pin
 * exact pixels, the drawVisible flag and coverage bounds directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "Core/MathTables.hpp"
#include "Graphics/Blitters.hpp"
#include "Graphics/DrawFixture.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "support/RowForms.hpp"

namespace {

// Surface slot the fixture replaces with its own sheet and restores in TearDown.
constexpr int32_t kSheet = 5;

// Straightforward forms of the blitters: every pixel computed on its own from the definitions.
void ReferenceFlipped(ScreenBuffer &screen, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sprX,
                      int32_t sprY, int32_t direction, int32_t ink, int32_t alpha, int32_t sheetID)
{
    // Nothing is drawn when PrepareInk rejects the ink and alpha, the sheet index is out of range,
    // or the sheet has no pixels.
    if (!PrepareInk(ink, alpha) || sheetID >= SURFACE_COUNT || !surfaces[sheetID].pixels)
        return;
    const SurfaceEntry &sheet = surfaces[sheetID];
    for (int32_t dy = 0; dy < height; ++dy) {
        for (int32_t dx = 0; dx < width; ++dx) {
            // Direction bit 1 mirrors columns and bit 2 mirrors rows. With width 10, dx 0 mirrored
            // reads column sprX + 9.
            const int32_t sx = sprX + ((direction & 1) ? width - 1 - dx : dx);
            const int32_t sy = sprY + ((direction & 2) ? height - 1 - dy : dy);
            const int32_t px = x + dx, py = y + dy;
            // Source pixels outside the sheet are skipped one at a time, so a frame partly off its
            // sheet still draws the part inside.
            if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height)
                continue;
            // The clip box includes clipX1 and clipY1 but excludes clipX2 and clipY2.
            if (px < screen.clipX1 || px >= screen.clipX2 || py < screen.clipY1 || py >= screen.clipY2)
                continue;
            const uint8_t index = sheet.pixels[sy * sheet.width + sx];
            // Index 0 is transparent and leaves the destination untouched.
            if (!index)
                continue;
            uint16_t &pixel = screen.pixels[py * screen.pitch + px];
            // The colour comes from the bank chosen by the low 3 bits of the screen row's palette
            // line. This is why the fixture's lines with 8 added still reach banks 0 to 2.
            // InkPixel then combines it with the destination.
            pixel = InkPixel(ink, paletteBanks[activePaletteLines[py] & 7][index], pixel, alpha);
        }
    }
}

void ReferenceRotozoom(ScreenBuffer &screen, int32_t x, int32_t y, int32_t pivotX, int32_t pivotY, int32_t width,
                       int32_t height, int32_t sprX, int32_t sprY, int32_t scaleX, int32_t scaleY, int32_t flip,
                       int32_t rotation, int32_t ink, int32_t alpha, int32_t sheetID)
{
    if (!PrepareInk(ink, alpha) || !surfaces[sheetID].pixels)
        return;
    const SurfaceEntry &sheet = surfaces[sheetID];
    // Rotation wraps at 512. The tables are read at the negated angle 512 - angle, with 0 staying
    // 0, so rotation 64 reads entry 448.
    const int32_t angle = rotation & 511;
    const int64_t s = sin512[angle ? 512 - angle : 0], c = cos512[angle ? 512 - angle : 0];
    // 512 is a scale of 1. With scaleX 512, sxc equals c after the shift by 9.
    const int64_t sxs = (s * scaleX) >> 9, sxc = (c * scaleX) >> 9, sys = (s * scaleY) >> 9, syc = (c * scaleY) >> 9;
    // Frame edges relative to the pivot, widened by 2 pixels; flip mirrors them in x. The four
    // corners below are rotated and scaled around (x, y) to give the screen box to scan.
    const int64_t l = flip ? 2 - pivotX : pivotX - 2, r = flip ? -2 - pivotX - width : pivotX + width + 2;
    const int64_t t = pivotY - 2, b = pivotY + height + 2;
    std::vector<int64_t> xs, ys;
    for (int64_t cx : {l, r})
        for (int64_t cy : {t, b}) {
            xs.push_back(x + ((cx * sxc + cy * sys) >> 9));
            ys.push_back(y + ((cy * syc - cx * sxs) >> 9));
        }
    // Each box edge is first clamped into the screen (0 to pitch or height), then into the clip
    // box.
    const int64_t left = std::max<int64_t>(screen.clipX1, std::min<int64_t>(screen.pitch, *std::min_element(xs.begin(), xs.end())));
    const int64_t right = std::min<int64_t>(screen.clipX2, std::max<int64_t>(0, *std::max_element(xs.begin(), xs.end())));
    const int64_t top = std::max<int64_t>(screen.clipY1, std::min<int64_t>(screen.size.y, *std::min_element(ys.begin(), ys.end())));
    const int64_t bottom = std::min<int64_t>(screen.clipY2, std::max<int64_t>(0, *std::max_element(ys.begin(), ys.end())));
    // An empty box draws nothing and keeps the sheet from being read.
    if (right - left < 1 || bottom - top < 1)
        return;
    // Inverse scale, where 512 is a step of 1. With scale 512, isx is 512 and B at angle 0 is 512
    // * 512 >> 2 = 65536, one sheet pixel per screen pixel in 16.16 form. Scale 1024 gives 32768,
    // half a pixel per step.
    const int64_t isx = (int64_t)(512.0 / scaleX * 512.0), isy = (int64_t)(512.0 / scaleY * 512.0);
    const int64_t A = (isx * s) >> 2, B = (isx * c) >> 2, C = (isy * s) >> 2, D = (isy * c) >> 2;
    for (int64_t py = top; py < bottom; ++py) {
        for (int64_t px = left; px < right; ++px) {
            const int64_t dx = px - x, dy = py - y;
            const int64_t u = flip ? dy * A - dx * B - (isx >> 1) + ((int64_t)(sprX - pivotX) << 16)
                                   : dx * B - dy * A + ((int64_t)(sprX - pivotX) << 16);
            const int64_t v = dy * D + dx * C + ((int64_t)(sprY - pivotY) << 16);
            // Inside the frame, never before its first row or column, inside the addressed sheet.
            if (u < (int64_t)sprX << 16 || u >= (int64_t)(sprX + width) << 16 || v < (int64_t)sprY << 16 ||
                v >= (int64_t)(sprY + height) << 16)
                continue;
            // Fixed-point sheet coordinates are cut to whole pixels. The row stride is 2^lineSize,
            // not the sheet width.
            const int64_t column = u >> 16, row = v >> 16;
            if (column < 0 || column >= (1 << sheet.lineSize) || row < 0 || row >= sheet.height)
                continue;
            // Rows are addressed with the power-of-two stride, which is why the rotozoom tests use
            // a sheet exactly 32 wide.
            const uint8_t index = sheet.pixels[(row << sheet.lineSize) + column];
            if (!index)
                continue;
            uint16_t &pixel = screen.pixels[py * screen.pitch + px];
            pixel = InkPixel(ink, paletteBanks[activePaletteLines[py] & 7][index], pixel, alpha);
        }
    }
}

class Blitters : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        // Fills the sin512 and cos512 tables the rotating blitter and its reference read.
        BuildTrigTables();
        // Palette banks and lines are shared globals. They are saved here and restored in TearDown
        // so other tests see them unchanged.
        memcpy(savedBanks, paletteBanks, sizeof(paletteBanks));
        memcpy(savedLines, activePaletteLines, sizeof(activePaletteLines));
        // Seeded generators keep every run drawing the same trials, so a failure repeats.
        std::mt19937 random(7);
        for (auto &bank : paletteBanks)
            for (uint16_t &colour : bank)
                colour = (uint16_t)random();
        for (int32_t line = 0; line < PALETTE_LINE_COUNT; ++line)
            activePaletteLines[line] = (uint8_t)((line / 5) % 3 + (line % 7 == 0 ? 8 : 0)); // banks masked to 0-7
        // XOR with a constant maps each colour to a different one, so a tint ink always changes
        // what it touches. The table is installed as the tint lookup.
        for (uint32_t i = 0; i < 65536; ++i)
            tint[i] = (uint16_t)(i ^ 0x5A5A);
        tintLookupTable = tint;
        sheetPixels.resize(40 * 40);
        for (size_t i = 0; i < sheetPixels.size(); ++i)
            sheetPixels[i] = random() % 4 == 0 ? 0 : (uint8_t)random();
        saved = surfaces[kSheet];
        SetSheet(40, 40);
        // The trials assume clipX1 is 4 and clipY1 is 3, so screen columns 0 to 3 and rows 0 to 2
        // stay untouched.
        SetClipBounds(0, 4, 3, 60, 44);
    }
    void TearDown() override
    {
        surfaces[kSheet] = saved;
        memcpy(paletteBanks, savedBanks, sizeof(paletteBanks));
        memcpy(activePaletteLines, savedLines, sizeof(activePaletteLines));
        DrawFixture::TearDown();
    }

    // Points slot kSheet at sheetPixels with the given size. It keeps the pixel vector, which must
    // already hold width * height entries.
    void SetSheet(int32_t width, int32_t height)
    {
        surfaces[kSheet] = SurfaceEntry{};
        surfaces[kSheet].pixels = sheetPixels.data();
        surfaces[kSheet].width = width;
        surfaces[kSheet].height = height;
        int32_t lineSize = 0;
        // lineSize ends as the largest n with 2^n no more than the width. Width 40 and width 32
        // both give 5, and width 1 gives 0.
        while ((2 << lineSize) <= width)
            ++lineSize;
        surfaces[kSheet].lineSize = lineSize;
        surfaces[kSheet].scope = SCOPE_STAGE;
    }

    // A busy background (including the mask colour), kept for the reference to start from.
    void Background(uint32_t seed)
    {
        std::mt19937 random(seed);
        // One pixel in five is the mask colour, so blitters that treat it specially must still
        // match the reference.
        for (int32_t i = 0; i < screens[0].pitch * screens[0].size.y; ++i)
            screens[0].pixels[i] = random() % 5 == 0 ? 0x1234 : (uint16_t)random();
        maskColor = 0x1234;
        // The reference starts from the same painted background as the screen.
        expected = screens[0];
    }

    // Whether the drawing changed the background (so a comparison shows something).
    bool Changed()
    {
        // Compares against `background`, so it is meaningful only where a test copied the screen
        // into `background` after painting.
        return memcmp(screens[0].pixels, background.pixels, sizeof(uint16_t) * screens[0].pitch * screens[0].size.y) != 0;
    }

    ::testing::AssertionResult SameAsReference()
    {
        // Stops at the first differing pixel and names it by column and row, worked out from the
        // pitch.
        const int32_t count = screens[0].pitch * screens[0].size.y;
        for (int32_t i = 0; i < count; ++i) {
            if (screens[0].pixels[i] != expected.pixels[i])
                return ::testing::AssertionFailure() << "pixel (" << i % screens[0].pitch << ", "
                                                     << i / screens[0].pitch << ") is " << screens[0].pixels[i]
                                                     << ", expected " << expected.pixels[i];
        }
        return ::testing::AssertionSuccess();
    }

    // Screen-sized buffers and the 65536-entry tint table are static members, kept off the stack.
    static inline ScreenBuffer expected;
    static inline ScreenBuffer background;
    static inline uint16_t tint[65536];
    std::vector<uint8_t> sheetPixels;
    SurfaceEntry saved{};
    uint16_t savedBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    uint8_t savedLines[PALETTE_LINE_COUNT];
};

TEST_F(Blitters, FlippedMatchesTheReference)
{
    std::mt19937 random(11);
    // Alpha 0 and 300 lie outside 1 to 255, covering both ends of what PrepareInk accepts.
    const int32_t alphas[] = {0, 1, 128, 255, 300};
    int32_t changed = 0;
    for (int32_t ink = 0; ink < 8; ++ink) {
        for (int32_t direction = 0; direction < 4; ++direction) {
            for (int32_t place = 0; place < 3; ++place) {
                for (int32_t trial = 0; trial < 4; ++trial) {
                    const int32_t width = 1 + (int32_t)(random() % 30), height = 1 + (int32_t)(random() % 30);
                    // Sources from -2 to 41 let frames start before or run past the 40-pixel
                    // sheet.
                    const int32_t sprX = (int32_t)(random() % 44) - 2, sprY = (int32_t)(random() % 44) - 2;
                    int32_t x = 4 + (int32_t)(random() % 30), y = 3 + (int32_t)(random() % 10);
                    // x runs from 3 down to 4 - width, so at least the first column falls left of
                    // the clip box.
                    if (place == 1)
                        x = 4 - 1 - (int32_t)(random() % (uint32_t)width); // reaches past clipX1
                    if (place == 2)
                        y = 3 - 1 - (int32_t)(random() % (uint32_t)height); // reaches past clipY1
                    const int32_t alpha = alphas[random() % 5];
                    Background((uint32_t)random());
                    background = screens[0];
                    DrawSpriteFlipped(x, y, width, height, sprX, sprY, direction, ink, alpha, kSheet);
                    ReferenceFlipped(expected, x, y, width, height, sprX, sprY, direction, ink, alpha, kSheet);
                    changed += Changed();
                    ASSERT_TRUE(SameAsReference()) << "ink " << ink << " direction " << direction << " at " << x
                                                   << ", " << y << " size " << width << " x " << height
                                                   << " from " << sprX << ", " << sprY << " alpha " << alpha;
                }
            }
        }
    }
    // Of the 384 trials, more than 192 must have changed the screen, so matching is not mostly two
    // untouched buffers.
    EXPECT_GT(changed, 8 * 4 * 3 * 4 / 2);
}

TEST_F(Blitters, WideRowsWithTransparentRunsMatchTheReference)
{
    // Rows long enough for the eight-pixel blocks: blocks wholly transparent, wholly opaque and
    // mixed, blocks cut by the clip box, read forwards and mirrored, with every ink.
    SetSheet(40, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            const int32_t i = y * 40 + x;
            const bool hole = (x + y) % 19 < 9 || (x * 7 + y) % 13 == 0; // runs of 0 and scattered ones
            // Indexes outside holes run from 1 to 255, so they are never transparent.
            sheetPixels[(size_t)i] = hole ? 0 : (uint8_t)(1 + (i * 37) % 255);
        }
    SetClipBounds(0, 0, 0, 64, 48);
    std::mt19937 random(31);
    for (int32_t ink = 0; ink < 8; ++ink) {
        for (int32_t direction = 0; direction < 4; ++direction) {
            for (int32_t trial = 0; trial < 6; ++trial) {
                // Widths of 8 to 40 and x from -12 to 27 give rows cut on either clip edge.
                const int32_t width = 8 + (int32_t)(random() % 33), height = 1 + (int32_t)(random() % 40);
                const int32_t x = (int32_t)(random() % 40) - 12, y = (int32_t)(random() % 20) - 4;
                const int32_t alpha = (int32_t)(random() % 256);
                Background((uint32_t)random());
                DrawSpriteFlipped(x, y, width, height, 0, 0, direction, ink, alpha, kSheet);
                ReferenceFlipped(expected, x, y, width, height, 0, 0, direction, ink, alpha, kSheet);
                ASSERT_TRUE(SameAsReference()) << "ink " << ink << " direction " << direction << " at " << x << ", "
                                               << y << " size " << width << " x " << height << " alpha " << alpha;
            }
        }
    }
}

TEST_F(Blitters, KeyedRowsOfThirtyTwoAndMoreMatchTheReference)
{
    // Rows without an ink run 32 pixels a step where the processor allows; each form (512-bit,
    // AVX2 and neither) must give the reference's pixels: every index value (all four quarters of
    // the palette), transparent runs (some longer than a step) and holes, rows of 32 to 64 pixels
    // with their remainders, read forwards and mirrored, cut by the clip box, with the palette
    // line changing between rows.
    sheetPixels.resize(64 * 40);
    // The sheet is widened to 64 columns. The vector was resized to 64 * 40 first, because
    // SetSheet does not resize it.
    SetSheet(64, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const int32_t i = y * 64 + x;
            const bool hole = (x + 3 * y) % 41 < 6 || (x * 5 + y) % 11 == 0 || (y % 7 == 3 && x >= 8 && x < 48);
            sheetPixels[(size_t)i] = hole ? 0 : (uint8_t)(i * 97 + y);
        }
    SetClipBounds(0, 0, 0, 64, 48);
    std::mt19937 random(43);
    for (const RowForm form : kRowForms) {
        UseRowForm(form);
        for (int32_t direction = 0; direction < 4; ++direction) {
            for (int32_t trial = 0; trial < 8; ++trial) {
                const int32_t width = 32 + (int32_t)(random() % 33), height = 1 + (int32_t)(random() % 40);
                // The first four trials start at column 0; the rest may start up to 12 columns
                // left of the screen.
                const int32_t x = trial < 4 ? 0 : (int32_t)(random() % 24) - 12, y = (int32_t)(random() % 16) - 4;
                Background((uint32_t)random());
                // Source column 64 - width puts each frame flush with the sheet's right edge.
                // Mirrored reads therefore start at the sheet's last column.
                DrawSpriteFlipped(x, y, width, height, 64 - width, 0, direction, InkNone, 255, kSheet);
                ReferenceFlipped(expected, x, y, width, height, 64 - width, 0, direction, InkNone, 255, kSheet);
                ASSERT_TRUE(SameAsReference()) << RowFormName(form) << " direction " << direction << " at "
                                               << x << ", " << y << " size " << width << " x " << height;
            }
        }
    }
    // Leaves the wide form selected for the tests after this one.
    UseRowForm(RowForm::Wide);
}

TEST_F(Blitters, RotozoomMatchesTheReference)
{
    std::mt19937 random(23);
    SetSheet(32, 40); // the rotating blit addresses rows of 2^lineSize bytes
    int32_t changed = 0;
    for (int32_t rotation : {0, 64, 200}) {
        for (int32_t flip = 0; flip < 2; ++flip) {
            for (int32_t scale : {256, 512, 1024}) {
                for (int32_t trial = 0; trial < 6; ++trial) {
                    const int32_t width = 1 + (int32_t)(random() % 24), height = 1 + (int32_t)(random() % 24);
                    const int32_t sprX = (int32_t)(random() % 30) - 2, sprY = (int32_t)(random() % 36) - 2;
                    // Pivots from 0 down to -(width + 3) place the anchor on or past the frame's
                    // right and bottom edges.
                    const int32_t pivotX = -(int32_t)(random() % (uint32_t)(width + 4));
                    const int32_t pivotY = -(int32_t)(random() % (uint32_t)(height + 4));
                    const int32_t x = (int32_t)(random() % 64), y = (int32_t)(random() % 48);
                    // Odd trials scale both axes alike; even trials keep y at 1 for a non-uniform
                    // scale.
                    const int32_t scaleY = trial & 1 ? scale : 512;
                    const int32_t ink = (int32_t)(random() % 8), alpha = (int32_t)(random() % 256);
                    Background((uint32_t)random());
                    background = screens[0];
                    DrawSpriteRotozoom(x, y, pivotX, pivotY, width, height, sprX, sprY, scale, scaleY, flip,
                                       (int16_t)rotation, ink, alpha, kSheet);
                    ReferenceRotozoom(expected, x, y, pivotX, pivotY, width, height, sprX, sprY, scale, scaleY, flip,
                                      rotation, ink, alpha, kSheet);
                    changed += Changed();
                    ASSERT_TRUE(SameAsReference()) << "rotation " << rotation << " flip " << flip << " scale "
                                                   << scale << " x " << scaleY << " ink " << ink;
                }
            }
        }
    }
    // More than 54 of the 108 trials must have drawn something.
    EXPECT_GT(changed, 3 * 2 * 3 * 6 / 2);
}

TEST_F(Blitters, ClippingAndTheDrawnFlag)
{
    std::fill(sheetPixels.begin(), sheetPixels.end(), 1);
    for (int32_t i = 0; i < 10; ++i)
        sheetPixels[i] = (uint8_t)(i + 1); // row 0: indexes 1 to 10
    // Every row uses bank 0, which holds colour i at index i, so a pixel's value is the index
    // drawn.
    memset(activePaletteLines, 0, sizeof(activePaletteLines));
    for (int32_t i = 0; i < 256; ++i)
        paletteBanks[0][i] = (uint16_t)i;

    // Columns -6 to 3 all lie left of clipX1 4, so nothing is visible and the flag stays 0.
    DrawSpriteFlipped(4 - 10, 5, 10, 1, 0, 0, 0, InkNone, 0, kSheet);
    EXPECT_EQ(drawVisible, 0);
    // Shifting by one brings the last column, index 10, onto screen column 4.
    DrawSpriteFlipped(4 - 9, 5, 10, 1, 0, 0, 0, InkNone, 0, kSheet);
    EXPECT_EQ(drawVisible, 1);
    EXPECT_EQ(Pixel(4, 5), 10);

    // Mirrored and cut on the left: source columns 6 down to 0 on screen columns 4 to 10.
    drawVisible = 0;
    DrawSpriteFlipped(4 - 3, 6, 10, 1, 0, 0, 1, InkNone, 0, kSheet);
    // At k 0, screen column 4 is dx 3. Mirrored, that reads source column 10 - 1 - 3 = 6, which
    // holds index 7.
    for (int32_t k = 0; k <= 6; ++k)
        EXPECT_EQ(Pixel(4 + k, 6), 7 - k) << k;

    // Sheets that are not there draw nothing and leave the flag clear.
    drawVisible = 0;
    DrawSpriteFlipped(10, 10, 8, 8, 0, 0, 0, InkNone, 0, 64);
    DrawSpriteFlipped(10, 10, 8, 8, 0, 0, 0, InkNone, 0, 40);
    // Column 200 lies past the 40-wide sheet, so every source pixel is skipped.
    DrawSpriteFlipped(10, 10, 8, 8, 200, 0, 0, InkNone, 0, kSheet); // frame outside its sheet
    DrawSpriteRotozoom(20, 20, 0, 0, 8, 8, 0, 0, 512, 512, 0, 0, InkNone, 0, 0xFF);
    DrawDeformedSprite(0xFF, InkNone, 0);
    EXPECT_EQ(drawVisible, 0);
    EXPECT_EQ(Pixel(12, 12), 0);

    // Ink 2 with alpha above 255 draws opaque; alpha 0 draws nothing.
    DrawSpriteFlipped(20, 20, 1, 1, 0, 0, 0, InkAlpha, 300, kSheet);
    // Row 0, column 0 holds index 1, which bank 0 maps to colour 1.
    EXPECT_EQ(Pixel(20, 20), 1);
    DrawSpriteFlipped(21, 20, 1, 1, 0, 0, 0, InkAlpha, 0, kSheet);
    EXPECT_EQ(Pixel(21, 20), 0);
    // An ink above 7 flags the sprite and draws nothing.
    drawVisible = 0;
    // The flag is set even though no pixel is written.
    DrawSpriteFlipped(22, 20, 1, 1, 0, 0, 0, 8, 255, kSheet);
    EXPECT_EQ(drawVisible, 1);
    EXPECT_EQ(Pixel(22, 20), 0);
}

TEST_F(Blitters, RotozoomCoverage)
{
    std::fill(sheetPixels.begin(), sheetPixels.end(), 3);
    SetSheet(32, 40);
    // Clears the screen, draws a fixed 8 x 6 frame and returns the smallest and largest column and
    // row among the written points.
    auto covered = [&](int32_t flip, int16_t rotation) {
        Fill(0);
        DrawSpriteRotozoom(30, 20, -5, -4, 8, 6, 2, 2, 512, 512, flip, rotation, InkNone, 0, kSheet);
        int32_t minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (const auto &[px, py] : Written()) {
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
        return std::vector<int32_t>{minX, maxX, minY, maxY};
    };
    // Without rotation, x 30 with pivot -5 gives columns 25 to 32 (8 wide). y 20 with pivot -4
    // gives rows 16 to 21 (6 high).
    EXPECT_EQ(covered(0, 0), (std::vector<int32_t>{25, 32, 16, 21}));
    // Flipping mirrors the frame around x, moving the same 8 columns to 27 to 34.
    EXPECT_EQ(covered(1, 0), (std::vector<int32_t>{27, 34, 16, 21}));
    // Rotation 512 wraps to 0, so it covers exactly the unrotated pixels.
    EXPECT_EQ(covered(0, 512), covered(0, 0));
}

TEST_F(Blitters, DeformedSpriteFillsWholeRows)
{
    std::fill(sheetPixels.begin(), sheetPixels.end(), 2);
    SetSheet(32, 32);
    // The clip allows rows 5 and 6 only, with x bounds 10 and 20.
    SetClipBounds(0, 10, 5, 20, 7);
    for (int32_t row = 0; row < 48; ++row)
        scanlines[row] = ScanlineInfo{{row << 16, 0}, {0x10000, 0}};
    DrawDeformedSprite(kSheet, InkNone, 0);
    EXPECT_EQ(drawVisible, 1);
    const Points written = Written();
    // The expectation is every column of both rows, two full pitches, although the clip box x
    // bounds are 10 and 20.
    EXPECT_EQ(written.size(), (size_t)(2 * screens[0].pitch));
    EXPECT_TRUE(written.count({0, 5}) && written.count({63, 6}));
    // scanlines is shared, so its first 48 entries are cleared for later tests.
    memset(scanlines, 0, sizeof(ScanlineInfo) * 48);
}

} // namespace
