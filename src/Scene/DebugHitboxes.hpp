#pragma once
// The per-frame debug hitbox list: while "Show Hitboxes" is on, every object collision test records
// the shapes it compared, and the draw pass overlays them with the touched sides marked. The frame
// loop empties the list at the start of every game frame.

#include <cstdint>

#include "KOBU/Entity.hpp"

constexpr int32_t DEBUG_HITBOX_COUNT = 1024;

enum DebugHitboxType : uint8_t {
    DebugTouchBox = 0,
    DebugCircle = 1, // hitbox.left holds the radius in pixels
    DebugSolidBox = 2,
    DebugPlatform = 3,
};

struct DebugHitbox {
    uint8_t type;      // DebugHitboxType
    uint8_t collision; // touched sides: bit 0 top, 1 left, 2 right, 3 bottom (touch and circle: bit 0 any hit)
    void *entity;      // the entity or object record the box belongs to; may be null
    Hitbox hitbox;     // already mirrored for the owner's direction
    Vector2 position;  // 16.16, the owner's position when the entry was added
};

// "Show Hitboxes" of the developer menu.
extern int32_t showHitboxes;
extern DebugHitbox debugHitboxList[DEBUG_HITBOX_COUNT];
extern int32_t debugHitboxCount;

// The index of the entry holding this box, owner and position, else a new entry with no sides
// marked; -1 when the list is full. The type takes no part in the match. The box is compared and
// stored as given (stored values are 16 bits; a box from a legacy record compares in 32 bits).
int32_t AddDebugHitboxEntry(uint8_t type, void *owner, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            Vector2 position);

// Records an entity's box mirrored by direction (bit 0 in x, bit 1 in y) at the entity's position.
// A null entity counts as position (0, 0); a null box records nothing and gives -1.
int32_t AddDebugHitbox(uint8_t type, uint8_t direction, Entity *entity, Hitbox *box);

// Sets collision bits on an entry a test added; nothing for index -1.
void MarkDebugHitbox(int32_t index, uint8_t bits);
