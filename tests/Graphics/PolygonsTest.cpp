/*
 * Tests the polygon fillers through DrawFixture: DrawFace fills vertices given in 16.16 fixed
 * point with one colour, and DrawBlendedFace interpolates one colour per vertex. Each test checks
 * the written pixel set, the RGB565 values and drawVisible for coverage, degenerate input,
 * clipping, colour masking and inks.
 */
#include <gtest/gtest.h>

#include "Graphics/Ink.hpp"
#include "Graphics/Polygons.hpp"
#include "DrawFixture.hpp"

namespace {

class PolygonsTest : public DrawFixture {};

// Converts whole pixels to the 16.16 positions the face calls take, so V(4, 0) is {0x40000, 0}.
Vector2 V(int32_t x, int32_t y)
{
    return {x << 16, y << 16};
}

TEST_F(PolygonsTest, TriangleFillsTenPixels)
{
    Vector2 triangle[] = {V(0, 0), V(4, 0), V(0, 4)};
    DrawFace(triangle, 3, 255, 255, 255, 0, InkNone);
    // Rows 0 to 3 hold 4, 3, 2 and 1 pixels, since each row stops before the slanted edge, and the
    // bottom vertex's row 4 gets none.
    EXPECT_EQ(Written(), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}));
    EXPECT_EQ(Pixel(0, 0), 0xFFFF);
    EXPECT_EQ(drawVisible, 0) << "faces never flag";
}

TEST_F(PolygonsTest, DegenerateFacesDrawNothing)
{
    // All three vertices share y 10, so the face spans no rows; counts of 2, 1 and 0 and a null
    // list must also return without writing.
    Vector2 flat[] = {V(2, 10), V(20, 10), V(9, 10)};
    DrawFace(flat, 3, 255, 255, 255, 0, InkNone);
    Vector2 two[] = {V(2, 2), V(20, 20)};
    DrawFace(two, 2, 255, 255, 255, 0, InkNone);
    DrawFace(two, 1, 255, 255, 255, 0, InkNone);
    DrawFace(two, 0, 255, 255, 255, 0, InkNone);
    DrawFace(nullptr, 0, 255, 255, 255, 0, InkNone);
    uint32_t colours[] = {0xFFFFFF, 0xFFFFFF};
    DrawBlendedFace(two, colours, 2, 0, InkNone);
    DrawBlendedFace(two, colours, 0, 0, InkNone);
    EXPECT_TRUE(Written().empty());
}

TEST_F(PolygonsTest, ClippedRows)
{
    SetClipBounds(0, 0, 10, 64, 20);
    // The clip box keeps rows 10 to 19, so the tall quad leaves 10 rows of the 10 columns 5 to 14.
    Vector2 tall[] = {V(5, -30), V(15, -30), V(15, 100), V(5, 100)};
    DrawFace(tall, 4, 255, 255, 255, 0, InkNone);
    int32_t top = 99, bottom = -1;
    for (auto [x, y] : Written()) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        EXPECT_TRUE(x >= 5 && x < 15);
    }
    EXPECT_EQ(top, 10);
    EXPECT_EQ(bottom, 19);
    EXPECT_EQ(Written().size(), 10u * 10u);

    // Components are masked to 8 bits; colours come through the conversion tables.
    Fill(0);
    SetClipBounds(0, 0, 0, 64, 48);
    Vector2 square[] = {V(0, 0), V(2, 0), V(2, 2), V(0, 2)};
    // Masking gives 0xFF, 0x00 and 0xFF, which is full red and blue with no green.
    DrawFace(square, 4, 0x1FF, 0x100, 0x2FF, 0, InkNone);
    EXPECT_EQ(Pixel(0, 0), 0xF81F);
}

TEST_F(PolygonsTest, BlendedQuad)
{
    Vector2 quad[] = {V(0, 0), V(8, 0), V(8, 2), V(0, 2)};
    uint32_t colours[] = {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000};
    DrawBlendedFace(quad, colours, 4, 0, InkNone);
    Points expected;
    for (int32_t y = 0; y <= 2; ++y) {
        for (int32_t x = 0; x < 8; ++x)
            expected.insert({x, y});
    }
    EXPECT_EQ(Written(), expected);
    for (int32_t y = 0; y <= 2; ++y) {
        EXPECT_EQ(Pixel(0, y), 0xF800);
        // The last written column is x 7, before the blue edge at x 8, so it is not pure blue.
        EXPECT_EQ(Pixel(7, y), 0x181B);
    }

    // Left of the clip box the span keeps the colours it would have had there.
    uint16_t unclipped[8];
    for (int32_t x = 0; x < 8; ++x)
        unclipped[x] = Pixel(x, 1);
    Fill(0);
    SetClipBounds(0, 3, 0, 64, 48);
    DrawBlendedFace(quad, colours, 4, 0, InkNone);
    for (int32_t x = 0; x < 8; ++x)
        EXPECT_EQ(Pixel(x, 1), x < 3 ? 0 : unclipped[x]) << x;
}

TEST_F(PolygonsTest, InksApply)
{
    Fill(0xFFFF);
    Vector2 square[] = {V(0, 0), V(4, 0), V(4, 4), V(0, 4)};
    DrawFace(square, 4, 0, 0, 0, 255, InkSubtract);
    EXPECT_EQ(Pixel(1, 1), 0x0861);
    EXPECT_EQ(Pixel(5, 1), 0xFFFF);
    DrawFace(square, 4, 0, 0, 0, 0, InkAlpha); // alpha 0: nothing
    EXPECT_EQ(Pixel(1, 1), 0x0861);
}

} // namespace
