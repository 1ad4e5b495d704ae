/*
 * Keeps published function addresses in a global list when no mod is current, or in the current
 * mod's functionList. Lookups match names exactly, and the first entry wins.
 */
#include "Mods/ModPublicFunctions.hpp"

#include <vector>

#include "Mods/ModFiles.hpp"
#include "Mods/ModServices.hpp"

namespace {

std::vector<PublicFunction> globalPublicFunctions;

void *FindByName(const std::vector<PublicFunction> &list, const char *name)
{
    for (const PublicFunction &entry : list) {
        // std::string compared with a C string: an exact, case-sensitive match.
        if (entry.name == name)
            return entry.function;
    }
    return nullptr;
}

} // namespace

void AddPublicFunction(const char *name, void *function)
{
    if (!name)
        return;
    if (!currentMod)
        globalPublicFunctions.push_back({name, function});
    else if (currentMod->active)
        currentMod->functionList.push_back({name, function});
}

void *GetPublicFunction(const char *id, const char *name)
{
    if (!name)
        return nullptr;
    if (!id)
        return FindByName(globalPublicFunctions, name);
    const ModEntry *mod = FindActiveModByID(id);
    return mod ? FindByName(mod->functionList, name) : nullptr;
}

void ClearGlobalPublicFunctions()
{
    globalPublicFunctions.clear();
}
