#pragma once
// Filled polygons of one colour or of colours blended from the vertices, and the span filling
// they share with filled circles.

#include <cstdint>

#include "Graphics/Screens.hpp"
#include "KOBU/Types.hpp"

// Vertices are 16.16 pixels of the current screen. Faces of fewer than 3 vertices draw nothing.
// r, g and b are 8-bit channels (only their low 8 bits count). Leaves drawVisible alone.
void DrawFace(Vector2 *vertices, int32_t vertexCount, int32_t r, int32_t g, int32_t b, int32_t alpha,
              int32_t inkEffect);
// colors holds one 0xRRGGBB colour per vertex.
void DrawBlendedFace(Vector2 *vertices, uint32_t *colors, int32_t vertexCount, int32_t alpha, int32_t inkEffect);

// Records an edge (16.16 end points) in the span table rows it crosses.
void ScanFaceEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same, carrying the colours of the two ends.
void ScanBlendedFaceEdge(uint32_t color1, uint32_t color2, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Fills the spans of rows top to bottom - 1 of the span table, each clamped into the clip box's
// columns, with one colour through the ink. The ink must be prepared; clip is the current
// screen's (EffectiveClip) and the rows lie within its height.
void FillScanEdgeSpans(const ScreenClip &clip, int32_t top, int32_t bottom, uint16_t colour, int32_t alpha,
                       int32_t inkEffect);
