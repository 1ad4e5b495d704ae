#include "Scene/Entity.hpp"

#include <cstring>

#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"

EntitySlot objectEntityList[ENTITY_COUNT];

namespace {

const uint8_t *TableStart() { return objectEntityList[0].bytes; }
const uint8_t *TableEnd() { return objectEntityList[0].bytes + sizeof(objectEntityList); }

// Bytes that may be written from entity onwards: one slot at most, and never past the table's end
// when the record lies inside the table.
uint32_t WritableBytes(const Entity *entity, uint32_t wanted)
{
    uint32_t limit = (uint32_t)ENTITY_SLOT_SIZE;
    const uint8_t *at = (const uint8_t *)entity;
    if (at >= TableStart() && at < TableEnd()) {
        const uint32_t left = (uint32_t)(TableEnd() - at);
        if (left < limit)
            limit = left;
    }
    return wanted < limit ? wanted : limit;
}

// Bytes a new or reset entity of the class gets cleared: the class's record size, at most one slot.
// Without a class only the base record is cleared.
uint32_t ClearSize(const ObjectClass *objectClass)
{
    if (!objectClass)
        return (uint32_t)sizeof(Entity);
    return (uint32_t)objectClass->entityClassSize;
}

// Runs the class's Create for the entity with the current entity and the Super depth counter saved
// around it. The entity's classID is written by the caller afterwards, so it reads 0 meanwhile.
void RunCreate(const ObjectClass &objectClass, Entity *entity, void *data)
{
    entity->interaction = 1;
    Entity *savedEntity = sceneInfo.entity;
    sceneInfo.entity = entity;
    const int32_t depth = superCurrentDepth;
    const int32_t savedCounter = superDepths[depth];
    superDepths[depth] = 0;

    objectClass.Create(data);

    superDepths[depth] = savedCounter;
    sceneInfo.entity = savedEntity;
}

// The shared part of ResetEntity and ResetEntitySlot.
void ResetRecord(Entity *entity, uint16_t classID, void *data)
{
    classID = CreatableClassNumber(classID);
    const ObjectClass *objectClass = GetSceneClass(classID);
    memset((void *)entity, 0, WritableBytes(entity, ClearSize(objectClass)));
    if (objectClass && objectClass->Create)
        RunCreate(*objectClass, entity, data);
    entity->classID = classID;
}

} // namespace

void ClearEntities() { memset((void *)objectEntityList, 0, sizeof(objectEntityList)); }

Entity *GetEntity(uint16_t slot)
{
    if (slot >= ENTITY_COUNT)
        slot = ENTITY_COUNT - 1;
    return EntityAt(slot);
}

uint16_t GetEntitySlot(Entity *entity)
{
    const uint8_t *at = (const uint8_t *)entity;
    if (!entity || at < TableStart() || at >= TableEnd())
        return 0;
    return (uint16_t)((size_t)(at - TableStart()) / (size_t)ENTITY_SLOT_SIZE);
}

int32_t GetEntityCount(uint16_t classID, bool32 activeOnly)
{
    if (classID >= TYPEGROUP_CUSTOM_START)
        return 0;
    if (activeOnly)
        return typeGroups[classID].entryCount;
    int32_t count = 0;
    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        if (EntityAt(slot)->classID == classID)
            ++count;
    }
    return count;
}

void ResetEntity(Entity *entity, uint16_t classID, void *data)
{
    if (!entity)
        return;
    ResetRecord(entity, classID, data);
}

void ResetEntitySlot(uint16_t slot, uint16_t classID, void *data)
{
    if (slot >= ENTITY_COUNT)
        slot = ENTITY_COUNT - 1;
    ResetRecord(EntityAt(slot), classID, data);
}

Entity *CreateEntity(uint16_t classID, void *data, int32_t x, int32_t y)
{
    classID = CreatableClassNumber(classID);
    // Game logic may have written any value into the cursor; past the table it restarts the
    // temporary range.
    uint32_t cursor = sceneInfo.createSlot;
    if (cursor >= (uint32_t)ENTITY_COUNT)
        cursor = TEMP_ENTITY_START;

    int32_t passed = 0;
    int32_t permanent = 0;
    while (EntityAt((int32_t)cursor)->classID != 0) {
        const bool isPermanent = EntityAt((int32_t)cursor)->isPermanent != 0;
        if (!isPermanent && passed >= 16)
            break;
        if (isPermanent)
            ++permanent;
        if (++cursor >= (uint32_t)ENTITY_COUNT)
            cursor = TEMP_ENTITY_START;
        if (permanent >= TEMP_ENTITY_COUNT)
            break;
        ++passed;
    }
    sceneInfo.createSlot = (uint16_t)cursor;

    Entity *entity = EntityAt((int32_t)cursor);
    const ObjectClass *objectClass = GetSceneClass(classID);
    memset((void *)entity, 0, WritableBytes(entity, ClearSize(objectClass)));
    entity->position.x = x;
    entity->position.y = y;
    entity->interaction = 1;

    if (objectClass && objectClass->Create) {
        RunCreate(*objectClass, entity, data);
    }
    else {
        entity->active = ActiveNormal;
        entity->visible = 1;
    }
    entity->classID = classID;
    return entity;
}

void CopyEntity(Entity *destination, Entity *source, bool32 clearSource)
{
    if (!destination || !source)
        return;
    uint32_t bytes = WritableBytes(destination, (uint32_t)ENTITY_SLOT_SIZE);
    bytes = WritableBytes(source, bytes);
    memmove((void *)destination, (const void *)source, bytes);
    if (clearSource)
        memset((void *)source, 0, WritableBytes(source, (uint32_t)ENTITY_SLOT_SIZE));
}
