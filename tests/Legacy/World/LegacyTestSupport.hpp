#pragma once
// Shared set-up of the legacy world tests: an empty configuration state, no mods, no data pack,
// and helpers for configurations and for active mods that ship a Game.xml.

#include <cstring>
#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Graphics/Palette.hpp"
#include "Audio/LegacyAudio.hpp"
#include "Audio/SoundEffects.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Legacy/World/StageLists.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/SceneWriters.hpp"
#include "fixtures/WavWriter.hpp"
#include "support/TempDir.hpp"

inline void ResetLegacyConfigState()
{
    DataFileScope noPackNoMods;
    sceneInfo = {};
    sceneList.clear();
    sceneCategories.clear();
    commandLineFolder[0] = 0;
    commandLineScene[0] = 0;
    commandLineEntry = -1;
    gameTitle = {};
    Legacy::globalVariableCount = 0;
    memset(Legacy::globalVariables, 0, sizeof(Legacy::globalVariables));
    Legacy::ClearModGameXmlLists();
    Legacy::globalSfxCount = 0;
    Legacy::nativeFunctionCount = 0;
    memset(Legacy::nativeFunctions, 0, sizeof(Legacy::nativeFunctions));
    memset(Legacy::v3::sfxNames, 0, sizeof(Legacy::v3::sfxNames));
    memset(Legacy::v4::sfxNames, 0, sizeof(Legacy::v4::sfxNames));
    ClearAllSfx();
    memset(&Legacy::palettes, 0, sizeof(Legacy::palettes));
    Legacy::palettes.active = Legacy::palettes.banks[0];
    Legacy::v3::loadGlobalScripts = 0;
    Legacy::v4::loadGlobalScripts = 0;
    Legacy::v3::globalObjectCount = 0;
    Legacy::v4::globalObjectCount = 0;
}

// The loaders take a sound slot only when its file opens: a test writes every sound file it names
// (under "Data/SoundFX/") and then asks which file a slot holds.
inline void WriteTestSfx(const char *path)
{
    WriteDataFile(std::string("Data/SoundFX/") + path, WriteWav(WavSamples16({1, -1})));
}

inline bool SfxSlotHolds(uint8_t slot, const char *path)
{
    return sfxList[slot].scope != SCOPE_NONE && sfxList[slot].hash == HashName(path);
}

inline void AddLegacyMod(const std::string &root, const std::string &id, const char *xml)
{
    AddGameXmlMod(root, id, xml);
}

// Writes the configuration as "Data/Game/GameConfig.bin" and reads it with its generation's reader.
inline void LoadLegacyConfig(const LegacyConfigData &data)
{
    WriteWholeFile("Data/Game/GameConfig.bin", WriteLegacyGameConfig(data));
    if (data.generation == 3)
        Legacy::v3::LoadGameConfig("Data/Game/GameConfig.bin");
    else
        Legacy::v4::LoadGameConfig("Data/Game/GameConfig.bin");
}

// The names of the stage array's entries, in order.
inline std::vector<std::string> StageNames()
{
    std::vector<std::string> names;
    for (const SceneListEntry &entry : sceneList)
        names.push_back(entry.name);
    return names;
}
