#pragma once
// The drawing operations of game logic's Draw callbacks: an animator's frame, a run of font
// glyphs and a block of tiles. Each takes its ink, alpha and draw effects from the current entity
// (SceneInfo `entity`; without one, an entity with no effects, ink 0 and full alpha) and picks the
// plain or the rotating blitter.

#include <cstdint>

#include "KOBU/Sprites.hpp"
#include "KOBU/Types.hpp"

// Draw-effect bits of an entity's drawFX.
constexpr uint8_t FX_FLIP = 1;
constexpr uint8_t FX_ROTATE = 2;
constexpr uint8_t FX_SCALE = 4;

// The animator's current frame at position (16.16; null: the entity's), less the screen position
// unless screenRelative. Eight-way frames past the set draw the upright frame.
void DrawSprite(Animator *animator, Vector2 *position, bool32 screenRelative);

// Characters start to end - 1 of a string of frame indexes (see SetSpriteString) from a font
// animation: alignment 0 left to right from x, 2 right to left ending at x; others draw nothing.
void DrawText(Animator *animator, Vector2 *position, EngineString *string, int32_t startCharacter,
              int32_t endCharacter, int32_t alignment, int32_t spacing, int32_t unused, Vector2 *characterOffsets,
              bool32 screenRelative);

// columns x rows tile words (0xFFFF empty) centred on the position, or placed by a 16.16 extent.
void DrawTile(uint16_t *tiles, int32_t countX, int32_t countY, Vector2 *position, Vector2 *extent,
              bool32 screenRelative);
