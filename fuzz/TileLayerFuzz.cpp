// Fuzz target: a tile layer built from the input (type, sizes, layout words, bands, line map,
// speeds, deformation tables and offsets), a screen (size, position, water line, clip box, and
// sometimes raw field values no setter would leave) and scanline records (computed, or taken from
// the input as a scanline callback would write them). Then the layer scrolls, its scanlines are
// computed and it is drawn by all four routines, and the cell accessors run on it.
//
// Input: a header of fixed fields (read in order below), then bytes that fill the bands, the
// deformation tables, the layout, the line map and the scanline records, cycling through the
// input when it runs out.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzSupport.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Surfaces.hpp"
#include "Scene/LayerAccess.hpp"
#include "Scene/LayerDraw.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/TileLayer.hpp"

namespace {

// The input's bytes in order, cycled once they run out (an empty input reads as zeros).
struct Bytes {
    const uint8_t *data;
    size_t size, at;
    uint8_t Next8()
    {
        if (size == 0)
            return 0;
        const uint8_t value = data[at];
        at = at + 1 < size ? at + 1 : 0;
        return value;
    }
    uint16_t Next16()
    {
        const uint16_t low = Next8();
        return (uint16_t)(low | Next8() << 8);
    }
    int32_t Next32()
    {
        const uint32_t low = Next16();
        return (int32_t)(low | (uint32_t)Next16() << 16);
    }
};

std::vector<uint16_t> layout;
std::vector<uint8_t> lineScroll;

void FillTiles()
{
    uint32_t seed = 0x9E3779B9u;
    for (int32_t i = 0; i < TILE_BUFFER_SIZE; ++i) {
        seed = seed * 1664525u + 1013904223u;
        tileBuffer[i] = (seed >> 24) % 3 == 0 ? 0 : (uint8_t)(seed >> 16);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    static bool ready = false;
    if (!ready) {
        FillTiles();
        ready = true;
    }
    Bytes bytes{data, size, 0};
    // The header, in input order (the seeds write it the same way).
    const uint8_t type = bytes.Next8();
    const uint8_t flags = bytes.Next8(); // 1: records from the input, 2: raw screen fields, 4: copy within
    const uint16_t xsize = bytes.Next16(), ysize = bytes.Next16();
    const int32_t parallaxFactor = bytes.Next32(), scrollSpeed = bytes.Next32(), scrollPos = bytes.Next32();
    const int32_t deformationOffset = bytes.Next32(), deformationOffsetW = bytes.Next32();
    const uint16_t bandCount = bytes.Next16();
    const uint8_t bandDeform = bytes.Next8();
    const uint16_t screenWidth = bytes.Next16(), screenHeight = bytes.Next16();
    const int32_t screenX = bytes.Next32(), screenY = bytes.Next32(), waterLine = bytes.Next32();
    const int32_t clipX1 = bytes.Next32(), clipY1 = bytes.Next32(), clipX2 = bytes.Next32(), clipY2 = bytes.Next32();
    const int32_t cellX = bytes.Next32(), cellY = bytes.Next32();
    const int32_t copyWidth = bytes.Next32(), copyHeight = bytes.Next32();

    TileLayer &layer = tileLayers[0];
    layer.type = type & 3;
    layer.xsize = xsize & 0xFFF; // up to 65520 pixels: wide enough for the wrap's 16-bit fold
    layer.ysize = ysize & 0xFFF;
    layer.widthShift = LayerSizeShift(layer.xsize);
    layer.heightShift = LayerSizeShift(layer.ysize);
    // Keeps a layout within 1M words.
    while (layer.widthShift + layer.heightShift > 20) {
        layer.ysize >>= 1;
        layer.heightShift = LayerSizeShift(layer.ysize);
    }
    layer.parallaxFactor = parallaxFactor;
    layer.scrollSpeed = scrollSpeed;
    layer.scrollPos = scrollPos;
    layer.deformationOffset = deformationOffset;
    layer.deformationOffsetW = deformationOffsetW;
    layer.scrollInfoCount = bandCount; // above 256 too: the engine caps what it reads
    for (int32_t b = 0; b < LAYER_SCROLLINFO_COUNT; ++b) {
        ScrollInfo &band = layer.scrollInfo[b];
        band.parallaxFactor = (int16_t)bytes.Next16();
        band.scrollSpeed = (int16_t)bytes.Next16() << 8;
        band.scrollPos = bytes.Next32();
        band.deform = (uint8_t)((bandDeform >> (b & 7)) & 1);
    }
    for (int32_t i = 0; i < LAYER_DEFORMATION_SIZE; ++i) {
        layer.deformationData[i] = (int8_t)bytes.Next8();
        layer.deformationDataW[i] = (int8_t)bytes.Next8();
    }

    layout.assign(((size_t)1 << layer.widthShift) << layer.heightShift, LAYER_EMPTY_TILE);
    lineScroll.assign((size_t)(layer.xsize > layer.ysize ? layer.xsize : layer.ysize) * 16, 0);
    for (int32_t y = 0; y < layer.ysize; ++y)
        for (int32_t x = 0; x < layer.xsize; ++x)
            layout[((size_t)y << layer.widthShift) + x] = bytes.Next16();
    for (uint8_t &band : lineScroll)
        band = bytes.Next8();
    layer.layout = layout.data();
    layer.lineScroll = lineScroll.empty() ? nullptr : lineScroll.data();

    ScreenBuffer &screen = screens[0];
    currentScreen = &screen;
    SetScreenDimensions(&screen, screenWidth, screenHeight);
    screen.position = {screenX, screenY};
    screen.waterLine = waterLine;
    if (flags & 2) {
        // Game logic can write any of these through the screen records it is handed.
        screen.size = {screenWidth, screenHeight};
        screen.pitch = clipX1 & 0x7FF;
        screen.clipX1 = clipX1;
        screen.clipY1 = clipY1;
        screen.clipX2 = clipX2;
        screen.clipY2 = clipY2;
    }
    else {
        SetClipBounds(0, clipX1, clipY1, clipX2, clipY2);
    }

    UpdateLayerScroll();
    for (uint8_t type = LAYER_HSCROLL; type <= LAYER_BASIC; ++type) {
        layer.type = type;
        ProcessParallax(&layer);
        if (flags & 1) {
            for (ScanlineInfo &line : scanlines)
                line = {{bytes.Next32(), bytes.Next32()}, {bytes.Next32(), bytes.Next32()}};
        }
        switch (type) {
            case LAYER_HSCROLL: DrawLayerHScroll(&layer); break;
            case LAYER_VSCROLL: DrawLayerVScroll(&layer); break;
            case LAYER_ROTOZOOM: DrawLayerRotozoom(&layer); break;
            default: DrawLayerBasic(&layer); break;
        }
    }
    layer.type = type;
    DrawTileLayer(&layer);

    SetTile(0, cellX, cellY, (uint16_t)copyWidth);
    volatile uint16_t word = GetTile(0, cellY, cellX);
    (void)word;
    Vector2 layerSize;
    GetLayerSize(0, &layerSize, flags & 4);
    if (flags & 4)
        CopyTileLayer(0, cellX, cellY, 0, cellY, cellX, copyWidth, copyHeight);
    else
        CopyTileLayer(0, cellX, cellY, 1, 0, 0, copyWidth, copyHeight);

    ClearTileLayers();
    return 0;
}
