#include "Core/ModOwnFile.hpp"

#include <cctype>

const std::string *FindModOwnFile(const ModEntry &mod, const char *path)
{
    std::string key(path);
    for (char &c : key)
        c = c == '\\' ? '/' : (char)tolower((unsigned char)c);
    auto found = mod.fileMap.find(key);
    if (found == mod.fileMap.end() || ModExcludesFile(mod, key))
        return nullptr;
    return &found->second;
}
