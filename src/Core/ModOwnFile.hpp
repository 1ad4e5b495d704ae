#pragma once
// Looking a data file up in one mod's own files only.

#include <string>

#include "Mods/ModServices.hpp"

// The full path of the file a mod supplies for a data path (its redirection map, minus its
// exclusions); null when the mod does not supply it. The path is lower-cased with "/" separators
// before the look-up.
const std::string *FindModOwnFile(const ModEntry &mod, const char *path);
