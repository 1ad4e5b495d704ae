#pragma once
// Walking a mod folder.

#include <string>
#include <vector>

// Collects the full path of every entry under folder that is not itself a folder, recursively, in
// the order the file system gives them. Links are listed as entries and never followed. On a
// file-system error the walk stops, error receives its text and the result is false.
// onEntry, when set, is called with the number of entries collected so far after each one.
bool WalkModFolder(const std::string &folder, std::vector<std::string> *entries, std::string *error,
                   void (*onEntry)(size_t count, void *context) = nullptr, void *context = nullptr);
