#pragma once
// The entity slot table: 2368 slots, each holding an Entity base record followed by the class's
// own fields; the operations that create, reset, copy and address entities; and the iteration
// stack shared by the entity iterators and the mod layer's iterators.

#include <cstdint>

#include "KOBU/Entity.hpp"

// Slot ranges.
constexpr int32_t ENTITY_COUNT = ENTITY_SLOT_COUNT;   // 2368
constexpr int32_t RESERVE_ENTITY_COUNT = 64;          // 0-63: the game's own slots
constexpr int32_t SCENE_ENTITY_START = 64;            // 64-2111: scene file entities
constexpr int32_t SCENE_ENTITY_COUNT = 2048;
constexpr int32_t TEMP_ENTITY_START = 2112;           // 2112-2367: CreateEntity's range
constexpr int32_t TEMP_ENTITY_COUNT = 256;

// Entries of the iteration stack; entry 0 is the base and never holds a loop.
constexpr int32_t FOREACH_STACK_SIZE = 1024;

// One slot: the base record and the class's fields, ENTITY_SLOT_SIZE bytes.
union EntitySlot {
    Entity entity;
    uint8_t bytes[ENTITY_SLOT_SIZE];
};
static_assert(sizeof(EntitySlot) == (size_t)ENTITY_SLOT_SIZE);
static_assert(sizeof(Entity) <= (size_t)ENTITY_SLOT_SIZE);

// Values of the `active` byte of an Entity and of a static block's Object header.
enum ActiveMode : uint8_t {
    ActiveNever = 0,
    ActiveAlways = 1,
    ActiveNormal = 2,
    ActivePaused = 3,
    ActiveBounds = 4,
    ActiveXBounds = 5,
    ActiveYBounds = 6,
    ActiveRBounds = 7,
};

extern EntitySlot objectEntityList[ENTITY_COUNT];

// The iteration stack: foreachStack[foreachStackTop] is the innermost open loop's index
// (top 0: no loop open).
extern int32_t foreachStack[FOREACH_STACK_SIZE];
extern int32_t foreachStackTop;

// The slot's base record, for slots 0-2367 (no check).
inline Entity *EntityAt(int32_t slot) { return &objectEntityList[slot].entity; }

// Zero-fills all 2368 slots.
void ClearEntities();

// Returns the iteration stack to its base.
void ResetForeachStack();

// Opens a loop: pushes an entry set to 0. False, with the stack unchanged, when it is full.
bool ForeachStackPush();
// Drops the innermost loop's entry; nothing when no loop is open.
void ForeachStackPop();

// Engine table operations (class numbers are scene class numbers).
bool32 ForEachActiveEntity(uint16_t classID, Entity **entity);
bool32 ForEachEntity(uint16_t classID, Entity **entity);
void BreakForEach();
Entity *GetEntity(uint16_t slot);          // 2368 or more: slot 2367
uint16_t GetEntitySlot(Entity *entity);    // 0 for a pointer outside the table
int32_t GetEntityCount(uint16_t classID, bool32 activeOnly);
// The three below make an entity of a class left out of the scene one of class 0, as for a class
// the scene does not list (CreatableClassNumber).
void ResetEntity(Entity *entity, uint16_t classID, void *data);
void ResetEntitySlot(uint16_t slot, uint16_t classID, void *data);
Entity *CreateEntity(uint16_t classID, void *data, int32_t x, int32_t y);
void CopyEntity(Entity *destination, Entity *source, bool32 clearSource);
