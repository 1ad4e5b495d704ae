#pragma once
// Loading the mods and running their callbacks.

#include <cstdint>
#include <string>

#include "KOBU/ModLogic.hpp"
#include "KOBU/Types.hpp"

struct ModEntry;

// The engine events (ModCallbackEvent) are in KOBU/ModLogic.hpp.

// A function a mod registered for an event; it gets one pointer-sized value.
using ModCallback = ModCallbackPointer;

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

// Mod table slot 12: adds a plain function to an event's list (a null one is stored empty).
// Ids outside 0 to 10 are ignored.
void AddModCallback(int32_t event, ModCallbackPointer callback);

// Mod table slot 13: adds a copy of the function object to an event's list (ids 0 to 10).
void AddModCallbackFunction(int32_t event, ModCallbackFunction callback);

// Calls every function present in the event's list when the run starts, in the order added, each
// with the data value; empty ones are skipped, ones added during the run wait for the next run.
// The current mod is left as it is.
void RunModCallbacks(int32_t event, void *data);

// Empties every event's list.
void ClearModCallbacks();

// Number of functions registered for an event (0 for ids outside 0 to 10).
int32_t ModCallbackCount(int32_t event);
