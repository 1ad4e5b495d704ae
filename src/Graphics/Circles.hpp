#pragma once
// Filled circles and rings.

#include <cstdint>

#include "KOBU/Types.hpp"

// A filled circle; the centre is a 16.16 world position with screenSpace 0, the radius whole pixels.
// Leaves drawVisible alone.
void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t color, int32_t alpha, int32_t inkEffect,
                bool32 screenSpace);

// The pixels whose squared distance d2 from the centre has inner^2 <= d2 < outer^2. Sets
// drawVisible when the ring's square meets the clip box.
void DrawCircleOutline(int32_t x, int32_t y, int32_t innerRadius, int32_t outerRadius, uint32_t color, int32_t alpha,
                       int32_t inkEffect, bool32 screenSpace);
