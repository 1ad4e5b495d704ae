/*
 * Selects and loads a scene from the scene list, then starts its objects. SetScene moves
 * sceneInfo's category and list position, and CurrentSceneEntry turns that position back into a
 * list entry for the loaders. LoadScene resets the timers, draw groups and tile layers, then takes
 * one of two paths. When the stage folder differs or hardResetFlag is set, it releases stage-scope
 * resources and loads the stage files. Otherwise it only compacts the stage pool and reruns the
 * object hooks. StartObjects then runs each class's StageLoad, then Create on each occupied entity
 * slot, and adds a default camera when none exists.
 */
#include "Scene/Scene.hpp"

#include <cstdio>
#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModObjects.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/CollisionTables.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/StageConfig.hpp"
#include "Scene/TileLayer.hpp"

char currentFolder[16];
int32_t hardResetFlag = 0;

namespace {

// Clamps the listed count to sceneCategories so listCategory is never indexed past it. For
// example, a categoryCount of 5 with 3 categories gives 3; no list gives 0.
int32_t ListedCategoryCount()
{
    if (!sceneInfo.listCategory)
        return 0;
    return sceneInfo.categoryCount < sceneCategories.size() ? sceneInfo.categoryCount : (int32_t)sceneCategories.size();
}

const char *CurrentCategoryName()
{
    if (sceneInfo.activeCategory < ListedCategoryCount())
        return sceneInfo.listCategory[sceneInfo.activeCategory].name;
    // An out-of-range category yields an empty name, so the load log still formats.
    return "";
}

// The stage files of a stage change. A stage configuration with a wrong signature ends the load
// before the tiles and the object hooks.
void LoadStageFiles(const char *folder)
{
    // An unsafe folder skips both file loads, but it still falls through to the built-in classes
    // because its result counts as StageConfigMissing.
    const bool safe = StageNameIsSafe(folder);
    if (!safe)
        PrintLog(LogNormal, "Scene: refused stage folder \"%s\"", folder);

    if (safe) {
        char path[64];
        snprintf(path, sizeof(path), "Data/Stages/%s/TileConfig.bin", folder);
        LoadTileConfig(path);
    }

    const StageConfigResult result = safe ? LoadStageConfig(folder) : StageConfigMissing;
    if (result != StageConfigLoaded) {
        // Without a usable configuration the scene runs with the built-in classes alone, each with
        // a fresh static block (the old list's static pointers were cleared above).
        UseBuiltInClassList();
        AllocateStaticBlocks();
    }
    if (result == StageConfigBadSignature)
        return;

    if (safe) {
        char path[64];
        snprintf(path, sizeof(path), "Data/Stages/%s/16x16Tiles.gif", folder);
        LoadStageGIF(path);
    }
    RunObjectHooks();
}

} // namespace

const SceneListEntry *CurrentSceneEntry()
{
    // A listData pointer that is not the current sceneList's storage counts as no entry, as does a
    // position past its end.
    if (!sceneInfo.listData || sceneInfo.listData != sceneList.data() || sceneInfo.listPos >= sceneList.size())
        return nullptr;
    return &sceneInfo.listData[sceneInfo.listPos];
}

bool StageNameIsSafe(const char *name)
{
    if (!name)
        return false;
    // Splits at '/', '\\' and the terminator, and rejects only a component that is exactly "..".
    // With "A/../B", the second '/' closes the component "..", so the result is false. "..x"
    // passes.
    const char *component = name;
    for (const char *c = name;; ++c) {
        if (*c == '/' || *c == '\\' || *c == 0) {
            if (c - component == 2 && component[0] == '.' && component[1] == '.')
                return false;
            if (*c == 0)
                return true;
            component = c + 1;
        }
    }
}

void SetScene(const char *categoryName, const char *sceneName)
{
    if (!categoryName || !sceneName)
        return;
    const HashMD5 categoryHash = HashName(categoryName);
    const HashMD5 sceneHash = HashName(sceneName);

    const int32_t categories = ListedCategoryCount();
    for (int32_t c = 0; c < categories; ++c) {
        const SceneListCategory &category = sceneInfo.listCategory[c];
        if (memcmp(category.hash, categoryHash.bytes, 16) != 0)
            continue;
        sceneInfo.activeCategory = (uint8_t)c;
        // The category's first scene stays selected unless the loop below finds the scene hash.
        sceneInfo.listPos = category.sceneOffsetStart;
        for (int32_t s = 0; s < category.sceneCount; ++s) {
            const uint32_t position = (uint32_t)category.sceneOffsetStart + s;
            if (position >= sceneList.size() || !sceneInfo.listData)
                break;
            if (memcmp(sceneInfo.listData[position].hash, sceneHash.bytes, 16) == 0) {
                sceneInfo.listPos = (uint16_t)position;
                break;
            }
        }
        // The first category whose hash matches wins; later categories are never checked.
        return;
    }
}

void ClearStage3DResources()
{
    ReleaseStageModels();
    ReleaseStageScenes3D();
}

void LoadScene()
{
    RunModCallbacks(OnSceneLoad, nullptr);

    sceneInfo.timeCounter = 0;
    sceneInfo.hundredths = 0;
    sceneInfo.seconds = 0;
    sceneInfo.minutes = 0;

    for (DrawGroup &group : drawGroups) {
        group.entityCount = 0;
        group.layerCount = 0;
    }
    ClearTypeGroups();
    ClearDebugValues();
    tintLookupTable = nullptr; // the tint ink draws nothing until the new scene sets a table
    ClearTileLayers();

    const SceneListEntry *entry = CurrentSceneEntry();
    if (!entry) {
        PrintLog(LogNormal, "Scene: no scene at list position %d", sceneInfo.listPos);
        return;
    }

    // A different folder (compared over all 16 bytes) or a pending hard reset makes a full stage
    // change.
    if (strncmp(currentFolder, entry->folder, sizeof(currentFolder)) != 0 || hardResetFlag) {
        ClearStage3DResources();
        ClearStageSfx();
        ReleaseStageSpriteResources();
        ClearClassStaticPointers();
        // Wipes every draw-group field, not just the counts zeroed above.
        memset(drawGroups, 0, sizeof(drawGroups));
        CompactStorage(PoolStage);
        CompactStorage(PoolSfx);
        for (ScreenBuffer &screen : screens)
            screen.position = {0, 0};

        // The folder is stored before LoadStageFiles reads it. Clearing the flag makes the next
        // load of this folder a plain reload.
        CopyToField(currentFolder, sizeof(currentFolder), entry->folder);
        hardResetFlag = 0;
        sceneInfo.filter = entry->filter;
        PrintLog(LogNormal, "Loading Scene \"%s - %s\" with filter %d", CurrentCategoryName(), entry->name,
                 entry->filter);
        LoadStageFiles(currentFolder);
    }
    else {
        // A same-stage reload keeps loaded stage resources and only reruns the object hooks.
        CompactStorage(PoolStage);
        sceneInfo.filter = entry->filter;
        PrintLog(LogNormal, "Reloading Scene \"%s - %s\" with filter %d", CurrentCategoryName(), entry->name,
                 entry->filter);
        RunObjectHooks();
    }
}

void StartObjects()
{
    sceneInfo.entitySlot = 0;
    // Creation starts at TEMP_ENTITY_START, so runtime-spawned entities never take the scene's
    // slots.
    sceneInfo.createSlot = TEMP_ENTITY_START;
    ClearCameras();

    const int32_t classCount = sceneInfo.classCount < OBJECT_CLASS_COUNT ? sceneInfo.classCount : OBJECT_CLASS_COUNT;
    for (int32_t c = 0; c < classCount; ++c) {
        ObjectClass *objectClass = GetSceneClass((uint32_t)c);
        if (objectClass && objectClass->StageLoad)
            objectClass->StageLoad();
    }
    RunModCallbacks(OnStageLoad, nullptr);

    for (int32_t slot = 0; slot < ENTITY_COUNT; ++slot) {
        Entity *entity = EntityAt(slot);
        // The slot and entity are published through sceneInfo before Create, which gets no data
        // argument. Empty slots still update them.
        sceneInfo.entitySlot = (uint16_t)slot;
        sceneInfo.entity = entity;
        if (!entity->classID)
            continue;
        ObjectClass *objectClass = GetSceneClass(entity->classID);
        if (objectClass && objectClass->Create) {
            entity->interaction = 1;
            objectClass->Create(nullptr);
        }
    }

    sceneInfo.state = EngineStateRunScene;
    // A default camera follows screen 0 and is centred in 16.16 fixed point. For example, a centre
    // x of 212 becomes 212 << 16 = 13893632.
    if (cameraCount == 0) {
        const ScreenBuffer &screen = screens[0];
        AddCamera((Vector2 *)&screens[0].position, screen.center.x << 16, screen.center.y << 16, false);
    }
}
