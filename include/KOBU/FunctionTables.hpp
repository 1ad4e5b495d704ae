#pragma once
// The two tables of functions the engine hands to game logic and mods through EngineInfo: the
// engine's own operations and the platform services. Game logic never links against the engine;
// it finds every operation by its slot in these tables. Both layouts come from one list each
// (EngineFunctionList.inl, APIFunctionList.inl).

#include "KOBU/Types.hpp"

// Records the tables pass by pointer; their layouts belong to the parts of the engine that own them.
struct Entity;
struct Animator;
struct SpriteFrame;
struct TileLayer;
struct ScanlineInfo;
struct CollisionSensor;
struct CollisionMask;
struct TileInfo;
struct Matrix;
struct LeaderboardEntry;

// Object class callbacks. While one runs, SceneInfo's `entity` and `entitySlot` name the entity.
typedef void (*ObjectCallback)();
typedef void (*ObjectCreateCallback)(void *data);
typedef void (*ObjectStaticLoadCallback)(void *staticVars);
// Runs with the game's global-variable block after every reading of the game configuration.
typedef void (*GlobalVariablesInit)(void *globals);
typedef void (*DrawGroupHook)();
// Asked every frame of a video or still image; nonzero skips it.
typedef bool32 (*SkipCallback)();
// Completion of a platform-service request, with its status (200 done, 403, 404, 500, ...).
typedef void (*ServiceCallback)(int32_t status);
typedef void (*ScoreCallback)(int32_t status, int32_t rank);

// A range of leaderboard ranks.
struct LeaderboardRange {
    int32_t start;
    int32_t length;
};

struct EngineFunctionTable {
#define KOBU_ENGINE_FUNCTION(name, result, parameters) result(*name) parameters;
#include "KOBU/EngineFunctionList.inl"
};

struct APIFunctionTable {
#define KOBU_API_FUNCTION(name, result, parameters) result(*name) parameters;
#include "KOBU/APIFunctionList.inl"
};

// The mod layer's table of 75 operations; mods see it through EngineInfo.
constexpr int32_t MOD_FUNCTION_COUNT = 75;
struct ModFunctionTable {
    void (*slots[MOD_FUNCTION_COUNT])();
};

#if KOBU_LEGACY
constexpr int32_t ENGINE_FUNCTION_COUNT = 196;
constexpr int32_t API_FUNCTION_COUNT = 60;
#else
constexpr int32_t ENGINE_FUNCTION_COUNT = 180;
constexpr int32_t API_FUNCTION_COUNT = 59;
#endif

static_assert(sizeof(EngineFunctionTable) == ENGINE_FUNCTION_COUNT * 8);
static_assert(sizeof(APIFunctionTable) == API_FUNCTION_COUNT * 8);
static_assert(sizeof(ModFunctionTable) == 75 * 8);
static_assert(sizeof(LeaderboardRange) == 8);
