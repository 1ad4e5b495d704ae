#pragma once
// One software screen: RGB565 pixels and the values every drawing operation reads.

#include "KOBU/Types.hpp"

constexpr int32_t SCREEN_PIXEL_CAPACITY = 307200;
constexpr int32_t SCREEN_COUNT = 4;

struct ScreenBuffer {
    uint16_t pixels[SCREEN_PIXEL_CAPACITY]; // `pitch` pixels per row; pitch x height fits the buffer
    Vector2 position;                        // world position of the top-left pixel, whole pixels
    Vector2 size;
    Vector2 center;                          // half the size; the projection centre of 3D scenes
    int32_t pitch;                           // the width rounded up to a multiple of 16
    int32_t clipX1;                          // clip box: x1, y1 inclusive, x2, y2 exclusive
    int32_t clipY1;
    int32_t clipX2;
    int32_t clipY2;
    int32_t waterLine;
};

static_assert(offsetof(ScreenBuffer, position) == 614400);
static_assert(offsetof(ScreenBuffer, pitch) == 614424 && offsetof(ScreenBuffer, waterLine) == 614444);
static_assert(sizeof(ScreenBuffer) == 614448);
