#pragma once
// What mods ask about the mod list and the game (mod table slots 0, 5 and 7 to 11).

#include <cstdint>

#include "KOBU/Types.hpp"

// Slot 7: a null id gives the game's title, subtitle and version and active 1; an empty id with a
// current mod gives that mod's; otherwise the first mod of the list with the id, active or not.
// Null outputs are skipped. False (nothing changed) when no mod has the id.
bool GetModInfo(const char *id, EngineString *name, EngineString *description, EngineString *version,
                int32_t *active);

// Slot 8: the folder path of the first active mod with the id (an empty id: the current mod's);
// the string is left alone when there is none.
void GetModPath(const char *id, EngineString *path);

// Slot 9: every mod, or with onlyActive the mods before the first inactive one.
int32_t CountMods(bool onlyActive);

// Slot 10: the id of the mod at that list position; null past the end.
const char *GetModIDByIndex(uint32_t index);

// Slot 11: iteration over every mod's id in list order (start with a string whose characters are
// null; end a loop left early with BreakForEach).
bool ForeachModID(EngineString *id);

// Slot 5: the game's global-variable block; null while the game has none. Mod blocks never
// become it.
void *GetGlobals();

// Slot 0: the variable receives a zeroed block of size bytes in the stage pool, which the file
// then fills: a u8 entry count, then per entry an i32 word offset, an i32 value count and that
// many i32 values (little-endian). Only read while the game has a global-variable block. Values
// falling outside the block are read and dropped.
void RegisterGlobalVariablesFromFile(const char *path, void **globals, int32_t size);
