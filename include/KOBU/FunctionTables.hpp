#pragma once
// The tables of functions the engine hands to game logic and mods through EngineInfo: the
// engine's own operations, the platform services and the mod layer's operations. Game logic and
// mods never link against the engine; they find every operation by its slot in these tables. Each
// layout comes from one list (EngineFunctionList.inl, APIFunctionList.inl, ModFunctionList.inl).
//
// The mod table passes function objects (std::function) across the library boundary: a C++ mod
// is built with the engine's compiler and standard library. C mods use the plain-pointer slots.

#include <cstddef>
#include <functional>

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
struct SpriteAnimation;
struct SurfaceEntry;
struct ScanEdge;
struct CameraInfo;
struct ShaderEntry;
struct Model;
struct Scene3D;
struct SfxInfo;
struct ChannelInfo;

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

// Mod callbacks take one pointer-sized value (ModCallbackEvent in the mod layer names the events).
typedef void (*ModCallbackPointer)(void *data);
using ModCallbackFunction = std::function<void(void *data)>;
// Class callbacks of the mod table's function-object registration.
using ModObjectFunction = std::function<void()>;
using ModCreateFunction = std::function<void(void *data)>;
using ModStaticLoadFunction = std::function<void(void *staticVars)>;
// A game-logic state, and a hook run before or after it: the hook gets whether the state is
// skipped so far and answers whether to skip it.
typedef void (*ModStateFunction)();
typedef bool (*ModStateHook)(bool skippedState);

// The mod layer's table of 75 operations; mods see it through EngineInfo.
constexpr int32_t MOD_FUNCTION_COUNT = 75;
struct ModFunctionTable {
#define KOBU_MOD_FUNCTION(name, result, parameters) result(*name) parameters;
#include "KOBU/ModFunctionList.inl"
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
static_assert(sizeof(ModFunctionTable) == MOD_FUNCTION_COUNT * 8);
static_assert(offsetof(ModFunctionTable, AddModCallback) == 12 * 8);
static_assert(offsetof(ModFunctionTable, StateMachineRun) == 36 * 8);
static_assert(offsetof(ModFunctionTable, GetSpriteAnimation) == 46 * 8);
static_assert(offsetof(ModFunctionTable, CopyFrameToTiles) == 60 * 8);
static_assert(offsetof(ModFunctionTable, GetCollisionInfo) == 74 * 8);
static_assert(sizeof(LeaderboardRange) == 8);
