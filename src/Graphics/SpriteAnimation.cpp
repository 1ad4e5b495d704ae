/*
 * Keeps a fixed table of sprite animation sets, each a frame array and an animation array in the
 * stage storage pool, identified by the hash of its name so that loading or creating the same name
 * again returns the same id. Sets come either from a sprite file parsed by ReadSpriteFile or from
 * CreateSpriteAnimation filled by EditSpriteAnimation. Animators point into a set's frames, and
 * ProcessAnimation steps them by timer. Private capacity arrays bound every lookup, because the
 * public records can be edited. Text helpers map characters to frames and measure them.
 */
#include "Graphics/SpriteAnimation.hpp"

#include <cstdio>
#include <cstring>

#include "Core/ByteOrder.hpp"
#include "Core/DataFile.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Surfaces.hpp"

// Indexed by set id; a record whose scope is SCOPE_NONE is free for FirstFreeSet to hand out.
SpriteAnimation spriteAnimations[SPRITE_ANIMATION_COUNT];

namespace {

// What each set's arrays can hold; the records themselves do not say.
uint32_t frameCapacity[SPRITE_ANIMATION_COUNT];
uint32_t animationCapacity[SPRITE_ANIMATION_COUNT];

constexpr uint32_t SPRITE_SIGNATURE = 0x00525053; // "SPR" and a zero byte
constexpr int32_t FRAME_RECORD_BASE = 17;         // bytes of a frame record without hitboxes

void ClearSet(int32_t id)
{
    memset(&spriteAnimations[id], 0, sizeof(SpriteAnimation));
    frameCapacity[id] = 0;
    animationCapacity[id] = 0;
}

// Used when a load or create fails partway, so arrays already allocated go back to storage before
// the record is cleared.
void FreeSet(int32_t id)
{
    if (spriteAnimations[id].frames)
        FreeStorage(&spriteAnimations[id].frames);
    if (spriteAnimations[id].animations)
        FreeStorage(&spriteAnimations[id].animations);
    ClearSet(id);
}

// Compares all 16 bytes of each record's hash and returns the lowest matching id, or -1.
int32_t FindSet(const HashMD5 &hash)
{
    for (int32_t s = 0; s < SPRITE_ANIMATION_COUNT; ++s) {
        if (memcmp(spriteAnimations[s].hash, hash.bytes, 16) == 0)
            return s;
    }
    return -1;
}

int32_t FirstFreeSet()
{
    for (int32_t s = 0; s < SPRITE_ANIMATION_COUNT; ++s) {
        if (spriteAnimations[s].scope == SCOPE_NONE)
            return s;
    }
    return -1;
}

// The animation entry of a set, or null when either id is outside what the set holds.
SpriteAnimationEntry *EntryOf(uint16_t setID, uint16_t animationID)
{
    if (setID >= SPRITE_ANIMATION_COUNT)
        return nullptr;
    SpriteAnimation &set = spriteAnimations[setID];
    // animationCount lives in the record that GetSpriteAnimation hands out, so the private
    // capacity bounds the index as well.
    if (!set.animations || animationID >= set.animationCount || animationID >= animationCapacity[setID])
        return nullptr;
    return &set.animations[animationID];
}

// A frame run of a set that lies inside its frame array.
bool RunInSet(uint16_t setID, int64_t offset, int64_t count)
{
    // Callers have already checked setID. The sum is 64-bit so it cannot wrap; e.g. capacity 10
    // accepts offset 8 with count 2 but not with count 3.
    return spriteAnimations[setID].frames && offset >= 0 && count >= 0 && offset + count <= frameCapacity[setID];
}

// Reads the fields of a sprite file, remembering whether any read came up short.
struct SpriteReader {
    OpenFileState *file;
    bool ok = true;

    void Bytes(void *destination, int32_t count)
    {
        // After the first short read no more bytes are read and every destination is zero-filled,
        // so later fields parse as 0 and callers test ok once after a group of fields.
        if (ok && ReadBytes(file, destination, count) != count)
            ok = false;
        if (!ok)
            memset(destination, 0, (size_t)count);
    }
    uint32_t U8()
    {
        uint8_t value;
        Bytes(&value, 1);
        return value;
    }
    uint32_t U16()
    {
        uint8_t bytes[2];
        Bytes(bytes, 2);
        return LoadLE16(bytes);
    }
    uint32_t U32()
    {
        uint8_t bytes[4];
        Bytes(bytes, 4);
        return LoadLE32(bytes);
    }
    // A length-prefixed string as text; false when it is longer than limit characters.
    bool String(char *text, int32_t limit)
    {
        // The prefix is one byte, so length is 0..255 and always fits the scratch buffer. The
        // bytes are consumed even when the string is too long, which keeps the stream aligned, and
        // text is then left untouched.
        const int32_t length = (int32_t)U8();
        uint8_t bytes[256];
        Bytes(bytes, length);
        if (length > limit)
            return false;
        memcpy(text, bytes, (size_t)length);
        text[length] = 0;
        return true;
    }
};

int16_t Signed16(const uint8_t *bytes)
{
    return (int16_t)LoadLE16(bytes);
}

// Reads the body of a sprite file into record id (which holds the scope already). False, with a
// log line, when the file breaks the format; the caller then frees the record.
bool ReadSpriteFile(OpenFileState *file, int32_t id, const char *path)
{
    SpriteAnimation &set = spriteAnimations[id];
    SpriteReader reader{file};

    const uint32_t totalFrames = reader.U32();
    // Every frame takes at least 17 bytes of the file, and the array must fit the stage pool.
    if ((uint64_t)totalFrames * FRAME_RECORD_BASE > (uint64_t)(file->size > 0 ? file->size : 0) ||
        (uint64_t)totalFrames * sizeof(SpriteFrame) > storagePoolSizes[PoolStage]) {
        PrintLog(LogNormal, "ERROR: sprite file %s announces %u frames", path, totalFrames);
        return false;
    }
    // After the signature come the frame total, the sheet names, the hitbox names, the animation
    // count, and then each animation's header followed by its frames. A 1000-byte file passes the
    // size check above with at most 58 frames (58 x 17 = 986).
    if (totalFrames) {
        AllocStorage(&set.frames, totalFrames * (uint32_t)sizeof(SpriteFrame), PoolStage, 0);
        if (!set.frames) {
            PrintLog(LogNormal, "ERROR: no room for the frames of sprite file %s", path);
            return false;
        }
    }
    frameCapacity[id] = totalFrames;

    // Sheets are loaded into the set's scope as they are named, and their ids are kept by position
    // so frames can refer to them by the file's own index.
    const int32_t sheetCount = (int32_t)reader.U8();
    if (sheetCount > SPRITE_FILE_MAX_SHEETS) {
        PrintLog(LogNormal, "ERROR: sprite file %s lists %d sheets (at most %d)", path, sheetCount,
                 SPRITE_FILE_MAX_SHEETS);
        return false;
    }
    uint8_t sheetIDs[SPRITE_FILE_MAX_SHEETS];
    for (int32_t s = 0; s < sheetCount; ++s) {
        char sheetName[256];
        reader.String(sheetName, 255);
        // After a short read the remaining sheetIDs stay unset, but the animation-count check
        // below then fails the load before any frame uses them.
        if (!reader.ok)
            break;
        sheetIDs[s] = (uint8_t)LoadSpriteSheet(sheetName, set.scope);
    }

    const int32_t hitboxCount = (int32_t)reader.U8();
    if (hitboxCount > FRAME_HITBOX_COUNT) {
        PrintLog(LogNormal, "ERROR: sprite file %s has %d hitboxes (at most %d)", path, hitboxCount,
                 FRAME_HITBOX_COUNT);
        return false;
    }
    // Hitbox names are only length-checked and skipped; the count alone fixes each frame record's
    // size.
    for (int32_t h = 0; h < hitboxCount; ++h) {
        char hitboxName[256];
        if (!reader.String(hitboxName, SPRITE_FILE_MAX_HITBOX_NAME)) {
            PrintLog(LogNormal, "ERROR: sprite file %s has a hitbox name over %d characters", path,
                     SPRITE_FILE_MAX_HITBOX_NAME);
            return false;
        }
    }

    const uint32_t animationCount = reader.U16();
    if (!reader.ok) {
        PrintLog(LogNormal, "ERROR: sprite file %s ends early", path);
        return false;
    }
    if (animationCount) {
        AllocStorage(&set.animations, animationCount * (uint32_t)sizeof(SpriteAnimationEntry), PoolStage, 0);
        if (!set.animations) {
            PrintLog(LogNormal, "ERROR: no room for the animations of sprite file %s", path);
            return false;
        }
    }
    animationCapacity[id] = animationCount;
    set.animationCount = (uint16_t)animationCount;

    // Animations take consecutive runs of the frame array in file order: counts 3 and 5 give
    // offsets 0 and 3, and frameCursor ends at 8.
    uint32_t frameCursor = 0;
    bool badSheet = false;
    for (uint32_t a = 0; a < animationCount && reader.ok; ++a) {
        SpriteAnimationEntry &entry = set.animations[a];
        char name[256];
        reader.String(name, 255);
        const HashMD5 hash = HashName(name);
        memcpy(entry.hash, hash.bytes, 16);
        entry.frameCount = (uint16_t)reader.U16();
        entry.speed = (int16_t)reader.U16();
        entry.loopIndex = (uint8_t)reader.U8();
        entry.rotationStyle = (uint8_t)reader.U8();
        entry.frameListOffset = (int32_t)frameCursor;
        if (frameCursor + entry.frameCount > totalFrames) {
            PrintLog(LogNormal, "ERROR: sprite file %s holds more frames than its total of %u", path, totalFrames);
            return false;
        }

        for (uint32_t f = 0; f < entry.frameCount && reader.ok; ++f) {
            uint8_t bytes[FRAME_RECORD_BASE + FRAME_HITBOX_COUNT * 8];
            // The frame record is 17 bytes plus 8 per hitbox, so 33 bytes with two hitboxes. Byte
            // 0 is the sheet index, followed by eight signed 16-bit fields (duration, character,
            // x, y, width, height, pivot x, pivot y) and then four signed 16-bit values per
            // hitbox.
            reader.Bytes(bytes, FRAME_RECORD_BASE + hitboxCount * 8);
            SpriteFrame &frame = set.frames[frameCursor++];
            memset(&frame, 0, sizeof(frame));
            // A sheet index beyond the file's list gives 0xFF. It is logged once after the loop
            // rather than failing the load.
            if (bytes[0] < sheetCount) {
                frame.sheetID = sheetIDs[bytes[0]];
            }
            else {
                frame.sheetID = 0xFF;
                badSheet = true;
            }
            frame.duration = Signed16(&bytes[1]);
            frame.unicodeChar = (uint16_t)Signed16(&bytes[3]);
            frame.sprX = Signed16(&bytes[5]);
            frame.sprY = Signed16(&bytes[7]);
            frame.width = Signed16(&bytes[9]);
            frame.height = Signed16(&bytes[11]);
            frame.pivotX = Signed16(&bytes[13]);
            frame.pivotY = Signed16(&bytes[15]);
            frame.hitboxCount = (uint8_t)hitboxCount;
            for (int32_t h = 0; h < hitboxCount; ++h) {
                const uint8_t *box = &bytes[FRAME_RECORD_BASE + h * 8];
                frame.hitboxes[h] = {Signed16(box), Signed16(box + 2), Signed16(box + 4), Signed16(box + 6)};
            }
        }
    }
    if (!reader.ok) {
        PrintLog(LogNormal, "ERROR: sprite file %s ends early", path);
        return false;
    }
    if (badSheet)
        PrintLog(LogNormal, "ERROR: sprite file %s names sheets it does not list; those frames draw nothing", path);
    // Frames the animations do not reach are zeroed rather than left as pool garbage.
    if (frameCursor < totalFrames)
        memset(&set.frames[frameCursor], 0, (totalFrames - frameCursor) * sizeof(SpriteFrame));
    return true;
}

// The end of the frame array of the set whose frames hold the pointer, or null.
const SpriteFrame *SetFramesEnd(const SpriteFrame *frame)
{
    for (int32_t s = 0; s < SPRITE_ANIMATION_COUNT; ++s) {
        const SpriteFrame *first = spriteAnimations[s].frames;
        if (first && frame >= first && frame < first + frameCapacity[s])
            return first + frameCapacity[s];
    }
    return nullptr;
}

} // namespace

uint16_t LoadSpriteAnimation(const char *name, uint8_t scope)
{
    // The path is built before the hash lookup, so an over-long name fails even when a set of that
    // name already exists.
    if ((scope != SCOPE_GLOBAL && scope != SCOPE_STAGE) || !name)
        return SPRITE_ANIMATION_NONE;
    char path[256];
    if (snprintf(path, sizeof(path), "Data/Sprites/%s", name) >= (int32_t)sizeof(path)) {
        PrintLog(LogNormal, "ERROR: sprite file name too long: %.64s...", name);
        return SPRITE_ANIMATION_NONE;
    }

    // The bare name, not the path, identifies the set, so CreateSpriteAnimation with the same name
    // returns this set too.
    const HashMD5 hash = HashName(name);
    const int32_t existing = FindSet(hash);
    if (existing >= 0)
        return (uint16_t)existing;
    const int32_t id = FirstFreeSet();
    if (id < 0)
        return SPRITE_ANIMATION_NONE;

    OpenFileState file = {};
    if (!OpenFile(&file, path, FileModeRead))
        return SPRITE_ANIMATION_NONE;
    if ((uint32_t)ReadInt32(&file, 0) != SPRITE_SIGNATURE) {
        CloseFile(&file);
        return SPRITE_ANIMATION_NONE;
    }

    SpriteAnimation &set = spriteAnimations[id];
    // The scope is set before reading because ReadSpriteFile loads sheets into set.scope. A failed
    // read frees whatever was allocated and leaves the record free.
    ClearSet(id);
    set.scope = scope;
    memcpy(set.hash, hash.bytes, 16);
    const bool loaded = ReadSpriteFile(&file, id, path);
    CloseFile(&file);
    if (!loaded) {
        FreeSet(id);
        return SPRITE_ANIMATION_NONE;
    }
    return (uint16_t)id;
}

uint16_t CreateSpriteAnimation(const char *name, uint32_t frames, uint32_t animations, uint8_t scope)
{
    if ((scope != SCOPE_GLOBAL && scope != SCOPE_STAGE) || !name)
        return SPRITE_ANIMATION_NONE;
    const HashMD5 hash = HashName(name);
    const int32_t existing = FindSet(hash);
    if (existing >= 0)
        return (uint16_t)existing;
    const int32_t id = FirstFreeSet();
    if (id < 0)
        return SPRITE_ANIMATION_NONE;

    const uint32_t frameCount = frames < SPRITE_CREATE_MAX_FRAMES ? frames : SPRITE_CREATE_MAX_FRAMES;
    const uint32_t animationCount =
        animations < SPRITE_CREATE_MAX_ANIMATIONS ? animations : SPRITE_CREATE_MAX_ANIMATIONS;
    SpriteAnimation &set = spriteAnimations[id];
    ClearSet(id);
    if (frameCount)
        AllocStorage(&set.frames, frameCount * (uint32_t)sizeof(SpriteFrame), PoolStage, 1);
    if (animationCount)
        AllocStorage(&set.animations, animationCount * (uint32_t)sizeof(SpriteAnimationEntry), PoolStage, 1);
    // If either allocation fails, both are undone, so a set never exists with only one array.
    if ((frameCount && !set.frames) || (animationCount && !set.animations)) {
        PrintLog(LogNormal, "ERROR: no room for sprite animation %s", name);
        FreeSet(id);
        return SPRITE_ANIMATION_NONE;
    }
    // animationCount stays 0 from ClearSet, so EntryOf refuses every animation id until the
    // record's count is raised.
    frameCapacity[id] = frameCount;
    animationCapacity[id] = animationCount;
    set.scope = scope;
    memcpy(set.hash, hash.bytes, 16);
    return (uint16_t)id;
}

void EditSpriteAnimation(uint16_t setID, uint16_t animationID, const char *name, int32_t frameListOffset,
                         uint16_t frameCount, int16_t speed, uint8_t loopIndex, uint8_t rotationStyle)
{
    // Out-of-range ids, or a frame run outside the array, change nothing. A null name hashes as
    // the empty string.
    SpriteAnimationEntry *entry = EntryOf(setID, animationID);
    if (!entry || !RunInSet(setID, frameListOffset, frameCount))
        return;
    const HashMD5 hash = HashName(name ? name : "");
    memcpy(entry->hash, hash.bytes, 16);
    entry->frameListOffset = frameListOffset;
    entry->frameCount = frameCount;
    entry->speed = speed;
    entry->loopIndex = loopIndex;
    entry->rotationStyle = rotationStyle;
}

uint16_t FindSpriteAnimation(uint16_t setID, const char *name)
{
    if (setID >= SPRITE_ANIMATION_COUNT)
        return 0;
    const SpriteAnimation &set = spriteAnimations[setID];
    // Searches only up to the smaller of the stored count and the capacity; the first animation
    // with a matching name hash wins.
    const uint32_t count = set.animationCount < animationCapacity[setID] ? set.animationCount : animationCapacity[setID];
    if (!set.animations || !count || !name)
        return SPRITE_ANIMATION_NONE;
    const HashMD5 hash = HashName(name);
    for (uint32_t a = 0; a < count; ++a) {
        if (memcmp(set.animations[a].hash, hash.bytes, 16) == 0)
            return (uint16_t)a;
    }
    return SPRITE_ANIMATION_NONE;
}

SpriteFrame *GetFrame(uint16_t setID, uint16_t animationID, int32_t frameID)
{
    const SpriteAnimationEntry *entry = EntryOf(setID, animationID);
    // frameID counts from the animation's first frame and is checked against the whole frame
    // array, not against the animation's own frameCount.
    if (!entry || frameID < 0 || !RunInSet(setID, (int64_t)entry->frameListOffset + frameID, 1))
        return nullptr;
    return &spriteAnimations[setID].frames[entry->frameListOffset + frameID];
}

void SetSpriteAnimation(uint16_t setID, uint16_t animationID, Animator *animator, bool32 force, int32_t frameID)
{
    if (!animator)
        return;
    // An invalid set id detaches the animator, while an invalid animation id within a valid set
    // leaves the animator as it was.
    if (setID >= SPRITE_ANIMATION_COUNT) {
        animator->frames = nullptr;
        return;
    }
    const SpriteAnimationEntry *entry = EntryOf(setID, animationID);
    if (!entry || !RunInSet(setID, entry->frameListOffset, entry->frameCount))
        return;

    SpriteFrame *frames = &spriteAnimations[setID].frames[entry->frameListOffset];
    // Setting the animation already playing does not restart it unless force is set. The test
    // compares frame pointers, so two animations sharing one run count as the same.
    if (frames == animator->frames && !force)
        return;

    if (frameID < 0 || frameID >= entry->frameCount)
        frameID = 0;
    animator->frameID = frameID;
    animator->timer = 0;
    animator->frames = frames;
    animator->frameCount = (int16_t)entry->frameCount;
    animator->frameDuration = entry->frameCount ? frames[frameID].duration : 0;
    animator->speed = entry->speed;
    animator->rotationStyle = entry->rotationStyle;
    animator->loopIndex = entry->loopIndex;
    animator->prevAnimationID = animator->animationID;
    animator->animationID = (int16_t)animationID;
}

void ProcessAnimation(Animator *animator)
{
    if (!animator || !animator->frames)
        return;
    // Once the 16-bit timer passes the frame's duration, frames are consumed, each one subtracting
    // its duration. E.g. with durations of 2, speed 3 and timer 1, the timer reaches 4 > 2, giving
    // frame 1 with timer 2, which no longer exceeds 2.
    animator->timer = (int16_t)(animator->timer + animator->speed);
    if (animator->timer <= animator->frameDuration)
        return;

    // An animator marked ANIMATOR_NO_TABLE still counts and wraps its frames but never rereads
    // frameDuration.
    const bool noTable = animator->frames == ANIMATOR_NO_TABLE;
    // A loop whose frames take no time would never give the timer back: a pass through the loop
    // that leaves the timer where it was ends the step. The count bounds any other case.
    int32_t timerAtLoop = 0x10000;
    for (int32_t steps = 0; steps < 0x20000; ++steps) {
        ++animator->frameID;
        animator->timer = (int16_t)(animator->timer - animator->frameDuration);
        if (animator->frameID >= animator->frameCount) {
            animator->frameID = animator->loopIndex < animator->frameCount ? animator->loopIndex : 0;
            // The first wrap only records the timer, since 0x10000 lies beyond any 16-bit value.
            // E.g. with all durations 0 and timer 5, it wraps at 5 and then again at 5, so the
            // timer resets to 0.
            if (animator->timer >= timerAtLoop) {
                animator->timer = 0;
                if (!noTable && animator->frameCount > 0)
                    animator->frameDuration = animator->frames[animator->frameID].duration;
                return;
            }
            timerAtLoop = animator->timer;
        }
        if (!noTable) {
            // Without frames there is no duration to read; a frame id outside the run keeps the last.
            if (animator->frameCount > 0 && animator->frameID >= 0)
                animator->frameDuration = animator->frames[animator->frameID].duration;
        }
        if (animator->timer <= animator->frameDuration)
            return;
    }
    // Reached only when the step limit runs out; the timer restarts from 0.
    animator->timer = 0;
}

SpriteFrame *CurrentFrame(const Animator *animator)
{
    if (!animator || !animator->frames || animator->frames == ANIMATOR_NO_TABLE || animator->frameID < 0)
        return nullptr;
    SpriteFrame *frame = animator->frames + animator->frameID;
    if (animator->frameID < animator->frameCount)
        return frame;
    // Past its own animation the frame must still lie inside a set.
    return SetFramesEnd(frame) ? frame : nullptr;
}

uint16_t GetFrameID(Animator *animator)
{
    const SpriteFrame *frame = CurrentFrame(animator);
    return frame ? frame->unicodeChar : 0;
}

Hitbox *GetHitbox(Animator *animator, uint8_t hitboxID)
{
    SpriteFrame *frame = CurrentFrame(animator);
    // The id is masked to its low three bits, so 9 reads hitbox 1.
    return frame ? &frame->hitboxes[hitboxID & 7] : nullptr;
}

void CopyFrameToTiles(Animator *animator, uint16_t firstTile)
{
    const SpriteFrame *frame = CurrentFrame(animator);
    if (!frame)
        return;
    CopySheetToTiles(frame->sheetID, firstTile, (uint16_t)frame->sprX, (uint16_t)frame->sprY, (uint16_t)frame->width,
                     (uint16_t)frame->height);
}

void SetSpriteString(uint16_t setID, uint16_t animationID, EngineString *string)
{
    const SpriteAnimationEntry *entry = EntryOf(setID, animationID);
    if (!entry || !string || !string->chars)
        return;
    const bool framesInSet = RunInSet(setID, entry->frameListOffset, entry->frameCount);
    const SpriteFrame *frames = framesInSet ? &spriteAnimations[setID].frames[entry->frameListOffset] : nullptr;
    // Rewrites the string in place: each character becomes the index of the first frame with that
    // character code, or 0xFFFF. With frames coded A and B, BAC becomes 1, 0, 0xFFFF, and without
    // a valid run every character becomes 0xFFFF.
    for (int32_t c = 0; c < string->length; ++c) {
        uint16_t index = 0xFFFF;
        for (int32_t f = 0; frames && f < entry->frameCount; ++f) {
            if (frames[f].unicodeChar == string->chars[c]) {
                index = (uint16_t)f;
                break;
            }
        }
        string->chars[c] = index;
    }
}

// start is pulled into 0..length-1, and an end of 0 or less, or one past the string, means the
// end. With length 5, start 7 and end 0, this gives start 4 and end 5.
void ClampTextRange(int32_t length, int32_t &start, int32_t &end)
{
    if (start < 0)
        start = 0;
    if (start > length - 1)
        start = length - 1;
    if (end <= 0 || end > length)
        end = length;
}

int32_t GetStringWidth(uint16_t setID, uint16_t animationID, EngineString *string, int32_t start, int32_t end,
                       int32_t spacing)
{
    const SpriteAnimationEntry *entry = EntryOf(setID, animationID);
    if (!entry || !string || !string->chars || !string->length ||
        !RunInSet(setID, entry->frameListOffset, entry->frameCount))
        return 0;
    ClampTextRange(string->length, start, end);
    if (start >= end)
        return 0;

    const SpriteFrame *frames = &spriteAnimations[setID].frames[entry->frameListOffset];
    int32_t width = 0;
    // Characters that map to frames add their width, and spacing follows each one except the last
    // position. Unmapped ones such as 0xFFFF add neither; widths 8 and 6 with spacing 2 give 16.
    for (int32_t c = start; c < end; ++c) {
        const uint16_t index = string->chars[c];
        if (index >= entry->frameCount)
            continue;
        width += frames[index].width;
        if (c == end - 1)
            break;
        width += spacing;
    }
    return width;
}

// The frame is accepted only when it and the base pointer lie in the same set's array, so an index
// cannot step from one set into another.
SpriteFrame *FrameInSet(SpriteFrame *frames, int32_t index)
{
    if (!frames || frames == ANIMATOR_NO_TABLE || index < 0)
        return nullptr;
    SpriteFrame *frame = frames + index;
    const SpriteFrame *end = SetFramesEnd(frame);
    return end && SetFramesEnd(frames) == end ? frame : nullptr;
}

SpriteAnimation *GetSpriteAnimation(uint16_t setID)
{
    return setID < SPRITE_ANIMATION_COUNT ? &spriteAnimations[setID] : nullptr;
}

// Every record whose scope is not SCOPE_GLOBAL is zeroed and becomes free for FirstFreeSet.
void ReleaseStageSpriteAnimations()
{
    for (int32_t s = 0; s < SPRITE_ANIMATION_COUNT; ++s) {
        if (spriteAnimations[s].scope != SCOPE_GLOBAL)
            ClearSet(s);
    }
}

void ReleaseAllSpriteAnimations()
{
    for (int32_t s = 0; s < SPRITE_ANIMATION_COUNT; ++s)
        ClearSet(s);
}

void ReleaseStageSpriteResources()
{
    ReleaseStageSurfaces();
    ReleaseStageSpriteAnimations();
}

void ReleaseAllSpriteResources()
{
    ReleaseAllSurfaces();
    ReleaseAllSpriteAnimations();
}
