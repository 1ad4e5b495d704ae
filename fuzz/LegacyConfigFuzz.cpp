// Fuzz target: any bytes as a generation 3 or 4 "Data/Game/GameConfig.bin", read with an active
// mod's Game.xml over it. The first byte chooses: bit 0 the generation (3 or 4), bit 1 a stage and
// scene given on the command line, bit 2 an active mod; then, with the mod, a 16-bit little-endian
// length of the configuration, the configuration, and the rest as the mod's Game.xml text.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/World/LegacyGameConfig.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// Puts the input's tail in as the active mod's data/game/game.xml, which ApplyModGameXml reads
// after both configuration loads.
void AddFuzzMod(const uint8_t *xml, size_t size)
{
    ModEntry mod;
    mod.id = "Fuzz";
    mod.folder = "Fuzz";
    mod.active = 1;
    mod.fileMap["data/game/game.xml"] = FuzzLooseFile("FuzzMod.xml", xml, size);
    modList.push_back(mod);
}

// Runs after each load. It checks that every count stays within its maximum and that the title and
// player names end inside their buffers. It also checks that the scene categories lie back to back
// inside sceneList.
void CheckTables()
{
    FuzzCheck(Legacy::playerNameCount >= 0 && Legacy::playerNameCount <= Legacy::PLAYER_NAME_MAX, "player names");
    FuzzCheck(Legacy::globalVariableCount >= 0 && Legacy::globalVariableCount <= Legacy::GLOBAL_VARIABLE_MAX,
              "global variables");
    FuzzCheck(Legacy::globalSfxCount >= 0 && Legacy::globalSfxCount <= Legacy::GLOBAL_SFX_MAX, "global sounds");
    FuzzCheck(Legacy::modObjectCount <= Legacy::MOD_OBJECT_MAX, "mod objects");
    FuzzCheck(Legacy::nativeFunctionCount <= Legacy::NATIVE_FUNCTION_MAX, "natives");
    FuzzCheck(strnlen(gameTitle.title, sizeof(gameTitle.title)) < sizeof(gameTitle.title), "title terminated");
    for (int32_t p = 0; p < Legacy::playerNameCount; ++p)
        FuzzCheck(strnlen(Legacy::playerNames[p], Legacy::PLAYER_NAME_SIZE) < Legacy::PLAYER_NAME_SIZE, "player name");
    // With no categories, the scene list pointers and start position are left unchecked.
    if (sceneCategories.empty())
        return;
    FuzzCheck(sceneInfo.listData == sceneList.data() && sceneInfo.listCategory == sceneCategories.data(), "list pointers");
    FuzzCheck(sceneInfo.listPos < sceneList.size(), "start position");
    size_t next = 0;
    for (const SceneListCategory &list : sceneCategories) {
        FuzzCheck(list.sceneOffsetStart == next, "lists follow each other");
        // The end is start + count - 1 cut to 16 bits. For example, start 3 with count 2 ends at
        // 4, and start 0 with count 0 gives 0xFFFF.
        FuzzCheck((uint16_t)(list.sceneOffsetStart + list.sceneCount - 1) == list.sceneOffsetEnd, "list end");
        next += list.sceneCount;
    }
    FuzzCheck(next <= sceneList.size(), "lists inside the array");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    ++data;
    --size;
    size_t configSize = size;
    if (choice & 4) {
        if (size < 2)
            return 0;
        // The length is little-endian: bytes 0x10 0x01 give 272.
        configSize = data[0] | (data[1] << 8);
        data += 2;
        size -= 2;
        // A length past the input is cut to what remains, which leaves the mod's Game.xml empty.
        if (configSize > size)
            configSize = size;
        AddFuzzMod(data + configSize, size - configSize);
    }
    if (choice & 2) {
        // These fill the command-line stage and scene fields that the load reads alongside the
        // configuration.
        strcpy(commandLineFolder, "FuzzFolder");
        strcpy(commandLineScene, "1");
    }
    FuzzDataFile("Data/Game/GameConfig.bin", data, configSize);

    const bool v3 = !(choice & 1);
    // A second load runs over the tables the first one left, and CheckTables is repeated after
    // each load.
    for (int32_t read = 0; read < 2; ++read) {
        if (v3)
            Legacy::v3::LoadGameConfig("Data/Game/GameConfig.bin");
        else
            Legacy::v4::LoadGameConfig("Data/Game/GameConfig.bin");
        CheckTables();
    }
    if (v3)
        Legacy::v3::ApplyModGameXml(true);
    else
        Legacy::v4::ApplyModGameXml(true);
    // A lookup by name runs after the mod's variables have been applied. The name is one that the
    // seed configurations define.
    Legacy::GetGlobalVariableByName("game.coinCount");
    return 0;
}
