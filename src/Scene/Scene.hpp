#pragma once
// Scene selection and the scene load: the stage change (stage-scope release, tile configuration,
// stage configuration, tiles) or the same-stage reload, and the scene start.

#include <cstdint>

#include "KOBU/SceneList.hpp"

// Stage folder of the loaded stage; empty before the first load.
extern char currentFolder[16];
// Nonzero makes the next load treat its stage as new.
extern int32_t hardResetFlag;

// Engine table slot 21: selects a category and a scene in it by name; the category's first scene
// when it does not hold the scene; nothing when the category is not listed.
void SetScene(const char *categoryName, const char *sceneName);

// The frame step's scene load: LoadScene, then LoadSceneFile, then StartObjects.
void LoadScene();
void StartObjects();

// Stage-scope releases of a stage change.
void ClearStage3DResources();

// The scene-list entry at SceneInfo's listPos; null when the list has no such entry.
const SceneListEntry *CurrentSceneEntry();

// False for a stage folder or scene id that would lead out of the data folder (a ".." component).
bool StageNameIsSafe(const char *name);
