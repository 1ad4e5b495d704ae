#include "Scene/LayerScroll.hpp"

#include "Scene/TileLayer.hpp"

namespace {

inline int32_t WrappingAdd(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a + (uint32_t)b);
}

int32_t BandCount(const TileLayer &layer)
{
    return layer.scrollInfoCount < LAYER_SCROLLINFO_COUNT ? layer.scrollInfoCount : LAYER_SCROLLINFO_COUNT;
}

// Horizontal bands: each band's x for the screen, wrapped into the layer's width.
void SetRowBandPositions(TileLayer &layer, int32_t screenX)
{
    const int32_t width = layer.xsize * 16;
    for (int32_t b = 0, count = BandCount(layer); b < count; ++b) {
        ScrollInfo &band = layer.scrollInfo[b];
        band.tilePos = LayerFixed(LayerWrap(LayerScrollValue(screenX, band.parallaxFactor, band.scrollPos), width));
    }
}

// Screen rows first to end - 1 from layer row y on (wrapping at the layer's height): each row
// takes its band's x, moved by deformation[k + row - first] when the band is deformed and a table
// is given (k: the table's start index for the first row's layer row). Returns the layer row
// after the last.
int32_t FillRows(const TileLayer &layer, int32_t y, int32_t first, int32_t end, const int32_t *deformation,
                 int32_t offset)
{
    const int32_t height = layer.ysize * 16;
    const int32_t *line = deformation ? deformation + (((uint16_t)offset + y) & 511) : nullptr;
    for (int32_t i = first; i < end; ++i) {
        const ScrollInfo &band = layer.scrollInfo[layer.lineScroll[y]];
        int32_t x = band.tilePos;
        if (line && band.deform)
            x = WrappingAdd(x, LayerFixed(line[i - first]));
        scanlines[i].position = {x, LayerFixed(y)};
        if (++y == height)
            y = 0;
    }
    return y;
}

void ParallaxRows(TileLayer &layer, bool deformed)
{
    const ScreenBuffer &screen = *currentScreen;
    SetRowBandPositions(layer, screen.position.x);
    const int32_t rows = EffectiveClip(screen).height;
    const int32_t y =
        LayerWrap(LayerScrollValue(screen.position.y, layer.parallaxFactor, layer.scrollPos), layer.ysize * 16);
    if (!deformed) {
        FillRows(layer, y, 0, rows, nullptr, 0);
        return;
    }
    // A water surface above or below the screen is an ordinary value for game logic to set.
    const int32_t water = screen.waterLine < 0 ? 0 : screen.waterLine < rows ? screen.waterLine : rows;
    const int32_t below = FillRows(layer, y, 0, water, layer.deformationData, layer.deformationOffset);
    FillRows(layer, below, water, rows, layer.deformationDataW, layer.deformationOffsetW);
}

// Vertical layers: the bands' y keep the sign of their remainder (the drawing wraps them), and
// each screen column takes the band of its layer column.
void ParallaxColumns(TileLayer &layer)
{
    const ScreenBuffer &screen = *currentScreen;
    const int32_t width = layer.xsize * 16, height = layer.ysize * 16;
    for (int32_t b = 0, count = BandCount(layer); b < count; ++b) {
        ScrollInfo &band = layer.scrollInfo[b];
        band.tilePos = LayerFixed(LayerScrollValue(screen.position.y, band.parallaxFactor, band.scrollPos) % height);
    }
    int32_t x = LayerWrap(LayerScrollValue(screen.position.x, layer.parallaxFactor, layer.scrollPos), width);
    for (int32_t i = 0, columns = EffectiveClip(screen).width; i < columns; ++i) {
        scanlines[i].position = {LayerFixed(x), layer.scrollInfo[layer.lineScroll[x]].tilePos};
        if (++x == width)
            x = 0;
    }
}

// Rotozoom layers: unturned, unscaled rows from the layer's scroll position, y running on past
// the layer's height (the drawing repeats the layer).
void ParallaxRotozoom(const TileLayer &layer)
{
    const ScreenBuffer &screen = *currentScreen;
    const int32_t x =
        LayerWrap(LayerScrollValue(screen.position.x, layer.parallaxFactor, layer.scrollPos), layer.xsize * 16);
    const int32_t y =
        LayerWrap(LayerScrollValue(screen.position.y, layer.parallaxFactor, layer.scrollPos), layer.ysize * 16);
    for (int32_t i = 0, rows = EffectiveClip(screen).height; i < rows; ++i) {
        scanlines[i].position = {LayerFixed(x), LayerFixed(y + i)};
        scanlines[i].deform = {0x10000, 0};
    }
}

} // namespace

void UpdateLayerScroll()
{
    for (TileLayer &layer : tileLayers) {
        if (!layer.layout)
            continue;
        layer.scrollPos = WrappingAdd(layer.scrollPos, layer.scrollSpeed);
        for (int32_t b = 0, count = BandCount(layer); b < count; ++b)
            layer.scrollInfo[b].scrollPos = WrappingAdd(layer.scrollInfo[b].scrollPos, layer.scrollInfo[b].scrollSpeed);
    }
}

void ProcessParallax(TileLayer *layer)
{
    if (!layer || !layer->xsize || !layer->ysize || !layer->layout)
        return;
    switch (layer->type) {
        case LAYER_HSCROLL:
            if (layer->lineScroll)
                ParallaxRows(*layer, true);
            break;
        case LAYER_VSCROLL:
            if (layer->lineScroll)
                ParallaxColumns(*layer);
            break;
        case LAYER_ROTOZOOM: ParallaxRotozoom(*layer); break;
        case LAYER_BASIC:
            if (layer->lineScroll)
                ParallaxRows(*layer, false);
            break;
        default: break;
    }
}
