// Loading a legacy stage: a new folder reads everything (palettes, scripts, tiles, masks,
// backgrounds); a reload of the same folder keeps those and reads the chunks, the act and the
// objects again.

#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/Sprites.hpp"
#include "Legacy/World/StageConfig.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

namespace v3 {
// The generation 3 defaults: its own script clearing, text compiler and bytecode reader. LoadStage
// and LoadGlobalScripts reach scripts only through this table, so tests that swap an entry change
// what a load compiles.
StageScriptHooks scriptHooks = {ClearScriptData, ParseScriptFile, LoadBytecode};
}
namespace v4 {
StageScriptHooks scriptHooks = {ClearScriptData, ParseScriptFile, LoadBytecode};
}

namespace {

// LoadStage empties tracks 0 to 15 on every load, reloads included.
constexpr int32_t MusicTrackCount = 16;
// The v4 GameConfig stores this many colours as RGB byte triplets (288 bytes), and they land in
// active palette entries 0 to 95.
constexpr int32_t GameConfigColours = 96;

// The stage record at the current position; a position outside the stages loads the first one.
SceneListEntry *StageToLoad()
{
    SceneListEntry *stage = CurrentStage();
    if (stage)
        return stage;
    PrintLog(LogNormal, "WARNING: stage list position %d is past the stages; loading the first stage",
             (int32_t)sceneInfo.listPos);
    // Resetting listPos keeps GetStageFilePath and OpenActFile on the same stage that is loaded;
    // with an empty array CurrentStage stays null and LoadStage gives up.
    sceneInfo.listPos = 0;
    return CurrentStage();
}

const char *StageListName()
{
    const uint32_t list = sceneInfo.activeCategory;
    // An activeCategory outside 0 to 3 logs the first list's name; activeCategory 7 would print
    // stageListNames[0].
    return stageListNames[list < (uint32_t)STAGE_LIST_COUNT ? list : 0];
}

void SetTypeName(bool v3, const char *name, int32_t type)
{
    if (v3)
        v3::SetObjectTypeName(name, type);
    else
        v4::SetObjectTypeName(name, type);
}

// Names the type when it fits; false (with a warning) for types past 255.
bool NameType(bool v3, const char *name, int32_t type)
{
    // Type 256 and above are refused one by one, so a long list names types up to 255 and warns
    // for each later one.
    if (type >= OBJECT_TYPE_LIMIT) {
        PrintLog(LogNormal, "WARNING: object type \"%s\" dropped: only %d types fit", name, OBJECT_TYPE_LIMIT);
        return false;
    }
    SetTypeName(v3, name, type);
    return true;
}

// Compiles the mods' object scripts for their types from firstType on; false on a script error.
bool CompileModObjects(const StageScriptHooks &hooks, int32_t firstType)
{
    for (int32_t m = 0; m < modObjectCount; ++m) {
        // Mod m compiles as type firstType + m; with firstType 250 and ten mods, only types 250 to
        // 255 are compiled, and the rest were already warned about by NameType.
        if (firstType + m >= OBJECT_TYPE_LIMIT)
            break;
        hooks.compileScript(modObjectScripts[m], firstType + m);
        // The first error ends the pass; later mods stay uncompiled and the caller aborts the
        // load.
        if (ScriptErrorRaised())
            return false;
    }
    return true;
}

// The game's global object types and the mods' objects; the first stage type goes to nextType.
// False when a script error stopped the load.
bool LoadGlobalScripts(bool v3, int32_t *nextType, bool *modsPending)
{
    const StageScriptHooks &hooks = v3 ? v3::scriptHooks : v4::scriptHooks;
    // A reference, so the one code path below sets the count of whichever generation is loading.
    int32_t &globalObjectCount = v3 ? v3::globalObjectCount : v4::globalObjectCount;
    *nextType = 1;
    *modsPending = false;

    OpenFileState file{};
    // Without a GameConfig the load goes on with no global types, no mod names and stage types
    // starting at 1.
    if (!OpenFile(&file, "Data/Game/GameConfig.bin", FileModeRead))
        return true;
    SkipString(&file);
    SkipString(&file);
    // Generation 3 skips a third string; generation 4 has its 96 colours here, packed to RGB565
    // into the active palette.
    if (v3) {
        SkipString(&file);
    }
    else {
        uint8_t rgb[GameConfigColours * 3];
        ReadBlock(&file, rgb, sizeof(rgb));
        for (int32_t c = 0; c < GameConfigColours; ++c)
            palettes.active[c] = PackRGB565(rgb[c * 3], rgb[c * 3 + 1], rgb[c * 3 + 2]);
    }

    // Global types are 1..count, and mod types follow from count + 1. With count 20 and two mods
    // they get 21 and 22, and nextType ends at 23.
    const int32_t count = ReadU8(&file);
    char name[256];
    for (int32_t t = 1; t <= count; ++t) {
        ReadString(&file, name, sizeof(name));
        NameType(v3, name, t);
    }
    for (int32_t m = 0; m < modObjectCount; ++m)
        NameType(v3, modObjectNames[m], count + 1 + m);

    const char *globalCode = v3 ? "Data/Scripts/ByteCode/GlobalCode.bin" : "Bytecode/GlobalCode.bin";
    OpenFileState probe{};
    // txtScripts forces text compilation even when the global bytecode exists; the probe only
    // tests that the file opens and is closed at once.
    const bool bytecode = !activeModFlags.txtScripts && OpenFile(&probe, globalCode, FileModeRead);
    if (bytecode)
        CloseFile(&probe);
    if (bytecode) {
        hooks.loadBytecode(1, 1);
    }
    else {
        // The script paths follow the names in GameConfig, one per type in the same order, and are
        // read only on this text path.
        for (int32_t t = 1; t <= count; ++t) {
            ReadString(&file, name, sizeof(name));
            hooks.compileScript(name, t);
            if (ScriptErrorRaised()) {
                // The config file is closed before the failure return, as on the success path.
                CloseFile(&file);
                return false;
            }
        }
    }
    CloseFile(&file);
    // Generation 4 applies the mods' XML after its global scripts; generation 3 does so in
    // LoadStage, right after the master palette.
    if (!v3)
        v4::ApplyModGameXml(true);

    globalObjectCount = count;
    // A stage bytecode file holds absolute code positions: the mods' scripts follow it.
    if (UsesStageBytecode(v3))
        *modsPending = modObjectCount > 0;
    else if (!CompileModObjects(hooks, count + 1))
        return false;
    *nextType = count + 1 + modObjectCount;
    return true;
}

void LoadStage(bool v3)
{
    SceneListEntry *stage = StageToLoad();
    if (!stage)
        return;
    // The fixed folder and name fields are copied into zero-filled buffers one byte longer, so the
    // strings below always end.
    char folder[sizeof(stage->folder) + 1] = {};
    memcpy(folder, stage->folder, sizeof(stage->folder));
    char stageName[sizeof(stage->name) + 1] = {};
    memcpy(stageName, stage->name, sizeof(stage->name));

    // A reload needs a non-empty folder equal to the remembered one; an empty folder always loads
    // afresh.
    const bool reload = strncmp(folder, stageFolder, sizeof(stageFolder)) == 0 && folder[0];
    if (reload) {
        PrintLog(LogNormal, "Reloading Scene %s - %s", StageListName(), stageName);
    }
    else {
        // The folder is remembered before the load, so the next load of this folder takes the
        // reload path even if this one stops early.
        memcpy(stageFolder, folder, sizeof(stageFolder));
        PrintLog(LogNormal, "Loading Scene %s - %s", StageListName(), stageName);
        ClearStageSfx();

        if (v3) {
            LoadPalette("MasterPalette.act", 0, 0, 0, 256);
            v3::ApplyModGameXml(true);
        }
        const StageScriptHooks &hooks = v3 ? v3::scriptHooks : v4::scriptHooks;
        hooks.clearScriptData();
        for (int32_t sheet = SURFACE_COUNT - 1; sheet >= 0; --sheet)
            RemoveSpriteSheet(nullptr, sheet);

        // The stage's own flag decides whether global scripts load; when it is zero, stage types
        // start at 1 and no mods are pending.
        int32_t &flag = v3 ? v3::loadGlobalScripts : v4::loadGlobalScripts;
        flag = ReadLoadGlobalScriptsFlag();
        int32_t nextType = 1;
        bool modsPending = false;
        if (flag && !LoadGlobalScripts(v3, &nextType, &modsPending))
            return;
        int32_t stageTypes = 0;
        if (!ReadStageConfig(v3, nextType, &stageTypes))
            return;
        if (modsPending) {
            const int32_t globalCount = v3 ? v3::globalObjectCount : v4::globalObjectCount;
            // Mods take the types right after the globals, matching the numbers LoadGlobalScripts
            // named them with, now that the stage bytecode has claimed its code positions.
            if (!CompileModObjects(hooks, globalCount + 1))
                return;
        }

        // Tiles, collision masks and backgrounds are read only for a new folder.
        LoadStageTiles();
        LoadStageCollisionMasks();
        if (v3)
            v3::LoadStageBackgrounds();
        else
            v4::LoadStageBackgrounds();
    }

    // From here on everything runs on reloads too: chunks, music tracks, objects, act layout and
    // startup scripts.
    LoadStageChunks();
    for (int32_t track = 0; track < MusicTrackCount; ++track)
        SetMusicTrack("", (uint8_t)track, 0, 0);
    if (v3) {
        v3::ClearObjects();
        v3::LoadActLayout();
        Build3DFloorTileMap(0);
        // The startup scripts run before the camera is placed, so the window follows wherever they
        // left player 0. With player at (400, 300), screenCenterX 212 and screenWidth 424: left
        // 188, right 612, top 196, bottom 436.
        v3::ProcessStartupScripts();
        const v3::Player &player = v3::playerList3[0];
        v3::cameraWindow.left = IntegerPosition(player.XPos) - screenCenterX;
        v3::cameraWindow.right = v3::cameraWindow.left + screenWidth;
        v3::cameraWindow.top = IntegerPosition(player.YPos) - 104;
        v3::cameraWindow.bottom = IntegerPosition(player.YPos) + 136;
    }
    else {
        v4::ClearEntities();
        v4::LoadActLayout();
        Build3DFloorTileMap(0);
        v4::ProcessStartupScripts();
    }
}

} // namespace

void v3::LoadStage() { Legacy::LoadStage(true); }
void v4::LoadStage() { Legacy::LoadStage(false); }

} // namespace Legacy
