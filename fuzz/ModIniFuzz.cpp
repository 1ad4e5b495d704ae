// Fuzz target: any bytes as a listed, active mod's "mod.ini" and "modSettings.ini" (and, through
// a "ConfigFile" key naming one of them, as an INI config file); the mod list is then loaded,
// saved with the settings, and loaded again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    std::filesystem::remove_all(std::string(FuzzBaseFolder()) + "mods");
    engineCore.generation = 5;

    static const char list[] = "[Mods]\r\nM=y\r\n";
    FuzzLooseFile("mods/modconfig.ini", (const uint8_t *)list, sizeof(list) - 1);
    FuzzLooseFile("mods/M/mod.ini", data, size);
    FuzzLooseFile("mods/M/modSettings.ini", data, size);

    LoadMods(0, 0);
    FuzzCheck(modList.size() <= 1, "one folder gives at most one mod");
    SaveMods();
    LoadMods(0, 0);
    UnloadMods();
    return 0;
}
