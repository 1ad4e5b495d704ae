/*
 * Draws one 424 x 240 frame using every primitive and several inks, then writes it through
 * WriteScreenPng into a temporary folder. The PNG is parsed by hand: the signature, the IHDR size
 * and each chunk's CRC are checked, and the IDAT data is gathered. The data is then inflated with
 * zlib, and sampled pixels are compared against the 16-bit screen. BigEndian reads the four-byte
 * fields that PNG stores most significant byte first.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <string>

#include "Graphics/Circles.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Polygons.hpp"
#include "Graphics/Rectangles.hpp"
#include "DrawFixture.hpp"
#include "support/ScreenPng.hpp"
#include "support/TempDir.hpp"

namespace {

class FrameTest : public DrawFixture {};

uint32_t BigEndian(const std::string &bytes, size_t at)
{
    // Each byte goes through uint8_t first so that chars above 127 do not sign-extend into the
    // higher bits.
    return ((uint32_t)(uint8_t)bytes[at] << 24) | ((uint32_t)(uint8_t)bytes[at + 1] << 16) |
           ((uint32_t)(uint8_t)bytes[at + 2] << 8) | (uint8_t)bytes[at + 3];
}

// Every primitive on one frame, written as a PNG and read back. With KOBU_SAVE_FRAMES set to a
// folder, the picture is also left there to be looked at.
TEST_F(FrameTest, AFrameOfEveryPrimitiveReadsBackFromItsPng)
{
    SetScreenDimensions(&screens[0], 424, 240);
    FillScreen(0x203040, 255, 255, 255);
    DrawRect(10, 10, 120, 60, 0xC03020, 0, InkNone, true);
    DrawRect(70, 40, 120, 60, 0x30C040, 128, InkAlpha, true);
    DrawRect(150, 20, 60, 100, 0x404040, 255, InkAdd, true);
    DrawCircle(300, 60, 40, 0xE0E020, 0, InkNone, true);
    DrawCircleOutline(300, 60, 44, 50, 0xFFFFFF, 0, InkBlend, true);
    for (int32_t i = 0; i < 16; ++i)
        DrawLine(212, 230, 212 + (i - 8) * 24, 130, 0xFF80FF, 0, InkNone, true);
    // Face vertices are 16.16 fixed point, so 20 << 16 is x 20.
    Vector2 face[] = {{20 << 16, 200 << 16}, {100 << 16, 120 << 16}, {180 << 16, 210 << 16}};
    uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    DrawBlendedFace(face, colours, 3, 0, InkNone);
    DrawDevText("KOBU developer text 0123456789\nLine two: {}[]()<>!?@#$%&*+-=/\\|~^_`'\";:,.", 212, 96, DevTextCenter,
                0xFFFFFF);

    TempDir dir{"kobu-frame"};
    ASSERT_TRUE(WriteScreenPng(&screens[0], "frame.png"));
    if (const char *keep = getenv("KOBU_SAVE_FRAMES"))
        WriteScreenPng(&screens[0], (std::string(keep) + "/frame.png").c_str());

    std::string png = ReadWholeFile("frame.png");
    // The minimum is 8 signature bytes, 25 for the IHDR chunk (4 length, 4 type, 13 data, 4 CRC)
    // and 12 for at least one more chunk.
    ASSERT_GT(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // Width sits at offset 16, after the 8-byte signature and IHDR's length and type; height
    // follows at 20.
    EXPECT_EQ(BigEndian(png, 16), 424u);
    EXPECT_EQ(BigEndian(png, 20), 240u);

    // Walk the chunks, check each CRC and gather the picture data.
    std::string packed;
    // A chunk is its length, type, data and CRC, which is 12 bytes beyond the data; the CRC covers
    // the type and the data, hence at + 4 and 4 + length.
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = BigEndian(png, at);
        ASSERT_LE(at + 12 + length, png.size());
        uLong crc = crc32(0L, (const Bytef *)png.data() + at + 4, 4 + length);
        EXPECT_EQ(BigEndian(png, at + 8 + length), (uint32_t)crc);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            packed += png.substr(at + 8, length);
        at += 12 + length;
    }
    // Each of the 240 rows is one filter byte and then 424 RGB triples: 240 * 1273 = 305520 bytes.
    std::string raw(240 * (1 + 424 * 3), '\0');
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress((Bytef *)raw.data(), &rawSize, (const Bytef *)packed.data(), packed.size()), Z_OK);
    // An exact size also rules out a stream that inflates to fewer rows.
    ASSERT_EQ(rawSize, raw.size());
    // The samples are inside the first rectangle, in the blended overlap, at the circle's centre
    // and at the bottom-right corner.
    for (auto [x, y] : {std::pair{15, 15}, std::pair{100, 50}, std::pair{300, 60}, std::pair{423, 239}}) {
        uint16_t pixel = Pixel(x, y);
        const uint8_t *rgb = (const uint8_t *)raw.data() + y * (1 + 424 * 3) + 1 + x * 3;
        // Screen pixels pack 5, 6 and 5 bits of red, green and blue, so each PNG byte's top bits
        // must equal its field.
        EXPECT_EQ(rgb[0] >> 3, pixel >> 11) << x << "," << y;
        EXPECT_EQ(rgb[1] >> 2, (pixel >> 5) & 63);
        EXPECT_EQ(rgb[2] >> 3, pixel & 31);
    }
}

} // namespace
