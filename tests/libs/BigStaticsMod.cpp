// A mod logic library for the static-block tests: it overrides both classes of BigStaticsLogic
// (keeping the game's callbacks), asks for an extra static block of its own for each, hooks their
// state functions and listens to OnStaticLoad. What reached it is in its probe record
// (BigStaticsProbe.hpp).

#include <cstring>

#include "BigStaticsProbe.hpp"
#include "KOBU/ModLogic.hpp"

namespace {

struct Extra {
    int32_t value;
};

ModFunctionTable *Mod = nullptr;
BigStaticsModProbe probe;
Object *giantHook = nullptr;
Object *keeperHook = nullptr;
Extra *giantExtra = nullptr;
Extra *keeperExtra = nullptr;

#if KOBU_LEGACY
void Giant_StaticLoad(void *) { ++probe.giantStaticLoad; }
void Keeper_StaticLoad(void *) { ++probe.keeperStaticLoad; }
#endif

bool GiantStateHook(bool skipped)
{
    ++probe.giantStateHook;
    return skipped;
}

bool KeeperStateHook(bool skipped)
{
    ++probe.keeperStateHook;
    return skipped;
}

void StaticLoaded(void *objectClass)
{
    if (probe.staticLoadEvents < 16)
        probe.staticLoadClasses[probe.staticLoadEvents] = objectClass;
    ++probe.staticLoadEvents;
}

// An override that keeps every callback of the game's class (sizes of 0 keep the game's).
void Override(Object **hook, Extra **extra, const char *name, ObjectStaticLoadCallback staticLoad)
{
#if KOBU_LEGACY
    Mod->ModRegisterObject((void **)hook, (void **)extra, name, 0, 0, sizeof(Extra), nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, staticLoad, nullptr);
#else
    (void)staticLoad;
    Mod->ModRegisterObject((void **)hook, (void **)extra, name, 0, 0, sizeof(Extra), nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
#endif
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    Mod = info->modTable;
    memset(&probe, 0, sizeof(probe));
#if KOBU_LEGACY
    Override(&giantHook, &giantExtra, "Giant", Giant_StaticLoad);
    Override(&keeperHook, &keeperExtra, "Keeper", Keeper_StaticLoad);
#else
    Override(&giantHook, &giantExtra, "Giant", nullptr);
    Override(&keeperHook, &keeperExtra, "Keeper", nullptr);
#endif
    Mod->RegisterStateHook((ModStateFunction)Mod->GetPublicFunction(nullptr, "Giant_State"), GiantStateHook, false);
    Mod->RegisterStateHook((ModStateFunction)Mod->GetPublicFunction(nullptr, "Keeper_State"), KeeperStateHook, false);
    Mod->AddModCallback(OnStaticLoad, StaticLoaded);
    return true;
}

KOBU_LOGIC_EXPORT BigStaticsModProbe *BigStaticsMod()
{
    probe.giantHook = giantHook;
    probe.keeperHook = keeperHook;
    probe.giantExtra = giantExtra;
    probe.keeperExtra = keeperExtra;
    return &probe;
}
