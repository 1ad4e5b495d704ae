/*
 * Reads the current stage's StageConfig.bin. After the flag byte come 32 RGB triples, packed into
 * palette entries 96-127, then the object types and sound effects in the generation's order. Sound
 * effects take the slots after the global ones, and types are numbered from firstType. Entries
 * past either limit are refused with a warning, but their strings are still read so the file stays
 * in step. Scripts are either compiled one type at a time, stopping at the first script error, or
 * replaced by one bytecode load.
 */
#include "Legacy/World/StageConfig.hpp"

#include <cstdio>

#include "Audio/LegacyAudio.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Mods/ModServices.hpp"

namespace Legacy {

namespace {

constexpr int32_t StageColourStart = 96;
constexpr int32_t StageColourCount = 32;
// Slot 255 stays free for the engine's own use.
constexpr int32_t LastSfxSlot = 255;

bool OpenStageConfig(OpenFileState *file)
{
    char path[0x100];
    return GetStageFilePath(path, sizeof(path), "StageConfig.bin") && OpenFile(file, path, FileModeRead);
}

void ReadStageColours(OpenFileState *file)
{
    uint8_t rgb[StageColourCount * 3];
    ReadBlock(file, rgb, sizeof(rgb));
    for (int32_t c = 0; c < StageColourCount; ++c)
        palettes.active[StageColourStart + c] = PackRGB565(rgb[c * 3], rgb[c * 3 + 1], rgb[c * 3 + 2]);
}

// The slot of stage sound effect k, or -1 (with a warning) when it would reach the last slot.
int32_t StageSfxSlot(int32_t k, const char *name)
{
    // With 250 global effects, effect 4 gets slot 254, and effect 5 reaches 255 and is refused.
    const int32_t slot = globalSfxCount + k;
    if (slot >= LastSfxSlot) {
        PrintLog(LogNormal, "WARNING: stage sound effect \"%s\" dropped: slot %d is past the last free slot", name,
                 slot);
        return -1;
    }
    return slot;
}

void ReadSoundEffects(OpenFileState *file, bool v3)
{
    const int32_t count = ReadU8(file);
    char text[256];
    int32_t loaded = 0;
    if (v3) {
        for (int32_t k = 0; k < count; ++k) {
            ReadString(file, text, sizeof(text));
            const int32_t slot = StageSfxSlot(k, text);
            if (slot < 0)
                continue;
            LoadSfxToSlot(text, (uint8_t)slot, SCOPE_STAGE);
            v3::SetSfxName(text, slot, 0);
            ++loaded;
        }
    }
    else {
        // Generation 4 lists every name before every path. The slot depends only on k, so a name
        // and its path are refused together.
        for (int32_t k = 0; k < count; ++k) {
            ReadString(file, text, sizeof(text));
            const int32_t slot = StageSfxSlot(k, text);
            if (slot >= 0)
                v4::SetSfxName(text, slot);
        }
        for (int32_t k = 0; k < count; ++k) {
            ReadString(file, text, sizeof(text));
            const int32_t slot = StageSfxSlot(k, text);
            if (slot < 0)
                continue;
            LoadSfxToSlot(text, (uint8_t)slot, SCOPE_STAGE);
            ++loaded;
        }
    }
    // Only the effects actually loaded are counted, not every one listed.
    stageSfxCount = loaded;
}

bool ReadTypes(OpenFileState *file, bool v3, int32_t firstType, int32_t *typeCount)
{
    const int32_t count = ReadU8(file);
    char text[256];
    int32_t named = 0;
    for (int32_t k = 0; k < count; ++k) {
        ReadString(file, text, sizeof(text));
        const int32_t type = firstType + k;
        if (type >= OBJECT_TYPE_LIMIT) {
            PrintLog(LogNormal, "WARNING: object type \"%s\" dropped: only %d types fit", text, OBJECT_TYPE_LIMIT);
            continue;
        }
        if (v3)
            v3::SetObjectTypeName(text, type);
        else
            v4::SetObjectTypeName(text, type);
        ++named;
    }
    *typeCount = named;

    const StageScriptHooks &hooks = v3 ? v3::scriptHooks : v4::scriptHooks;
    // The script strings are skipped, and one bytecode load, given firstType, replaces the
    // per-type compiles.
    if (UsesStageBytecode(v3)) {
        for (int32_t k = 0; k < count; ++k)
            SkipString(file);
        hooks.loadBytecode(firstType, 0);
        return true;
    }
    for (int32_t k = 0; k < count; ++k) {
        ReadString(file, text, sizeof(text));
        // A refused type's script string has already been read, which keeps the position right.
        if (firstType + k >= OBJECT_TYPE_LIMIT)
            continue;
        hooks.compileScript(text, firstType + k);
        // A compile error stops the read at once and leaves the rest of the file unread.
        if (ScriptErrorRaised())
            return false;
    }
    return true;
}

} // namespace

bool ScriptErrorRaised() { return engineCore.legacyState == 4; }

int32_t ReadLoadGlobalScriptsFlag()
{
    OpenFileState file{};
    if (!OpenStageConfig(&file))
        return 0;
    const int32_t flag = ReadU8(&file);
    CloseFile(&file);
    return flag;
}

bool UsesStageBytecode(bool v3)
{
    if (activeModFlags.txtScripts)
        return false;
    const SceneListEntry *stage = CurrentStage();
    if (!stage)
        return false;
    char path[0x100];
    // The folder name is cut to 16 characters in the path.
    snprintf(path, sizeof(path), "%s%.16s.bin", v3 ? "Data/Scripts/ByteCode/" : "Bytecode/", stage->folder);
    OpenFileState file{};
    // The file is opened only to see whether it exists.
    if (!OpenFile(&file, path, FileModeRead))
        return false;
    CloseFile(&file);
    return true;
}

bool ReadStageConfig(bool v3, int32_t firstType, int32_t *typeCount)
{
    *typeCount = 0;
    OpenFileState file{};
    // A missing file is not an error: nothing changes and no types are counted.
    if (!OpenStageConfig(&file))
        return true;
    // The flag byte is read separately by ReadLoadGlobalScriptsFlag.
    ReadU8(&file);
    ReadStageColours(&file);
    bool ok = true;
    if (v3) {
        ok = ReadTypes(&file, true, firstType, typeCount);
        // Generation 3's sound effects are not read after a failed type read.
        if (ok)
            ReadSoundEffects(&file, true);
    }
    else {
        ReadSoundEffects(&file, false);
        ok = ReadTypes(&file, false, firstType, typeCount);
    }
    CloseFile(&file);
    return ok;
}

} // namespace Legacy
