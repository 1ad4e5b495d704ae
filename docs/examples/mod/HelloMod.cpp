// HelloMod: a mod of the Hello game. Its logic library overrides the Hello class's Update (the
// game's own Update still runs, through Super), logs a line every few frames (a key of its
// settings file), and draws a square in the top-left corner in a colour its config file gives.
// Its data folder replaces the game's "Data/Strings/Greeting.txt".

#include "KOBU/ModLogic.hpp"

namespace {

EngineFunctionTable *Engine = nullptr;
ModFunctionTable *Mod = nullptr;
Object *hello = nullptr; // the game's static block of the Hello class, filled at every scene load

int32_t logEvery = 0;   // modSettings.ini, [Log] every
uint32_t colour = 0;    // config.ini, [Square] colour
int32_t frames = 0;

void Hello_Update()
{
    if (!hello)
        return;
    // The game's Update for the entity being updated, then the mod's own work.
    Mod->Super(hello->classID, SuperUpdate, nullptr);
    if (++frames % logEvery == 0)
        Engine->PrintInt32(LogNormal, "HelloMod frame", frames);
}

// Raised after each draw group is drawn, with the group's number.
void DrawCorner(void *drawGroup)
{
    if ((intptr_t)drawGroup == 2)
        Engine->DrawRect(4, 4, 12, 12, colour, 255, 0, true);
}

} // namespace

// The engine refuses a mod library built for another engine or mod loader.
KOBU_LOGIC_EXPORT const ModVersionInfo modInfo = {KOBU_MOD_ENGINE_VERSION, 0, KOBU_MOD_LOADER_VERSION};

// Called after the game's LinkGameLogicDLL, at start-up and after every engine reload.
// Returning false switches the mod off.
KOBU_LOGIC_EXPORT bool LinkModLogic(EngineInfo *info, const char *modID)
{
    Engine = info->functionTable;
    Mod = info->modTable;

    // An empty id means this mod. A key missing from the settings file gets the fallback, which
    // is also stored, so SaveSettings writes it out.
    logEvery = Mod->GetSettingsInteger("", "Log:every", 60);
    if (logEvery < 1)
        logEvery = 60;
    colour = (uint32_t)Mod->GetConfigInteger("Square:colour", 0xFF00FF);
    Engine->PrintInt32(LogNormal, "HelloMod logs every", logEvery);
    Engine->PrintUInt32(LogNormal, "HelloMod square colour", colour);

    // An override of the game's class: the same name, sizes of 0 keep the game's.
    Mod->ModRegisterObject((void **)&hello, nullptr, "Hello", 0, 0, 0, Hello_Update, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr,
#if KOBU_LEGACY
                           nullptr, // StaticLoad
#endif
                           nullptr); // the class it inherits from: none
    Mod->AddModCallback(OnDraw, DrawCorner);
    Engine->PrintText(LogNormal, "HelloMod linked");
    (void)modID;
    return true;
}
