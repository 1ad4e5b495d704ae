#pragma once
// The legacy sample game (generation 3 or 4): one stage whose only object, a text script, walks over
// the floor.

#include <cstdint>
#include <string>

// Writes the game into folder (Settings.ini, Data/..., Scripts/...); false when a file cannot be written.
bool WriteLegacySample(const std::string &folder, int32_t generation = 3);
