/*
 * Builds the scene list from the four stage lists in two passes. The first pass counts the records
 * to size the array, and the second seeks back and fills each entry along with its name hash. A
 * scene given on the command line gets one extra entry after all the lists, and its index is
 * returned as the start. AddStageToList appends to one list and shifts the ranges of the lists
 * after it.
 */
#include "Legacy/World/StageLists.hpp"

#include <algorithm>
#include <cstring>

#include "Core/GameConfig.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Scene/SceneInfo.hpp"

namespace Legacy {

const char *const stageListNames[STAGE_LIST_COUNT] = {"Presentation", "Regular", "Special", "Bonus"};

namespace {

// A record is three strings (folder, id and name) followed by one byte that is not kept.
void SkipStageRecord(OpenFileState *file)
{
    SkipString(file);
    SkipString(file);
    SkipString(file);
    ReadU8(file);
}

void HashEntryName(SceneListEntry *entry)
{
    const HashMD5 hash = HashName(entry->name);
    memcpy(entry->hash, hash.bytes, sizeof(entry->hash));
}

// A list's place in the stage array; a list without stages ends one entry before its start.
void SetListRange(SceneListCategory *list, int32_t start, int32_t count)
{
    list->sceneOffsetStart = (uint16_t)start;
    list->sceneCount = (uint8_t)count;
    // A start of 5 with count 3 ends at 7; with count 0 it ends at 4.
    list->sceneOffsetEnd = (uint16_t)(start + count - 1);
}

} // namespace

int32_t ReadStageLists(OpenFileState *file)
{
    // The position is remembered so the second pass can re-read the same records.
    const int32_t listStart = file->readPos;
    sceneInfo.categoryCount = STAGE_LIST_COUNT;
    int32_t total = 0;
    for (int32_t list = 0; list < STAGE_LIST_COUNT; ++list) {
        const int32_t count = ReadU8(file);
        for (int32_t s = 0; s < count; ++s)
            SkipStageRecord(file);
        total += count;
    }
    // There is at least one entry, so the array is never empty.
    if (!total)
        total = 1;

    int32_t start = 0;
    commandLineEntry = -1;
    // The extra entry needs both a folder and a scene.
    if (commandLineFolder[0] && commandLineScene[0]) {
        sceneList.resize((size_t)total + 1);
        SceneListEntry &entry = sceneList[(size_t)total];
        FillSceneListEntry(&entry, "_KOBU_SCENE", commandLineFolder, commandLineScene, sceneInfo.filter);
        sceneInfo.activeCategory = 0;
        // Both are cleared so the command-line scene is added only once.
        commandLineFolder[0] = 0;
        commandLineScene[0] = 0;
        start = total;
        commandLineEntry = total;
    }
    else {
        sceneList.resize((size_t)total);
    }

    sceneCategories.assign(STAGE_LIST_COUNT, SceneListCategory{});
    Seek(file, listStart);
    int32_t running = 0;
    for (int32_t list = 0; list < STAGE_LIST_COUNT; ++list) {
        SceneListCategory &category = sceneCategories[(size_t)list];
        CopyToField(category.name, sizeof(category.name), stageListNames[list]);
        const HashMD5 hash = HashName(category.name);
        memcpy(category.hash, hash.bytes, sizeof(category.hash));
        // The second pass reads the bytes the first one counted; should the file have changed in
        // between, the lists still end at the array's end.
        const int32_t count = std::min<int32_t>(ReadU8(file), total - running);
        for (int32_t s = 0; s < count; ++s) {
            SceneListEntry &entry = sceneList[(size_t)(running + s)];
            ReadString(file, entry.folder, sizeof(entry.folder));
            ReadString(file, entry.id, sizeof(entry.id));
            ReadString(file, entry.name, sizeof(entry.name));
            ReadU8(file);
            HashEntryName(&entry);
        }
        SetListRange(&category, running, count);
        running += count;
    }
    PointSceneInfoAtLists();
    return start;
}

bool AddStageToList(int32_t list, const char *name, const char *folder, const char *id)
{
    // This also returns false before the lists are read, while sceneCategories is still empty.
    if (list < 0 || list >= STAGE_LIST_COUNT || (size_t)list >= sceneCategories.size())
        return false;
    SceneListCategory &category = sceneCategories[(size_t)list];
    SceneListEntry entry{};
    FillSceneListEntry(&entry, name, folder, id, 0xFF);
    // The new stage goes right after the list's last entry.
    const uint32_t position = (uint32_t)category.sceneOffsetStart + category.sceneCount;
    if (category.sceneCount >= CATEGORY_MAX_SCENES || !InsertSceneListEntry(position, entry)) {
        PrintLog(LogNormal, "WARNING: stage \"%s\" dropped: no room in stage list %s", entry.name, category.name);
        return false;
    }
    category.sceneCount++;
    category.sceneOffsetEnd++;
    // Every later list starts and ends one entry further on.
    for (size_t later = (size_t)list + 1; later < sceneCategories.size(); ++later) {
        sceneCategories[later].sceneOffsetStart++;
        sceneCategories[later].sceneOffsetEnd++;
    }
    return true;
}

SceneListEntry *CurrentStage()
{
    // Returns null once listPos runs past the array.
    if (sceneInfo.listPos >= sceneList.size())
        return nullptr;
    return &sceneList[sceneInfo.listPos];
}

} // namespace Legacy
