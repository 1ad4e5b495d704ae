#pragma once
// The draw pass: after the object passes of a frame, every screen gets its 16 draw groups, in
// order 0 to 15 (each group: its hook, its entities, its tile layers, the OnDraw mod callbacks),
// then the developer overlays. Nothing is drawn in the load states (0 and 4).

void DrawObjectGroups();
