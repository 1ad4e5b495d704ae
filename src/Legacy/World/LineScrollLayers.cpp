// The horizontal and vertical line-scroll layer renderers, the same for both legacy generations (the
// stage draw pass of either calls them; nothing here differs by generation).

#include <cstring>

#include "Graphics/InkVector.hpp"
#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/LayerDrawCommon.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace Legacy {

int32_t waterDrawPos = 0;
int32_t lastXSize = -1;
int32_t lastYSize = -1;

namespace {

// What a tile of a horizontal layer shows: the tile's first pixel in tilesetPixels (a multiple of
// 256), with 0xF0 for a tile mirrored in y and kMirroredX, or kHidden alone for a tile not drawn
// (an empty cell, chunk 512 or above, or a tile of another plane).
constexpr uint32_t kMirroredX = 1, kHidden = 2;

// Tile column `column` of the layer lines whose tile row starts at tileRowBase (0-56) in the
// chunks of layoutRow, drawn in plane `plane`.
inline uint32_t ShownTile(const uint16_t *layoutRow, int32_t column, int32_t tileRowBase, uint8_t plane)
{
    const int32_t chunk = layoutRow[column >> 3];
    if (chunk >= CHUNK_COUNT)
        return kHidden;
    const int32_t tile = chunk * 64 + tileRowBase + (column & 7);
    if (chunkTiles.visualPlane[tile] != plane)
        return kHidden;
    const uint8_t direction = chunkTiles.direction[tile];
    return (uint32_t)(TilePixels(tile) - tilesetPixels) | ((direction & 2) ? 0xF0 : 0) |
           ((direction & 1) ? kMirroredX : 0);
}

// Pixel rows first .. first + rows - 1 (at most 15) of a shown tile as lines show them, one under
// the other `pitch` bytes apart from out: 16 indices each, mirrored ones reversed, all 0 for a
// hidden tile.
inline void LayTileRows(uint8_t *out, size_t pitch, uint32_t shown, int32_t first, int32_t rows)
{
    const uint8_t *row = tilesetPixels + ((shown ^ ((uint32_t)first << 4)) & ~15u);
    const ptrdiff_t rowStep = (shown & 0xF0) ? -16 : 16;
    const uint64_t keep = (shown & kHidden) ? 0 : ~0ull;
    for (int32_t r = 0; r < rows; ++r, row += rowStep, out += pitch) {
        uint64_t low, high;
        memcpy(&low, row, 8);
        memcpy(&high, row + 8, 8);
        low &= keep;
        high &= keep;
        if (shown & kMirroredX) {
            const uint64_t reversed = __builtin_bswap64(high);
            high = __builtin_bswap64(low);
            low = reversed;
        }
        memcpy(out, &low, 8);
        memcpy(out + 8, &high, 8);
    }
}

// Consecutive screen lines showing layer lines of one tile row (a band of at most 16): the first
// one's layer line, and each line's frame line, palette bank and first layer pixel (0..W-1).
struct Band {
    int32_t yPos = 0;
    int32_t lines = 0;
    uint16_t *dst[16];
    const uint16_t *bank[16];
    int32_t x[16];
};

// How far apart the first pixels of a band's lines may be for the band to lay its tiles once.
constexpr int32_t kBandSpread = 64;
constexpr int32_t kWidestLine = SCREEN_PIXEL_CAPACITY / SCREEN_LINES;
constexpr size_t kStripPitch = kWidestLine + kBandSpread + 32;
// A band's laid tile rows, a line's at bandStrip[l * kStripPitch].
alignas(16) uint8_t bandStrip[16 * kStripPitch];

// Lays `tiles` tiles from tile column `column` on (returning to 0 after the layer's last), rows
// first .. first + rows - 1 of each, as LayTileRows does, 16 bytes a tile.
void LayTiles(uint8_t *out, const TileLayer &layer, int32_t column, int32_t tiles, int32_t yPos, int32_t first,
              int32_t rows, uint8_t plane)
{
    const uint16_t *layoutRow = layer.layout + (yPos >> 7) * LAYOUT_SIZE;
    const int32_t tileRowBase = ((yPos >> 4) & 7) * 8;
    const int32_t columns = layer.XSize * 8;
    for (int32_t k = 0; k < tiles; ++k) {
        LayTileRows(out + k * 16, kStripPitch, ShownTile(layoutRow, column, tileRowBase, plane), first, rows);
        if (++column == columns)
            column = 0;
    }
}

// Draws a band's lines of count pixels each. Each line's tile rows are laid side by side (a hidden
// tile as transparent indices) and drawn as one keyed row; when the lines start close together
// the tiles are looked up and laid once for all of them.
void DrawBand(const TileLayer &layer, const Band &band, int32_t count, uint8_t plane)
{
    if (count > kWidestLine)
        count = kWidestLine;
    int32_t lowest = band.x[0], highest = band.x[0];
    for (int32_t l = 1; l < band.lines; ++l) {
        lowest = band.x[l] < lowest ? band.x[l] : lowest;
        highest = band.x[l] > highest ? band.x[l] : highest;
    }
    const int32_t first = band.yPos & 15;
    if (highest - lowest <= kBandSpread) {
        const int32_t base = lowest & ~15;
        LayTiles(bandStrip, layer, base >> 4, (highest - base + count + 15) >> 4, band.yPos, first, band.lines, plane);
        for (int32_t l = 0; l < band.lines; ++l)
            DrawKeyedRow(band.dst[l], bandStrip + l * kStripPitch + (band.x[l] - base), count, band.bank[l]);
        return;
    }
    for (int32_t l = 0; l < band.lines; ++l) {
        const int32_t x = band.x[l];
        LayTiles(bandStrip, layer, x >> 4, ((x & 15) + count + 15) >> 4, band.yPos, first + l, 1, plane);
        DrawKeyedRow(band.dst[l], bandStrip + (x & 15), count, band.bank[l]);
    }
}

// Where a layer other than layer 0 starts along its scroll axis (size pixels long): its parallax
// share of the camera offset plus its own 16.16 scroll position, which first advances by this
// frame's speed and is kept within the size.
int32_t ScrolledStart(TileLayer &layer, int32_t cameraOffset, int32_t size)
{
    const int64_t limit = (int64_t)size << 16;
    int64_t position = (int64_t)layer.ScrollPos + layer.ScrollSpeed;
    if (position > limit || position < -limit)
        position %= limit;
    layer.ScrollPos = (int32_t)position;
    return (((layer.ParallaxFactor * cameraOffset) >> 8) + (layer.ScrollPos >> 16)) % size;
}

// The parallax entries' scroll positions wrapped into the size, their line positions recomputed.
void RecomputeParallax(ParallaxTable &table, int32_t scroll, int32_t size)
{
    const int64_t limit = (int64_t)size << 16;
    for (int32_t i = 0; i < table.entryCount; ++i) {
        table.scrollPos[i] = (int32_t)WrapInto(table.scrollPos[i], limit);
        table.linePos[i] = WrapInto(((scroll * table.parallaxFactor[i]) >> 8) + (table.scrollPos[i] >> 16), size);
    }
}

// A slot's drawable layer (null for none), its number and its size in pixels.
struct ScrollLayer {
    TileLayer *layer = nullptr;
    int32_t id = 0, width = 0, height = 0;
};

ScrollLayer FindScrollLayer(int32_t slot)
{
    ScrollLayer found;
    found.layer = DrawableLayer(slot, &found.id);
    if (found.layer) {
        found.width = found.layer->XSize * 128;
        found.height = found.layer->YSize * 128;
    }
    return found;
}

} // namespace

TileLayer *DrawableLayer(int32_t slot, int32_t *layerID)
{
    if (slot < 0 || slot >= ACTIVE_LAYER_SLOTS)
        return nullptr;
    const int32_t id = activeTileLayers[slot];
    if (id >= TILE_LAYER_COUNT)
        return nullptr;
    TileLayer &layer = tileLayers[id];
    if (!layer.XSize || !layer.YSize)
        return nullptr;
    *layerID = id;
    return &layer;
}

void DrawHLineScrollLayer(int32_t slot)
{
    const auto [found, id, width, height] = FindScrollLayer(slot);
    if (!found)
        return;
    TileLayer &layer = *found;

    int32_t yPos;
    const int32_t *above;
    const int32_t *below;
    if (id == 0) {
        yPos = yScrollOffset;
        for (int32_t &position : hParallax.linePos)
            position = xScrollOffset;
        lastXSize = layer.XSize;
        above = deformationData[0];
        below = deformationData[1];
    }
    else {
        yPos = ScrolledStart(layer, yScrollOffset, height);
        above = deformationData[2];
        below = deformationData[3];
    }
    int32_t aboveCursor = (layer.DeformationOffset + yPos) & 255;
    int32_t belowCursor = (layer.DeformationOffsetW + waterDrawPos + yPos) & 255;

    if (layer.Type == LAYER_HSCROLL) {
        if (layer.XSize != lastXSize)
            RecomputeParallax(hParallax, xScrollOffset, width);
        lastXSize = id == 0 ? -1 : layer.XSize;
    }
    yPos = WrapInto(yPos, height);

    const int32_t pitch = FramePitch();
    const uint8_t plane = SlotPlane(slot);
    Band band;
    for (int32_t y = 0; y < SCREEN_LINES; ++y) {
        const uint16_t *bank = UseLineBank(y);
        const bool isAbove = y < waterDrawPos;
        int32_t &cursor = isAbove ? aboveCursor : belowCursor;
        const uint8_t entry = layer.lineScroll[yPos];
        int64_t x = hParallax.linePos[entry];
        if (hParallax.deform[entry])
            x += (isAbove ? above : below)[cursor];
        ++cursor;
        if (band.lines == 0)
            band.yPos = yPos;
        band.dst[band.lines] = FrameLine(y, pitch);
        band.bank[band.lines] = bank;
        band.x[band.lines++] = WrapInto(x, width);
        if (++yPos == height)
            yPos = 0;
        if ((yPos & 15) == 0 || y == SCREEN_LINES - 1) {
            DrawBand(layer, band, pitch, plane);
            band.lines = 0;
        }
    }
}

void DrawVLineScrollLayer(int32_t slot)
{
    const auto [found, id, width, height] = FindScrollLayer(slot);
    if (!found)
        return;
    TileLayer &layer = *found;

    int32_t xPos;
    const int32_t *table;
    if (id == 0) {
        xPos = xScrollOffset;
        vParallax.linePos[0] = yScrollOffset;
        vParallax.deform[0] = 1;
        lastYSize = layer.YSize;
        table = deformationData[0];
    }
    else {
        xPos = ScrolledStart(layer, xScrollOffset, width);
        table = deformationData[2];
    }
    int32_t cursor = (xPos + layer.DeformationOffset) & 255;
    if (layer.Type == LAYER_VSCROLL && layer.YSize != lastYSize)
        RecomputeParallax(vParallax, yScrollOffset, height);
    lastYSize = layer.YSize;

    const uint16_t *bank = UseLineBank(0);
    xPos = WrapInto(xPos, width);
    const int32_t pitch = FramePitch();
    const int32_t columns = screenWidth < pitch ? screenWidth : pitch;
    const uint8_t plane = SlotPlane(slot);
    uint16_t *frame = FrameLine(0, pitch);
    for (int32_t column = 0; column < columns; ++column) {
        const uint8_t entry = layer.lineScroll[xPos];
        int64_t yStart = vParallax.linePos[entry];
        if (vParallax.deform[entry])
            yStart += table[cursor < DEFORMATION_SIZE ? cursor : (cursor & 255)];
        ++cursor;
        int32_t y = WrapInto(yStart, height);

        const int32_t layoutColumn = xPos >> 7;
        const int32_t tileColumn = (xPos >> 4) & 7;
        const int32_t px = xPos & 15;
        uint16_t *dst = frame + column;
        int32_t line = 0;
        while (line < SCREEN_LINES) {
            const int32_t first = y & 15;
            const int32_t span = 16 - first < SCREEN_LINES - line ? 16 - first : SCREEN_LINES - line;
            const int32_t chunk = layer.layout[(y >> 7) * LAYOUT_SIZE + layoutColumn];
            if (chunk < CHUNK_COUNT) {
                const int32_t tile = chunk * 64 + ((y >> 4) & 7) * 8 + tileColumn;
                if (chunkTiles.visualPlane[tile] == plane) {
                    const uint8_t direction = chunkTiles.direction[tile];
                    const uint8_t *pixels = TilePixels(tile) + ((direction & 1) ? 15 - px : px);
                    for (int32_t r = 0; r < span; ++r) {
                        const int32_t row = (direction & 2) ? 15 - (first + r) : first + r;
                        const uint8_t index = pixels[row * 16];
                        if (index)
                            dst[(int64_t)(line + r) * pitch] = bank[index];
                    }
                }
            }
            line += span;
            y += span;
            if (y >= height)
                y -= height;
        }
        if (++xPos == width)
            xPos = 0;
    }
}

} // namespace Legacy
