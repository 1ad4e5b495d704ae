/*
 * Compares the four tile-layer drawing routines (horizontal lines, vertical columns, rotozoom and
 * basic bands) with a plain per-pixel reference that reads the same scanline records, layout and
 * palette banks, then checks single behaviours on hand-built layers. The reference draws into a
 * copy of the current screen, so skipped and transparent pixels must keep the random background.
 * The fixture fills plane 0 with random tile pixels, rebuilds the mirrored planes from it and
 * gives every bank distinct non-zero colours. Row forms and the wide-rows switch are global, so
 * tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Graphics/KeyedRowWide.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/LayerDraw.hpp"
#include "Scene/RotozoomPicture.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/LayerTestSupport.hpp"
#include "support/RowForms.hpp"

namespace {

// ---- A plain per-pixel reference of the four routines ----
// Tiles are read from plane 0 with the word's flip bits applied here, so the reference also
// checks that the routines reach the right mirrored plane.

int32_t Mod(int64_t v, int64_t size)
{
    // Floor modulo: the result lies in [0, size) for negative v too, e.g. Mod(-3, 64) = 61.
    const int64_t r = v % size;
    return (int32_t)(r < 0 ? r + size : r);
}

uint8_t TilePixel(uint16_t word, int32_t x, int32_t y)
{
    // Low 10 bits pick the tile, 0x400 mirrors x and 0x800 mirrors y; each tile is 16 x 16 bytes
    // starting at tile * 256.
    const int32_t tile = word & 0x3FF;
    const int32_t sx = (word & 0x400) ? 15 - x : x;
    const int32_t sy = (word & 0x800) ? 15 - y : y;
    return tileBuffer[tile * 256 + sy * 16 + sx];
}

struct Reference {
    const TileLayer &layer;
    std::vector<uint16_t> &pixels;
    int32_t pitch;

    uint16_t Word(int32_t px, int32_t py) const
    {
        // Layout rows are 1 << widthShift words apart, not xsize.
        return layer.layout[((size_t)(py >> 4) << layer.widthShift) + (px >> 4)];
    }
    // Layer pixel (px, py) onto a screen pixel; empty cells are skipped unless drawEmpty.
    void Put(int32_t sx, int32_t sy, int32_t px, int32_t py, uint16_t word, int32_t bank, bool drawEmpty = false)
    {
        // Only the rotozoom reference passes drawEmpty, because that routine draws the empty word
        // like any other tile.
        if (word == LAYER_EMPTY_TILE && !drawEmpty)
            return;
        const uint8_t index = TilePixel(word, px & 15, py & 15);
        // Index 0 is transparent and leaves the screen pixel as it was.
        if (index)
            pixels[(size_t)sy * pitch + sx] = paletteBanks[bank][index];
    }
};

struct Box {
    int32_t x1, y1, x2, y2;
};

Box ClipBox()
{
    const ScreenBuffer &s = screens[0];
    // Clip edges may lie off screen or be inverted; after clamping, an empty box just makes the
    // loops run zero times.
    auto clamp = [](int32_t v, int32_t limit) { return v < 0 ? 0 : v > limit ? limit : v; };
    return {clamp(s.clipX1, s.size.x), clamp(s.clipY1, s.size.y), clamp(s.clipX2, s.size.x),
            clamp(s.clipY2, s.size.y)};
}

std::vector<uint16_t> Screen()
{
    const ScreenBuffer &s = screens[0];
    return std::vector<uint16_t>(s.pixels, s.pixels + (size_t)s.pitch * s.size.y);
}

std::vector<uint16_t> ReferenceDraw(const TileLayer &layer)
{
    std::vector<uint16_t> pixels = Screen();
    const ScreenBuffer &s = screens[0];
    Reference ref{layer, pixels, s.pitch};
    const int32_t w = layer.xsize * 16, h = layer.ysize * 16;
    const Box clip = ClipBox();
    switch (layer.type) {
        case LAYER_HSCROLL:
            // Each clipped row uses its own record, with 16.16 positions wrapped to the layer's
            // pixel size, and is drawn across the whole pitch: the horizontal routine ignores the
            // x clip.
            for (int32_t row = clip.y1; row < clip.y2; ++row) {
                const int32_t x = Mod(scanlines[row].position.x >> 16, w);
                const int32_t y = Mod(scanlines[row].position.y >> 16, h);
                for (int32_t c = 0; c < s.pitch; ++c) {
                    const int32_t px = (x + c) % w;
                    ref.Put(c, row, px, y, ref.Word(px, y), activePaletteLines[row]);
                }
            }
            break;
        case LAYER_VSCROLL:
            for (int32_t column = clip.x1; column < clip.x2; ++column) {
                const int32_t x = Mod(scanlines[column].position.x >> 16, w);
                const int32_t y = Mod(scanlines[column].position.y >> 16, h);
                for (int32_t r = 0; r < s.size.y; ++r) {
                    const int32_t py = (y + r) % h;
                    ref.Put(column, r, x, py, ref.Word(x, py), activePaletteLines[0]);
                }
            }
            break;
        case LAYER_ROTOZOOM:
            for (int32_t row = clip.y1; row < clip.y2; ++row) {
                int64_t u = scanlines[row].position.x, v = scanlines[row].position.y;
                for (int32_t c = clip.x1; c < clip.x2; ++c) {
                    // Positions accumulate in 64 bits but are cut to their low 32 bits before the
                    // shift, so they wrap at 2^32 as 32-bit sums would; tile coordinates are
                    // masked to the power-of-two layout rather than wrapped at xsize.
                    const int32_t px = (int32_t)(uint32_t)u >> 16, py = (int32_t)(uint32_t)v >> 16;
                    const int32_t tx = (px >> 4) & ((1 << layer.widthShift) - 1);
                    const int32_t ty = (py >> 4) & ((1 << layer.heightShift) - 1);
                    ref.Put(c, row, px, py, layer.layout[((size_t)ty << layer.widthShift) + tx],
                            activePaletteLines[row], true);
                    u += scanlines[row].deform.x;
                    v += scanlines[row].deform.y;
                }
            }
            break;
        case LAYER_BASIC: {
            // Only the first clipped row's y is used, so with no rows or no columns nothing is
            // drawn.
            if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2)
                break;
            const int32_t y0 = Mod(scanlines[clip.y1].position.y >> 16, h);
            for (int32_t row = clip.y1; row < clip.y2; ++row) {
                // Rows fall into 16-row tile bands, band 0 being short by y0 & 15 rows. E.g. y0 =
                // 60 gives offset 12 on the first row, so band 0 is four rows and band 1 starts at
                // clip.y1 + 4.
                const int32_t offset = row - clip.y1 + (y0 & 15);
                const int32_t band = offset >> 4;
                const int32_t py = ((y0 >> 4) + band) % layer.ysize * 16 + (offset & 15);
                // Each band takes x from the record of the screen row where its whole tile band
                // would begin, and clip.x1 is added so the first clipped column shows that x.
                const int32_t bandRow = band == 0 ? clip.y1 : clip.y1 - (y0 & 15) + 16 * band;
                const int32_t x = Mod((int64_t)(scanlines[bandRow].position.x >> 16) + clip.x1, w);
                for (int32_t c = clip.x1; c < clip.x2; ++c) {
                    const int32_t px = (x + c - clip.x1) % w;
                    // Basic layers draw with bank 0 whatever the palette lines say.
                    ref.Put(c, row, px, py, ref.Word(px, py), 0);
                }
            }
            break;
        }
        default: break;
    }
    return pixels;
}

void DrawByType(TileLayer &layer)
{
    switch (layer.type) {
        case LAYER_HSCROLL: DrawLayerHScroll(&layer); break;
        case LAYER_VSCROLL: DrawLayerVScroll(&layer); break;
        case LAYER_ROTOZOOM: DrawLayerRotozoom(&layer); break;
        case LAYER_BASIC: DrawLayerBasic(&layer); break;
        default: break;
    }
}

const char *TypeName(int32_t type)
{
    static const char *names[] = {"hscroll", "vscroll", "rotozoom", "basic"};
    // Indexed by type value; the random test uses round % 4 as the type, so the names follow
    // values 0-3.
    return names[type];
}

class LayerDraw : public LayerFixture {
protected:
    void SetUp() override
    {
        LayerFixture::SetUp();
        UnloadMods();
        // Tiles of indices 1-255 with a fifth transparent; tile t's colours differ per bank.
        std::mt19937 random(7);
        // Seeded, so failures repeat; about one pixel in five is transparent.
        for (int32_t i = 0; i < TILE_PLANE_SIZE; ++i)
            tileBuffer[i] = random() % 5 == 0 ? 0 : (uint8_t)(1 + random() % 255);
        // The mirrored planes are rebuilt from plane 0 so the routines see the same tiles the
        // reference mirrors itself.
        RebuildTilePlanes(0, TILE_COUNT);
        // Bank b spans b * 0x2000 + 1 to b * 0x2000 + 1786, so no two banks share a colour and no
        // colour is 0, which lets a zero pixel mean unwritten.
        for (int32_t b = 0; b < PALETTE_BANK_COUNT; ++b)
            for (int32_t i = 0; i < PALETTE_BANK_SIZE; ++i)
                paletteBanks[b][i] = (uint16_t)(b * 0x2000 + i * 7 + 1);
    }
    void TearDown() override
    {
        UnloadMods();
        LayerFixture::TearDown();
    }

    // A layer of distinct opaque tiles: plane-0 tile t is all index (t & 0xFF) | 1 but its pixel
    // (x, y) is 16 y + x + 1 in tile 1, so positions inside a tile can be told apart.
    TileLayer &Opaque(uint8_t type, uint16_t xsize, uint16_t ysize)
    {
        for (int32_t t = 0; t < TILE_COUNT; ++t)
            memset(&tileBuffer[t * 256], (t & 0xFF) | 1, 256);
        // Pixel i of tile 1 is i + 1; the last would be 256, which does not fit a byte, so it
        // becomes 255.
        for (int32_t i = 0; i < 256; ++i)
            tileBuffer[256 + i] = (uint8_t)(i + 1 == 256 ? 255 : i + 1);
        RebuildTilePlanes(0, TILE_COUNT);
        return MakeLayer(0, type, xsize, ysize);
    }

    void ExpectMatchesReference(TileLayer &layer, const std::string &what)
    {
        // Computed before drawing, so both start from the same background.
        const std::vector<uint16_t> expected = ReferenceDraw(layer);
        DrawByType(layer);
        const std::vector<uint16_t> drawn = Screen();
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i], expected[i]) << what << " at pixel " << i % screens[0].pitch << ","
                                             << i / screens[0].pitch;
        }
    }
};

TEST_F(LayerDraw, EveryRoutineMatchesThePlainReference)
{
    std::mt19937 random(1234);
    auto pick = [&](int32_t low, int32_t high) { return low + (int32_t)(random() % (uint32_t)(high - low + 1)); };
    for (int32_t round = 0; round < 160; ++round) {
        const uint8_t type = (uint8_t)(round % 4);
        // Every type with each form of the keyed rows (512-bit, AVX2, neither), twelve rounds each.
        const RowForm form = kRowForms[round / 12 % 3];
        UseRowForm(form);
        // Sizes are rarely powers of two, so padded layout widths usually differ from xsize.
        const uint16_t xsize = (uint16_t)pick(1, 40), ysize = (uint16_t)pick(1, 24);
        TileLayer &layer = MakeLayer(0, type, xsize, ysize);
        for (uint16_t &word : layouts[0])
            word = random() % 4 == 0 ? LAYER_EMPTY_TILE : (uint16_t)random();
        // Parallax, scroll bands, line maps and deformation only shape the records ProcessParallax
        // writes; the reference reads just those records.
        layer.parallaxFactor = pick(-512, 512);
        layer.scrollInfoCount = (uint16_t)pick(1, 4);
        for (int32_t b = 0; b < 4; ++b)
            layer.scrollInfo[b] = {0, pick(-512, 512), 0, (int32_t)random(), (uint8_t)(random() % 2), 0};
        for (uint8_t &band : lineMaps[0])
            band = (uint8_t)pick(0, 4);
        for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i) {
            layer.deformationData[i] = pick(-40, 40);
            layer.deformationDataW[i] = pick(-40, 40);
        }
        layer.deformationOffset = (int32_t)random();
        layer.deformationOffsetW = (int32_t)random();

        // Heights are multiples of 16, up to 240.
        SetScreenDimensions(&screens[0], pick(1, 424), 16 * pick(1, 15));
        for (int32_t i = 0; i < screens[0].pitch * screens[0].size.y; ++i)
            screens[0].pixels[i] = (uint16_t)random();
        for (int32_t r = 0; r < PALETTE_LINE_COUNT; ++r)
            activePaletteLines[r] = (uint8_t)((r / 8 + round) % PALETTE_BANK_COUNT);
        // Clip boxes of every size, some empty or inverted.
        SetClipBounds(0, pick(-8, screens[0].size.x), pick(-8, screens[0].size.y), pick(0, screens[0].size.x + 8),
                      pick(0, screens[0].size.y + 8));

        // Records from the scroll code, or anywhere at all.
        if (round % 3 != 2) {
            screens[0].position = {pick(-5000, 5000), pick(-5000, 5000)};
            screens[0].waterLine = pick(-20, 260);
            ProcessParallax(&layer);
        }
        else {
            // Every third round takes random records, including steps shifted down by up to 16
            // bits.
            for (ScanlineInfo &line : scanlines) {
                line.position = {(int32_t)random(), (int32_t)random()};
                line.deform = {(int32_t)random() >> pick(0, 16), (int32_t)random() >> pick(0, 16)};
            }
        }
        ExpectMatchesReference(layer, std::string(TypeName(type)) + " round " + std::to_string(round) + " " +
                                          RowFormName(form));
    }
    // Restores the default form for later tests.
    UseRowForm(RowForm::Wide);
}

TEST_F(LayerDraw, TurnedRotozoomRowsMatchTheReferenceOnEveryLayoutSize)
{
    // Turned and scaled rows on layouts from 1 x 1 to 4096 x 8 cells (up to the widest the rows
    // of eight columns a step take) and past them (4097 wide, drawn run by run), with coordinates
    // near the wrap of 32 bits, steps of every sign and size, and screens of odd widths.
    std::mt19937 random(77);
    auto pick = [&](int32_t low, int32_t high) { return low + (int32_t)(random() % (uint32_t)(high - low + 1)); };
    const struct {
        uint16_t xsize, ysize;
    } sizes[] = {{1, 1}, {3, 2}, {40, 24}, {1024, 2}, {4096, 8}, {8, 4096}, {4097, 1}};
    for (const auto &size : sizes) {
        for (int32_t round = 0; round < 6; ++round) {
            TileLayer &layer = MakeLayer(0, LAYER_ROTOZOOM, size.xsize, size.ysize);
            for (uint16_t &word : layouts[0])
                word = random() % 6 == 0 ? LAYER_EMPTY_TILE : (uint16_t)random();
            SetScreenDimensions(&screens[0], pick(1, 424), 16 * pick(1, 4));
            for (int32_t i = 0; i < screens[0].pitch * screens[0].size.y; ++i)
                screens[0].pixels[i] = (uint16_t)random();
            SetClipBounds(0, pick(-4, 9), pick(-4, 9), pick(0, screens[0].size.x + 8), pick(0, screens[0].size.y + 8));
            for (int32_t r = 0; r < PALETTE_LINE_COUNT; ++r)
                activePaletteLines[r] = (uint8_t)((r / 3 + round) % PALETTE_BANK_COUNT);
            for (ScanlineInfo &line : scanlines) {
                const int32_t near = round % 2 ? (int32_t)0x80000000 : 0; // around the sign flip
                line.position = {near + pick(-0x400000, 0x400000) + (int32_t)random() % 0x10000,
                                 (int32_t)random()};
                // Steps of up to three pixels a column in either direction and on either axis.
                line.deform = {pick(-0x30000, 0x30000), pick(-0x30000, 0x30000)};
                if (random() % 8 == 0)
                    line.deform = {0x10000, 0}; // an unturned row among them
                if (random() % 8 == 0)
                    line.deform = {(int32_t)random(), (int32_t)random()}; // anything at all
            }
            // Rows sixteen columns a step where the processor has them, and eight a step with the
            // switch off.
            keyedRowsWideEnabled = round < 3;
            ExpectMatchesReference(layer, std::to_string(size.xsize) + " x " + std::to_string(size.ysize) + " round " +
                                              std::to_string(round) + (keyedRowsWideEnabled ? " wide" : ""));
            if (!keyedRowsWideEnabled) {
                // KeyedRowsWide must report false whenever the switch is off.
                EXPECT_FALSE(KeyedRowsWide());
            }
        }
    }
    // Restores the switch for later tests.
    keyedRowsWideEnabled = true;
}

TEST_F(LayerDraw, TurnedRowsDrawnFromOnePictureMatchTheReference)
{
    // Rows turned by any angle about a point, at scales from 0.5 to 1.6 (the larger pictures are
    // refused and drawn column by column), some rows unturned among them, on layouts of every size
    // around any point, with banks whose free colour is 0, 255 or between.
    std::mt19937 random(4321);
    auto pick = [&](int32_t low, int32_t high) { return low + (int32_t)(random() % (uint32_t)(high - low + 1)); };
    for (int32_t i = 1; i < PALETTE_BANK_SIZE; ++i) {
        paletteBanks[6][i] = (uint16_t)i;       // 1-255 taken: the free colour is 0
        paletteBanks[7][i] = (uint16_t)(i - 1); // 0-254 taken: 255
    }
    const struct {
        uint16_t xsize, ysize;
    } sizes[] = {{1, 1}, {3, 2}, {40, 24}, {64, 32}, {4096, 2}};
    int32_t pictured = 0;
    for (const auto &size : sizes) {
        for (int32_t round = 0; round < 12; ++round) {
            TileLayer &layer = MakeLayer(0, LAYER_ROTOZOOM, size.xsize, size.ysize);
            for (uint16_t &word : layouts[0])
                word = random() % 6 == 0 ? LAYER_EMPTY_TILE : (uint16_t)random();
            // Mostly large screens (a few small ones, whose tiles are rarely worth laying out).
            SetScreenDimensions(&screens[0], round % 4 ? pick(200, 424) : pick(1, 100), 16 * pick(1, 15));
            for (int32_t i = 0; i < screens[0].pitch * screens[0].size.y; ++i)
                screens[0].pixels[i] = (uint16_t)random();
            SetClipBounds(0, pick(-4, 20), pick(-4, 20), pick(0, screens[0].size.x + 8), pick(0, screens[0].size.y + 8));
            for (int32_t r = 0; r < PALETTE_LINE_COUNT; ++r)
                activePaletteLines[r] = (uint8_t)((r / 5 + round) % PALETTE_BANK_COUNT);
            // Angle in tenths of a degree, scale from 0.5 to 1.6.
            const double angle = pick(0, 3599) * M_PI / 1800, scale = pick(50, 160) / 100.0;
            const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
            const double centreX = pick(-30000, 30000), centreY = pick(-30000, 30000);
            for (int32_t row = 0; row < SCANLINE_CAPACITY; ++row) {
                // Each row starts at screen point (-212, row - 120) turned and scaled about the
                // centre, so the picture turns about the middle of a 424 x 240 screen, and steps
                // along the turned x axis (c, s); all values become 16.16.
                const double dy = row - 120, dx = -212;
                scanlines[row].position = {(int32_t)((dx * c - dy * s + centreX) * 65536),
                                           (int32_t)((dx * s + dy * c + centreY) * 65536)};
                scanlines[row].deform = {(int32_t)(c * 65536), (int32_t)(s * 65536)};
                if (random() % 16 == 0)
                    scanlines[row].deform = {0x10000, 0};
            }
            // The 512-bit rows, the AVX2 ones, or neither (each where the processor has them).
            UseRowForm(kRowForms[round % 3]);
            const Box clip = ClipBox();
            RotozoomPicture picture;
            // Counts rounds whose clipped rows LayRotozoomPicture accepts; a clip of no width
            // counts as not pictured.
            pictured += clip.x1 < clip.x2 &&
                        LayRotozoomPicture(&layer, scanlines, clip.y1, clip.y2, clip.x2 - clip.x1, &picture);
            ExpectMatchesReference(layer, std::to_string(size.xsize) + " x " + std::to_string(size.ysize) + " round " +
                                              std::to_string(round) + (KeyedRowsWide() ? " wide" : "") +
                                              (KeyedRowsAvx2() ? " avx2" : ""));
        }
    }
    // Five sizes of twelve rounds make 60 rounds, of which more than 30 must be pictured.
    EXPECT_GT(pictured, 30) << "most rounds draw from a picture";
    UseRowForm(RowForm::Wide);
}

TEST_F(LayerDraw, HorizontalRowStartsAtTheWrappedPixel)
{
    TileLayer &layer = Opaque(LAYER_HSCROLL, 4, 1); // 64 pixels wide
    *LayerCell(layer, 3, 0) = 1;                     // the numbered tile, last column
    *LayerCell(layer, 0, 0) = 2;
    // -3 wraps to pixel 61 of the 64-pixel row.
    scanlines[0].position = {-3 * 65536, 0};
    DrawLayerHScroll(&layer);
    // Screen x 0-2 show layer pixels 61-63 (tile 1, columns 13-15), x 3 layer pixel 0 (tile 2).
    EXPECT_EQ(Pixel(0, 0), paletteBanks[0][14]);
    EXPECT_EQ(Pixel(2, 0), paletteBanks[0][16]);
    EXPECT_EQ(Pixel(3, 0), paletteBanks[0][3]);
}

TEST_F(LayerDraw, LinesIgnoreTheNarrowerClipAxis)
{
    TileLayer &h = Opaque(LAYER_HSCROLL, 8, 8);
    FillLayer(h, 4);
    // The clip is 10 columns by 2 rows; tile 4 of an Opaque layer is all index 5.
    SetClipBounds(0, 10, 4, 20, 6);
    DrawLayerHScroll(&h);
    for (int32_t x = 0; x < 64; ++x) {
        EXPECT_EQ(Pixel(x, 4), paletteBanks[0][5]) << x;
        EXPECT_EQ(Pixel(x, 5), paletteBanks[0][5]) << x;
    }
    // Rows outside the y clip stay zero.
    EXPECT_EQ(Pixel(0, 3), 0);
    EXPECT_EQ(Pixel(0, 6), 0);

    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    TileLayer &v = MakeLayer(1, LAYER_VSCROLL, 8, 8);
    FillLayer(v, 4);
    DrawLayerVScroll(&v);
    for (int32_t y = 0; y < 48; ++y) {
        EXPECT_EQ(Pixel(10, y), paletteBanks[0][5]) << y;
        EXPECT_EQ(Pixel(19, y), paletteBanks[0][5]) << y;
    }
    // Columns outside the x clip stay zero.
    EXPECT_EQ(Pixel(9, 0), 0);
    EXPECT_EQ(Pixel(20, 0), 0);
}

TEST_F(LayerDraw, EmptyCellsAreSkippedExceptInRotozoom)
{
    for (uint8_t type = LAYER_HSCROLL; type <= LAYER_BASIC; ++type) {
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        TileLayer &layer = Opaque(type, 4, 4); // every cell empty
        // Every row starts at layer pixel (0, 0) and steps one pixel per column.
        for (int32_t i = 0; i < 48; ++i)
            scanlines[i] = {{0, 0}, {0x10000, 0}};
        DrawByType(layer);
        if (type == LAYER_ROTOZOOM) {
            // Tile 1023 mirrored both ways: the plane-3 copy of its plane-0 index (1023 & 0xFF) | 1.
            EXPECT_EQ(Pixel(0, 0), paletteBanks[0][0xFF]);
            EXPECT_EQ(Pixel(63, 47), paletteBanks[0][0xFF]);
        }
        else {
            EXPECT_EQ(Pixel(0, 0), 0) << TypeName(type);
            EXPECT_EQ(Pixel(63, 47), 0) << TypeName(type);
        }
    }
}

TEST_F(LayerDraw, FlippedWordsDrawTheMirroredCopies)
{
    TileLayer &layer = Opaque(LAYER_HSCROLL, 4, 4);
    *LayerCell(layer, 0, 0) = 1 | 0x400;          // mirrored in x
    *LayerCell(layer, 1, 0) = 1 | 0x800 | 0xF000; // mirrored in y; collision bits do not matter
    // The expected pixels assume the records put layer pixel (x, y) at screen (x, y).
    ProcessParallax(&layer);
    DrawLayerHScroll(&layer);
    EXPECT_EQ(Pixel(0, 0), paletteBanks[0][16]);       // pixel (15, 0)
    EXPECT_EQ(Pixel(15, 0), paletteBanks[0][1]);       // pixel (0, 0)
    EXPECT_EQ(Pixel(16, 0), paletteBanks[0][241]);     // pixel (0, 15)
    // Row 2 of a y-mirrored tile reads source row 13, and column 1 gives index 13 * 16 + 1 + 1.
    EXPECT_EQ(Pixel(17, 2), paletteBanks[0][13 * 16 + 2]); // pixel (1, 13)
}

TEST_F(LayerDraw, VerticalColumnsStepOneLayoutRowPerTile)
{
    TileLayer &layer = Opaque(LAYER_VSCROLL, 20, 3); // rows of 32 words
    ASSERT_EQ(layer.widthShift, 5);
    for (int32_t y = 0; y < 3; ++y)
        *LayerCell(layer, 19, y) = (uint16_t)(4 + 2 * y);
    *LayerCell(layer, 7, 1) = 10; // where a step of 20 words would land
    // Every column starts at layer x 304 (column 19, pixel 0) and y 8.
    for (int32_t i = 0; i < 64; ++i)
        scanlines[i].position = {(19 * 16) << 16, 8 << 16};
    DrawLayerVScroll(&layer);
    EXPECT_EQ(Pixel(0, 0), paletteBanks[0][5]);  // layer row 8: tile row 0
    EXPECT_EQ(Pixel(0, 8), paletteBanks[0][7]);  // layer row 16: tile row 1
    EXPECT_EQ(Pixel(0, 24), paletteBanks[0][9]); // layer row 32: tile row 2
    EXPECT_EQ(Pixel(0, 40), paletteBanks[0][5]); // layer row 48 wraps to tile row 0
}

TEST_F(LayerDraw, BasicBandsCoverExactlyTheClipBox)
{
    TileLayer &layer = Opaque(LAYER_BASIC, 40, 20);
    FillLayer(layer, 6);
    // Counts non-zero pixels in a row and finds the last; colours are never 0, so these are the
    // pixels drawn.
    auto written = [](int32_t row) {
        int32_t count = 0, last = -1;
        for (int32_t x = 0; x < screens[0].pitch; ++x) {
            if (screens[0].pixels[row * screens[0].pitch + x]) {
                ++count;
                last = x;
            }
        }
        return std::make_pair(count, last);
    };

    SetScreenDimensions(&screens[0], 424, 240);
    // The offsets make band 0 16, 15, 9, 1, 16 and 3 rows high, on and across tile edges.
    for (int32_t offset : {0, 1, 7, 15, 16, 301}) {
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        for (ScanlineInfo &line : scanlines)
            line.position = {offset << 16, offset << 16};
        SetClipBounds(0, 52, 0, 372, 240);
        DrawLayerBasic(&layer);
        // Exactly the 320 clipped columns 52-371 are written, on the first row and the last alike.
        EXPECT_EQ(written(0).first, 320) << offset;
        EXPECT_EQ(written(239).first, 320) << offset;
        EXPECT_EQ(written(239).second, 371) << offset;
    }

    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    SetClipBounds(0, 0, 235, 424, 240); // 5 rows at the bottom of a 424-wide screen
    DrawLayerBasic(&layer);
    for (int32_t row = 230; row < 240; ++row)
        EXPECT_EQ(written(row), row < 235 ? std::make_pair(0, -1) : std::make_pair(424, 423)) << row;
}

TEST_F(LayerDraw, BasicLayersUseBankZeroAndLaterBandsTheirOwnRecords)
{
    TileLayer &layer = Opaque(LAYER_BASIC, 4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            *LayerCell(layer, x, y) = (uint16_t)(8 + y * 4 + x);
    // Every palette line asks for bank 3, yet the expected colours come from bank 0.
    memset(activePaletteLines, 3, sizeof(activePaletteLines));
    SetClipBounds(0, 0, 2, 64, 48);
    scanlines[2].position = {0, 60 << 16};       // first band: layer row 60 = tile row 3, pixel row 12
    scanlines[6].position = {16 << 16, 0x7FFF0000}; // second band starts at row 2 - 12 + 16; its y is unused
    DrawLayerBasic(&layer);
    EXPECT_EQ(Pixel(0, 2), paletteBanks[0][(8 + 12) | 1]);
    EXPECT_EQ(Pixel(0, 5), paletteBanks[0][(8 + 12) | 1]);
    EXPECT_EQ(Pixel(0, 6), paletteBanks[0][(8 + 1) | 1]); // tile row 0 (wrapped), column 1
    // Row 1 lies above the clip.
    EXPECT_EQ(Pixel(0, 1), 0);
}

TEST_F(LayerDraw, ScanlineCallbackReplacesParallaxAfterTheModCallback)
{
    // Static because the callbacks are captureless lambdas and cannot capture a local.
    static std::vector<std::string> calls;
    calls.clear();
    TileLayer &layer = Opaque(LAYER_HSCROLL, 8, 8);
    for (int32_t x = 0; x < 8; ++x)
        *LayerCell(layer, x, 2) = (uint16_t)(16 + x);
    layer.scanlineCallback = [](ScanlineInfo *lines) {
        calls.push_back("layer");
        for (int32_t i = 0; i < 48; ++i)
            lines[i].position = {16 << 16, 32 << 16}; // every row shows layer row 32
    };
    // Records "mod:none" if the callback gets null data, so the expected "mod" also checks the
    // data passed.
    AddModCallback(OnScanlineCallback, [](void *data) { calls.push_back(data ? "mod" : "mod:none"); });
    screens[0].position = {100, 100}; // ProcessParallax would show other rows
    DrawTileLayer(&layer);

    // The mod callback runs first, and the layer callback's records are drawn instead of
    // ProcessParallax's.
    EXPECT_EQ(calls, (std::vector<std::string>{"mod", "layer"}));
    EXPECT_EQ(Pixel(0, 0), paletteBanks[0][17]);
    EXPECT_EQ(Pixel(0, 47), paletteBanks[0][17]);
    // Column 2 of layer row 2 is tile 18, drawn with index 18 | 1 = 19.
    EXPECT_EQ(Pixel(16, 47), paletteBanks[0][18 | 1]);
}

TEST_F(LayerDraw, NothingForLayersWithoutSizeOrLayout)
{
    for (uint8_t type = LAYER_HSCROLL; type <= LAYER_BASIC; ++type) {
        TileLayer &layer = Opaque(type, 4, 4);
        FillLayer(layer, 2);
        // Zero width, then a null layout with the width restored: no routine, and not
        // DrawTileLayer either, may write a pixel.
        layer.xsize = 0;
        DrawByType(layer);
        layer.xsize = 4;
        layer.layout = nullptr;
        DrawByType(layer);
        DrawTileLayer(&layer);
    }
    for (int32_t i = 0; i < 64 * 48; ++i)
        ASSERT_EQ(screens[0].pixels[i], 0);
}

} // namespace
