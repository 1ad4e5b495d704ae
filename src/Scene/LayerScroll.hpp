#pragma once
// Tile layer scrolling: the per-frame advance of the scroll positions, and the scanline records a
// layer is drawn from, computed from the current screen's position through the layer's parallax
// factors, bands and deformation tables.

#include "Graphics/Screens.hpp"
#include "KOBU/TileLayer.hpp"

// Every layer with a layout: its scroll position and those of its bands advance by their speeds.
void UpdateLayerScroll();

// Fills the scanline buffer for one layer and the current screen (a record per screen row, or per
// screen column for vertical layers) and sets the layer's band positions. Layers with a size of 0
// or without a layout, and unknown types, leave everything as it is. The screen's water line is
// taken inside 0..height: above it rows use the deformation table, from it on the one below water.
void ProcessParallax(TileLayer *layer);

// (p * f * 256 + s) >> 16 in wrapping 32-bit arithmetic: screen coordinate p through factor f
// (256 = 1.0) plus the 16.16 scroll position s, in whole pixels.
inline int32_t LayerScrollValue(int32_t p, int32_t f, int32_t s)
{
    return (int32_t)((uint32_t)p * (uint32_t)f * 256u + (uint32_t)s) >> 16;
}

// v into 0..size - 1 (size > 0): the truncated remainder as a 16-bit value, raised by size when
// negative. The 16-bit step folds the remainders of layers wider than 32767 pixels, always into
// the layer.
inline int32_t LayerWrap(int32_t v, int32_t size)
{
    const int32_t remainder = (int16_t)(v % size);
    return remainder < 0 ? remainder + size : remainder;
}

// Whole pixels as 16.16, wrapping like the rest of the layer arithmetic.
inline int32_t LayerFixed(int32_t pixels)
{
    return (int32_t)((uint32_t)pixels << 16);
}
