#pragma once
// What a game-logic library receives when it is linked: EngineInfo and every record it points at.
// A game-logic library defines LinkGameLogicDLL and, optionally, KOBURevision (declared at the end
// of this file); the engine looks both up by name. The record lives only for the link call: keep
// the pointers, not the record's address. The records pointed at live for the whole run.

#include "KOBU/Collision.hpp"
#include "KOBU/Entity.hpp"
#include "KOBU/FunctionTables.hpp"
#include "KOBU/GameInfo.hpp"
#include "KOBU/Input.hpp"
#include "KOBU/Matrix.hpp"
#include "KOBU/SceneInfo.hpp"
#include "KOBU/SceneList.hpp"
#include "KOBU/Scene3D.hpp"
#include "KOBU/ScreenBuffer.hpp"
#include "KOBU/Types.hpp"

struct EngineInfo {
    EngineFunctionTable *functionTable;
    APIFunctionTable *apiTable;
    GameTitleInfo *gameTitle;
    PlatformSettings *platformSettings;
    SceneInfo *sceneInfo;
    ControllerState *controllers;  // 5 records; 0 is any controller, 1-4 the input slots
    AnalogStickState *stickL;      // 5 records
    AnalogStickState *stickR;      // 5 records
    TriggerState *triggerL;        // 5 records
    TriggerState *triggerR;        // 5 records
    TouchStates *touchStates;
    uint8_t *reservedBlock;        // 48 bytes the engine never reads or writes
    ScreenBuffer *screens;         // 4 records
#if KOBU_LEGACY
    void *reserved;                // always null
#endif
    ModFunctionTable *modTable;
};

#if KOBU_LEGACY
static_assert(sizeof(EngineInfo) == 15 * 8 && offsetof(EngineInfo, modTable) == 14 * 8);
#else
static_assert(sizeof(EngineInfo) == 14 * 8 && offsetof(EngineInfo, modTable) == 13 * 8);
#endif
static_assert(offsetof(EngineInfo, sceneInfo) == 4 * 8 && offsetof(EngineInfo, screens) == 12 * 8);

// The revision this header set describes: 3 for KOBUv5U, 2 for KOBUv5.
constexpr int32_t KOBU_ENGINE_REVISION = KOBU_REVISION;

typedef void (*LinkGameLogicFunction)(EngineInfo *info);

// Exported from a game-logic library whatever its default visibility (build it with
// -fvisibility=hidden so nothing else leaves it).
#define KOBU_LOGIC_EXPORT extern "C" __attribute__((visibility("default")))

// The exports of a game-logic library. LinkGameLogicDLL is called once at start-up and again after
// every engine reload; it registers the game's global variables and object classes. KOBURevision,
// when defined, must equal KOBU_ENGINE_REVISION, else the engine links nothing of the library.
KOBU_LOGIC_EXPORT void LinkGameLogicDLL(EngineInfo *info);
KOBU_LOGIC_EXPORT int32_t KOBURevision;
