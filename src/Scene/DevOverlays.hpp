#pragma once
// The developer overlays the draw pass puts over each screen after its draw groups: object ranges,
// object info, the debug hitboxes and the palette banks. Each draws into the current screen.

#include <cstdint>

#include "KOBU/Types.hpp"

// "Show Obj Range": the update range of the entities listed in the switched-on draw groups, by
// activity mode. selection bit 0: visible entities, bit 1: invisible ones too.
void DrawObjectRanges(uint8_t selection);

// "Show Obj Info": class name and position of the same selection, in developer text.
void DrawObjectInfo(uint8_t selection);

// One shape of the debug hitbox overlay: type 0 touch box, 1 circle (radius box.left), 2 solid box,
// 3 platform; collision is the bit set of touched sides (bit 0 top, 1 left, 2 right, 3 bottom).
void DrawDebugHitboxShape(uint8_t type, uint8_t collision, Hitbox box, Vector2 position);

// "Show Hitboxes": every entry of the frame's debug hitbox list.
void DrawDebugHitboxes();

// "Show Palettes": the eight banks as 2 x 2-pixel cells near the right edge of the screen.
void DrawPaletteOverlay();
