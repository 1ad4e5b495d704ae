// A mod logic library for the static-block tests: it overrides both classes of BigStaticsLogic
// (keeping the game's callbacks), asks for an extra static block of its own for each, hooks their
// state functions and listens to OnStaticLoad. What reached it is in its probe record
// (BigStaticsProbe.hpp).
//
// Built as BigStaticsModHuge (BIG_STATICS_MOD_HUGE), its own block for Keeper is larger than the
// stage memory and its Keeper override has an Update of its own that uses that block, as a mod's
// code takes its block for granted.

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

#if BIG_STATICS_MOD_HUGE
constexpr uint32_t KeeperExtraSize = (uint32_t)BIG_STATICS_HUGE_SIZE;

void Keeper_Update()
{
    ++probe.keeperUpdate;
    keeperExtra->value++;
}
#else
constexpr uint32_t KeeperExtraSize = sizeof(Extra);
constexpr ObjectCallback Keeper_Update = nullptr;
#endif

// An override that keeps every callback of the game's class but the update given (sizes of 0 keep
// the game's).
void Override(Object **hook, Extra **extra, const char *name, uint32_t extraSize, ObjectCallback update,
              ObjectStaticLoadCallback staticLoad)
{
#if KOBU_LEGACY
    Mod->ModRegisterObject((void **)hook, (void **)extra, name, 0, 0, extraSize, update, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, staticLoad, nullptr);
#else
    (void)staticLoad;
    Mod->ModRegisterObject((void **)hook, (void **)extra, name, 0, 0, extraSize, update, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
#endif
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    Mod = info->modTable;
    memset(&probe, 0, sizeof(probe));
#if KOBU_LEGACY
    Override(&giantHook, &giantExtra, "Giant", sizeof(Extra), nullptr, Giant_StaticLoad);
    Override(&keeperHook, &keeperExtra, "Keeper", KeeperExtraSize, Keeper_Update, Keeper_StaticLoad);
#else
    Override(&giantHook, &giantExtra, "Giant", sizeof(Extra), nullptr, nullptr);
    Override(&keeperHook, &keeperExtra, "Keeper", KeeperExtraSize, Keeper_Update, nullptr);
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
