#include "Mods/ModSeams.hpp"

void StandInClearGlobalSfx() {}

void StandInFillModFunctionTable() {}

void StandInReleaseModRegistrations() {}
