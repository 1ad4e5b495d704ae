#pragma once
// The mod table's file operations: a mod stops or starts serving files at run time.

#include "KOBU/Types.hpp"

struct ModEntry;

// The first active mod whose id equals the text exactly; an empty id stands for the current
// mod's id when one is current. Null for a null id or when no active mod has the id.
ModEntry *FindActiveModByID(const char *id);

// The mod no longer serves the path (lower-cased). False when it already excluded it.
bool ExcludeFile(const char *id, const char *path);
// The mod no longer serves any file it has indexed: every key is excluded and the map emptied.
bool ExcludeAllFiles(const char *id);
// Lifts an exclusion of the path, or, when the path is not excluded, indexes that one file again.
bool ReloadFile(const char *id, const char *path);
// Lifts every exclusion and indexes the whole folder again, showing the progress.
bool ReloadAllFiles(const char *id);
