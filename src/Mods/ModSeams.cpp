#include "Mods/ModSeams.hpp"

#include <cstring>

#include "KOBU/Revision.hpp"

#if KOBU_LEGACY
#include "Legacy/Script/ScriptSeams.hpp"
#endif

void StandInClearGlobalSfx() {}

void StandInClearAllUserDBs() {}

void StandInClearLegacyModLists()
{
#if KOBU_LEGACY
    memset(Legacy::playerNames, 0, sizeof(Legacy::playerNames));
    Legacy::playerNameCount = 0;
#endif
}

void StandInFillModFunctionTable() {}

void StandInReleaseModRegistrations() {}
