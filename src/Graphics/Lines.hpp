#pragma once
// Lines in the current screen's clip box.

#include <cstdint>

#include "KOBU/Types.hpp"

// A line of the colour (0xRRGGBB) between two points, both ends included; with screenSpace 0
// they are 16.16 world positions. Leaves drawVisible alone.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color, int32_t alpha, int32_t inkEffect,
              bool32 screenSpace);
