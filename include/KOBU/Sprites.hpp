#pragma once
// Sprite records shared with game logic and mods: sheets (surfaces), frames, animation sets and the
// animator every animated entity carries. Their layouts are part of the interface.

#include "KOBU/Types.hpp"

// How DrawSprite honours an entity's rotation.
enum RotationStyle : uint8_t {
    ROTATE_NONE = 0,
    ROTATE_FREE = 1,
    ROTATE_SNAP45 = 2,
    ROTATE_SNAP90 = 3,
    ROTATE_SNAP180 = 4,
    ROTATE_EIGHTWAY = 5, // upright frames followed by as many diagonal ones
};

constexpr int32_t FRAME_HITBOX_COUNT = 8;

// One sheet of 8-bit palette indices; index 0 is transparent everywhere.
struct SurfaceEntry {
    uint8_t hash[16];  // MD5 of the sheet name; all zero in a free record
    uint8_t *pixels;   // height rows of width bytes
    int32_t height;
    int32_t width;
    int32_t lineSize;  // largest s with 2^s <= width (0 for widths 0 and 1)
    uint8_t scope;     // ResourceScope
};

// A rectangle on a sheet with its pivot, timing, character code and hitboxes.
struct SpriteFrame {
    int16_t sprX;
    int16_t sprY;
    int16_t width;
    int16_t height;
    int16_t pivotX;       // offset of the top-left corner from the drawing position
    int16_t pivotY;
    int16_t duration;     // in timer units
    uint16_t unicodeChar; // the character of a font frame; a frame id for game logic
    uint8_t sheetID;
    uint8_t reserved;
    uint8_t hitboxCount;
    Hitbox hitboxes[FRAME_HITBOX_COUNT];
};

// One animation of a set: a run of consecutive frames.
struct SpriteAnimationEntry {
    uint8_t hash[16];        // MD5 of the animation name
    int32_t frameListOffset; // first frame in the set's frame array
    uint16_t frameCount;
    int16_t speed;
    uint8_t loopIndex;       // frame to go on from after the last
    uint8_t rotationStyle;   // RotationStyle
};

// One named animation set.
struct SpriteAnimation {
    uint8_t hash[16];
    SpriteFrame *frames;
    SpriteAnimationEntry *animations;
    uint16_t animationCount;
    uint8_t scope; // ResourceScope
};

// The playback state of one animated part, owned by game logic.
struct Animator {
    SpriteFrame *frames; // first frame of the current animation; null: none
    int32_t frameID;     // relative to frames
    int16_t animationID;
    int16_t prevAnimationID;
    int16_t speed;
    int16_t timer;
    int16_t frameDuration;
    int16_t frameCount;
    uint8_t loopIndex;
    uint8_t rotationStyle;
};

// The frames value of an animator that counts frames without a frame table.
#define ANIMATOR_NO_TABLE ((SpriteFrame *)(uintptr_t)1)

static_assert(sizeof(SurfaceEntry) == 40 && offsetof(SurfaceEntry, pixels) == 16 &&
              offsetof(SurfaceEntry, height) == 24 && offsetof(SurfaceEntry, lineSize) == 32 &&
              offsetof(SurfaceEntry, scope) == 36);
static_assert(sizeof(SpriteFrame) == 84 && offsetof(SpriteFrame, unicodeChar) == 14 &&
              offsetof(SpriteFrame, sheetID) == 16 && offsetof(SpriteFrame, hitboxCount) == 18 &&
              offsetof(SpriteFrame, hitboxes) == 20);
static_assert(sizeof(SpriteAnimationEntry) == 28 && offsetof(SpriteAnimationEntry, frameListOffset) == 16 &&
              offsetof(SpriteAnimationEntry, frameCount) == 20 && offsetof(SpriteAnimationEntry, speed) == 22 &&
              offsetof(SpriteAnimationEntry, loopIndex) == 24 && offsetof(SpriteAnimationEntry, rotationStyle) == 25);
static_assert(sizeof(SpriteAnimation) == 40 && offsetof(SpriteAnimation, frames) == 16 &&
              offsetof(SpriteAnimation, animations) == 24 && offsetof(SpriteAnimation, animationCount) == 32 &&
              offsetof(SpriteAnimation, scope) == 34);
static_assert(sizeof(Animator) == 32 && offsetof(Animator, frameID) == 8 && offsetof(Animator, animationID) == 12 &&
              offsetof(Animator, speed) == 16 && offsetof(Animator, timer) == 18 &&
              offsetof(Animator, frameDuration) == 20 && offsetof(Animator, frameCount) == 22 &&
              offsetof(Animator, loopIndex) == 24 && offsetof(Animator, rotationStyle) == 25);
