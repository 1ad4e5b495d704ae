#pragma once
// Loading the mods and running their callbacks.

#include <cstdint>

#include "KOBU/Types.hpp"

struct ModEntry;

// Engine events that mods hook.
enum ModCallbackEvent : int32_t {
    OnEngineInit = 0,
    OnStaticLoad = 1,
    OnStageLoad = 2,
    OnUpdate = 3,
    OnLateUpdate = 4,
    OnStaticUpdate = 5,
    OnDraw = 6,
    OnSceneLoad = 7,
    OnShaderLoad = 8,
    OnVideoSkipCheck = 9,
    OnScanlineCallback = 10,
};

constexpr int32_t MOD_CALLBACK_COUNT = 11;

// A function a mod registered for an event; it gets one pointer-sized value.
typedef void (*ModCallback)(void *data);

// Fills the mod function table, unloads the mods loaded before and applies the active-mod flags.
// The mod loader's reading of the "mods" folder (configOnly: only each active mod's game
// configuration file) is not in the engine yet: the mod list stays empty.
void InitModAPI(bool32 configOnly);

// Moves the active mods to the front, in order. (Switching off mods made for another generation
// comes with the mod loader.)
void SortMods();

// Looks a mod's file up in its redirection map when onlyFile is given (the folder scan itself
// comes with the mod loader). 0 when the mod is null or the single file is absent, else 1.
bool32 ScanModFolder(ModEntry *mod, const char *onlyFile, bool32 countFlag, bool32 drawProgress);

// Writes the mod list ("mods/modconfig.ini") and each active mod's settings once the mod loader
// reads them; until then there is nothing to write.
void SaveMods();

// Recomputes activeModFlags and modSaveFolder from the active mods.
void ApplyActiveModFlags();

// Releases every mod, clears every callback list and empties the engine's pools.
void UnloadMods();

// Adds a function to an event's list (ids 0 to 10; others are ignored).
void AddModCallback(int32_t event, ModCallback callback);

// Calls every function registered for the event, in the order added.
void RunModCallbacks(int32_t event, void *data);

// Number of functions registered for an event (0 for ids outside 0 to 10).
int32_t ModCallbackCount(int32_t event);
