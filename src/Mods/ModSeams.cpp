#include "Mods/ModSeams.hpp"

void StandInClearGlobalSfx() {}

void StandInReleaseModRegistrations() {}
