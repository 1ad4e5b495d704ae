#pragma once
// The four legacy stage lists ("stageListInfo"): they live in the scene-list fields of SceneInfo,
// with the generation 5 scene-list records. sceneList holds every stage, list after list, and
// sceneCategories the four lists (Presentation, Regular, Special, Bonus); SceneInfo's listPos is the
// current stage's index in the whole array and activeCategory the current list.

#include <cstdint>

#include "Core/DataFile.hpp"
#include "KOBU/SceneList.hpp"

namespace Legacy {

constexpr int32_t STAGE_LIST_COUNT = 4;

enum StageListID : int32_t {
    STAGELIST_PRESENTATION = 0,
    STAGELIST_REGULAR = 1,
    STAGELIST_SPECIAL = 2,
    STAGELIST_BONUS = 3,
};

extern const char *const stageListNames[STAGE_LIST_COUNT];

// Reads the four stage lists of a game configuration from the file's position: for each list a
// count byte and that many records (folder, act id, name strings and a flag byte). The array is
// resized to the stage total (at least 1), plus an entry named "_KOBU_SCENE" behind the lists when
// the command line named a stage and a scene; that entry is the start position (and list 0 becomes
// the active one), else 0. Returns the start position.
int32_t ReadStageLists(OpenFileState *file);

// Appends a stage at the end of list `list`: the later lists and the command line's entry move up
// by one. Refused with a "WARNING: " line when the list or the array is full; false then.
bool AddStageToList(int32_t list, const char *name, const char *folder, const char *id);

// The stage record at listPos, or null when listPos lies outside the array.
SceneListEntry *CurrentStage();

} // namespace Legacy
