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

// The engine events mods hook with AddModCallback; each raise passes one pointer-sized value.
enum ModCallbackEvent : int32_t {
    OnEngineInit = 0,
    OnStaticLoad = 1,
    OnStageLoad = 2,
    OnUpdate = 3,
    OnLateUpdate = 4,
    OnStaticUpdate = 5,
    OnDraw = 6,
    OnSceneLoad = 7,
    OnShaderLoad = 8,
    OnVideoSkipCheck = 9,
    OnScanlineCallback = 10,
};

constexpr int32_t MOD_CALLBACK_COUNT = 11;

// The callback kinds Super takes: positions in a class's callback order (StaticLoad has none).
enum ModSuperKind : int32_t {
    SuperUpdate = 0,
    SuperLateUpdate = 1,
    SuperStaticUpdate = 2,
    SuperDraw = 3,
    SuperCreate = 4,
    SuperStageLoad = 5,
    SuperExtraCallbackA = 6,
    SuperExtraCallbackB = 7,
    SuperSerialize = 8,
};

typedef bool (*LinkModLogicFunction)(EngineInfo *info, const char *modID);
typedef void (*UnloadModFunction)();
