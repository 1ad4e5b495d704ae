/*
 * Returns a mod's own mapped file for a data path, unless the mod excludes that key.
 */
#include "Core/ModOwnFile.hpp"

const std::string *FindModOwnFile(const ModEntry &mod, const char *path)
{
    const std::string key = ModFileKey(path);
    auto found = mod.fileMap.find(key);
    if (found == mod.fileMap.end() || ModExcludesFile(mod, key))
        return nullptr;
    return &found->second;
}
