#pragma once
// Tile layers: grids of tile words with their scrolling state. Game logic reaches the records
// through GetTileLayer and writes their fields directly, so their layout is part of the interface.

#include "KOBU/ScreenBuffer.hpp"
#include "KOBU/Types.hpp"

constexpr int32_t LAYER_COUNT = 8;
constexpr int32_t LAYER_SCROLLINFO_COUNT = 256;
constexpr int32_t LAYER_DEFORMATION_SIZE = 1024;
constexpr uint16_t LAYER_EMPTY_TILE = 0xFFFF;

enum LayerType : uint8_t {
    LAYER_HSCROLL = 0,  // lines scroll horizontally; parallax bands by pixel row; deformation
    LAYER_VSCROLL = 1,  // columns scroll vertically; parallax bands by pixel column
    LAYER_ROTOZOOM = 2, // a position and a step per line
    LAYER_BASIC = 3,    // horizontal bands without deformation
};

// One parallax band of a layer.
struct ScrollInfo {
    int32_t tilePos;        // 16.16 layer position of the band for the screen being drawn
    int32_t parallaxFactor; // 256 moves with the screen
    int32_t scrollSpeed;    // added to scrollPos every running frame
    int32_t scrollPos;      // 16.16
    uint8_t deform;         // nonzero: the band's lines take the layer's deformation offsets
    uint8_t unknown;        // kept from the scene file, never read
};

typedef void (*ScanlineCallback)(ScanlineInfo *scanlines);

struct TileLayer {
    uint8_t type;         // LayerType
    uint8_t drawGroup[4]; // per screen; 0xFF none
    uint8_t widthShift;   // smallest s >= 1 with (1 << s) >= xsize
    uint8_t heightShift;
    uint16_t xsize; // in tiles; a layer with either size 0 is neither drawn nor scrolled
    uint16_t ysize;
    Vector2 position; // whole pixels, for tile collision
    int32_t parallaxFactor;
    int32_t scrollSpeed;
    int32_t scrollPos;
    int32_t deformationOffset;
    int32_t deformationOffsetW;
    int32_t deformationData[LAYER_DEFORMATION_SIZE];
    int32_t deformationDataW[LAYER_DEFORMATION_SIZE];
    ScanlineCallback scanlineCallback;
    uint16_t scrollInfoCount;
    ScrollInfo scrollInfo[LAYER_SCROLLINFO_COUNT];
    uint8_t hash[16];     // MD5 of the layer name
    uint16_t *layout;     // (1 << heightShift) rows of (1 << widthShift) tile words; 0xFFFF empty
    uint8_t *lineScroll;  // band index per layer pixel row (column for vertical layers)
};

static_assert(sizeof(ScrollInfo) == 20);
static_assert(offsetof(TileLayer, xsize) == 8 && offsetof(TileLayer, position) == 12);
static_assert(offsetof(TileLayer, deformationData) == 40);
static_assert(offsetof(TileLayer, scanlineCallback) == 40 + 8192);
static_assert(offsetof(TileLayer, scrollInfo) == 40 + 8192 + 12);
static_assert(offsetof(TileLayer, layout) == 40 + 8192 + 12 + 5120 + 16 + 4);
