#pragma once
// Drawing one tile layer into the current screen, by layer type, from the scanline records just
// computed for it. These are stand-ins that draw nothing yet: the draw pass already calls them in
// their place and order, so the group order is right before the tile renderer fills them in.

#include "KOBU/TileLayer.hpp"

// Stand-ins: each draws nothing.
void DrawLayerHScroll(TileLayer *layer);
void DrawLayerVScroll(TileLayer *layer);
void DrawLayerRotozoom(TileLayer *layer);
void DrawLayerBasic(TileLayer *layer);

// Fills the scanline buffer for a layer without a scanline callback. Stand-in that leaves the
// buffer alone; it is a weak definition, so the layer scrolling code's own ProcessParallax takes
// its place as soon as that exists.
void ProcessParallax(TileLayer *layer);

// Computes the layer's scanlines (its callback, else ProcessParallax, with the OnScanlineCallback
// mod callbacks first) and draws it by its type; types 4 and up draw nothing.
void DrawTileLayer(TileLayer *layer);
