/*
 * Checks the PNG decoder behind ImagePNG::Load. Each test builds a file with the fixture writer,
 * with raw chunks or with libpng, loads it through the fixture's Decode, and compares the 32-bit
 * pixels with values that Expected computes from the same 8-bit samples. Decode is the one shared
 * path and checks what holds after every load, whether it passes or fails. SetUp and TearDown
 * empty the temporary storage pool around each test. The libpng tests compare results in both
 * directions: libpng's files in this decoder, and the writer's files in libpng.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/Storage.hpp"
#include "Graphics/ImagePng.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/PngWriter.hpp"
#include "support/TempDir.hpp"

namespace {

// Result of one Load, with the pixels copied out before the ImagePNG goes out of scope; pixels
// stays empty when ok is false.
struct Decoded {
    bool ok = false;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Of every 15 bytes, the five where (i / 5) % 3 is 0 are a ramp of i * 3 (i = 3 gives 9), and the
// other ten are the top byte of the generator. Callers pass different seeds so that each case gets
// different data.
std::vector<uint8_t> Noise(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        // Linear congruential step; unsigned wraparound keeps it modulo 2^32.
        seed = seed * 1664525u + 1013904223u;
        // Smooth stretches as well as noise, so every filter has work of both kinds.
        bytes[i] = (i / 5) % 3 ? (uint8_t)(seed >> 24) : (uint8_t)(i * 3);
    }
    return bytes;
}

// Palette colours as 0xRRGGBB with a zero top byte. Red, green and blue rise by 3, 5 and 7 per
// entry: entry 0 is 0x405060 and entry 1 is 0x435567. The mask drops whatever carries past 24
// bits.
std::vector<uint32_t> Ramp(size_t count)
{
    std::vector<uint32_t> colours(count);
    for (size_t i = 0; i < count; ++i)
        colours[i] = (uint32_t)(i * 0x030507u + 0x405060u) & 0xFFFFFFu;
    return colours;
}

// The pixels the decoder gives for 8-bit samples of a colour type (a missing palette entry is black).
std::vector<uint32_t> Expected(uint8_t type, const std::vector<uint8_t> &s, size_t area, const std::vector<uint32_t> &palette)
{
    // Output is 0xAARRGGBB. An unlisted colour type leaves its pixels at 0 from the
    // value-initialised vector.
    std::vector<uint32_t> out(area);
    for (size_t p = 0; p < area; ++p) {
        switch (type) {
            // Grey is copied into all three channels: sample 0x1E gives 0xFF1E1E1E.
            case 0: out[p] = 0xFF000000u | s[p] * 0x010101u; break;
            case 2: out[p] = 0xFF000000u | (uint32_t)s[p * 3] << 16 | (uint32_t)s[p * 3 + 1] << 8 | s[p * 3 + 2]; break;
            // Index 5 with Ramp palettes gives 0xFF000000 | palette[5]. An index at or past the
            // palette size gives opaque black.
            case 3: out[p] = 0xFF000000u | (s[p] < palette.size() ? palette[s[p]] : 0); break;
            // The alpha sample of grey+alpha is dropped, so the pixel stays opaque, unlike type 6,
            // whose alpha is kept.
            case 4: out[p] = 0xFF000000u | s[p * 2] * 0x010101u; break;
            case 6:
                out[p] = (uint32_t)s[p * 4 + 3] << 24 | (uint32_t)s[p * 4] << 16 | (uint32_t)s[p * 4 + 1] << 8 | s[p * 4 + 2];
                break;
        }
    }
    return out;
}

class ImagePng : public testing::Test {
protected:
    void SetUp() override
    {
        // Storage is set up once for the whole run; later tests find the pool already has data and
        // skip this.
        if (!storagePools[PoolTemp].data) {
            storageInitFailPool = -1;
            ASSERT_TRUE(InitStorage());
        }
        // Emptied before each test as well as after it, so no test sees what an earlier one left.
        ResetStorage(PoolTemp);
    }
    void TearDown() override { ResetStorage(PoolTemp); }

    // Names are bare. The libpng tests write to dir.Path() + "/Peer.png" and then
    // Decode("Peer.png"), so these names must resolve inside dir.
    void Save(const std::string &name, const std::vector<uint8_t> &bytes) { WriteWholeFile(name, AsString(bytes)); }

    // Loads with flag 0, which is a full decode, and checks the rules every load must keep: the
    // file handle is closed on both success and failure, a decoded image is 32-bit with no
    // dataBuffer left, and a failed one has no pixels.
    Decoded Decode(const std::string &name)
    {
        Decoded result;
        ImagePNG image;
        result.ok = image.Load(name.c_str(), 0);
        result.width = image.width;
        result.height = image.height;
        EXPECT_EQ(image.file.handle, nullptr) << "the decoder closes its file";
        if (result.ok) {
            EXPECT_EQ(image.depth, 32);
            EXPECT_EQ(image.dataBuffer, nullptr);
            const size_t area = (size_t)image.width * (size_t)image.height;
            result.pixels.resize(area);
            // Copies area * 4 bytes, which is valid because depth 32 was just expected.
            memcpy(result.pixels.data(), image.pixels, area * 4);
        }
        else {
            EXPECT_EQ(image.pixels, nullptr);
        }
        return result;
    }

    // Declared before scope, so dir is built first and destroyed last.
    TempDir dir{"kobu-png"};
    DataFileScope scope;
};

// Five types, six filter plans and three sizes make 90 files. The 1 x 1 case makes every filter
// run with no left or upper neighbour.
TEST_F(ImagePng, EveryColourTypeWithEveryFilterDecodesToItsPixels)
{
    const uint8_t types[] = {0, 2, 3, 4, 6};
    // Each filter alone, then all five taking turns row by row.
    const std::vector<std::vector<uint8_t>> filters = {{0}, {1}, {2}, {3}, {4}, {}};
    struct Size {
        int32_t width, height;
    };
    const Size sizes[] = {{1, 1}, {7, 5}, {33, 20}};
    for (uint8_t type : types) {
        for (const auto &rowFilters : filters) {
            for (const Size &size : sizes) {
                // -1 labels the plan where the filters take turns.
                SCOPED_TRACE(testing::Message() << "type " << (int)type << ", filter " << (rowFilters.empty() ? -1 : rowFilters[0])
                                                << ", " << size.width << " x " << size.height);
                PngWriteOptions options;
                options.colourType = type;
                options.rowFilters = rowFilters;
                // Small IDAT chunks split the compressed stream, so the decoder must join several
                // chunks.
                options.idatChunkSize = 50;
                // One sample per channel per pixel: 33 x 20 RGBA takes 2640 bytes. Seeding with
                // type + 1 gives each colour type its own data.
                std::vector<uint8_t> samples = Noise((size_t)(size.width * size.height * PngChannels(type)), type + 1u);
                // With 200 colours and indices below 210, indices 200 to 209 exercise the black
                // rule.
                if (type == 3) {
                    options.palette = Ramp(200);
                    for (uint8_t &s : samples)
                        s = (uint8_t)(s % 210); // indices past the palette read as black
                }
                Save("Picture.png", WritePng(size.width, size.height, samples, options));
                Decoded decoded = Decode("Picture.png");
                ASSERT_TRUE(decoded.ok);
                EXPECT_EQ(decoded.width, size.width);
                EXPECT_EQ(decoded.height, size.height);
                EXPECT_EQ(decoded.pixels, Expected(type, samples, (size_t)(size.width * size.height), options.palette));
            }
        }
    }
}

TEST_F(ImagePng, CutFilesFailAtOnce)
{
    PngWriteOptions options;
    options.idatChunkSize = 100;
    const std::vector<uint8_t> file = WritePng(40, 30, Noise(40 * 30 * 4, 5), options);
    // Every length from 0 to 63 covers the signature, IHDR and the first chunk headers byte by
    // byte; after that the step is 37 bytes to keep the run short. The full length is never
    // reached here.
    for (size_t length = 0; length < file.size(); length += length < 64 ? 1 : 37) {
        Save("Cut.png", std::vector<uint8_t>(file.begin(), file.begin() + (long)length));
        EXPECT_FALSE(Decode("Cut.png").ok) << length << " of " << file.size() << " bytes";
    }
    // A whole file without its IEND chunk ends at the end of the file, not in a loop.
    Save("NoEnd.png", std::vector<uint8_t>(file.begin(), file.end() - 12));
    EXPECT_FALSE(Decode("NoEnd.png").ok);
    // Control case: the untouched file loads, so the failures above come from the cuts.
    Save("Whole.png", file);
    EXPECT_TRUE(Decode("Whole.png").ok);
}

// A file of the given chunks after the signature; IEND is added.
std::vector<uint8_t> Chunks(const std::vector<std::pair<std::string, std::vector<uint8_t>>> &chunks)
{
    std::vector<uint8_t> file = PngSignature();
    for (const auto &[type, data] : chunks)
        AppendPngChunk(file, type.c_str(), data);
    AppendPngChunk(file, "IEND", {});
    return file;
}

TEST_F(ImagePng, FilesTheDecoderDoesNotTakeFail)
{
    const std::vector<uint8_t> samples = Noise(8 * 8 * 4, 9);
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
    };
    PngWriteOptions deep;
    deep.bitDepth = 16;
    PngWriteOptions adam7;
    adam7.interlaceField = 1;
    std::vector<uint8_t> headerSecond = WritePng(8, 8, samples);
    // Swap IHDR for a tEXt chunk of the same size: the file starts with another chunk.
    std::vector<uint8_t> textFirst = headerSecond;
    // Offset 12 is the type field of the first chunk, after the 8-byte signature and the 4-byte
    // length. The length is unchanged, so the chunk stream still parses.
    memcpy(textFirst.data() + 12, "tEXt", 4);
    const Case cases[] = {
        {"bit depth 16", WritePng(8, 8, Noise(8 * 8 * 8, 1), deep)},
        {"interlaced", WritePng(8, 8, samples, adam7)},
        {"header not first", textFirst},
        {"colour type 5", Chunks({{"IHDR", PngHeaderData(8, 8, 8, 5, 0)}})},
        {"width 0", Chunks({{"IHDR", PngHeaderData(0, 8, 8, 6, 0)}})},
        {"height past 2^31", Chunks({{"IHDR", PngHeaderData(8, 0x80000000u, 8, 6, 0)}})},
        {"huge", Chunks({{"IHDR", PngHeaderData(0x7FFFFFFF, 0x7FFFFFFF, 8, 6, 0)}})},
        {"no picture data", Chunks({{"IHDR", PngHeaderData(8, 8, 8, 6, 0)}})},
        {"picture data that is not zlib", Chunks({{"IHDR", PngHeaderData(8, 8, 8, 6, 0)}, {"IDAT", std::vector<uint8_t>(40, 0x55)}})},
        {"more data than any encoder makes",
         Chunks({{"IHDR", PngHeaderData(2, 2, 8, 0, 0)}, {"IDAT", std::vector<uint8_t>(3000, 0)}})},
        {"two headers", Chunks({{"IHDR", PngHeaderData(8, 8, 8, 6, 0)}, {"IHDR", PngHeaderData(8, 8, 8, 6, 0)}})},
        {"not a PNG", std::vector<uint8_t>(100, 'x')},
    };
    for (const Case &c : cases) {
        Save("Bad.png", c.file);
        EXPECT_FALSE(Decode("Bad.png").ok) << c.what;
    }

    // Fewer rows than the header promises.
    PngWriteOptions plain;
    // Rows of 8 RGBA pixels: 6 rows use 192 of the 256 sample bytes.
    std::vector<uint8_t> shortFile = WritePng(8, 6, samples, plain);
    const uint32_t height = 8;
    // The offset is 8 signature bytes, 8 bytes of IHDR length and type, 4 bytes of width, and then
    // the last byte of the big-endian height.
    shortFile[8 + 8 + 4 + 3] = (uint8_t)height; // IHDR height, low byte (the CRC is not checked)
    Save("Short.png", shortFile);
    EXPECT_FALSE(Decode("Short.png").ok);
    // Never saved, so the load fails at opening the file.
    EXPECT_FALSE(Decode("Missing.png").ok);
}

TEST_F(ImagePng, PaletteChunksAreReadByTheirLength)
{
    const std::vector<uint8_t> indices = {0, 1, 2, 3, 255, 4};
    // Take the compressed rows from a grey file of the same bytes.
    const std::vector<uint8_t> greyFile = WritePng(3, 2, indices, [] {
        PngWriteOptions o;
        o.colourType = 0;
        o.rowFilters = {0};
        return o;
    }());
    // Offset 33 is the IDAT length field: 8 signature bytes plus the 25-byte IHDR chunk (4 + 4 +
    // 13 + 4). The data starts 8 bytes later, at 41. This relies on the writer putting one IDAT
    // straight after IHDR. With filter 0, the inflated rows are the index bytes, which suits a
    // palette file of one byte per pixel.
    const uint32_t idatLength = (uint32_t)greyFile[33] << 24 | (uint32_t)greyFile[34] << 16 | (uint32_t)greyFile[35] << 8 | greyFile[36];
    const std::vector<uint8_t> idat(greyFile.begin() + 41, greyFile.begin() + 41 + idatLength);

    // 300 colours: the first 256 are kept and the chunk stream stays in step.
    std::vector<uint8_t> big;
    // Entry i is red i & 0xFF, green 0x11, blue i >> 8. Entries 0 to 255 therefore have blue 0,
    // and entries 256 to 299 have blue 1. Index 0 shows 0xFF001101 if a later entry replaced the
    // first. The decoder must skip the 132 bytes past entry 255 to reach IDAT.
    for (uint32_t i = 0; i < 300; ++i) {
        big.push_back((uint8_t)i);
        big.push_back(0x11);
        big.push_back((uint8_t)(i >> 8));
    }
    Save("Big.png", Chunks({{"IHDR", PngHeaderData(3, 2, 8, 3, 0)}, {"PLTE", big}, {"IDAT", idat}}));
    Decoded decoded = Decode("Big.png");
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{0xFF001100u, 0xFF011100u, 0xFF021100u, 0xFF031100u, 0xFFFF1100u, 0xFF041100u}));

    // 10 bytes: three colours, the odd byte passed over; other indices are black.
    Save("Odd.png", Chunks({{"IHDR", PngHeaderData(3, 2, 8, 3, 0)},
                            {"PLTE", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                            {"tEXt", {'a', 0, 'b'}},
                            {"IDAT", idat}}));
    // Nine bytes make colours 1-2-3, 4-5-6 and 7-8-9. Indices 3, 255 and 4 fall outside the
    // palette, and the tEXt chunk between PLTE and IDAT has to be skipped.
    decoded = Decode("Odd.png");
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF000000u, 0xFF000000u, 0xFF000000u}));
}

TEST_F(ImagePng, UnknownRowFilterIsLoggedAndStopsTheUnfiltering)
{
    PngWriteOptions options;
    options.colourType = 0;
    // The filters take turns by row: rows 0 and 2 use filter 0 and row 1 uses the unknown 7.
    options.rowFilters = {0, 7};
    LogWatch log;
    Save("Filter.png", WritePng(4, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}, options));
    Decoded decoded = Decode("Filter.png");
    // An unknown filter does not fail the load; the pixels are still produced, as laid out below.
    ASSERT_TRUE(decoded.ok);
    EXPECT_TRUE(log.Has("Invalid PNG Filter: 7"));
    // Row 0 is unfiltered; the rest stays where the inflation put it: the inflated bytes
    // 0 10 20 30 40 | 7 50 60 70 80 | 0 90 100 110 120 read as rows of 4 from the fifth on.
    EXPECT_EQ(decoded.pixels, (std::vector<uint32_t>{0xFF0A0A0Au, 0xFF141414u, 0xFF1E1E1Eu, 0xFF282828u,
                                                     0xFF282828u, 0xFF070707u, 0xFF323232u, 0xFF3C3C3Cu,
                                                     0xFF464646u, 0xFF505050u, 0xFF000000u, 0xFF5A5A5Au}));
}

TEST_F(ImagePng, HeaderOnlyStopsAfterTheHeaderWithTheFileOpen)
{
    Save("Picture.png", WritePng(1024, 512, std::vector<uint8_t>(1024 * 512 * 4, 0x80)));
    ImagePNG image;
    // Flag 1 reads only the header: size and colour type are filled in, the file stays open and no
    // pixels are made.
    ASSERT_TRUE(image.Load("Picture.png", 1));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 512);
    // No colour type was set when writing, so this checks that the writer's default is 6.
    EXPECT_EQ(image.colourType, 6);
    EXPECT_NE(image.file.handle, nullptr);
    EXPECT_EQ(image.pixels, nullptr);
    // Close is required after a header-only load; the next line checks that it releases the
    // handle.
    image.Close();
    EXPECT_EQ(image.file.handle, nullptr);

    // The full picture fits the temporary pool.
    Decoded decoded = Decode("Picture.png");
    ASSERT_TRUE(decoded.ok);
    // The 0x80 samples fill every channel, alpha included, so each pixel is 0x80808080.
    EXPECT_EQ(decoded.pixels, std::vector<uint32_t>(1024 * 512, 0x80808080u));
}

// --- Files written by libpng, decoded by libpng and by us ---------------------------------------

struct LibpngPicture {
    // level is the zlib compression level (0 to 9), filters a libpng filter mask, and transparency
    // adds a tRNS chunk.
    int32_t width, height;
    int colourType, bitDepth, interlace, filters, level;
    bool transparency;
};

bool WriteWithLibpng(const std::string &path, const LibpngPicture &p, const std::vector<uint8_t> &samples)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to this point, which frees both structs and the file
    // before returning false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, p.filters);
    png_set_compression_level(png, p.level);
    png_set_IHDR(png, info, (png_uint_32)p.width, (png_uint_32)p.height, p.bitDepth, p.colourType, p.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (uint32_t c : Ramp(256))
        colours.push_back({(png_byte)(c >> 16), (png_byte)(c >> 8), (png_byte)c});
    if (p.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, colours.data(), p.bitDepth >= 8 ? 256 : 1 << p.bitDepth);
    png_byte alphas[16];
    png_color_16 key = {};
    key.gray = 7;
    key.red = 1;
    for (int i = 0; i < 16; ++i)
        alphas[i] = (png_byte)(i * 16);
    if (p.transparency)
        png_set_tRNS(png, info, alphas, p.colourType == PNG_COLOR_TYPE_PALETTE ? 16 : 0, &key);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows((size_t)p.height);
    for (int32_t y = 0; y < p.height; ++y)
        rows[(size_t)y] = const_cast<png_bytep>(samples.data() + (size_t)y * rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(out);
    return true;
}

// libpng's rows, untransformed, expanded by the decoder's rules with libpng's palette.
bool ReadWithLibpng(const std::string &path, std::vector<uint32_t> &pixels)
{
    FILE *in = fopen(path.c_str(), "rb");
    if (!in)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // Only interlace handling is set, so the rows hold the file's own samples at their own depth.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<uint8_t> samples(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = samples.data() + y * rowBytes;
    png_read_image(png, rows.data());
    std::vector<uint32_t> palette;
    png_colorp colours = nullptr;
    int count = 0;
    // The palette comes from what libpng read, so the reference does not depend on Ramp.
    if (png_get_PLTE(png, info, &colours, &count))
        for (int i = 0; i < count; ++i)
            palette.push_back((uint32_t)colours[i].red << 16 | (uint32_t)colours[i].green << 8 | colours[i].blue);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(in);
    // Only 8-bit samples are compared; for the others libpng reading them is enough.
    pixels = depth == 8 ? Expected((uint8_t)type, samples, (size_t)width * height, palette) : std::vector<uint32_t>{};
    return true;
}

TEST_F(ImagePng, FilesWrittenByLibpngDecodeAsLibpngDecodesThem)
{
    const LibpngPicture pictures[] = {
        {1, 1, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 9, false},
        {64, 48, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 6, false},
        {97, 31, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_PAETH, 6, true},
        {50, 50, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_FILTER_NONE, 0, false},
        {33, 65, PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, PNG_FILTER_SUB, 1, true},
        {128, 20, PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, PNG_FILTER_AVG, 6, false},
        {70, 70, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, PNG_FILTER_UP, 6, true},
        {300, 200, PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 9, false},
        {1024, 512, PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 6, false},
        // Pictures the decoder does not take: it must refuse them.
        {40, 40, PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7, PNG_ALL_FILTERS, 6, false},
        {40, 40, PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 6, false},
        {40, 40, PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 6, false},
        {40, 40, PNG_COLOR_TYPE_GRAY, 1, PNG_INTERLACE_NONE, PNG_ALL_FILTERS, 6, false},
    };
    for (const LibpngPicture &p : pictures) {
        SCOPED_TRACE(testing::Message() << p.width << " x " << p.height << ", type " << p.colourType << ", depth " << p.bitDepth
                                        << ", interlace " << p.interlace << ", filters " << p.filters);
        // A palette or grey file has one sample per pixel.
        const int channels = p.colourType == PNG_COLOR_TYPE_RGB ? 3 : p.colourType == PNG_COLOR_TYPE_RGBA ? 4 : p.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
        // Rounded up to whole bytes: 40 pixels of 1-bit grey take (40 + 7) / 8 = 5 bytes per row.
        const size_t rowBytes = ((size_t)p.width * (size_t)channels * (size_t)p.bitDepth + 7) / 8;
        const std::vector<uint8_t> samples = Noise(rowBytes * (size_t)p.height, (uint32_t)p.width);
        ASSERT_TRUE(WriteWithLibpng(dir.Path() + "/Peer.png", p, samples));
        std::vector<uint32_t> reference;
        ASSERT_TRUE(ReadWithLibpng(dir.Path() + "/Peer.png", reference));

        Decoded ours = Decode("Peer.png");
        // Only 8-bit, non-interlaced files must load; every other file must be refused.
        const bool supported = p.bitDepth == 8 && p.interlace == PNG_INTERLACE_NONE;
        ASSERT_EQ(ours.ok, supported);
        if (supported) {
            EXPECT_EQ(ours.pixels, reference);
            // Compares the pixels directly with the samples as well, so a fault shared by libpng's
            // reading and this decoder cannot pass unseen.
            EXPECT_EQ(ours.pixels, Expected((uint8_t)p.colourType, samples, (size_t)(p.width * p.height), Ramp(256)));
        }
    }
}

TEST_F(ImagePng, FilesFromOurWriterDecodeInLibpng)
{
    // The reverse direction: libpng must accept the writer's files and read back the samples as
    // they were written.
    for (uint8_t type : {0, 2, 3, 4, 6}) {
        PngWriteOptions options;
        options.colourType = type;
        // All 256 entries are present, so any random index has a colour.
        options.palette = type == 3 ? Ramp(256) : std::vector<uint32_t>{};
        const std::vector<uint8_t> samples = Noise((size_t)(23 * 17 * PngChannels(type)), type);
        Save("Ours.png", WritePng(23, 17, samples, options));
        std::vector<uint32_t> reference;
        ASSERT_TRUE(ReadWithLibpng(dir.Path() + "/Ours.png", reference)) << (int)type;
        EXPECT_EQ(reference, Expected(type, samples, 23 * 17, options.palette)) << (int)type;
    }
}

} // namespace
