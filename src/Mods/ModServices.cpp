/*
 * Defines the shared mod state and small helpers over modList.
 */
#include "Mods/ModServices.hpp"

#include <algorithm>
#include <cctype>

ModList modList;
ModEntry *currentMod = nullptr;
ActiveModFlags activeModFlags;
char modSaveFolder[0x100];
std::shared_mutex modLookupLock;

void ModList::StableSortActiveFirst()
{
    // Only the unique_ptr slots move, so record addresses stay valid.
    std::stable_partition(slots.begin(), slots.end(), [](const std::unique_ptr<ModEntry> &slot) { return slot->active != 0; });
}

int32_t ModList::IndexOf(const ModEntry *entry) const
{
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].get() == entry)
            return (int32_t)i;
    }
    return -1;
}

int32_t ActiveModCount()
{
    int32_t count = 0;
    // Counts only the leading run: with active flags 1,1,0,1 the result is 2.
    while (count < (int32_t)modList.size() && modList[count].active)
        ++count;
    return count;
}

std::string ModFileKey(std::string path)
{
    for (char &c : path)
        c = c == '\\' ? '/' : (char)tolower((unsigned char)c);
    return path;
}

bool ModExcludesFile(const ModEntry &mod, const std::string &lowerPath)
{
    // Exact comparison, so the caller must pass the path already lower-cased.
    return std::find(mod.excludedFiles.begin(), mod.excludedFiles.end(), lowerPath) != mod.excludedFiles.end();
}
