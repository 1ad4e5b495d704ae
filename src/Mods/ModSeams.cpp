#include "Mods/ModSeams.hpp"

void StandInReleaseModRegistrations() {}
