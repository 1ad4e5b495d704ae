// The sample game's mod: a mod logic library, shipped switched off ("Sample=n" in
// "mods/modconfig.ini"). Switched on, it overrides the Orbiter class's Update: the game's own
// Update still moves the dot (through Super), then the mod paints every orbiter gold through the
// class's static record, which it receives with the override. Its draw-event callback marks the
// top-left corner of the screen after the orbiters' draw group.

#include "KOBU/ModLogic.hpp"

namespace {

constexpr uint32_t GOLD = 0xFFD000;
constexpr uint32_t MARK = 0xFF00FF;
constexpr int32_t ORBITER_DRAW_GROUP = 3;

// The Orbiter class's static record as the game lays it out: the object header, then the colour.
struct OrbiterStatics {
    Object base;
    uint32_t color;
};

EngineFunctionTable *Engine = nullptr;
ModFunctionTable *Mod = nullptr;
OrbiterStatics *orbiter = nullptr; // the game's own record, filled at every scene load

void Orbiter_Update()
{
    if (!orbiter)
        return;
    // The record's class number is the class's number in the current scene.
    Mod->Super(orbiter->base.classID, SuperUpdate, nullptr);
    orbiter->color = GOLD;
}

void MarkCorner(void *drawGroup)
{
    if ((intptr_t)drawGroup == ORBITER_DRAW_GROUP)
        Engine->DrawRect(4, 4, 12, 12, MARK, 255, 0, true);
}

} // namespace

KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *)
{
    Engine = info->functionTable;
    Mod = info->modTable;
    // An override: the name is the game's class; sizes of 0 keep the game's.
    Mod->ModRegisterObject((void **)&orbiter, nullptr, "Orbiter", 0, 0, 0, Orbiter_Update, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr,
#if KOBU_LEGACY
                           nullptr,
#endif
                           nullptr);
    Mod->AddModCallback(OnDraw, MarkCorner);
    return true;
}
