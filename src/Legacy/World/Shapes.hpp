#pragma once
// Legacy untextured and polygon drawing: clearing the frame, filled and tinted rectangles, the
// four-vertex quads of the legacy 3D scene (flat, faded, textured, textured at 50 percent) with the
// edge scanner that turns four screen vertices into per-line spans, and the developer overlays of
// the collision boxes and the palette banks. Clipping and palettes follow the sprite blits.

#include <cstdint>

namespace Legacy {

// Model position (x, y, z) and sheet pixel (u, v) of a 3D vertex; a quad reads x, y as screen
// pixels and, when textured, u, v.
struct SceneVertex {
    int32_t x, y, z, u, v;
};
static_assert(sizeof(SceneVertex) == 20);

// Per-line spans of the quad being drawn: the leftmost and rightmost x of each screen line and,
// for textured quads, the 16.16 sheet coordinates at both ends.
extern int32_t spanStartX[240];
extern int32_t spanEndX[240];
extern int32_t spanStartU[240];
extern int32_t spanStartV[240];
extern int32_t spanEndU[240];
extern int32_t spanEndV[240];

// Fills lineSize x 240 pixels with entry index of the active palette.
void ClearScreen(uint8_t index);
// Colours are bytes (an argument is cut to its low 8 bits). Alpha 0 or less draws nothing, 255 or
// more fills with the RGB565 colour; between, each channel mixes by alpha.
void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
              int32_t alpha);
// Every pixel d of the rectangle becomes tintLookupTable[d].
void DrawTintRect(int32_t x, int32_t y, int32_t width, int32_t height);

// Colours are 0xAARRGGBB; DrawQuad's alpha is ((colour >> 24) & 0x7F) x 2, so always blended.
void DrawQuad(const SceneVertex quad[4], uint32_t colour);
// Colour mixed with fadeColour by alpha (the frame is not read).
void DrawFadedQuad(const SceneVertex quad[4], uint32_t colour, uint32_t fadeColour, int32_t alpha);
void DrawTexturedQuad(const SceneVertex quad[4], int32_t sheet);
// At 50 percent over the frame; each span leaves out its last pixel.
void DrawTexturedQuadBlended(const SceneVertex quad[4], int32_t sheet);

// Records one edge (upper vertex first) into the x spans, and with sheet coordinates.
void ScanEdge(const SceneVertex &upper, const SceneVertex &lower);
void ScanEdgeUV(const SceneVertex &upper, const SceneVertex &lower);

// The developer overlay over the legacy frame: the boxes of the frame's debug hitbox list while bit
// 0 of "Show Hitboxes" is set, then, with "Show Palettes" on, the eight banks as 16 x 16 grids of
// 2 x 2 cells at the bottom right. Generation 4 has no type-4 boxes.
namespace v3 {
void DrawDebugHitboxes();
}
namespace v4 {
void DrawDebugHitboxes();
}

} // namespace Legacy
