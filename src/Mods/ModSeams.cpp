#include "Mods/ModSeams.hpp"

void StandInClearGlobalSfx() {}

void StandInClearAllUserDBs() {}

void StandInFillModFunctionTable() {}

void StandInReleaseModRegistrations() {}
