#include "Mods/ModLoader.hpp"

#include <algorithm>

#include "Mods/ModServices.hpp"

void InitModAPI(bool32) {}

void SortMods()
{
    std::stable_partition(modList.begin(), modList.end(), [](const ModEntry &mod) { return mod.active != 0; });
}

void RunModCallbacks(int32_t, void *) {}
