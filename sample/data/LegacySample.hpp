#pragma once
// The generation 3 sample game: one stage whose only object, a text script, walks over the floor.

#include <string>

// Writes the game into folder (Settings.ini, Data/..., Scripts/...); false when a file cannot be written.
bool WriteLegacySample(const std::string &folder);
