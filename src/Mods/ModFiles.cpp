/*
 * Lets a mod change which files it serves at run time by editing two per-mod structures: fileMap,
 * the indexed files, and excludedFiles, lower-cased keys that no longer serve. Each call first
 * finds the active mod and gives 0 for an unknown id. List edits happen under modLookupLock, while
 * rescans through ScanModFolder run after the lock is released.
 */
#include "Mods/ModFiles.hpp"

#include <algorithm>
#include <mutex>
#include <string>

#include "Mods/ModScan.hpp"
#include "Mods/ModServices.hpp"

ModEntry *FindActiveModByID(const char *id)
{
    if (!id)
        return nullptr;
    // With no current mod an empty id stays empty and is compared as it is.
    if (!*id && currentMod)
        id = currentMod->id.c_str();
    for (ModEntry &mod : modList) {
        if (mod.active && mod.id == id)
            return &mod;
    }
    return nullptr;
}

bool ExcludeFile(const char *id, const char *path)
{
    ModEntry *mod = FindActiveModByID(id);
    if (!mod || !path)
        return 0;
    const std::string lower = ModFileKey(path);
    std::unique_lock lock(modLookupLock);
    // Tested under the same lock as the push, so a key is listed at most once.
    if (ModExcludesFile(*mod, lower))
        return 0;
    mod->excludedFiles.push_back(lower);
    return 1;
}

bool ExcludeAllFiles(const char *id)
{
    ModEntry *mod = FindActiveModByID(id);
    if (!mod)
        return 0;
    std::unique_lock lock(modLookupLock);
    for (const auto &entry : mod->fileMap)
        mod->excludedFiles.push_back(entry.first);
    mod->fileMap.clear();
    return 1;
}

bool ReloadFile(const char *id, const char *path)
{
    ModEntry *mod = FindActiveModByID(id);
    if (!mod || !path)
        return 0;
    const std::string lower = ModFileKey(path);
    {
        std::unique_lock lock(modLookupLock);
        if (ModExcludesFile(*mod, lower)) {
            // Lifting the exclusion is the whole reload here: the entry in fileMap was never
            // removed, so no rescan follows.
            std::erase(mod->excludedFiles, lower);
            return 1;
        }
    }
    ScanModFolder(mod, lower.c_str(), 0, 0);
    return 1;
}

bool ReloadAllFiles(const char *id)
{
    ModEntry *mod = FindActiveModByID(id);
    if (!mod)
        return 0;
    {
        std::unique_lock lock(modLookupLock);
        mod->excludedFiles.clear();
    }
    ScanModFolder(mod, nullptr, 0, 1);
    return 1;
}
