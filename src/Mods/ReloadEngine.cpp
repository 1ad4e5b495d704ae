#include "Mods/ReloadEngine.hpp"

#include "Core/Log.hpp"

void ReloadEngine() { PrintLog(LogNormal, "ReloadEngine is not available yet"); }
