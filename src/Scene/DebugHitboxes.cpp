/*
 * Collects the debug hitbox list. Repeated boxes merge into one entry, so every test of the same
 * box, owner and position marks a single shape.
 */
#include "Scene/DebugHitboxes.hpp"

int32_t showHitboxes = 0;
DebugHitbox debugHitboxList[DEBUG_HITBOX_COUNT];
int32_t debugHitboxCount = 0;

int32_t AddDebugHitboxEntry(uint8_t type, void *owner, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            Vector2 position)
{
    // A linear search comes first: a repeat returns its earlier index and keeps its marked sides.
    const int32_t count = debugHitboxCount < 0 ? 0 : debugHitboxCount;
    for (int32_t i = 0; i < count && i < DEBUG_HITBOX_COUNT; ++i) {
        const DebugHitbox &entry = debugHitboxList[i];
        if (entry.hitbox.left == left && entry.hitbox.top == top && entry.hitbox.right == right &&
            entry.hitbox.bottom == bottom && entry.position.x == position.x && entry.position.y == position.y &&
            entry.entity == owner)
            return i;
    }
    if (count >= DEBUG_HITBOX_COUNT)
        return -1;

    // A fresh entry starts with no touched sides; debugHitboxCount is raised only after the entry
    // is filled.
    DebugHitbox &entry = debugHitboxList[count];
    entry.type = type;
    entry.entity = owner;
    entry.collision = 0;
    entry.hitbox = {(int16_t)left, (int16_t)top, (int16_t)right, (int16_t)bottom};
    entry.position = position;
    debugHitboxCount = count + 1;
    return count;
}

int32_t AddDebugHitbox(uint8_t type, uint8_t direction, Entity *entity, Hitbox *box)
{
    if (!box)
        return -1;
    int32_t left = box->left, top = box->top, right = box->right, bottom = box->bottom;
    if (direction & 1) {
        const int32_t oldLeft = left;
        // Mirroring swaps and negates the pair, so left -8, right 12 becomes left -12, right 8.
        left = (int16_t)-right;
        right = (int16_t)-oldLeft;
    }
    if (direction & 2) {
        const int32_t oldTop = top;
        top = (int16_t)-bottom;
        bottom = (int16_t)-oldTop;
    }
    const Vector2 position = entity ? entity->position : Vector2{0, 0};
    return AddDebugHitboxEntry(type, entity, left, top, right, bottom, position);
}

void MarkDebugHitbox(int32_t index, uint8_t bits)
{
    // Indices outside the table, -1 included, are ignored.
    if (index >= 0 && index < DEBUG_HITBOX_COUNT)
        debugHitboxList[index].collision |= bits;
}
