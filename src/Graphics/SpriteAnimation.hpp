#pragma once
// Sprite animation sets: 1024 named records of frames and animations, read from "SPR" sprite files
// or built empty by game logic, and the animator operations game logic steps and queries.
//
// Sprite file (little-endian; a string is a length byte and that many bytes):
//   "SPR" and a zero byte; u32 total frame count; u8 sheet count (at most 32), sheet-name strings;
//   u8 hitbox count (at most 8), hitbox-name strings (at most 31 characters); u16 animation count;
//   per animation: name string, u16 frame count, i16 speed, u8 loop index, u8 rotation style, and
//   per frame: u8 sheet (index into the file's sheet list), i16 duration, u16 character,
//   i16 sprX, sprY, width, height, pivotX, pivotY, hitbox count x i16 left, top, right, bottom.
// The animations' frames together must not exceed the total frame count.

#include <cstdint>

#include "KOBU/Sprites.hpp"

constexpr int32_t SPRITE_ANIMATION_COUNT = 1024;
constexpr uint16_t SPRITE_ANIMATION_NONE = 0xFFFF;
constexpr int32_t SPRITE_FILE_MAX_SHEETS = 32;
constexpr int32_t SPRITE_FILE_MAX_HITBOX_NAME = 31;
constexpr uint32_t SPRITE_CREATE_MAX_FRAMES = 1024;
constexpr uint32_t SPRITE_CREATE_MAX_ANIMATIONS = 64;

extern SpriteAnimation spriteAnimations[SPRITE_ANIMATION_COUNT];

// The set holding the name (nothing read), else the lowest free record filled from
// "Data/Sprites/<name>". 0xFFFF for a bad scope, a full table, a file that does not open, has no
// signature, breaks the format's limits or ends early; no record is used then.
uint16_t LoadSpriteAnimation(const char *name, uint8_t scope);
// An empty set with min(frames, 1024) zeroed frames and min(animations, 64) zeroed animations;
// animationCount stays 0 until game logic sets it.
uint16_t CreateSpriteAnimation(const char *name, uint32_t frameCapacity, uint32_t animationCapacity, uint8_t scope);
// Refused for animations beyond the set's count or capacity and for frame runs outside its frames.
void EditSpriteAnimation(uint16_t setID, uint16_t animationID, const char *name, int32_t frameListOffset,
                         uint16_t frameCount, int16_t speed, uint8_t loopIndex, uint8_t rotationStyle);
// 0 for a set id of 1024 or more, 0xFFFF when no animation has the name.
uint16_t FindSpriteAnimation(uint16_t setID, const char *name);
// Frame frameID of the animation, or null when any of the three lies outside the set.
SpriteFrame *GetFrame(uint16_t setID, uint16_t animationID, int32_t frameID);
// A frame id outside the animation starts it at frame 0.
void SetSpriteAnimation(uint16_t setID, uint16_t animationID, Animator *animator, bool32 force, int32_t frameID);
void ProcessAnimation(Animator *animator);
uint16_t GetFrameID(Animator *animator);
Hitbox *GetHitbox(Animator *animator, uint8_t hitboxID);
void CopyFrameToTiles(Animator *animator, uint16_t firstTile);
void SetSpriteString(uint16_t setID, uint16_t animationID, EngineString *string);
int32_t GetStringWidth(uint16_t setID, uint16_t animationID, EngineString *string, int32_t startCharacter,
                       int32_t endCharacter, int32_t spacing);

// The characters of a text of length characters (at least one) that a width or a draw covers:
// start is clamped into the text; an end of 0 or less, or past the text, becomes its length.
void ClampTextRange(int32_t length, int32_t &start, int32_t &end);

// The animator's current frame, or null: no animator, no frames (or the table-less marker) or a
// frame id outside the animation.
SpriteFrame *CurrentFrame(const Animator *animator);

// frames[index] when it lies inside the frame array of the set that holds frames, else null.
SpriteFrame *FrameInSet(SpriteFrame *frames, int32_t index);

// The set's record for the mod layer; null for 1024 or more.
SpriteAnimation *GetSpriteAnimation(uint16_t setID);

// Clears every set that is not global (stage change or full reset).
void ReleaseStageSpriteAnimations();
// Clears every set whatever its scope.
void ReleaseAllSpriteAnimations();

// Stage change or full reset: stage-scope sheets and sets go, global ones and surfaces 0 and 1 stay.
void ReleaseStageSpriteResources();
// Engine reload and mod unload: every sheet but surfaces 0 and 1 and every set go, whatever their
// scope. Run it whenever the stage pool is emptied.
void ReleaseAllSpriteResources();
