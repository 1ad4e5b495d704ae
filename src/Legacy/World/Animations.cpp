// The animation tables and the animation file reader.
//
// Animation file, every value one byte: the sheet count and as many length-prefixed sheet names;
// the animation count, then per animation its length-prefixed name, frame count, speed, loop point,
// rotation style and its frames (sheet index into the file's list, hitbox set, sprX, sprY, width,
// height, then signed pivotX and pivotY); last the hitbox count and per set eight groups of signed
// left, top, right, bottom.

#include "Legacy/World/Animations.hpp"

#include <cstdio>
#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptText.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/Sprites.hpp"

namespace Legacy {

// Files append their animations, frames and hitbox sets to these tables in load order. Each file
// entry records where its run starts, and each count is the next free entry.
AnimationFile animationFileList[ANIMFILE_COUNT];
// Entries taken in animationFileList, raised once per new entry by LoadAnimation and never past
// ANIMFILE_COUNT.
int32_t animFileCount = 0;
SpriteAnimation animationList[ANIMATION_COUNT];
int32_t animationCount = 0;
AnimationFrame animFrames[ANIMFRAME_COUNT];
int32_t animFrameCount = 0;
HitboxSet hitboxList[HITBOX_SET_COUNT];
int32_t hitboxCount = 0;

namespace {

// Logs one warning per kind of overflow of one file.
struct OverflowWarnings {
    const char *path;
    // One flag per kind 0-4, the kinds ReadAnimationFile passes. A later warning of a kind already
    // logged is dropped, so a file with 300 extra frames logs one line for them.
    bool logged[5] = {};
    void Warn(int32_t kind, const char *what)
    {
        if (logged[kind])
            return;
        logged[kind] = true;
        PrintLog(LogNormal, "WARNING: %s: %s", path, what);
    }
};

// Always consumes all eight bytes of a frame, so a frame read into a scratch record still keeps
// the stream aligned. A sheet byte at or past sheetCount becomes NO_FRAME_SHEET: with three sheets
// listed, byte 5 draws nothing.
void ReadFrame(OpenFileState *info, const int32_t *sheetIDs, int32_t sheetCount, AnimationFrame &frame)
{
    const int32_t sheet = ReadU8(info);
    frame.sheet = sheet < sheetCount ? (uint8_t)sheetIDs[sheet] : NO_FRAME_SHEET;
    frame.hitbox = ReadU8(info);
    frame.sprX = ReadU8(info);
    frame.sprY = ReadU8(info);
    frame.width = ReadU8(info);
    frame.height = ReadU8(info);
    // The pivot bytes are reinterpreted as signed, so 0xF0 gives -16.
    frame.pivotX = (int8_t)ReadU8(info);
    frame.pivotY = (int8_t)ReadU8(info);
}

} // namespace

void ClearAnimationData()
{
    memset(animationFileList, 0, sizeof(animationFileList));
    memset(animationList, 0, sizeof(animationList));
    memset(animFrames, 0, sizeof(animFrames));
    memset(hitboxList, 0, sizeof(hitboxList));
    memset(scriptFrames, 0, sizeof(scriptFrames));
    animFileCount = 0;
    animationCount = 0;
    animFrameCount = 0;
    hitboxCount = 0;
    scriptFrameCount = 0;
}

AnimationFile *LoadAnimation(const char *name)
{
    if (!name)
        return nullptr;
    char storedName[sizeof(AnimationFile::name)];
    // snprintf returns the length it wanted to write, so a result of 32 or more means storedName
    // holds only the first 31 characters. Lookup and the stored name both use that cut name.
    if (snprintf(storedName, sizeof(storedName), "%s", name) >= (int32_t)sizeof(storedName))
        PrintLog(LogNormal, "WARNING: animation file name %s is cut to %d characters", name,
                 (int32_t)sizeof(storedName) - 1);

    AnimationFile *target = nullptr;
    // Entries are scanned from the front. The first empty name is taken as the free entry and ends
    // the search, so only names before it are matched.
    for (AnimationFile &file : animationFileList) {
        if (!file.name[0]) {
            target = &file;
            break;
        }
        if (NamesEqual(storedName, file.name))
            return &file;
    }
    if (!target)
        return nullptr;

    // The name is stored before the file is read, so an entry whose file fails to open stays
    // taken. A later call with that name returns it without trying again.
    memcpy(target->name, storedName, sizeof(storedName));
    char path[0x120];
    if (snprintf(path, sizeof(path), "Data/Animations/%s", name) < (int32_t)sizeof(path))
        ReadAnimationFile(path, target);
    else
        PrintLog(LogNormal, "WARNING: animation file path Data/Animations/%.64s... is too long", name);
    if (animFileCount < ANIMFILE_COUNT)
        ++animFileCount;
    return target;
}

void ReadAnimationFile(const char *path, AnimationFile *file)
{
    OpenFileState info = {};
    if (!file || !OpenFile(&info, path, FileModeRead))
        return;
    OverflowWarnings warnings{path};

    int32_t sheetIDs[ANIMFILE_SHEET_COUNT] = {};
    const int32_t sheetCount = ReadU8(&info);
    for (int32_t s = 0; s < sheetCount; ++s) {
        char sheetName[40];
        if (!ReadString(&info, sheetName, sizeof(sheetName)))
            warnings.Warn(0, "a sheet name is cut to 39 characters");
        if (s < ANIMFILE_SHEET_COUNT)
            sheetIDs[s] = LoadSpriteSheet(sheetName);
        else
            warnings.Warn(1, "sheets past 24 are left out");
    }
    const int32_t fileSheets = sheetCount < ANIMFILE_SHEET_COUNT ? sheetCount : ANIMFILE_SHEET_COUNT;

    const int32_t animations = ReadU8(&info);
    // Only this loop appends to animationList, so this file's kept animations are consecutive from
    // animListOffset and number file->animationCount.
    file->animListOffset = animationCount;
    file->animationCount = 0;
    for (int32_t a = 0; a < animations; ++a) {
        // Scratch record: an animation past the table is still read in full, keeping the stream
        // aligned, but it is not stored.
        SpriteAnimation leftOut;
        const bool kept = animationCount < ANIMATION_COUNT;
        SpriteAnimation &animation = kept ? animationList[animationCount] : leftOut;
        // Set before the frames are appended, so the animation's frames run from here.
        animation.frameListOffset = animFrameCount;
        if (!ReadString(&info, animation.name, sizeof(animation.name)))
            warnings.Warn(0, "an animation name is cut to 15 characters");
        animation.frameCount = ReadU8(&info);
        animation.speed = ReadU8(&info);
        animation.loopPoint = ReadU8(&info);
        animation.rotationStyle = ReadU8(&info);
        for (int32_t f = 0; f < animation.frameCount; ++f) {
            AnimationFrame leftOutFrame;
            // Frames of a dropped animation go to the scratch frame without a frame warning; the
            // animation warning covers them.
            const bool frameKept = kept && animFrameCount < ANIMFRAME_COUNT;
            ReadFrame(&info, sheetIDs, fileSheets, frameKept ? animFrames[animFrameCount] : leftOutFrame);
            if (frameKept)
                ++animFrameCount;
            else if (kept)
                warnings.Warn(2, "frames past 4096 are left out");
        }
        // Halved after all frames are read, so all of them stay in the frame table while the count
        // covers the first half. For example, 8 frames read give frameCount 4, with frames 4-7
        // holding the diagonals.
        if (animation.rotationStyle == ROTSTYLE_STATICFRAMES)
            animation.frameCount >>= 1;
        if (kept) {
            ++animationCount;
            ++file->animationCount;
        }
        else {
            warnings.Warn(3, "animations past 1024 are left out");
        }
    }

    // Recorded before reading, because a frame's hitbox byte is an index relative to this offset.
    file->hitboxListOffset = hitboxCount;
    const int32_t hitboxes = ReadU8(&info);
    for (int32_t h = 0; h < hitboxes; ++h) {
        HitboxSet set;
        // The file stores each box's four values together; they are spread across the set's four
        // arrays.
        for (int32_t k = 0; k < 8; ++k) {
            set.left[k] = (int8_t)ReadU8(&info);
            set.top[k] = (int8_t)ReadU8(&info);
            set.right[k] = (int8_t)ReadU8(&info);
            set.bottom[k] = (int8_t)ReadU8(&info);
        }
        if (hitboxCount < HITBOX_SET_COUNT)
            hitboxList[hitboxCount++] = set;
        else
            warnings.Warn(4, "hitbox sets past 32 are left out");
    }
    CloseFile(&info);
}

const SpriteAnimation *GetAnimation(const AnimationFile *file, int32_t animation)
{
    if (!file)
        return nullptr;
    // Widened to 64 bits so a large animation number cannot overflow. The index is checked against
    // the whole table only.
    const int64_t index = (int64_t)file->animListOffset + animation;
    return index >= 0 && index < ANIMATION_COUNT ? &animationList[index] : nullptr;
}

const AnimationFrame *GetAnimationFrame(const SpriteAnimation *animation, int32_t frame)
{
    if (!animation)
        return nullptr;
    const int64_t index = (int64_t)animation->frameListOffset + frame;
    return index >= 0 && index < ANIMFRAME_COUNT ? &animFrames[index] : nullptr;
}

HitboxBox GetFrameHitbox(const AnimationFile *file, int32_t animation, int32_t frame, int32_t box)
{
    const AnimationFrame *entry = GetAnimationFrame(GetAnimation(file, animation), frame);
    if (!entry || box < 0 || box >= 8)
        return {};
    // The frame's hitbox byte is relative to the file's first set: offset 5 and byte 2 give set 7.
    const int64_t set = (int64_t)file->hitboxListOffset + entry->hitbox;
    if (set < 0 || set >= HITBOX_SET_COUNT)
        return {};
    const HitboxSet &hitbox = hitboxList[set];
    return {hitbox.left[box], hitbox.top[box], hitbox.right[box], hitbox.bottom[box]};
}

} // namespace Legacy
