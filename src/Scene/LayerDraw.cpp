#include "Scene/LayerDraw.hpp"

#include "Graphics/Screens.hpp"
#include "Mods/ModLoader.hpp"

void DrawLayerHScroll(TileLayer *) {}
void DrawLayerVScroll(TileLayer *) {}
void DrawLayerRotozoom(TileLayer *) {}
void DrawLayerBasic(TileLayer *) {}

__attribute__((weak)) void ProcessParallax(TileLayer *) {}

void DrawTileLayer(TileLayer *layer)
{
    if (!layer)
        return;
    RunModCallbacks(OnScanlineCallback, (void *)layer->scanlineCallback);
    if (layer->scanlineCallback)
        layer->scanlineCallback(scanlines);
    else
        ProcessParallax(layer);

    switch (layer->type) {
        case LAYER_HSCROLL: DrawLayerHScroll(layer); break;
        case LAYER_VSCROLL: DrawLayerVScroll(layer); break;
        case LAYER_ROTOZOOM: DrawLayerRotozoom(layer); break;
        case LAYER_BASIC: DrawLayerBasic(layer); break;
        default: break;
    }
}
