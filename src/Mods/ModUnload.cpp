// Releasing every mod and everything the mods registered.

#include <mutex>
#include <vector>

#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModObjects.hpp"
#include "Mods/ModPublicFunctions.hpp"
#include "Mods/ModServices.hpp"
#include "Mods/ModStateHooks.hpp"
#include "Scene/Object.hpp"
#include "User/RequestOrigin.hpp"
#include "User/UserDB.hpp"
#include "User/UserLibraryRelease.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyGameXml.hpp"
#endif

namespace {

// Closes the mods' libraries. Storage work they queued may still be pending, and their static
// destructors may queue more: none of it may call into the released code or fill its memory
// afterwards. Released are the mods' own libraries, whether or not the system unmaps them, and
// every object that went since before (the snapshot taken before the mods' UnloadMod ran): the
// libraries of their own they were linked against, and those a mod opened itself and closed in
// its UnloadMod.
void ReleaseModLibraries(const std::vector<Platform::LibraryHandle> &libraries,
                         const std::vector<Platform::LoadedObject> &before)
{
    std::vector<Platform::LoadedObject> released;
    for (Platform::LibraryHandle library : libraries)
        released.push_back(Platform::FindLoadedObject(library));
    for (Platform::LibraryHandle library : libraries)
        Platform::CloseLibrary(library);
    for (Platform::LoadedObject &gone : Platform::ObjectsGone(before, Platform::ListLoadedObjects()))
        released.push_back(std::move(gone));
    ReleaseUserWorkOf(released);
}

} // namespace

void UnloadMods()
{
    // What is loaded before any mod code runs: a mod may close libraries of its own in UnloadMod.
    std::vector<Platform::LoadedObject> before;
    if (!modList.empty())
        before = Platform::ListLoadedObjects();

    // Every mod says goodbye while all the libraries are still there.
    for (ModEntry &mod : modList) {
        if (mod.unloadMod) {
            RunningModCode running((const void *)mod.unloadMod);
            mod.unloadMod();
        }
    }

    // Everything holding a mod's function objects goes before the code they call.
    std::vector<Platform::LibraryHandle> libraries;
    for (ModEntry &mod : modList) {
        for (Platform::LibraryHandle library : mod.modLogicHandles) {
            if (library)
                libraries.push_back(library);
        }
        mod.modLogicHandles.clear();
    }
    {
        std::unique_lock lock(modLookupLock);
        modList.clear();
    }
    currentMod = nullptr;
    ClearModCallbacks();
    ClearStateHooks();
    ClearGlobalPublicFunctions();
    ReleaseModClassRegistrations();
    // The class records hold the mods' wrappers. Generations 3 and 4 and shutdown never link the
    // game again, which would empty them: they go here. The next link registers the classes anew.
    ResetObjectClasses();
    ReleaseModLibraries(libraries, before);

#if KOBU_LEGACY
    Legacy::ClearModGameXmlLists();
    activeModFlags.forceVersion = 0;
#endif
    engineCore.modFileIndex = -1;

    // No mod is left to keep the saves: they go to the game's own folder again.
    modSaveFolder[0] = 0;
    activeModFlags.redirectSaveRAM = 0;
    // At shutdown the pools are already released: nothing is left to empty.
    if (storagePools[PoolStage].data)
        ResetStorage(PoolStage);
    // Sheets, animation sets, models and 3D scenes held blocks of the emptied (or released) stage pool.
    ReleaseAllSpriteResources();
    ReleaseAll3DResources();
    // The music pool moves under the mixer (after any running load); the sound slots and the
    // channels playing them go before their pool is emptied.
    if (storagePools[PoolMusic].data)
        CompactMusicPool();
    ClearAllSfx();
    for (int32_t pool : {PoolSfx, PoolStrings, PoolTemp}) {
        if (storagePools[pool].data)
            ResetStorage(pool);
    }
    if (userDBStorage)
        ClearAllUserDBs();
}
