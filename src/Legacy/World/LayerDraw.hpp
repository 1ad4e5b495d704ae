#pragma once
// Drawing a legacy stage frame: the object draw lists interleaved with the four active tile
// layers (horizontal and vertical line scroll, 3D floor, 3D sky), then the screen fade and the
// hitbox overlay. The layer renderers write the 8-bit tile pixels through the per-line palettes.

#include <cstdint>

namespace Legacy {

// Screen line of the water surface, 0-240, set at the start of each stage frame.
extern int32_t waterDrawPos;
// The width (and height) of the last parallax recomputation in this frame; -1 forces the next.
extern int32_t lastXSize;
extern int32_t lastYSize;

// Each draws the layer in an active-layer slot (0-3) into the current screen.
void DrawHLineScrollLayer(int32_t slot);
void DrawVLineScrollLayer(int32_t slot);
void Draw3DFloorLayer(int32_t slot);
void Draw3DSkyLayer(int32_t slot);
// Draws the slot's layer with the renderer of its type; nothing for an empty slot.
void DrawLayerSlot(int32_t slot);

namespace v3 {
void DrawStage();
}
namespace v4 {
void DrawStage();
}

} // namespace Legacy
