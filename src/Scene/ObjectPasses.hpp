#pragma once
// The per-frame object passes (running, paused, frozen), the type groups they rebuild and the
// stage timer.

#include <cstdint>

#include "KOBU/Entity.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Entity.hpp"

// Group 0: every in-range interacting entity; 1-255: those of that scene class; 256-259: custom
// groups chosen through the entity's `group` field.
constexpr int32_t TYPEGROUP_COUNT = 260;
constexpr int32_t TYPEGROUP_ALL = 0;
constexpr int32_t TYPEGROUP_CUSTOM_START = 256;

struct TypeGroup {
    uint16_t entries[ENTITY_SLOT_COUNT]; // slot numbers
    int32_t entryCount;
};

extern TypeGroup typeGroups[TYPEGROUP_COUNT];

// Sets every type group's entry count to 0.
void ClearTypeGroups();

// The running pass (engine states 1 and 5, and once after a scene load).
void ProcessObjects();
// The paused pass (states 2 and 6).
void ProcessPausedObjects();
// The frozen pass (states 3 and 7).
void ProcessFrozenObjects();

// Advances the stage timer of SceneInfo by one frame while timeEnabled is set.
void UpdateStageTimer();
