/*
 * Runs the three per-frame object passes. Each pass clears the draw lists, runs the StaticUpdate
 * of each matching class and then a mod callback, and walks every entity slot in order for Update
 * and then for LateUpdate, with a mod callback after each walk. Before each entity callback,
 * SelectSlot stores the slot and the entity in sceneInfo, which is how that callback learns which
 * entity is current. The running and frozen passes recompute inRange after UpdateCameras and
 * rebuild the type groups. The paused pass picks entities by activity mode alone and leaves both
 * inRange and the type groups as they were.
 */
#include "Scene/ObjectPasses.hpp"

#include <cstdint>

#include "Mods/ModCallbacks.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"

// Each group lists slot numbers in ascending order, because the groups are filled by loops that
// walk the slots from 0 upwards.
TypeGroup typeGroups[TYPEGROUP_COUNT];

namespace {

// Data values of the mod callbacks: which pass ran.
void *const RunningPass = (void *)(intptr_t)1;
void *const PausedPass = (void *)(intptr_t)2;
void *const FrozenPass = (void *)(intptr_t)3;

void ClearDrawLists()
{
    for (DrawGroup &group : drawGroups)
        group.entityCount = 0;
}

bool RunsWhenPaused(uint8_t active) { return active == ActiveAlways || active == ActivePaused; }

// Runs StaticUpdate of every scene class whose static block's mode is one of the two given.
// A class without a static block counts as inactive.
void RunStaticUpdates(uint8_t modeA, uint8_t modeB)
{
    // Clamping to OBJECT_CLASS_COUNT keeps a larger classCount in sceneInfo from reaching past the
    // class table.
    const int32_t count = sceneInfo.classCount < OBJECT_CLASS_COUNT ? sceneInfo.classCount : OBJECT_CLASS_COUNT;
    for (int32_t c = 0; c < count; ++c) {
        const Object *statics = GetClassStatics((uint32_t)c);
        if (!statics || (statics->active != modeA && statics->active != modeB))
            continue;
        ObjectClass *objectClass = GetSceneClass((uint32_t)c);
        if (objectClass && objectClass->StaticUpdate)
            objectClass->StaticUpdate();
    }
}

// Sets inRange by the entity's activity mode and the cameras; modes 8 and up keep the last value.
void UpdateRange(Entity *entity)
{
    // A negative camera count counts as 0, so every bounds mode then sets inRange to 0.
    const int32_t count = cameraCount < 0 ? 0 : (cameraCount < CAMERA_COUNT ? cameraCount : CAMERA_COUNT);
    switch (entity->active) {
        case ActiveNever:
        case ActivePaused: entity->inRange = 0; break;
        case ActiveAlways:
        case ActiveNormal: entity->inRange = 1; break;
        case ActiveBounds:
        case ActiveXBounds:
        case ActiveYBounds:
        case ActiveRBounds: {
            bool inRange = false;
            // The loop stops at the first camera whose test passes, so one camera is enough. With
            // two cameras where only the second sees the entity, inRange ends as 1.
            for (int32_t c = 0; c < count && !inRange; ++c) {
                const CameraInfo &camera = cameras[c];
                switch (entity->active) {
                    case ActiveBounds:
                        inRange = CameraTestX(camera, entity->position.x, entity->updateRange.x)
                                  && CameraTestY(camera, entity->position.y, entity->updateRange.y);
                        break;
                    case ActiveXBounds: inRange = CameraTestX(camera, entity->position.x, entity->updateRange.x); break;
                    case ActiveYBounds: inRange = CameraTestY(camera, entity->position.y, entity->updateRange.y); break;
                    // Only ActiveRBounds reaches this case: a radius test using updateRange.x
                    // alone.
                    default: inRange = CameraTestRadius(camera, entity->position, entity->updateRange.x); break;
                }
            }
            entity->inRange = inRange ? 1 : 0;
            break;
        }
        default: break;
    }
}

void AddToTypeGroup(uint32_t group, uint16_t slot)
{
    if (group >= (uint32_t)TYPEGROUP_COUNT)
        return;
    TypeGroup &typeGroup = typeGroups[group];
    // A negative count is reset before it is used, so it can never index in front of entries.
    if (typeGroup.entryCount < 0)
        typeGroup.entryCount = 0;
    // Once a group is full, further slots are dropped without notice.
    if (typeGroup.entryCount >= ENTITY_COUNT)
        return;
    typeGroup.entries[typeGroup.entryCount++] = slot;
}

// Lists an in-range interacting entity in group 0, its class's group and its custom group.
void JoinTypeGroups(const Entity *entity, uint16_t slot)
{
    AddToTypeGroup(TYPEGROUP_ALL, slot);
    AddToTypeGroup(entity->classID, slot);
    // Groups below 256 are not joined here, because groups 1-255 are already covered through
    // classID. A classID of 260 or more is rejected by AddToTypeGroup.
    if (entity->group >= TYPEGROUP_CUSTOM_START)
        AddToTypeGroup(entity->group, slot);
}

// Names the slot as the current entity for the callbacks that follow.
Entity *SelectSlot(int32_t slot)
{
    Entity *entity = EntityAt(slot);
    sceneInfo.entitySlot = (uint16_t)slot;
    sceneInfo.entity = entity;
    return entity;
}

void RunUpdate(const Entity *entity)
{
    ObjectClass *objectClass = GetSceneClass(entity->classID);
    if (objectClass && objectClass->Update)
        objectClass->Update();
}

void RunLateUpdate(const Entity *entity)
{
    ObjectClass *objectClass = GetSceneClass(entity->classID);
    if (objectClass && objectClass->LateUpdate)
        objectClass->LateUpdate();
}

} // namespace

void ClearTypeGroups()
{
    for (TypeGroup &group : typeGroups)
        group.entryCount = 0;
}

void ProcessObjects()
{
    ClearDrawLists();
    RunStaticUpdates(ActiveAlways, ActiveNormal);
    RunModCallbacks(OnStaticUpdate, RunningPass);
    UpdateCameras();

    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        // Class 0 marks an empty slot. Clearing inRange here keeps the later loops from grouping
        // it or running its LateUpdate.
        if (entity->classID == 0) {
            entity->inRange = 0;
            continue;
        }
        UpdateRange(entity);
        if (entity->inRange) {
            RunUpdate(entity);
            ListEntityForDrawing(entity->drawGroup, (uint16_t)slot);
        }
    }
    RunModCallbacks(OnUpdate, RunningPass);

    // The groups are rebuilt after all Updates, so every LateUpdate sees this frame's inRange
    // values.
    ClearTypeGroups();
    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        const Entity *entity = EntityAt(slot);
        if (entity->inRange && entity->interaction)
            JoinTypeGroups(entity, (uint16_t)slot);
    }

    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        if (entity->inRange)
            RunLateUpdate(entity);
        // onScreen is cleared for every slot after its LateUpdate, whether or not the slot is in
        // range.
        entity->onScreen = 0;
    }
    RunModCallbacks(OnLateUpdate, RunningPass);
}

void ProcessPausedObjects()
{
    ClearDrawLists();
    RunStaticUpdates(ActiveAlways, ActivePaused);
    RunModCallbacks(OnStaticUpdate, PausedPass);

    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        if (entity->classID == 0) {
            entity->inRange = 0;
            continue;
        }
        // The cameras are not tested here, and inRange keeps its last value. Only ActiveAlways and
        // ActivePaused entities update and are drawn.
        if (RunsWhenPaused(entity->active)) {
            RunUpdate(entity);
            ListEntityForDrawing(entity->drawGroup, (uint16_t)slot);
        }
    }
    RunModCallbacks(OnUpdate, PausedPass);

    // The type groups are not cleared in this pass, so they still hold the lists from the last
    // pass that rebuilt them.
    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        if (RunsWhenPaused(entity->active))
            RunLateUpdate(entity);
        entity->onScreen = 0;
    }
    RunModCallbacks(OnLateUpdate, PausedPass);
}

void ProcessFrozenObjects()
{
    ClearDrawLists();
    RunStaticUpdates(ActiveAlways, ActivePaused);
    RunModCallbacks(OnStaticUpdate, FrozenPass);
    UpdateCameras();

    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        if (entity->classID == 0) {
            entity->inRange = 0;
            continue;
        }
        UpdateRange(entity);
        if (entity->inRange) {
            // Only ActiveAlways entities update, yet every in-range entity is still listed for
            // drawing.
            if (entity->active == ActiveAlways)
                RunUpdate(entity);
            ListEntityForDrawing(entity->drawGroup, (uint16_t)slot);
        }
    }
    RunModCallbacks(OnUpdate, FrozenPass);

    ClearTypeGroups();
    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = SelectSlot(slot);
        if (entity->inRange) {
            if (entity->active == ActiveAlways)
                RunLateUpdate(entity);
            // Joining happens in the same loop as LateUpdate, and after it for each slot. The
            // LateUpdate of slot 5 therefore sees groups holding only slots 0-4.
            if (entity->interaction)
                JoinTypeGroups(entity, (uint16_t)slot);
        }
        entity->onScreen = 0;
    }
    RunModCallbacks(OnLateUpdate, FrozenPass);
}
