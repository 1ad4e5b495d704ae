#pragma once
// Drawing one tile layer into the current screen, by layer type, from the scanline records just
// computed for it. Tile pixels come straight from the four planes of the tile buffer (a tile
// word's flip bits pick the plane), index 0 leaves the screen pixel alone, and an empty cell
// (0xFFFF) leaves its whole tile area alone except in rotozoom layers. Layers with a size of 0 or
// without a layout draw nothing. Scanline positions may hold anything: every routine wraps them
// into the layer.

#include "KOBU/TileLayer.hpp"

// Rows clipY1..clipY2 - 1, each filled across the whole pitch (the clip box's columns are not
// applied) from its record's layer pixel, in the row's palette bank.
void DrawLayerHScroll(TileLayer *layer);
// Columns clipX1..clipX2 - 1, each filled down the whole screen height (the clip box's rows are
// not applied) from its record's layer pixel, all in the bank of screen row 0.
void DrawLayerVScroll(TileLayer *layer);
// The clip box, each row stepping from its record's position by its record's deform; the layer
// repeats every (1 << widthShift) by (1 << heightShift) tiles, empty words drawn as tile 1023
// mirrored both ways.
void DrawLayerRotozoom(TileLayer *layer);
// The clip box in bands of 16 layer rows in palette bank 0: each band starts at the layer pixel
// of the record of its first screen row (offset by clipX1), the first band's layer row is that
// record's y and every later band takes the next layer row.
void DrawLayerBasic(TileLayer *layer);

// Computes the layer's scanlines (its callback, else ProcessParallax, with the OnScanlineCallback
// mod callbacks first) and draws it by its type; types 4 and up draw nothing.
void DrawTileLayer(TileLayer *layer);
