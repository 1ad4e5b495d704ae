// Fuzz target: any bytes as a mod's binary config file. What is read is then written as the
// "modConfig.cfg" cache and read again: the cache must read back whole, within its field widths.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "Mods/ModSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const std::string path = FuzzLooseFile("mods/M/Fuzz.cfg", data, size);

    ModEntry mod;
    mod.path = std::string(FuzzBaseFolder()) + "mods/M";
    LoadModConfigFile(&mod, path.c_str());
    WriteModConfigCache(mod);

    ModEntry cache;
    LoadModConfigFile(&cache, (mod.path + "/modConfig.cfg").c_str());
    FuzzCheck(cache.config.size() <= 255, "the cache holds at most 255 categories");
    FuzzCheck(cache.config.count("") == 0, "the cache holds no unnamed category");
    size_t named = 0;
    for (const auto &[category, keys] : mod.config) {
        if (category.empty() || named++ >= 255)
            continue;
        const std::string name = category.substr(0, 255);
        FuzzCheck(cache.config.count(name) == 1, "every written category reads back");
        FuzzCheck(cache.config[name].size() <= 255, "a category holds at most 255 keys");
    }
    remove((mod.path + "/modConfig.cfg").c_str());
    return 0;
}
