#pragma once
// The per-frame debug hitbox list: the flag that shows it and its entry count. The list itself
// comes with the collision work; the frame loop empties it at the start of every game frame.

#include <cstdint>

// "Show Hitboxes" of the developer menu.
extern int32_t showHitboxes;
extern int32_t debugHitboxCount;
