#pragma once
// Legacy animation files ("Data/Animations/<name>"): the sheets they name, named animations of
// frames (sheet rectangle, pivot, hitbox set) and the hitbox sets, kept in four fixed tables that
// the object types' start-up scripts fill as they load their files. Also the per-object animation
// step, drawing an object's current frame by its animation's rotation style, and running the draw
// scripts of one draw list.
//
// An object's animation number is relative to its type's animation file: the animation used is
// entry animListOffset + Animation of the animation table. Every index derived from object fields is
// checked against the tables: outside, nothing is stepped or drawn and the hitbox is all zero. A
// type without an animation file (a full file table) has no animations.

#include <cstdint>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

constexpr int32_t ANIMFILE_COUNT = 256;
constexpr int32_t ANIMATION_COUNT = 1024;
constexpr int32_t ANIMFRAME_COUNT = 4096;
constexpr int32_t HITBOX_SET_COUNT = 32;
// Sheets one animation file can name.
constexpr int32_t ANIMFILE_SHEET_COUNT = 24;
// The sheet of a frame whose sheet index lies past its file's list: draws nothing.
constexpr uint8_t NO_FRAME_SHEET = 0xFF;

struct AnimationFile {
    char name[32];            // the name given to LoadAnimation, without the folder
    int32_t animationCount;
    int32_t animListOffset;   // its first animation in the animation table
    int32_t hitboxListOffset; // its first hitbox set in the hitbox table
};
static_assert(sizeof(AnimationFile) == 44);

// Rotation styles of an animation.
enum AnimationRotationStyle : uint8_t {
    ROTSTYLE_NONE = 0,       // mirrored by direction
    ROTSTYLE_FULL = 1,       // turned by the object's rotation
    ROTSTYLE_45DEG = 2,      // turned in eighths of a turn
    ROTSTYLE_STATICFRAMES = 3, // the second half of the frames holds the diagonal directions
};

struct SpriteAnimation {
    char name[16];
    uint8_t frameCount;
    uint8_t speed;
    uint8_t loopPoint;
    uint8_t rotationStyle;
    int32_t frameListOffset; // its first frame in the frame table
};
static_assert(sizeof(SpriteAnimation) == 24);

struct AnimationFrame {
    int32_t sprX, sprY, width, height;
    int32_t pivotX, pivotY; // the frame's top-left corner from the object's position
    uint8_t sheet;          // surface number
    uint8_t hitbox;         // hitbox set within the file
};
static_assert(sizeof(AnimationFrame) == 28);

// Eight boxes relative to the object's position: box k is entry k of the four arrays.
struct HitboxSet {
    int8_t left[8];
    int8_t top[8];
    int8_t right[8];
    int8_t bottom[8];
};
static_assert(sizeof(HitboxSet) == 32);

extern AnimationFile animationFileList[ANIMFILE_COUNT];
extern int32_t animFileCount;
extern SpriteAnimation animationList[ANIMATION_COUNT];
extern int32_t animationCount;
extern AnimationFrame animFrames[ANIMFRAME_COUNT];
extern int32_t animFrameCount;
extern HitboxSet hitboxList[HITBOX_SET_COUNT];
extern int32_t hitboxCount;

// The file entry of that name (letter case aside; names are cut to 31 characters), else the first
// free entry filled from "Data/Animations/" + name; null when all 256 are in use. A file that
// cannot be opened keeps its entry and name and adds nothing.
AnimationFile *LoadAnimation(const char *name);
// Appends the sheets, animations, frames and hitbox sets of the file at path and records them in
// file. Sheets past 24, animations past 1024, frames past 4096 and hitbox sets past 32 are read
// and left out, with a warning.
void ReadAnimationFile(const char *path, AnimationFile *file);
// Empties the files, animations, frames, hitbox sets and script frames; all five counts 0.
void ClearAnimationData();

// Animation `animation` of a file; null for no file or an entry outside the table.
const SpriteAnimation *GetAnimation(const AnimationFile *file, int32_t animation);
// Frame `frame` of an animation; null outside the frame table.
const AnimationFrame *GetAnimationFrame(const SpriteAnimation *animation, int32_t frame);

struct HitboxBox {
    int32_t left, top, right, bottom;
};
// Box `box` (0-7) of the hitbox set of a frame of a file's animation; all zero when the animation,
// frame, hitbox set or box lies outside its table.
HitboxBox GetFrameHitbox(const AnimationFile *file, int32_t animation, int32_t frame, int32_t box);

namespace v3 {
// One animation step of an object of the type.
void ProcessAnimation(const ObjectScript *script, Object *object);
// The object's current frame with its pivot at screen point (x, y).
void DrawObjectAnimation(const ObjectScript *script, const Object *object, int32_t x, int32_t y);
// Runs the draw subs of the objects in draw list `list` (0-7); the count is read once.
void DrawObjectList(int32_t list);
} // namespace v3

namespace v4 {
void ProcessAnimation(const ObjectScript *script, Entity *entity);
void DrawObjectAnimation(const ObjectScript *script, const Entity *entity, int32_t x, int32_t y);
// Runs the draw events of the entities in draw list `list` (0-7); the count is read again after
// every entity, so entries a draw script adds are drawn too.
void DrawObjectList(int32_t list);
} // namespace v4

} // namespace Legacy
