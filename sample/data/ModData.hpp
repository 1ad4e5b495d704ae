#pragma once
// The sample mod's folder ("mods/Sample/mod.ini") and the mod list that ships it switched off.

#include <string>

bool WriteSampleMod(const std::string &root);
