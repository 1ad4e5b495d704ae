#pragma once
// One software screen: RGB565 pixels and the values every drawing operation reads.

#include "KOBU/Types.hpp"

constexpr int32_t SCREEN_PIXEL_CAPACITY = 307200;
constexpr int32_t SCREEN_COUNT = 4;

struct ScreenBuffer {
    uint16_t pixels[SCREEN_PIXEL_CAPACITY]; // `pitch` pixels per row; pitch x height fits the buffer
    Vector2 position;                        // world position of the top-left pixel, whole pixels
    Vector2 size;                            // width and height in pixels
    Vector2 center;                          // half the size; the projection centre of 3D scenes
    int32_t pitch;                           // the width rounded up to a multiple of 16
    int32_t clipX1;                          // clip box: x1, y1 inclusive, x2, y2 exclusive
    int32_t clipY1;
    int32_t clipX2;
    int32_t clipY2;
    int32_t waterLine;                       // the height whenever the size is set; read by parallax
};

static_assert(offsetof(ScreenBuffer, pixels) == 0);
static_assert(offsetof(ScreenBuffer, position) == 614400);
static_assert(offsetof(ScreenBuffer, size) == 614408);
static_assert(offsetof(ScreenBuffer, center) == 614416);
static_assert(offsetof(ScreenBuffer, pitch) == 614424);
static_assert(offsetof(ScreenBuffer, clipX1) == 614428);
static_assert(offsetof(ScreenBuffer, clipY1) == 614432);
static_assert(offsetof(ScreenBuffer, clipX2) == 614436);
static_assert(offsetof(ScreenBuffer, clipY2) == 614440);
static_assert(offsetof(ScreenBuffer, waterLine) == 614444);
static_assert(sizeof(ScreenBuffer) == 614448);

// One screen line (or column, for vertical layers) of a tile layer: the 16.16 layer pixel at
// its first screen pixel and the 16.16 step per screen pixel along it.
struct ScanlineInfo {
    Vector2 position;
    Vector2 deform;
};

static_assert(sizeof(ScanlineInfo) == 16 && offsetof(ScanlineInfo, deform) == 8);
