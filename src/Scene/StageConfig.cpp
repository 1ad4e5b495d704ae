/*
 * Builds the scene's class list, static blocks, palette and stage sound effects from a stage's
 * configuration file. LoadStageConfig checks the file's signature and starts the class list in
 * stageObjectIDs and sceneInfo.classCount, taken either from the global list or from
 * UseBuiltInClassList. It then appends each named class through AppendClassesNamed. The list has
 * to be complete before AllocateStaticBlocks runs, because that pass walks the list and numbers
 * each block by its list position. The palette rows and the sound effects come last, in file
 * order.
 */
#include "Scene/StageConfig.hpp"

#include <cstdio>
#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Tiles.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/StaticVariables.hpp"

namespace {

// Reads a length-prefixed string into text (256 bytes).
void ReadStageString(OpenFileState *file, char *text)
{
    // The length is one byte, at most 255, so it always fits the 256-byte buffer with its
    // terminator. A short or failed read terminates the text at the bytes actually read (0 when
    // got is zero or negative).
    int32_t length = ReadInt8(file);
    int32_t got = ReadBytes(file, text, length);
    text[got > 0 ? got : 0] = 0;
}

void AppendClassesNamed(const char *name)
{
    // Every class in objectClassList whose hash matches the name takes a slot. A name that matches
    // none adds nothing; two registered classes with the same hash both get listed.
    const HashMD5 hash = HashName(name);
    // The slot just past the list is zeroed first; it stays outside classCount when nothing
    // matches.
    if (sceneInfo.classCount < OBJECT_CLASS_COUNT)
        stageObjectIDs[sceneInfo.classCount] = 0;
    for (int32_t r = 0; r < objectClassCount && r < OBJECT_CLASS_COUNT; ++r) {
        if (objectClassList[r].hash != hash)
            continue;
        // Once the list is full, the first further match logs and returns. Each later name that
        // matches logs again.
        if (sceneInfo.classCount >= OBJECT_CLASS_COUNT) {
            PrintLog(LogNormal, "StageConfig: the class list is full (%d classes); \"%s\" is left out",
                     OBJECT_CLASS_COUNT, name);
            return;
        }
        stageObjectIDs[sceneInfo.classCount++] = r;
    }
}


} // namespace

// Copies at most the first two global class IDs. With no global classes, the list is empty and
// classCount is 0.
void UseBuiltInClassList()
{
    sceneInfo.useGlobalObjects = 0;
    const int32_t count = globalObjectCount < 2 ? globalObjectCount : 2;
    for (int32_t c = 0; c < count; ++c)
        stageObjectIDs[c] = globalObjectIDs[c];
    sceneInfo.classCount = (uint16_t)(count > 0 ? count : 0);
}

void AllocateStaticBlocks()
{
    // Only list positions below classCount are visited, clamped to the table size. The classID
    // used here is the position in the scene list, not the index in objectClassList.
    const int32_t count = sceneInfo.classCount < OBJECT_CLASS_COUNT ? sceneInfo.classCount : OBJECT_CLASS_COUNT;
    for (int32_t classID = 0; classID < count; ++classID) {
        ObjectClass *objectClass = GetSceneClass((uint32_t)classID);
        // Skips classes with no static pointer and classes whose block already exists, so a block
        // kept from an earlier stage is neither reallocated nor reloaded.
        if (!objectClass || !objectClass->staticVars || *objectClass->staticVars)
            continue;

        const int32_t size = StaticBlockSize(*objectClass);
        // The block is cleared, so any bytes the static-variable file does not cover stay zero.
        AllocStorage(objectClass->staticVars, (uint32_t)size, PoolStage, true);
        if (!*objectClass->staticVars) {
            // Game code takes its class's static block for granted: a class without one would run
            // on a null pointer. It sits this stage out, as a class the stage does not list, and
            // neither its StaticLoad nor the mods' static-block work for it runs.
            PrintLog(LogNormal,
                     "StageConfig: no room for the static block of \"%s\" (%d bytes); the class is left out of the scene",
                     objectClass->name ? objectClass->name : "", size);
            LeaveClassOutOfScene((uint32_t)classID);
            continue;
        }

#if KOBU_LEGACY
        if (objectClass->StaticLoad)
            objectClass->StaticLoad((Object *)*objectClass->staticVars);
        else
#endif
            LoadStaticVariables((uint8_t *)*objectClass->staticVars, (uint32_t)size, objectClass->hash, 4);

        // Mod callbacks run only after the block has been filled, so they see the file's values.
        RunModCallbacks(OnStaticLoad, objectClass);
        // A mod's override runs on the block the mod keeps for the class as surely as on the
        // class's own: without it the class sits the stage out all the same.
        if (const ModObjectStatics *missing = LoadModObjectStatics(objectClass)) {
            PrintLog(LogNormal,
                     "StageConfig: no room for the static block \"%s\" a mod keeps for \"%s\" (%d bytes); the class "
                     "is left out of the scene",
                     missing->name.c_str(), objectClass->name ? objectClass->name : "", missing->size);
            LeaveClassOutOfScene((uint32_t)classID);
            continue;
        }

        Object *statics = (Object *)*objectClass->staticVars;
        if (!statics)
            continue;
        // The class number is written after the file and mod loading, so it overrides anything
        // they put there. List positions 0 and 1, the built-in classes, keep their cleared
        // activity value; every later class is made active.
        statics->classID = (uint16_t)classID;
        if (classID >= 2)
            statics->active = ActiveNormal;
    }
}

StageConfigResult LoadStageConfig(const char *folder)
{
    char path[64];
    // A folder name too long for the 64-byte buffer is truncated by snprintf, and the resulting
    // path is what gets opened.
    snprintf(path, sizeof(path), "Data/Stages/%s/StageConfig.bin", folder);

    OpenFileState file{};
    if (!OpenFile(&file, path, FileModeRead))
        return StageConfigMissing;
    uint8_t signature[4] = {};
    // The four-byte signature is "CFG" followed by its terminating zero, compared as a whole.
    if (ReadBytes(&file, signature, 4) != 4 || memcmp(signature, "CFG", 4) != 0) {
        CloseFile(&file);
        return StageConfigBadSignature;
    }

    sceneInfo.useGlobalObjects = ReadInt8(&file);
    if (sceneInfo.useGlobalObjects) {
        // The global list is copied only up to the table size. Named classes are then appended
        // after it.
        const int32_t count = globalObjectCount < OBJECT_CLASS_COUNT ? globalObjectCount : OBJECT_CLASS_COUNT;
        for (int32_t c = 0; c < count; ++c)
            stageObjectIDs[c] = globalObjectIDs[c];
        sceneInfo.classCount = (uint16_t)(count > 0 ? count : 0);
    }
    else {
        UseBuiltInClassList();
        sceneInfo.useGlobalObjects = 0;
    }

    // The name count comes from a single byte, so a file can append at most 255 names.
    const int32_t objectCount = ReadInt8(&file);
    for (int32_t o = 0; o < objectCount; ++o) {
        char name[256];
        ReadStageString(&file, name);
        AppendClassesNamed(name);
    }

    // Static blocks are given out before the palette is read, once the name loop has finished the
    // class list.
    AllocateStaticBlocks();
    ReadPaletteStore(&file, stagePalette, stagePaletteRows);

    const int32_t sfxCount = ReadInt8(&file);
    for (int32_t s = 0; s < sfxCount; ++s) {
        char name[256];
        ReadStageString(&file, name);
        // The name is read in the line before, so the byte read here is the maximum number of
        // concurrent plays that follows it.
        LoadSfx(name, (uint8_t)ReadInt8(&file), SCOPE_STAGE);
    }

    CloseFile(&file);
    return StageConfigLoaded;
}

void LoadStageGIF(const char *path)
{
    LoadStageTiles(path);
}
