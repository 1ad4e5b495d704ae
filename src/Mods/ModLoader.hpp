#pragma once
// Loading the mods and running their callbacks.

#include <cstdint>
#include <string>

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

// Fills the mod function table and loads the mod list afresh (LoadMods without rescan): every
// mod already loaded is unloaded first. configOnly indexes only each active mod's game
// configuration file and loads no library.
void InitModAPI(bool32 configOnly);

// Builds the mod list from "modconfig.ini" and the folders of "mods" under the base path. Without
// rescan everything is unloaded first; with rescan only folders not in the list yet are added.
void LoadMods(bool32 rescan, bool32 configOnly);

// Fills one record from its folder ("mod.ini", files, libraries, settings, config). False when
// the folder has no readable "mod.ini" (the id stays empty), a version check or a library fails.
bool LoadMod(ModEntry *mod, const std::string &modsFolder, const std::string &folder, bool32 active, bool32 configOnly);

// The generation mods are checked against: the running one (0 while it is being decided);
// always 5 in the generation 5 program.
int32_t ModCheckGeneration();

// Switches off the mods of another generation and moves the active mods to the front, in order.
void SortMods();

// Rebuilds a mod's redirection map: only onlyFile when it is given, else the whole folder. With
// drawProgress the scan shows its progress on screen 0; countFlag picks the first message and
// clears the bar at the end. 0 when the mod is null or the single file is absent, else 1.
bool32 ScanModFolder(ModEntry *mod, const char *onlyFile, bool32 countFlag, bool32 drawProgress);

// Writes the mod list ("mods/modconfig.ini") and each active mod's settings; sorts the list first.
void SaveMods();

// Recomputes activeModFlags and modSaveFolder from the active mods.
void ApplyActiveModFlags();

// Calls every mod's UnloadMod, drops every mod record, callback and hook, releases the mods'
// libraries and empties the engine's pools.
void UnloadMods();

// Switches a mod on or off; the data-file lookup never sees the flag change mid-search.
void SetModActive(ModEntry *mod, bool active);

// The text without white space at either end.
std::string TrimSpaces(const std::string &text);

// The loading screen's status line: text in a panel-coloured bar under the loading panel; the
// frame is presented.
void DrawModLoadStatus(const char *text);

// Test hook: called after every frame the mod loader presents, while set.
extern void (*modLoaderPresentHook)();

// Adds a function to an event's list (ids 0 to 10; others are ignored).
void AddModCallback(int32_t event, ModCallback callback);

// Calls every function registered for the event, in the order added.
void RunModCallbacks(int32_t event, void *data);

// Empties every event's list.
void ClearModCallbacks();

// Number of functions registered for an event (0 for ids outside 0 to 10).
int32_t ModCallbackCount(int32_t event);
