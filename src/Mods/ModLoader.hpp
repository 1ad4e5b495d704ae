#pragma once
// Loading the mods and running their callbacks.

#include <cstdint>

#include "KOBU/Types.hpp"

// Engine events that mods hook.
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

// Reads the mod list; configOnly indexes only each active mod's game configuration file.
void InitModAPI(bool32 configOnly);

// Switches off the mods of another generation and moves the active mods to the front, in order.
void SortMods();

// Calls every function registered for the event, in the order added.
void RunModCallbacks(int32_t event, void *data);
