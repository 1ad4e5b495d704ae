// The per-object animation step, drawing an object's current frame, and the draw-list passes.

#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Animations.hpp"
#include "Legacy/World/SpriteDraw.hpp"

namespace Legacy {

namespace {

// The animation cursor fields of an object record of either generation.
struct Cursor {
    // References into the object record, so every change StepAnimation makes is written straight
    // back to the object.
    uint8_t &animation;
    uint8_t &prevAnimation;
    uint8_t &frame;
    int32_t &timer;
    int32_t &speed;
};

// A frame advances each time the timer passes 240; an animation change starts it over.
void StepAnimation(const AnimationFile *file, Cursor cursor)
{
    const SpriteAnimation *animation = GetAnimation(file, cursor.animation);
    if (!animation)
        return;
    int32_t speed = cursor.speed;
    // A speed of zero or below uses the animation's own speed. A speed above 240 is capped and
    // written back.
    if (speed <= 0) {
        speed = animation->speed;
    }
    else if (speed > 240) {
        cursor.speed = 240;
        speed = 240;
    }
    cursor.timer += speed;
    // On an animation change, the timer increment just added is discarded, and frame, timer and
    // speed all restart at 0.
    if (cursor.animation != cursor.prevAnimation) {
        cursor.prevAnimation = cursor.animation;
        cursor.timer = 0;
        cursor.speed = 0;
        cursor.frame = 0;
    }
    else if (cursor.timer >= 240) {
        cursor.timer -= 240;
        ++cursor.frame;
    }
    // Running past the end loops to loopPoint. With 6 frames and loopPoint 2, frame 6 becomes 2.
    if (cursor.frame >= animation->frameCount)
        cursor.frame = animation->loopPoint;
}

// Rotation 0-255 to the nearest eighth of a turn counted from 0, 256-511 from 512.
int32_t SnapToEighth(int32_t rotation)
{
    // Worked values: 40 gives 0 and 44 gives 64. For 460, 532 - 460 = 72 rounds down to 64, giving
    // 448. For 500 the result is 512.
    return rotation < 256 ? (rotation + 20) & ~63 : 512 - ((532 - rotation) & ~63);
}

// The eighth of a turn (0-8) nearest a rotation, counted the same way.
int32_t EighthSector(int32_t rotation)
{
    // Worked values: 44 gives sector 1 and 460 gives sector 7. Sectors 0 and 8 both mean
    // unrotated.
    return rotation < 256 ? (rotation + 20) >> 6 : 8 - ((532 - rotation) >> 6);
}

// The quarter turn the frame of a sector is drawn at; odd sectors use the diagonal frames, which
// face the other way when the object is mirrored.
int32_t SectorRotation(int32_t sector, int32_t direction)
{
    switch (sector) {
        case 0:
        case 8: return 0;
        case 1: return direction == 0 ? 128 : 0;
        case 2: return 128;
        case 3: return direction != 0 ? 128 : 256;
        case 4: return 256;
        case 5: return direction != 0 ? 256 : 384;
        case 6: return 384;
        case 7: return direction != 0 ? 384 : 0;
        // Only values outside 0-8 reach this and are returned unchanged.
        default: return sector;
    }
}

void DrawRotatedFrame(const AnimationFrame &frame, int32_t direction, int32_t x, int32_t y, int32_t rotation)
{
    // Pivots are negated because the rotated draw takes an offset from the frame's position.
    DrawRotatedSprite(direction, x, y, -(int64_t)frame.pivotX, -(int64_t)frame.pivotY, frame.sprX, frame.sprY,
                      frame.width, frame.height, rotation, frame.sheet);
}

void DrawFrame(const AnimationFile *file, int32_t animationNo, int32_t frameNo, int32_t direction, int32_t rotation,
               int32_t x, int32_t y)
{
    const SpriteAnimation *animation = GetAnimation(file, animationNo);
    const AnimationFrame *frame = GetAnimationFrame(animation, frameNo);
    if (!frame)
        return;
    const AnimationFrame &f = *frame;
    switch (animation->rotationStyle) {
        case ROTSTYLE_NONE: {
            // With bit 0 set, the sprite is mirrored horizontally, so the left edge lies pivotX
            // plus the width before x. Bit 1 works the same way vertically.
            const int32_t left =
                ScreenPosition(direction & 1 ? (int64_t)x - f.pivotX - f.width : (int64_t)x + f.pivotX);
            const int32_t top =
                ScreenPosition(direction & 2 ? (int64_t)y - f.pivotY - f.height : (int64_t)y + f.pivotY);
            // Direction values outside 0-3 draw nothing in this style.
            if (direction >= 0 && direction <= 3)
                DrawSpriteFlipped(left, top, f.width, f.height, f.sprX, f.sprY, direction, f.sheet);
            break;
        }
        case ROTSTYLE_FULL: DrawRotatedFrame(f, direction, x, y, rotation); break;
        case ROTSTYLE_45DEG: DrawRotatedFrame(f, direction, x, y, SnapToEighth(rotation)); break;
        case ROTSTYLE_STATICFRAMES: {
            const int32_t sector = EighthSector(rotation);
            // Odd sectors draw frame frameNo + frameCount, taken from the diagonal frames stored
            // after the regular ones. If that frame is missing, nothing is drawn.
            const AnimationFrame *drawn = sector & 1 ? GetAnimationFrame(animation, frameNo + animation->frameCount) : frame;
            if (drawn)
                DrawRotatedFrame(*drawn, direction, x, y, SectorRotation(sector, direction));
            break;
        }
        default: break;
    }
}

const DrawList *GetDrawList(int32_t list)
{
    // Indexes outside 0 to DRAW_LIST_COUNT - 1 yield null, and the passes then draw nothing.
    return list >= 0 && list < DRAW_LIST_COUNT ? &drawLists[list] : nullptr;
}

// True when entry is a script entry whose first code word is above 0.
bool HasCode(const ScriptPtr &entry, const int32_t *code)
{
    // The bounds check comes before code is indexed, so a negative or oversized pointer never
    // reads past the script code.
    return entry.scriptCodePtr >= 0 && entry.scriptCodePtr < ScriptCodeSize && code[entry.scriptCodePtr] > 0;
}

} // namespace

void v3::ProcessAnimation(const ObjectScript *script, Object *object)
{
    if (!script || !object)
        return;
    StepAnimation(script->animFile, {object->Animation, object->PrevAnimation, object->Frame, object->AnimationTimer,
                                     object->AnimationSpeed});
}

void v4::ProcessAnimation(const ObjectScript *script, Entity *entity)
{
    if (!script || !entity)
        return;
    StepAnimation(script->animFile, {entity->animation, entity->prevAnimation, entity->frame, entity->animationTimer,
                                     entity->animationSpeed});
}

void v3::DrawObjectAnimation(const ObjectScript *script, const Object *object, int32_t x, int32_t y)
{
    if (script && object)
        DrawFrame(script->animFile, object->Animation, object->Frame, object->Direction, object->Rotation, x, y);
}

void v4::DrawObjectAnimation(const ObjectScript *script, const Entity *entity, int32_t x, int32_t y)
{
    if (script && entity)
        DrawFrame(script->animFile, entity->animation, entity->frame, entity->direction, entity->rotation, x, y);
}

void v3::DrawObjectList(int32_t list)
{
    const DrawList *drawList = GetDrawList(list);
    if (!drawList)
        return;
    // Entries beyond OBJECT_COUNT are ignored even if listSize is larger.
    const int32_t count = drawList->listSize < OBJECT_COUNT ? drawList->listSize : OBJECT_COUNT;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t slot = drawList->entityRefs[i];
        const Object *object = GetObject(slot);
        if (!object)
            continue;
        // objectLoop is set before the type check, so it names each listed slot, even an empty
        // one.
        objectLoop = slot;
        if (!object->Type)
            continue;
        // Generation 3 resets activePlayer to 0 before each draw script. Generation 4 has no such
        // step.
        activePlayer = 0;
        const ScriptPtr &draw = objectScriptList[object->Type].subDraw;
        if (HasCode(draw, scriptCode))
            runScript(draw.scriptCodePtr, draw.jumpTablePtr, SubDraw);
    }
}

void v4::DrawObjectList(int32_t list)
{
    const DrawList *drawList = GetDrawList(list);
    if (!drawList)
        return;
    for (int32_t i = 0; i < drawList->listSize && i < OBJECT_COUNT; ++i) {
        const int32_t slot = drawList->entityRefs[i];
        const Entity *entity = GetEntity(slot);
        if (!entity)
            continue;
        // objectEntityPos is set before the type check, so it names each listed slot, even an
        // empty one.
        objectEntityPos = slot;
        if (!entity->type)
            continue;
        const ScriptPtr &draw = objectScriptList[entity->type].eventDraw;
        if (HasCode(draw, scriptCode))
            runScript(draw.scriptCodePtr, draw.jumpTablePtr, EventDraw);
    }
}

} // namespace Legacy
