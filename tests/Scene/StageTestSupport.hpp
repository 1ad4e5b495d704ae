/*
 * Brings the stage layer to a known state before each scene-load test and builds the scene list
 * that LoadScene and SetScene read. ResetStageState must run first: it clears storage, scene state
 * and palettes, then registers the built-in classes. SetSceneList then replaces the list and
 * selects position 0 of category 0. StagePath gives the relative path where test data files are
 * written.
 */
#pragma once
// Shared set-up of the scene-load tests: clean pools, a registry holding the built-in classes, an
// empty stage and a scene list built from (category, scene, folder, id, filter) rows.

#include <cstring>
#include <string>
#include <vector>

#include "Core/GameConfig.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Palette.hpp"
#include "Scene/Object.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/SceneTestSupport.hpp"
#include "Scene/TileLayer.hpp"
#include "fixtures/SceneWriters.hpp"

// One scene-list row; filter is stored in the entry, and the load log reports it.
struct StageTestScene {
    const char *category;
    const char *name;
    const char *folder;
    const char *id;
    uint8_t filter;
};

inline void ResetStageState()
{
    // Storage is set up only when the stage pool has no memory yet; after that, calls only reset
    // the pools.
    if (!storagePools[PoolStage].data)
        InitStorage();
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
        ResetStorage(p);
    ResetSceneState();
    // Registered after the registry is cleared, so the built-in classes take numbers 0 and 1.
    RegisterBuiltInClasses();
    defaultObjectStatics = nullptr;
    devOutputStatics = nullptr;
    ClearTileLayers();
    currentFolder[0] = 0;
    hardResetFlag = 0;
    sceneList.clear();
    sceneCategories.clear();
    PointSceneInfoAtLists();
    memset(stagePalette, 0, sizeof(stagePalette));
    memset(stagePaletteRows, 0, sizeof(stagePaletteRows));
    memset(globalPaletteRows, 0, sizeof(globalPaletteRows));
    memset(paletteBanks, 0, sizeof(paletteBanks));
}

// Builds the scene list: rows of one category must follow each other.
inline void SetSceneList(const std::vector<StageTestScene> &scenes)
{
    sceneList.clear();
    sceneCategories.clear();
    for (const StageTestScene &scene : scenes) {
        // A new category starts whenever the name differs from the previous row's, so a category
        // that reappears after another becomes a second entry.
        if (sceneCategories.empty() || strcmp(sceneCategories.back().name, scene.category) != 0) {
            SceneListCategory category{};
            CopyToField(category.name, sizeof(category.name), scene.category);
            const HashMD5 hash = HashName(scene.category);
            memcpy(category.hash, hash.bytes, 16);
            // Start and end are list positions: for the load test's rows, Cat spans 0-3 with count
            // 4, and Other spans 4-4 with count 1.
            category.sceneOffsetStart = (uint16_t)sceneList.size();
            sceneCategories.push_back(category);
        }
        SceneListEntry entry{};
        FillSceneListEntry(&entry, scene.name, scene.folder, scene.id, scene.filter);
        sceneList.push_back(entry);
        SceneListCategory &category = sceneCategories.back();
        category.sceneCount++;
        category.sceneOffsetEnd = (uint16_t)(sceneList.size() - 1);
    }
    sceneInfo.categoryCount = (uint8_t)sceneCategories.size();
    sceneInfo.activeCategory = 0;
    sceneInfo.listPos = 0;
    PointSceneInfoAtLists();
}

inline std::string StagePath(const char *folder, const char *file)
{
    // Relative, e.g. "Data/Stages/Zone/StageConfig.bin".
    return std::string("Data/Stages/") + folder + "/" + file;
}
