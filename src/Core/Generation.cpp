/*
 * Decides which engine generation the game data belongs to and initialises the engine for it.
 * DetectEngineGeneration writes engineCore.generation from the first source that decides, reading
 * either a game configuration's first bytes through GameConfigGeneration or a data pack's header.
 * InitEngineGeneration reads that same field to choose between the legacy start-up and
 * InitGen5Engine. Only after either has run does it mark the engine initialised and run the mods'
 * OnEngineInit callbacks, so any detection has to finish before InitEngineGeneration is called.
 */
#include "Core/Generation.hpp"

#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/FunctionTables.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/ModOwnFile.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/BlendTables.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"

#if KOBU_LEGACY
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/TrigTables.hpp"
#endif

namespace {

// One path serves three uses: the name a mod's own file is looked up by, the loose file opened
// from the game data, and the file the legacy configuration loaders read.
const char *const GameConfigPath = "Data/Game/GameConfig.bin";

#if KOBU_LEGACY
// Decides from a game configuration's first bytes (GameConfigGeneration); nothing when it cannot be opened.
void DecideFromGameConfig(const char *path, bool32 external)
{
    OpenFileState file{};
    file.external = external;
    if (!OpenFile(&file, path, FileModeRead))
        return;
    uint8_t head[GAMECONFIG_GENERATION_BYTES];
    // A short file yields fewer bytes than asked for; GameConfigGeneration reads the missing ones
    // as zero.
    const int32_t got = ReadBytes(&file, head, GAMECONFIG_GENERATION_BYTES);
    CloseFile(&file);
    engineCore.generation = GameConfigGeneration(head, got);
}

// The generation character of the data pack's header; a file without the pack signature is generation 3.
void DecideFromDataPack(const char *path)
{
    OpenFileState file{};
    file.external = 1;
    if (!OpenFile(&file, path, FileModeRead))
        return;
    uint8_t header[6] = {};
    int32_t got = ReadBytes(&file, header, 6);
    CloseFile(&file);
    // Fewer than four bytes, or any other first four, count as generation 3. With the signature,
    // only a sixth byte of '3', '4' or '5' decides (a '4' gives 4); header[4] is not examined, and
    // any other sixth byte leaves the generation unchanged.
    if (got < 4 || memcmp(header, "KOBU", 4) != 0) {
        engineCore.generation = 3;
        return;
    }
    if (got == 6 && header[5] >= '3' && header[5] <= '5')
        engineCore.generation = (EngineGeneration)(header[5] - '0');
}

void InitLegacyEngine(EngineGeneration generation)
{
    const bool v3 = generation == 3;
    devMenu.screen = DevMenuMain;
    LinkEngineTables();
    Legacy::BuildTrigTables();

    // The legacy option strings differ only in spelling between generations 3 and 4; heritage
    // follows engineCore.gameType being non-zero.
    const bool heritage = engineCore.gameType != 0;
    if (v3) {
        engineCore.legacyPlatformText = "Standard";
        engineCore.legacyRendererText = "SW_Rendering";
        engineCore.legacyHapticsText = "No_Haptics";
        engineCore.legacyGameTypeText = heritage ? "Use_Heritage" : "Use_Standalone";
        Legacy::v3::platformID = 0;
    }
    else {
        engineCore.legacyPlatformText = "STANDARD";
        engineCore.legacyRendererText = "SW_RENDERING";
        engineCore.legacyHapticsText = "NO_F_FEEDBACK";
        engineCore.legacyGameTypeText = heritage ? "USE_HERITAGE" : "USE_STANDALONE";
    }
    Legacy::deviceType = 0;
    Legacy::language = LegacyLanguage(platformSettings.language, generation);

    if (v3)
        Legacy::v3::LoadGameConfig(GameConfigPath);
    else
        Legacy::v4::LoadGameConfig(GameConfigPath);
    if (!dataPackLoaded)
        AppendToField(gameTitle.title, sizeof(gameTitle.title), " (Using Data Folder)");
    CopyToField(gameTitle.version, sizeof(gameTitle.version), v3 ? "Legacy v3 Mode" : "Legacy v4 Mode");

    GenerateBlendTables();
    Legacy::GenerateBlendTables();
    if (v3)
        Legacy::v3::ResetStage();
    else
        Legacy::v4::ResetStage();
    Legacy::stageFolder[0] = 0;
    if (v3)
        Legacy::v3::ClearScriptData();
    else
        Legacy::v4::ClearScriptData();
}
#endif

} // namespace

EngineGeneration GameConfigGeneration(const uint8_t *head, int32_t size)
{
    // Bytes past the end read as zero, as reads past the end of a data file do.
    auto byteAt = [&](int32_t at) -> uint8_t { return at < size ? head[at] : 0; };
    if (byteAt(0) == 'C' && byteAt(1) == 'F' && byteAt(2) == 'G' && byteAt(3) == 0)
        return 5;
    // byteAt(0) is the first string's length, so the second string's length byte follows that
    // string. A first string of 5 bytes puts it at 6, and generation 3 then needs byte 6 to be 4
    // and bytes 7 to 10 to read "Data". second + 5 <= size keeps memcmp inside the bytes read; the
    // largest value, 256 + 5, equals GAMECONFIG_GENERATION_BYTES.
    const int32_t second = 1 + byteAt(0); // the second string's length byte
    if (byteAt(second) == 4 && second + 5 <= size && memcmp(head + second + 1, "Data", 4) == 0)
        return 3;
    return 4;
}

#if KOBU_LEGACY
int32_t LegacyLanguage(int32_t platformLanguage, EngineGeneration generation)
{
    // Languages 0 to 5 pass through unchanged for both generations; generation 3 turns every
    // higher value into 0.
    if (platformLanguage <= 5)
        return platformLanguage;
    if (generation == 3)
        return 0;
    // Generation 4 renumbers 6, 7 and 8 to 8, 10 and 9; any other value above 5 gives 0.
    switch (platformLanguage) {
    case 6: return 8;
    case 7: return 10;
    case 8: return 9;
    default: return 0;
    }
}

void DetectEngineGeneration()
{
    const int32_t forced = activeModFlags.forceVersion;
    // A forced generation from 3 to 5 wins outright, and no file is opened.
    if (forced >= 3 && forced <= 5) {
        engineCore.generation = (EngineGeneration)forced;
        return;
    }
    if (forced != 0)
        PrintLog(LogNormal, "[MOD] Forced generation %d does not exist; the game data decides", forced);

    const int32_t mods = ActiveModCount();
    // The first mod in list order that has its own configuration decides, and the search ends
    // there even when that file then fails to open.
    for (int32_t m = 0; m < mods; ++m) {
        if (const std::string *path = FindModOwnFile(modList[m], GameConfigPath)) {
            DecideFromGameConfig(path->c_str(), 1);
            return;
        }
    }

    // Only the header of the last pack in dataPacks is consulted.
    if (dataPackLoaded && dataPackCount > 0) {
        DecideFromDataPack(dataPacks[dataPackCount - 1].path);
        return;
    }
    DecideFromGameConfig(GameConfigPath, 0);
}
#endif

void InitGen5Engine()
{
    ResetObjectClasses();
    sceneInfo.debugMode = engineCore.devMenu;
    sceneInfo.classCount = 0;
    sceneInfo.unusedA = 0;
    sceneInfo.activeCategory = 0;
    sceneInfo.listPos = 0;
    sceneInfo.state = EngineStateLoadScene;
    devMenu.screen = DevMenuMain;
    for (int32_t &visible : engineCore.drawGroupVisible)
        visible = 1;
    LinkEngineTables();
    BindGameLogic();
    LoadGameConfig();
}

bool LegacyGenerationRunning()
{
#if KOBU_LEGACY
    return engineCore.generation == 3 || engineCore.generation == 4;
#else
    return false;
#endif
}

void InitEngineGeneration()
{
#if KOBU_LEGACY
    if (LegacyGenerationRunning())
        InitLegacyEngine(engineCore.generation);
    else
        InitGen5Engine();
#else
    InitGen5Engine();
#endif
    // Set after either initialisation, so the OnEngineInit callbacks that follow run against an
    // initialised engine.
    engineCore.initialized = 1;
    RunModCallbacks(OnEngineInit, nullptr);
}
