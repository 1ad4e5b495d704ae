#pragma once
// Walking a mod folder and indexing it into the mod's redirection map.

#include <string>
#include <vector>

#include "KOBU/Types.hpp"

struct ModEntry;

// Collects the full path of every entry under folder that is not itself a folder, recursively, in
// the order the file system gives them. Links are listed as entries and never followed. On a
// file-system error the walk stops, error receives its text and the result is false.
// onEntry, when set, is called with the number of entries collected so far after each one.
bool WalkModFolder(const std::string &folder, std::vector<std::string> *entries, std::string *error,
                   void (*onEntry)(size_t count, void *context) = nullptr, void *context = nullptr);

// Rebuilds a mod's redirection map: only onlyFile when it is given, else the whole folder. With
// drawProgress the scan shows its progress on screen 0; countFlag picks the first message and
// clears the bar at the end. 0 when the mod is null or the single file is absent, else 1.
bool32 ScanModFolder(ModEntry *mod, const char *onlyFile, bool32 countFlag, bool32 drawProgress);
