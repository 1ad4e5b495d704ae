#pragma once
// What a mod logic library exports. The engine looks each export up by name:
//   modInfo        a ModVersionInfo with the engine and mod-loader versions it was built for
//   LinkModLogic   called with EngineInfo and the mod's id at every game-logic link; false fails
//                  the mod
//   UnloadMod      optional; called before the engine releases the mod's libraries

#include "KOBU/EngineInfo.hpp"

struct ModVersionInfo {
    uint8_t engineVer;    // KOBU_MOD_ENGINE_VERSION of the engine the library was built for
    uint8_t unused;       // not read by the engine
    uint8_t modLoaderVer; // KOBU_MOD_LOADER_VERSION
};

static_assert(sizeof(ModVersionInfo) == 3);

// The values the engine expects in modInfo: engineVer 3 in KOBUv5U, 2 in KOBUv5.
constexpr uint8_t KOBU_MOD_ENGINE_VERSION = KOBU_REVISION;
constexpr uint8_t KOBU_MOD_LOADER_VERSION = 2;

typedef bool (*LinkModLogicFunction)(EngineInfo *info, const char *modID);
typedef void (*UnloadModFunction)();
