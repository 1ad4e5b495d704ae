#pragma once
// Loading, sorting, saving and unloading the mod list.

#include <cstdint>
#include <string>

#include "KOBU/Types.hpp"
// The loader's parts: the callback lists it empties, the folder scan and the loading screen.
#include "Mods/ModCallbacks.hpp"
#include "Mods/ModScan.hpp"
#include "Mods/ModStatus.hpp"

struct ModEntry;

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

// Writes the mod list ("mods/modconfig.ini") and each active mod's settings; sorts the list first.
// Entries of the list file that name a folder skipped for a "\" in its name follow the mods, as
// the player wrote them.
void SaveMods();

// Recomputes activeModFlags and modSaveFolder from the active mods.
void ApplyActiveModFlags();

// Calls every mod's UnloadMod, drops every mod record, callback and hook, releases the mods'
// libraries and empties the engine's pools.
void UnloadMods();

// Switches a mod on or off; the data-file lookup never sees the flag change mid-search.
void SetModActive(ModEntry *mod, bool active);
