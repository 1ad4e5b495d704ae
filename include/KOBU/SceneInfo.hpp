#pragma once
// The scene state the engine shares with game logic and mods.

#include "KOBU/Types.hpp"

struct Entity;
struct SceneListEntry;
struct SceneListCategory;

struct SceneInfo {
    Entity *entity;                  // entity whose callback runs now
    SceneListEntry *listData;        // first entry of the scene list
    SceneListCategory *listCategory; // first scene category
    int32_t timeCounter;
    int32_t currentDrawGroup;
    int32_t currentScreenID;
    uint16_t listPos;
    uint16_t entitySlot;
    uint16_t createSlot;
    uint16_t classCount;
    int32_t unusedA;                 // set to 0 at initialisation, never read
    int32_t unusedB;                 // unused by the engine
    int32_t debugMode;               // the developer-menu setting, for game logic
    int32_t useGlobalObjects;
    int32_t timeEnabled;
    uint8_t activeCategory;
    uint8_t categoryCount;
    uint8_t state;
    uint8_t filter;
    uint8_t hundredths;
    uint8_t seconds;
    uint8_t minutes;
};

static_assert(offsetof(SceneInfo, timeCounter) == 24);
static_assert(offsetof(SceneInfo, listPos) == 36);
static_assert(offsetof(SceneInfo, unusedA) == 44);
static_assert(offsetof(SceneInfo, activeCategory) == 64);
static_assert(offsetof(SceneInfo, minutes) == 70);
static_assert(sizeof(SceneInfo) == 72);

// Values of SceneInfo::state.
enum EngineState : uint8_t {
    EngineStateLoadScene = 0,
    EngineStateRunScene = 1,
    EngineStatePaused = 2,
    EngineStateFrozen = 3,
    EngineStateStepOver = 4,
    EngineStateDeveloperMenu = 8,
    EngineStateVideo = 9,
    EngineStateShowImage = 10,
    EngineStateError = 11,
    EngineStateFatalError = 12,
    EngineStateNoScenes = 13,
    EngineStateHalted = 14,
};
