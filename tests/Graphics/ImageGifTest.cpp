/*
 * Tests the GIF decoder ImageGIF on files written by the fixture writer WriteGif or by giflib.
 * Decode mirrors the sheet loaders' two calls: Load with a name reads the header and leaves the
 * file open. Decode may then point pixels at a prefilled block, and Load(nullptr, 0) decodes the
 * picture and must close the file. Hand-edited header bytes and hand-packed LZW codes cover
 * interlacing, colour tables, extensions, broken codes, cut files and bad input. giflib checks
 * that both sides agree. The temp pool holds the decoder block and is reset around each test.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Storage.hpp"
#include "Graphics/ImageGif.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

struct Decoded {
    // True only when the second Load call succeeded; pixels stays empty otherwise, while palette
    // is filled whenever the image has one.
    bool ok = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> palette;
};

// Each step of a 32-bit linear congruential generator yields its top byte, so a seed always gives
// the same bytes.
std::vector<uint8_t> Noise(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = (uint8_t)(seed >> 24);
    }
    return bytes;
}

// Colour i is i * 0x010305 + 0x102030 kept to 24 bits; for example, i 1 gives 0x112335.
std::vector<uint32_t> Ramp(size_t count)
{
    std::vector<uint32_t> colours(count);
    for (size_t i = 0; i < count; ++i)
        colours[i] = (uint32_t)(i * 0x010305u + 0x102030u) & 0xFFFFFFu;
    return colours;
}

class ImageGif : public testing::Test {
protected:
    void SetUp() override
    {
        // Storage is set up only when the temp pool has no data yet; later tests reuse it and only
        // reset the pool.
        if (!storagePools[PoolTemp].data) {
            storageInitFailPool = -1;
            ASSERT_TRUE(InitStorage());
        }
        ResetStorage(PoolTemp);
    }
    void TearDown() override { ResetStorage(PoolTemp); }

    void Save(const std::string &name, const std::vector<uint8_t> &bytes) { WriteWholeFile(name, AsString(bytes)); }

    // Decodes with the two calls the sheet loaders make; prefill seeds a caller-supplied block.
    Decoded Decode(const std::string &name, int prefill = -1)
    {
        Decoded result;
        ImageGIF image;
        // The decoder block must come from storage before Load; the noDecoder case shows that Load
        // fails without it.
        AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
        // With a name and 1, Load reads the header only and keeps the file open for the
        // continuation call.
        if (!image.Load(name.c_str(), 1))
            return result;
        result.width = image.width;
        result.height = image.height;
        std::vector<uint8_t> block;
        // The caller's block is width * height bytes of the prefill value, so any byte the decoder
        // never writes keeps that value, as with 0xEE below.
        if (prefill >= 0) {
            block.assign((size_t)image.width * (size_t)image.height, (uint8_t)prefill);
            image.pixels = block.data();
        }
        // A null name with 0 continues decoding from the file the header call left open.
        result.ok = image.Load(nullptr, 0);
        EXPECT_EQ(image.file.handle, nullptr) << "the decoder closes its file";
        if (result.ok && image.pixels)
            result.pixels.assign(image.pixels, image.pixels + (size_t)image.width * (size_t)image.height);
        if (image.palette)
            result.palette.assign(image.palette, image.palette + IMAGE_PALETTE_SIZE);
        // pixels is cleared because block is freed when Decode returns.
        if (prefill >= 0)
            image.pixels = nullptr;
        return result;
    }

    TempDir dir{"kobu-gif"};
    // Members are destroyed in reverse order, so scope goes before dir.
    DataFileScope scope;
};

// Rows of a 5 x 3 picture.
const std::vector<uint8_t> RowA = {1, 1, 1, 1, 1}, RowB = {2, 3, 2, 3, 2}, RowC = {7, 6, 5, 4, 3};

std::vector<uint8_t> Rows(std::initializer_list<std::vector<uint8_t>> rows)
{
    std::vector<uint8_t> out;
    for (const auto &row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

TEST_F(ImageGif, InterlacedPictureOfThreeRowsArrivesAsRowsZeroTwoOne)
{
    // Written plainly, then flagged as interlaced: the stream's rows land on rows 0, 2, 1.
    std::vector<uint8_t> file = WriteGif(5, 3, Rows({RowA, RowB, RowC}), Ramp(8));
    // The descriptor follows the 13 header bytes and 8 colours of 3 bytes each; 0x2C opens it, and
    // its byte 9 holds the packed flags where 0x40 marks interlacing.
    const size_t descriptor = 13 + 8 * 3;
    ASSERT_EQ(file[descriptor], 0x2C);
    file[descriptor + 9] |= 0x40;
    Save("Flagged.gif", file);
    // For three rows the passes start at 0, 4, 2 and 1, and 4 lies past the end; stream rows A, B
    // and C therefore land on rows 0, 2 and 1, reading back as A, C, B.
    EXPECT_EQ(Decode("Flagged.gif").pixels, Rows({RowA, RowC, RowB}));

    GifWriteOptions interlaced;
    interlaced.interlace = true;
    Save("Interlaced.gif", WriteGif(5, 3, Rows({RowA, RowB, RowC}), Ramp(8), interlaced));
    // With interlace set, the writer emits rows in pass order, so decoding restores the picture
    // order.
    EXPECT_EQ(Decode("Interlaced.gif").pixels, Rows({RowA, RowB, RowC}));
}

TEST_F(ImageGif, VariedPictureWithFullWidthCodesAndTableClearsDecodesExactly)
{
    // Runs, a ramp and noise: long strings, the code for the string being defined, 12-bit codes
    // and clears when the table fills.
    std::vector<uint8_t> pixels = Noise(64 * 64, 7);
    // Row 0 is one long run of 9, row 1 steps through values that each repeat four times, and the
    // remaining 62 rows stay noise.
    for (int32_t x = 0; x < 64; ++x) {
        pixels[(size_t)x] = 9;
        pixels[(size_t)(64 + x)] = (uint8_t)(x / 4);
    }
    GifLzwStats stats;
    // The stats show the encoded data really reaches 12-bit codes and at least one clear, so the
    // decoding below covers both.
    GifImageData(pixels, 8, &stats);
    EXPECT_EQ(stats.maxCodeSize, 12);
    EXPECT_GE(stats.clears, 1);

    for (bool interlace : {false, true}) {
        GifWriteOptions options;
        options.interlace = interlace;
        Save("Varied.gif", WriteGif(64, 64, pixels, Ramp(256), options));
        Decoded decoded = Decode("Varied.gif");
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.pixels, pixels) << "interlace " << interlace;
        EXPECT_EQ(std::vector<uint32_t>(decoded.palette.begin(), decoded.palette.end()), Ramp(256));
    }
}

TEST_F(ImageGif, SmallCodeSizesAndLongRunsDecodeExactly)
{
    struct Case {
        int32_t width, height;
        uint8_t mask;
        int32_t minCodeSize;
    };
    // Each mask keeps the values inside the code size's alphabet; mask 0 makes 200 x 200 zeros,
    // one long run.
    const Case cases[] = {{1, 1, 1, 2}, {300, 2, 1, 2}, {33, 31, 3, 2}, {40, 40, 0x0F, 4}, {97, 45, 0x7F, 7}, {200, 200, 0, 2}};
    for (const Case &c : cases) {
        std::vector<uint8_t> pixels = Noise((size_t)(c.width * c.height), (uint32_t)c.width);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i / 17) % 2 ? (uint8_t)(pixels[i] & c.mask) : (uint8_t)(c.mask & 1);
        GifWriteOptions options;
        options.minCodeSize = c.minCodeSize;
        Save("Case.gif", WriteGif(c.width, c.height, pixels, Ramp(256), options));
        EXPECT_EQ(Decode("Case.gif").pixels, pixels) << c.width << " x " << c.height;
    }
}

TEST_F(ImageGif, ExtensionsArePassedByTheirSubBlocks)
{
    const std::vector<uint8_t> pixels = Rows({RowA, RowB, RowC});
    GifWriteOptions options;
    // A comment full of descriptor bytes and a graphic control block before the picture.
    options.beforeImage.push_back(GifExtension(0xFE, std::vector<uint8_t>(300, 0x2C)));
    options.beforeImage.push_back(GifExtension(0xF9, {0x01, 0x2C, 0x00, 0x2C}));
    Save("Extensions.gif", WriteGif(5, 3, pixels, Ramp(8), options));
    Decoded decoded = Decode("Extensions.gif");
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, pixels);
}

TEST_F(ImageGif, ColourTables)
{
    const std::vector<uint8_t> pixels = Rows({RowA, RowB, RowC});

    // Without the flag the table is still read by its announced size.
    GifWriteOptions noFlag;
    // The table size still comes from the low bits of the header's packed byte.
    noFlag.globalTableFlag = false;
    Save("NoFlag.gif", WriteGif(5, 3, pixels, Ramp(16), noFlag));
    Decoded decoded = Decode("NoFlag.gif");
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(std::vector<uint32_t>(decoded.palette.begin(), decoded.palette.begin() + 16), Ramp(16));
    EXPECT_EQ(decoded.pixels, pixels);

    // A local table of 256 colours is consumed whole; its first 128 fill entries 128-255.
    GifWriteOptions local;
    std::vector<uint32_t> localColours(256);
    for (size_t i = 0; i < 256; ++i)
        localColours[i] = 0xA00000u | (uint32_t)i;
    // The global table has 4 colours, entry 4 stays 0 and the local table's first 128 colours fill
    // entries 128 to 255.
    local.localPalette = localColours;
    Save("Local.gif", WriteGif(5, 3, pixels, Ramp(4), local));
    decoded = Decode("Local.gif");
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, pixels);
    EXPECT_EQ(std::vector<uint32_t>(decoded.palette.begin(), decoded.palette.begin() + 4), Ramp(4));
    EXPECT_EQ(decoded.palette[4], 0u);
    EXPECT_EQ(std::vector<uint32_t>(decoded.palette.begin() + 128, decoded.palette.end()),
              std::vector<uint32_t>(localColours.begin(), localColours.begin() + 128));
}

TEST_F(ImageGif, PictureSmallerThanTheScreenIsDecodedAtTheScreenSize)
{
    GifWriteOptions options;
    // The picture is 4 x 2 while the writer lays out a screen of 8 x 1.
    options.descriptorWidth = 4;
    options.descriptorHeight = 2;
    const std::vector<uint8_t> stream = {1, 2, 3, 1, 2, 3, 1, 2};
    std::vector<uint8_t> file = WriteGif(8, 1, stream, Ramp(4), options);
    // Byte 8 is the low byte of the little-endian screen height, so the screen becomes 8 x 4 and
    // the decoder returns 32 bytes.
    file[8] = 4; // screen height 4 (the writer laid out one row of 8)
    Save("Small.gif", file);
    Decoded decoded = Decode("Small.gif", 0xEE);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, 8);
    EXPECT_EQ(decoded.height, 4);
    ASSERT_EQ(decoded.pixels.size(), 32u);
    // The 8 stream codes fill the screen's first row of 8; only that row is checked.
    EXPECT_EQ(std::vector<uint8_t>(decoded.pixels.begin(), decoded.pixels.begin() + 8), stream);
}

// Packs codes of the given widths, least significant bit first, into a picture's data blocks.
std::vector<uint8_t> PackCodes(int32_t minCodeSize, const std::vector<std::pair<uint32_t, int32_t>> &codes)
{
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int32_t count = 0;
    for (const auto &[code, width] : codes) {
        // Each code must fit in its width, or its high bits would spill into the next code.
        buffer |= code << count;
        count += width;
        while (count >= 8) {
            bytes.push_back((uint8_t)buffer);
            buffer >>= 8;
            count -= 8;
        }
    }
    // A partly filled last byte goes out with its unused high bits at 0.
    if (count)
        bytes.push_back((uint8_t)buffer);
    std::vector<uint8_t> out = {(uint8_t)minCodeSize, (uint8_t)bytes.size()};
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.push_back(0);
    return out;
}

// A 4 x 2 file around the given picture data.
std::vector<uint8_t> WithData(const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> file = WriteGif(4, 2, std::vector<uint8_t>(8, 0), Ramp(4));
    // Header 13, a 4-colour table of 12 and a 10-byte descriptor: the picture data starts at byte
    // 35 and is replaced, with the trailer 0x3B appended.
    const size_t start = 13 + 4 * 3 + 10;
    file.resize(start);
    file.insert(file.end(), data.begin(), data.end());
    file.push_back(0x3B);
    return file;
}

TEST_F(ImageGif, BrokenCodesEndTheRowAndTheNextRowGoesOn)
{
    // Clear, literal 1, then 7 (not yet defined): row 0 ends after one byte. Row 1 reads
    // 2 3 (the width grows to 4 bits once entry 7 is made) 2 3, then the end code.
    Save("Broken.gif", WithData(PackCodes(2, {{4, 3}, {1, 3}, {7, 3}, {2, 3}, {3, 3}, {2, 4}, {3, 4}, {5, 4}})));
    Decoded decoded = Decode("Broken.gif", 0xEE);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{1, 0xEE, 0xEE, 0xEE, 2, 3, 2, 3}));

    // An end code before the first row is full: the rest of that row keeps its bytes, and once
    // the data blocks are over every further code reads as 0.
    Save("Early.gif", WithData(PackCodes(2, {{4, 3}, {3, 3}, {5, 3}})));
    decoded = Decode("Early.gif", 0xEE);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{3, 0xEE, 0xEE, 0xEE, 0, 0, 0, 0}));
}

TEST_F(ImageGif, RowsInOrderDecodeAsInterlacedRowsAreSpelled)
{
    // Rows in order copy each string from where it was written before; interlaced rows spell it
    // from the code tables. The same data must give the same rows either way (interlaced rows
    // land in pass order), whole or damaged: strings carried into the next row, rows ended early
    // by broken codes (their strings are spelled), the code being defined, full tables, clears.
    struct Case {
        int32_t width, height, colours;
        uint8_t mask;
    };
    // Cases span 2 to 256 colours and include widths and heights both below and above 8.
    const Case cases[] = {{13, 11, 4, 3}, {40, 9, 16, 15}, {7, 30, 256, 0xFF}, {120, 90, 256, 0xFF}, {64, 64, 2, 1}};
    uint32_t seed = 5;
    for (const Case &c : cases) {
        const size_t area = (size_t)c.width * (size_t)c.height;
        std::vector<uint8_t> pixels = Noise(area, (uint32_t)c.width);
        for (size_t i = 0; i < area; ++i)
            pixels[i] = (i / 23) % 3 ? (uint8_t)(pixels[i] & c.mask) : (uint8_t)((i / 5) & c.mask);
        const std::vector<uint8_t> whole = WriteGif(c.width, c.height, pixels, Ramp((size_t)c.colours));
        // flags is the descriptor's packed byte; data skips it and the code size byte to reach the
        // first sub-block length.
        const size_t flags = 13 + 3 * (size_t)c.colours + 9, data = flags + 2;
        std::vector<int32_t> order; // the row each decoded row lands on when interlaced
        // Row k of the interlaced stream lands on order[k]; for a height of 11 that gives 0, 8, 4,
        // 2, 6, 10, 1, 3, 5, 7, 9.
        for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int32_t y = start; y < c.height; y += step)
                order.push_back(y);
        for (int32_t damage = 0; damage < 12; ++damage) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", damage " << damage);
            std::vector<uint8_t> file = whole;
            for (int32_t k = 0; k < damage; ++k) {
                seed = seed * 1664525u + 1013904223u;
                // Offsets fall between data and three bytes before the end, sparing the final
                // terminator and trailer; XOR with 1 to 255 always changes the byte, sub-block
                // lengths included.
                file[data + (seed >> 8) % (file.size() - data - 2)] ^= (uint8_t)(1 + (seed >> 24) % 255);
            }
            Save("Plain.gif", file);
            file[flags] |= 0x40;
            Save("Interlaced.gif", file);
            const Decoded plain = Decode("Plain.gif", 0xEE), interlaced = Decode("Interlaced.gif", 0xEE);
            ASSERT_TRUE(plain.ok);
            ASSERT_TRUE(interlaced.ok);
            // Only an undamaged file must give back the original picture.
            if (damage == 0) {
                EXPECT_EQ(plain.pixels, pixels);
            }
            // Plain row k must equal interlaced row order[k], damaged or not.
            for (int32_t k = 0; k < c.height; ++k) {
                const auto row = plain.pixels.begin() + (ptrdiff_t)k * c.width;
                const auto spelled = interlaced.pixels.begin() + (ptrdiff_t)order[(size_t)k] * c.width;
                ASSERT_TRUE(std::equal(row, row + c.width, spelled)) << "row " << k;
            }
        }
    }
}

TEST_F(ImageGif, BadFilesFailOrDecodeWithoutReachingPastTheirBlocks)
{
    EXPECT_FALSE(Decode("Missing.gif").ok);

    ImageGIF noDecoder;
    Save("Plain.gif", WriteGif(5, 3, Rows({RowA, RowB, RowC}), Ramp(8)));
    // Without a decoder block even a good file fails.
    EXPECT_FALSE(noDecoder.Load("Plain.gif", 0));
    // The continuation needs a file left open by the header call.
    ImageGIF notOpened;
    AllocStorage(&notOpened.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    // Without a prior header call there is no open file to continue from.
    EXPECT_FALSE(notOpened.Load(nullptr, 0));

    // Only a trailer after the colour table; a code size that cannot be.
    std::vector<uint8_t> noPicture = WriteGif(5, 3, Rows({RowA, RowB, RowC}), Ramp(8));
    // Truncated after the colour table with a trailer added, the file holds no image descriptor.
    noPicture.resize(13 + 8 * 3);
    noPicture.push_back(0x3B);
    Save("NoPicture.gif", noPicture);
    EXPECT_FALSE(Decode("NoPicture.gif").ok);
    std::vector<uint8_t> wide = WriteGif(5, 3, Rows({RowA, RowB, RowC}), Ramp(8));
    // The code size byte follows the 10-byte descriptor; 12 must be refused.
    wide[13 + 8 * 3 + 10] = 12;
    Save("Wide.gif", wide);
    EXPECT_FALSE(Decode("Wide.gif").ok);

    // Every prefix of a real file: no read or write outside the blocks (the sanitizers watch).
    std::vector<uint8_t> pixels = Noise(24 * 20, 3);
    GifWriteOptions options;
    options.interlace = true;
    options.localPalette = Ramp(256);
    options.beforeImage.push_back(GifExtension(0xFE, {1, 2, 3}));
    const std::vector<uint8_t> file = WriteGif(24, 20, pixels, Ramp(256), options);
    // Every seventh prefix length, starting from the empty file, is decoded with and without a
    // caller block; the results are ignored.
    for (size_t length = 0; length < file.size(); length += 7) {
        Save("Cut.gif", std::vector<uint8_t>(file.begin(), file.begin() + (long)length));
        Decode("Cut.gif");
        Decode("Cut.gif", 0);
    }
}

TEST_F(ImageGif, EngineStringNamesAndOneCallLoads)
{
    const std::vector<uint8_t> pixels = Rows({RowA, RowB, RowC});
    Save("Plain.gif", WriteGif(5, 3, pixels, Ramp(8)));
    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    // A name with 0 decodes in one call, and without a caller block pixels must still be set.
    ASSERT_TRUE(image.Load("Plain.gif", 0));
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(image.pixels, image.pixels + 15), pixels);
}

// --- Files written by giflib, decoded by giflib and by us ---------------------------------------

struct GiflibPicture {
    int32_t width, height, colours;
    bool interlace;
    bool local;
    bool comment;
};

// Writes the picture with giflib as GIF89a with a Ramp global table. The optional local table is
// the same ramp XOR 0x00FF00, so it differs from the global one. An optional comment and a 4-byte
// graphic control extension precede the image. It returns true only when every call, the close
// included, succeeds.
bool WriteWithGiflib(const std::string &path, const GiflibPicture &picture, const std::vector<uint8_t> &pixels)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return false;
    const std::vector<uint32_t> colours = Ramp((size_t)picture.colours);
    auto makeMap = [&](uint32_t tint) {
        std::vector<GifColorType> entries((size_t)picture.colours);
        for (size_t i = 0; i < entries.size(); ++i) {
            const uint32_t c = colours[i] ^ tint;
            entries[i] = {(GifByteType)(c >> 16), (GifByteType)(c >> 8), (GifByteType)c};
        }
        // giflib builds maps only for power-of-two counts; the cases use 2, 16, 128 and 256.
        return GifMakeMapObject(picture.colours, entries.data());
    };
    ColorMapObject *global = makeMap(0);
    ColorMapObject *local = picture.local ? makeMap(0x00FF00) : nullptr;
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, global) == GIF_OK;
    if (ok && picture.comment) {
        const char text[] = "a comment, with commas, and ; marks";
        ok = EGifPutComment(gif, text) == GIF_OK;
    }
    if (ok) {
        GifByteType control[4] = {0x04, 10, 0, 0x2C};
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, picture.interlace, local) == GIF_OK;
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    auto putRow = [&](int y) {
        return EGifPutLine(gif, const_cast<GifPixelType *>(pixels.data() + (size_t)y * (size_t)picture.width), picture.width) ==
               GIF_OK;
    };
    // EGifPutLine takes rows in stream order, so an interlaced picture is fed pass by pass.
    if (picture.interlace) {
        for (const auto &pass : passes)
            for (int y = pass[0]; ok && y < picture.height; y += pass[1])
                ok = putRow(y);
    }
    else {
        for (int y = 0; ok && y < picture.height; ++y)
            ok = putRow(y);
    }
    // The close runs even after a failed step so the file is released; its result and ok must both
    // be good.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(global);
    if (local)
        GifFreeMapObject(local);
    return ok;
}

TEST_F(ImageGif, FilesWrittenByGiflibDecodeAsGiflibDecodesThem)
{
    const GiflibPicture pictures[] = {
        {1, 1, 2, false, false, false},   {17, 13, 2, false, false, true},  {64, 64, 256, false, false, false},
        {64, 64, 256, true, false, true}, {200, 150, 16, true, true, true}, {123, 77, 128, false, true, false},
        {320, 240, 256, false, false, true},
    };
    for (const GiflibPicture &picture : pictures) {
        SCOPED_TRACE(testing::Message() << picture.width << " x " << picture.height << ", " << picture.colours << " colours"
                                        << (picture.interlace ? ", interlaced" : "") << (picture.local ? ", local table" : ""));
        std::vector<uint8_t> pixels = Noise((size_t)(picture.width * picture.height), (uint32_t)picture.height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (uint8_t)(((i / 9) % 4 ? pixels[i] : i / 50) % (uint32_t)picture.colours);
        ASSERT_TRUE(WriteWithGiflib(dir.Path() + "/Peer.gif", picture, pixels));

        int error = 0;
        GifFileType *gif = DGifOpenFileName((dir.Path() + "/Peer.gif").c_str(), &error);
        ASSERT_NE(gif, nullptr);
        ASSERT_EQ(DGifSlurp(gif), GIF_OK);
        ASSERT_GE(gif->ImageCount, 1);
        const SavedImage &saved = gif->SavedImages[0];
        std::vector<uint8_t> reference(saved.RasterBits, saved.RasterBits + (size_t)picture.width * (size_t)picture.height);
        std::vector<uint32_t> referenceColours;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            referenceColours.push_back((uint32_t)(c.Red << 16 | c.Green << 8 | c.Blue));
        }
        std::vector<uint32_t> referenceLocal;
        if (saved.ImageDesc.ColorMap) {
            // Only the first 128 local colours are kept, matching the decoder's entries 128 to
            // 255.
            for (int i = 0; i < saved.ImageDesc.ColorMap->ColorCount && i < 128; ++i) {
                const GifColorType c = saved.ImageDesc.ColorMap->Colors[i];
                referenceLocal.push_back((uint32_t)(c.Red << 16 | c.Green << 8 | c.Blue));
            }
        }
        DGifCloseFile(gif, &error);
        // giflib must read back exactly what it wrote, so reference is the picture in row order.
        EXPECT_EQ(reference, pixels);

        Decoded ours = Decode("Peer.gif");
        ASSERT_TRUE(ours.ok);
        EXPECT_EQ(ours.width, picture.width);
        EXPECT_EQ(ours.height, picture.height);
        EXPECT_EQ(ours.pixels, reference);
        // The global colours are compared only up to giflib's own count.
        EXPECT_EQ(std::vector<uint32_t>(ours.palette.begin(), ours.palette.begin() + (long)referenceColours.size()), referenceColours);
        if (!referenceLocal.empty()) {
            EXPECT_EQ(std::vector<uint32_t>(ours.palette.begin() + 128, ours.palette.begin() + 128 + (long)referenceLocal.size()),
                      referenceLocal);
        }
    }
}

TEST_F(ImageGif, FilesFromOurWriterDecodeInGiflib)
{
    std::vector<uint8_t> pixels = Noise(64 * 64, 11);
    // The first 700 bytes are seven runs of 100 bytes, valued 0 to 6.
    for (size_t i = 0; i < 700; ++i)
        pixels[i] = (uint8_t)(i / 100);
    GifWriteOptions options;
    options.interlace = true;
    Save("Ours.gif", WriteGif(64, 64, pixels, Ramp(256), options));
    int error = 0;
    GifFileType *gif = DGifOpenFileName("Ours.gif", &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    // giflib's slurped raster must come out in picture order for the interlaced file from our
    // writer.
    EXPECT_EQ(std::vector<uint8_t>(gif->SavedImages[0].RasterBits, gif->SavedImages[0].RasterBits + pixels.size()), pixels);
    DGifCloseFile(gif, &error);
}

} // namespace
