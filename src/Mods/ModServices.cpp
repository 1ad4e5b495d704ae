#include "Mods/ModServices.hpp"

#include <algorithm>

std::vector<ModEntry> modList;
ModEntry *currentMod = nullptr;
ActiveModFlags activeModFlags;
char modSaveFolder[0x100];

bool ModExcludesFile(const ModEntry &mod, const std::string &lowerPath)
{
    return std::find(mod.excludedFiles.begin(), mod.excludedFiles.end(), lowerPath) != mod.excludedFiles.end();
}
