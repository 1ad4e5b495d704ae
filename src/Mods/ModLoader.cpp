#include "Mods/ModLoader.hpp"

#include <algorithm>
#include <vector>

#include "Core/ModOwnFile.hpp"
#include "Core/Settings.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Mods/ModFunctionTable.hpp"
#include "Mods/ModServices.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyGameXml.hpp"
#endif

namespace {

std::vector<ModCallback> modCallbacks[MOD_CALLBACK_COUNT];

} // namespace

// Until the mod loader reads the "mods" folder, the mod list stays empty.
void InitModAPI(bool32)
{
    FillModFunctionTable();
    if (!modList.empty())
        UnloadMods();
    ApplyActiveModFlags();
}

void SortMods()
{
    std::stable_partition(modList.begin(), modList.end(), [](const ModEntry &mod) { return mod.active != 0; });
}

bool32 ScanModFolder(ModEntry *mod, const char *onlyFile, bool32, bool32)
{
    if (!mod)
        return 0;
    if (onlyFile)
        return FindModOwnFile(*mod, onlyFile) != nullptr;
    return 1;
}

// Nothing to write while the mod list is never read.
void SaveMods() {}

// The mods' own flags join these once the mod loader reads each mod's settings; until then the
// game's text-script setting alone decides.
void ApplyActiveModFlags()
{
    activeModFlags = ActiveModFlags{};
#if KOBU_LEGACY
    activeModFlags.txtScripts = settingsValues.txtScripts;
#endif
    modSaveFolder[0] = 0;
}

void UnloadMods()
{
    modList.clear();
    for (std::vector<ModCallback> &list : modCallbacks)
        list.clear();
#if KOBU_LEGACY
    Legacy::ClearModGameXmlLists();
#endif
    modSaveFolder[0] = 0;

    ResetStorage(PoolStage);
    // Sheets and animation sets held blocks of the emptied stage pool.
    ReleaseAllSpriteResources();
    ReleaseAll3DResources();
    CompactStorage(PoolMusic);
    ResetStorage(PoolSfx);
    ResetStorage(PoolStrings);
    ResetStorage(PoolTemp);
}

void AddModCallback(int32_t event, ModCallback callback)
{
    if (event >= 0 && event < MOD_CALLBACK_COUNT)
        modCallbacks[event].push_back(callback);
}

void RunModCallbacks(int32_t event, void *data)
{
    if (event < 0 || event >= MOD_CALLBACK_COUNT)
        return;
    // A callback may add another; walk by index over the list as it grows.
    for (size_t c = 0; c < modCallbacks[event].size(); ++c) {
        if (ModCallback callback = modCallbacks[event][c])
            callback(data);
    }
}

int32_t ModCallbackCount(int32_t event)
{
    if (event < 0 || event >= MOD_CALLBACK_COUNT)
        return 0;
    return (int32_t)modCallbacks[event].size();
}
