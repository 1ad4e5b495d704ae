#pragma once
// Filled rectangles and the whole-screen colour wash.

#include <cstdint>

#include "KOBU/Types.hpp"

// A rectangle of the colour (0xRRGGBB) in the current screen's clip box. With screenSpace 0 the
// position and size are 16.16 world values. Sets drawVisible when any of it lies in the box.
void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, int32_t alpha, int32_t inkEffect,
              bool32 screenSpace);

// Mixes every pixel of the current screen (pitch x height, clip box ignored) with the colour, each
// channel by its own alpha (0-255). Sets drawVisible unless all three alphas are 0.
void FillScreen(uint32_t color, int32_t alphaR, int32_t alphaG, int32_t alphaB);
