/*
 * Gives the mod loader its sound-effect clearing call, whose body does nothing.
 */
#include "Mods/ModSeams.hpp"

void StandInClearGlobalSfx() {}
