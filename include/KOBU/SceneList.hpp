#pragma once
// The game's scene list: every scene of every category in one array, category after category.

#include "KOBU/Types.hpp"

struct SceneListEntry {
    uint8_t hash[16]; // MD5 of the scene name
    char name[32];
    char folder[16];  // stage folder under "Data/Stages/"
    char id[8];       // the scene file is "Scene" + id + ".bin" in the folder
    uint8_t filter;   // filter bits; 0xFF lets every scene object through
};

struct SceneListCategory {
    uint8_t hash[16]; // MD5 of the category name
    char name[32];
    uint16_t sceneOffsetStart; // position of the first scene in the scene list
    uint16_t sceneOffsetEnd;   // position of the last scene (inclusive); 0 for an empty category
    uint8_t sceneCount;
};

static_assert(sizeof(SceneListEntry) == 73);
static_assert(offsetof(SceneListEntry, folder) == 48 && offsetof(SceneListEntry, id) == 64);
static_assert(offsetof(SceneListEntry, filter) == 72);
static_assert(sizeof(SceneListCategory) == 54);
static_assert(offsetof(SceneListCategory, sceneOffsetStart) == 48);
static_assert(offsetof(SceneListCategory, sceneCount) == 52);
