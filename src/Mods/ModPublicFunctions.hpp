#pragma once
// Public functions: named function addresses one mod publishes and another looks up (mod table
// slots 14 and 15).

// Slot 14: with no current mod the function goes to the global list, with an active current mod
// to that mod's list; an inactive current mod (one whose link failed) publishes nothing. Names
// may repeat; lookups take the first.
void AddPublicFunction(const char *name, void *function);

// Slot 15: a null id searches the global list; an empty id stands for the current mod's id;
// otherwise the first active mod with the id. Null when nothing of the name is found.
void *GetPublicFunction(const char *id, const char *name);

// Empties the global list. Its functions live in mod libraries, so it goes with the mods.
void ClearGlobalPublicFunctions();
