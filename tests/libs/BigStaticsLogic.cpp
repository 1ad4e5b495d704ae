// A game-logic library for the static-block tests: "Giant", whose static block can never fit in the
// stage memory, and "Keeper", an ordinary class. Every callback counts its calls in the probe
// record (BigStaticsProbe.hpp); Keeper also asks the engine about Giant and makes entities with
// Giant's name and number on its first update.

#include <cstddef>
#include <cstring>

#include "BigStaticsProbe.hpp"
#include "KOBU/EngineInfo.hpp"

namespace {

struct ObjectGiant {
    Object base;
    int32_t value;
};

struct ObjectKeeper {
    Object base;
    int32_t value;
};

struct EntityKeeper {
    Entity base;
    int32_t value;
};

EngineFunctionTable *Engine = nullptr;
ModFunctionTable *Mod = nullptr;
SceneInfo *scene = nullptr;
ObjectGiant *Giant = nullptr;
ObjectKeeper *Keeper = nullptr;
void *hugeBlock = &hugeBlock; // anything but null until the engine answers
BigStaticsGameProbe probe;

// Giant's code uses its static block as any game's code does. Each callback counts first; a
// callback run without the block stops there, where a game would crash.
void Giant_State()
{
    ++probe.giant.state;
    if (Giant)
        Giant->value++;
}

void Giant_Update()
{
    ++probe.giant.update;
    Mod->StateMachineRun(Giant_State);
}

#define GIANT_CALLBACK(name, counter)                                                                                 \
    void name()                                                                                                        \
    {                                                                                                                  \
        ++probe.giant.counter;                                                                                         \
        if (Giant)                                                                                                     \
            Giant->value++;                                                                                            \
    }

GIANT_CALLBACK(Giant_LateUpdate, lateUpdate)
GIANT_CALLBACK(Giant_StaticUpdate, staticUpdate)
GIANT_CALLBACK(Giant_Draw, draw)
GIANT_CALLBACK(Giant_StageLoad, stageLoad)
GIANT_CALLBACK(Giant_Serialize, serialize)
#undef GIANT_CALLBACK

void Giant_Create(void *)
{
    ++probe.giant.create;
    if (Giant)
        Giant->value++;
}

#if KOBU_LEGACY
void Giant_StaticLoad(void *block)
{
    ++probe.giant.staticLoad;
    if (block)
        ((ObjectGiant *)block)->value = 1;
}
#endif

void Keeper_State() { ++probe.keeper.state; }

BigStaticsEntity Describe(Entity *entity)
{
    BigStaticsEntity shape{};
    shape.slot = -1;
    if (!entity)
        return shape;
    shape.slot = Engine->GetEntitySlot(entity);
    shape.classID = entity->classID;
    shape.active = entity->active;
    shape.visible = entity->visible;
    shape.interaction = entity->interaction;
    return shape;
}

// Game code that makes entities of a class it knows by name or by number.
void MakeEntities()
{
    probe.made[MadeByGiantName] = Describe(Engine->CreateEntity(Engine->FindObject("Giant"), nullptr, 0, 0));
    probe.made[MadeByMissingName] = Describe(Engine->CreateEntity(Engine->FindObject("Missing"), nullptr, 0, 0));
    probe.made[MadeByGiantNumber] = Describe(Engine->CreateEntity(BIG_STATICS_GIANT_NUMBER, nullptr, 0, 0));
    Engine->ResetEntitySlot(20, BIG_STATICS_GIANT_NUMBER, nullptr);
    probe.made[ResetToGiantNumber] = Describe(Engine->GetEntity(20));
    Engine->ResetEntitySlot(21, 0, nullptr);
    probe.made[ResetToClassZero] = Describe(Engine->GetEntity(21));
}

void Keeper_Update()
{
    if (++probe.keeper.update == 1)
        MakeEntities();
    Mod->StateMachineRun(Keeper_State);
    Keeper->value++;
}

void Keeper_LateUpdate() { ++probe.keeper.lateUpdate; }
void Keeper_StaticUpdate() { ++probe.keeper.staticUpdate; }
void Keeper_Draw() { ++probe.keeper.draw; }

void Keeper_Create(void *)
{
    ++probe.keeper.create;
    EntityKeeper *self = (EntityKeeper *)scene->entity;
    self->base.active = 2; // in range wherever it is
    self->base.visible = 1;
    self->base.drawGroup = 2;
}

void Keeper_StageLoad()
{
    ++probe.keeper.stageLoad;
    probe.keeperBlockClassID = Keeper->base.classID;
    probe.findGiant = Engine->FindObject("Giant");
    probe.findKeeper = Engine->FindObject("Keeper");
    probe.findMissing = Engine->FindObject("Missing");
    ++probe.hugeAsked;
    Engine->RegisterStaticVariables(&hugeBlock, "HugeBlock", BIG_STATICS_HUGE_SIZE);
    probe.hugeBlock = hugeBlock;
}

void Keeper_Serialize()
{
    ++probe.keeper.serialize;
    Engine->AddEditableVariable(5, "value", 0, (int32_t)offsetof(EntityKeeper, value));
}

#if KOBU_LEGACY
void Keeper_StaticLoad(void *block)
{
    ++probe.keeper.staticLoad;
    ((ObjectKeeper *)block)->value = 1;
}
#endif

} // namespace

int32_t KOBURevision = KOBU_ENGINE_REVISION;

void LinkGameLogicDLL(EngineInfo *info)
{
    Engine = info->functionTable;
    Mod = info->modTable;
    scene = info->sceneInfo;
    memset(&probe, 0, sizeof(probe));

    Engine->RegisterObject((void **)&Giant, "Giant", (int32_t)sizeof(Entity), BIG_STATICS_GIANT_SIZE, Giant_Update,
                           Giant_LateUpdate, Giant_StaticUpdate, Giant_Draw, Giant_Create, Giant_StageLoad, nullptr,
                           nullptr, Giant_Serialize
#if KOBU_LEGACY
                           ,
                           Giant_StaticLoad
#endif
    );
    Engine->RegisterObject((void **)&Keeper, "Keeper", (int32_t)sizeof(EntityKeeper), (int32_t)sizeof(ObjectKeeper),
                           Keeper_Update, Keeper_LateUpdate, Keeper_StaticUpdate, Keeper_Draw, Keeper_Create,
                           Keeper_StageLoad, nullptr, nullptr, Keeper_Serialize
#if KOBU_LEGACY
                           ,
                           Keeper_StaticLoad
#endif
    );
    // The states, for mods that hook them.
    Mod->AddPublicFunction("Giant_State", (void *)Giant_State);
    Mod->AddPublicFunction("Keeper_State", (void *)Keeper_State);
}

KOBU_LOGIC_EXPORT BigStaticsGameProbe *BigStaticsGame()
{
    probe.giantStatics = Giant;
    probe.keeperStatics = Keeper;
    return &probe;
}
