/*
 * Lets a mod register object classes that either override a registered class of the same name in
 * place or derive from a registered parent. Each class is first registered through
 * RegisterObjectFunctions with empty callbacks, and its slot is then filled with wrappers that
 * make the owning mod current. Each record a mod replaces or derives from is copied into
 * modClassCopies and linked as inherited. That link lets CallSuperCallback walk from the live
 * record to older versions, while superDepths counts nested calls per level. Object hooks and the
 * per-mod static blocks recorded at registration are served later by RunObjectHooks and
 * LoadModObjectStatics, and ReleaseModClassRegistrations drops the copies and hooks once the mods
 * are unloaded.
 */
#include "Mods/ModObjects.hpp"

#include <deque>
#include <vector>

#include "Core/Hash.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/StaticVariables.hpp"
#include "User/RequestOrigin.hpp"

namespace {

// One object hook: the hash of the class name and the mod's variable that receives that class's
// static record.
struct ObjectHook {
    HashMD5 hash;
    void **staticVars;
};

// Whole copies of class records as they were when a mod overrode or derived from them. A deque:
// the parent links point into it, so its records never move.
std::deque<ObjectClass> modClassCopies;
std::vector<ObjectHook> objectHooks;

// Kinds run from 0 to 8: the eight kinds without arguments plus Create, which the loops below
// handle apart.
constexpr int32_t SUPER_KIND_COUNT = 9;

// The ten callbacks of a registration, in the record's order.
struct ClassCallbacks {
    ModObjectFunction update, lateUpdate, staticUpdate, draw;
    ModCreateFunction create;
    ModObjectFunction stageLoad, extraCallbackA, extraCallbackB, serialize;
#if KOBU_LEGACY
    ModStaticLoadFunction staticLoad;
#endif
};

// The callback without arguments of a kind (every kind but Create); null for Create and others.
std::function<void()> *PlainCallback(ObjectClass &record, int32_t kind)
{
    switch (kind) {
    case SuperUpdate: return &record.Update;
    case SuperLateUpdate: return &record.LateUpdate;
    case SuperStaticUpdate: return &record.StaticUpdate;
    case SuperDraw: return &record.Draw;
    case SuperStageLoad: return &record.StageLoad;
    case SuperExtraCallbackA: return &record.ExtraCallbackA;
    case SuperExtraCallbackB: return &record.ExtraCallbackB;
    case SuperSerialize: return &record.Serialize;
    default: return nullptr;
    }
}

// The given callback of a kind without arguments; null for Create and for kinds outside the eight.
ModObjectFunction *GivenPlain(ClassCallbacks &given, int32_t kind)
{
    switch (kind) {
    case SuperUpdate: return &given.update;
    case SuperLateUpdate: return &given.lateUpdate;
    case SuperStaticUpdate: return &given.staticUpdate;
    case SuperDraw: return &given.draw;
    case SuperStageLoad: return &given.stageLoad;
    case SuperExtraCallbackA: return &given.extraCallbackA;
    case SuperExtraCallbackB: return &given.extraCallbackB;
    case SuperSerialize: return &given.serialize;
    default: return nullptr;
    }
}

// The wrappers: the owning mod is current while the mod's code runs, none afterwards.
std::function<void()> ScopedCallNoArgs(ModEntry *owner, ModObjectFunction function)
{
    // currentMod is cleared, not restored, after the call; callers that must keep their own mod
    // current, such as CallSuperCallback, put it back themselves.
    return [owner, function = std::move(function)]() {
        currentMod = owner;
        RunningModCode running(owner ? owner->code : nullptr);
        function();
        currentMod = nullptr;
    };
}

std::function<void(void *)> ScopedCall(ModEntry *owner, ModCreateFunction function)
{
    return [owner, function = std::move(function)](void *data) {
        currentMod = owner;
        RunningModCode running(owner ? owner->code : nullptr);
        function(data);
        currentMod = nullptr;
    };
}

// The inherit thunk of a kind: the parent's callback of that kind, run for the record.
std::function<void()> InheritThunk(ModEntry *owner, ObjectClass *record, int32_t kind)
{
    // No RunningModCode here, since CallSuperCallback marks the call as game code itself. record
    // is the live list slot, not a copy, so the Super counter, not the record, decides which older
    // version runs.
    return [owner, record, kind]() {
        currentMod = owner;
        CallSuperCallback(record, kind, nullptr);
        currentMod = nullptr;
    };
}

std::function<void(void *)> InheritCreateThunk(ModEntry *owner, ObjectClass *record)
{
    return [owner, record](void *data) {
        currentMod = owner;
        CallSuperCallback(record, SuperCreate, data);
        currentMod = nullptr;
    };
}

// Position of the first registered class with the hash, or -1.
int32_t FindRegisteredClass(const HashMD5 &hash)
{
    // Bounded by both the count and the table size, so a count past the table never reads beyond
    // it.
    for (int32_t c = 0; c < objectClassCount && c < OBJECT_CLASS_COUNT; ++c) {
        if (objectClassList[c].hash == hash)
            return c;
    }
    return -1;
}

// Registers through RegisterObjectFunctions, whose write lands at objectClassCount and raises it
// by one, then fills that slot; the count is moved beforehand and put back afterwards. Example:
// with 10 classes and the name at position 3, savedCount is 10 and the count is set to 3. The
// write fills slot 3, target is slot 3 and the count returns to 10. A new name instead gives
// savedCount 11 and slot 10.
void RegisterModClass(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                      uint32_t staticClassSize, uint32_t modClassSize, ClassCallbacks given, const char *inherited)
{
    ModEntry *owner = currentMod;
    int32_t savedCount = objectClassCount + 1;
    ObjectClass *parent = nullptr;

    const HashMD5 hash = HashName(name);
    const int32_t existing = FindRegisteredClass(hash);
    if (existing >= 0) {
        // An override takes the class's own position; a parent name is ignored.
        savedCount = objectClassCount;
        objectClassCount = existing;
        // Copied before the slot is overwritten; the copy keeps the older version's own inherited
        // link, so overrides of an override stack into a chain.
        parent = &modClassCopies.emplace_back(objectClassList[existing]);
    }
    else if (inherited) {
        const int32_t base = FindRegisteredClass(HashName(inherited));
        if (base >= 0)
            parent = &modClassCopies.emplace_back(objectClassList[base]);
    }
    // An object of the new class must hold at least the parent's fields, so its size never falls
    // below the parent's.
    if (parent && (uint32_t)parent->entityClassSize > entityClassSize)
        entityClassSize = (uint32_t)parent->entityClassSize;

    const int32_t countBefore = objectClassCount;
    RegisterObjectFunctions(staticVars, name, (int32_t)entityClassSize, (int32_t)staticClassSize, {}, {}, {}, {}, {},
                            {}, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            {}
#endif
    );
    if (objectClassCount == countBefore)
        return; // the table is full: nothing was registered
    ObjectClass &target = objectClassList[objectClassCount - 1];

    // A given callback runs wrapped with the mod current. A missing one falls back to the parent's
    // through a thunk when there is a parent, and otherwise stays as registered.
    for (int32_t kind = 0; kind < SUPER_KIND_COUNT; ++kind) {
        if (kind == SuperCreate)
            continue;
        ModObjectFunction &function = *GivenPlain(given, kind);
        if (function)
            *PlainCallback(target, kind) = ScopedCallNoArgs(owner, std::move(function));
        else if (parent)
            *PlainCallback(target, kind) = InheritThunk(owner, &target, kind);
    }
    if (given.create)
        target.Create = ScopedCall(owner, std::move(given.create));
    else if (parent)
        target.Create = InheritCreateThunk(owner, &target);
#if KOBU_LEGACY
    // StaticLoad has no inherit fallback: without a given one it stays as registered.
    if (given.staticLoad) {
        target.StaticLoad = [owner, function = std::move(given.staticLoad)](Object *staticVars) {
            currentMod = owner;
            RunningModCode running(owner ? owner->code : nullptr);
            function(staticVars);
            currentMod = nullptr;
        };
    }
#endif

    if (parent) {
        target.inherited = parent;
        // Equal hashes mean an override, not a derived class; a derived class keeps its own static
        // record and gets neither a hook nor mod statics.
        if (target.hash == parent->hash) {
            // The override keeps the game's static record; the mod reaches it through a hook.
            target.staticVars = parent->staticVars;
            target.staticClassSize = parent->staticClassSize;
            // Only records the hook; RunObjectHooks is what points the mod's variable at the
            // game's record.
            if (staticVars)
                RegisterObjectHook(staticVars, name);
            if (owner && modStaticVars && modClassSize) {
                // Keyed by the slot's address and named "<mod id>_<class name>", the entry that
                // LoadModObjectStatics looks up for this class.
                owner->objectStatics[&target] =
                    ModObjectStatics{owner->id + "_" + name, modStaticVars, (int32_t)modClassSize};
            }
        }
    }
    objectClassCount = savedCount;
}

// A null plain function becomes an empty std::function, which RegisterModClass treats as not given
// and so falls back to the parent's callback.
template <typename Function, typename Pointer>
Function Wrap(Pointer function)
{
    return function ? Function(function) : Function();
}

} // namespace

#if KOBU_LEGACY
void ModRegisterObjectFunctions(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                                uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update,
                                ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw,
                                ModCreateFunction create, ModObjectFunction stageLoad,
                                ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB,
                                ModObjectFunction serialize, ModStaticLoadFunction staticLoad, const char *inherited)
#else
void ModRegisterObjectFunctions(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                                uint32_t staticClassSize, uint32_t modClassSize, ModObjectFunction update,
                                ModObjectFunction lateUpdate, ModObjectFunction staticUpdate, ModObjectFunction draw,
                                ModCreateFunction create, ModObjectFunction stageLoad,
                                ModObjectFunction extraCallbackA, ModObjectFunction extraCallbackB,
                                ModObjectFunction serialize, const char *inherited)
#endif
{
    // The braced list fills ClassCallbacks in member order, so the argument order here must match
    // the struct's.
    ClassCallbacks given{std::move(update),         std::move(lateUpdate),     std::move(staticUpdate),
                         std::move(draw),           std::move(create),         std::move(stageLoad),
                         std::move(extraCallbackA), std::move(extraCallbackB), std::move(serialize)
#if KOBU_LEGACY
                             ,
                         std::move(staticLoad)
#endif
    };
    RegisterModClass(staticVars, modStaticVars, name, entityClassSize, staticClassSize, modClassSize, std::move(given),
                     inherited);
}

#if KOBU_LEGACY
void ModRegisterObject(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                       uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update,
                       ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                       ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                       ObjectCallback extraCallbackB, ObjectCallback serialize, ObjectStaticLoadCallback staticLoad,
                       const char *inherited)
#else
void ModRegisterObject(void **staticVars, void **modStaticVars, const char *name, uint32_t entityClassSize,
                       uint32_t staticClassSize, uint32_t modClassSize, ObjectCallback update,
                       ObjectCallback lateUpdate, ObjectCallback staticUpdate, ObjectCallback draw,
                       ObjectCreateCallback create, ObjectCallback stageLoad, ObjectCallback extraCallbackA,
                       ObjectCallback extraCallbackB, ObjectCallback serialize, const char *inherited)
#endif
{
    using Plain = ModObjectFunction;
    ModRegisterObjectFunctions(staticVars, modStaticVars, name, entityClassSize, staticClassSize, modClassSize,
                               Wrap<Plain>(update), Wrap<Plain>(lateUpdate), Wrap<Plain>(staticUpdate),
                               Wrap<Plain>(draw), Wrap<ModCreateFunction>(create), Wrap<Plain>(stageLoad),
                               Wrap<Plain>(extraCallbackA), Wrap<Plain>(extraCallbackB), Wrap<Plain>(serialize),
#if KOBU_LEGACY
                               Wrap<ModStaticLoadFunction>(staticLoad),
#endif
                               inherited);
}

void RegisterObjectHook(void **staticVars, const char *name)
{
    if (staticVars && name)
        objectHooks.push_back({HashName(name), staticVars});
}

void RunObjectHooks()
{
    for (const ObjectHook &hook : objectHooks) {
        for (int32_t c = 0; c < objectClassCount && c < OBJECT_CLASS_COUNT; ++c) {
            const ObjectClass &objectClass = objectClassList[c];
            if (objectClass.hash == hook.hash && objectClass.staticVars) {
                *hook.staticVars = *objectClass.staticVars;
                break;
            }
        }
    }
}

void *FindObjectStatics(const char *name)
{
    // FindObject's 0 is taken as not found, so class number 0 never yields statics.
    const uint16_t classID = FindObject(name);
    return classID ? GetClassStatics(classID) : nullptr;
}

void CallSuperCallback(ObjectClass *record, int32_t kind, void *data)
{
    // Records without a parent, such as game classes or new mod classes without one, have nothing
    // older to run.
    if (!record || !record->inherited)
        return;
    ModEntry *remembered = currentMod;
    // The counter of the current level counts the Super calls open in it; a nested call from the
    // older version raises it again and so reaches one version further back.
    const int32_t count = ++superDepths[superCurrentDepth];

    ObjectClass *node = record;
    bool raised = false;
    // Example: a game class overridden by mod A, then by mod B; B's slot links to A's copy, which
    // links to the game's copy. B's Update calls Super: count 1, one step, and A's version runs.
    // If A's code then calls Super, the count is 2 and two steps reach the game's version. The
    // same happens if A gave no Update, because its thunk names the live slot. Steps stop at the
    // chain's end.
    if (record->hash == record->inherited->hash) {
        // An override chain: the n-th nested Super of the chain reaches the n-th older version.
        int32_t steps = 0;
        do {
            node = node->inherited;
            ++steps;
        } while (steps < count && node->inherited);
    }
    else {
        // A derived class opens a new level, so Super calls made inside the parent's code count
        // from zero there instead of walking the child's chain.
        ++superCurrentDepth;
        raised = true;
        node = record->inherited;
    }

    {
        // The older version is the game's own code unless it is a mod's, whose wrapper marks it
        // again: a request it makes is not the calling mod's.
        RunningModCode game(nullptr);
        if (kind == SuperCreate) {
            if (node->Create)
                node->Create(data);
        }
        else if (std::function<void()> *callback = PlainCallback(*node, kind)) {
            if (*callback)
                (*callback)();
        }
    }

    // The level is lowered first so that the decrement hits the counter raised on entry.
    if (raised)
        --superCurrentDepth;
    --superDepths[superCurrentDepth];
    // The older version's wrappers leave currentMod null, so the caller's mod is put back.
    currentMod = remembered;
}

void Super(int32_t classID, int32_t kind, void *data)
{
    // The unsigned comparison also turns away negative numbers.
    if ((uint32_t)classID >= (uint32_t)sceneInfo.classCount)
        return;
    CallSuperCallback(GetSceneClass((uint32_t)classID), kind, data);
}

const ModObjectStatics *LoadModObjectStatics(ObjectClass *objectClass)
{
    for (ModEntry &mod : modList) {
        auto entry = mod.objectStatics.find(objectClass);
        if (entry == mod.objectStatics.end())
            continue;
        const ModObjectStatics &statics = entry->second;
        // A block that does not fit nulls that mod's variable and ends the walk; mods later in the
        // list get no block on this call.
        if (!GiveStaticVariables(statics.staticVars, statics.name.c_str(), statics.size)) {
            if (statics.staticVars)
                *statics.staticVars = nullptr;
            return &statics;
        }
    }
    return nullptr;
}

void ReleaseModClassRegistrations()
{
    // The copies are the inherited targets of overridden and derived records, and Super walks
    // through them, so this must run only when no class record links into them any more.
    modClassCopies.clear();
    objectHooks.clear();
}

void ResetSuperDepths()
{
    // Counts left over from open calls would shift which version the next Super reaches.
    superDepths.clear();
    superCurrentDepth = 0;
}
