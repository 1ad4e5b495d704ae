// The horizontal and vertical line-scroll layer renderers, the same for both legacy generations (the
// stage draw pass of either calls them; nothing here differs by generation).

#include <cstring>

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

// count pixels of a tile row from pixel `first` on, forwards or mirrored, index 0 transparent.
inline void CopyTileRow(uint16_t *dst, const uint8_t *row, int32_t first, int32_t count, bool mirrored,
                        const uint16_t *bank)
{
    if (!mirrored) {
        const uint8_t *src = row + first;
        for (int32_t i = 0; i < count; ++i) {
            if (src[i])
                dst[i] = bank[src[i]];
        }
    }
    else {
        const uint8_t *src = row + 15 - first;
        for (int32_t i = 0; i < count; ++i) {
            if (src[-i])
                dst[i] = bank[src[-i]];
        }
    }
}

// A whole tile row: 16 pixels at once when none is transparent.
inline void CopyWholeTileRow(uint16_t *dst, const uint8_t *row, bool mirrored, const uint16_t *bank)
{
    uint64_t low, high;
    memcpy(&low, row, 8);
    memcpy(&high, row + 8, 8);
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const bool anyZero = (((low - ones) & ~low & highs) | ((high - ones) & ~high & highs)) != 0;
    if (anyZero) {
        CopyTileRow(dst, row, 0, 16, mirrored, bank);
        return;
    }
    if (!mirrored) {
        for (int32_t i = 0; i < 16; ++i)
            dst[i] = bank[row[i]];
    }
    else {
        for (int32_t i = 0; i < 16; ++i)
            dst[i] = bank[row[15 - i]];
    }
}

// Draws one screen line of a horizontal layer from layer pixel (x, yPos), x in 0..W-1.
void DrawHLine(const TileLayer &layer, uint16_t *dst, int32_t count, int32_t x, int32_t yPos, uint8_t plane,
               const uint16_t *bank)
{
    const uint16_t *layoutRow = layer.layout + (yPos >> 7) * LAYOUT_SIZE;
    const int32_t tileRowBase = ((yPos >> 4) & 7) * 8;
    const int32_t py = yPos & 15;
    int32_t chunkColumn = x >> 7;
    int32_t tileColumn = (x >> 4) & 7;
    int32_t first = x & 15;
    int32_t done = 0;
    while (done < count) {
        const int32_t span = 16 - first < count - done ? 16 - first : count - done;
        const int32_t chunk = layoutRow[chunkColumn];
        if (chunk < CHUNK_COUNT) {
            const int32_t tile = chunk * 64 + tileRowBase + tileColumn;
            if (chunkTiles.visualPlane[tile] == plane) {
                const uint8_t direction = chunkTiles.direction[tile];
                const uint8_t *row = TilePixels(tile) + ((direction & 2) ? 15 - py : py) * 16;
                if (span == 16)
                    CopyWholeTileRow(dst + done, row, direction & 1, bank);
                else
                    CopyTileRow(dst + done, row, first, span, direction & 1, bank);
            }
        }
        done += span;
        first = 0;
        if (++tileColumn == 8) {
            tileColumn = 0;
            if (++chunkColumn >= layer.XSize)
                chunkColumn = 0;
        }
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
    for (int32_t y = 0; y < SCREEN_LINES; ++y) {
        const uint16_t *bank = UseLineBank(y);
        const bool isAbove = y < waterDrawPos;
        int32_t &cursor = isAbove ? aboveCursor : belowCursor;
        const uint8_t entry = layer.lineScroll[yPos];
        int64_t x = hParallax.linePos[entry];
        if (hParallax.deform[entry])
            x += (isAbove ? above : below)[cursor];
        ++cursor;
        DrawHLine(layer, FrameLine(y, pitch), pitch, WrapInto(x, width), yPos, plane, bank);
        if (++yPos == height)
            yPos = 0;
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
