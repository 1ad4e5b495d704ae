/*
 * Keeps the global achievement list and its achieved flags, with the user file "Achievements.bin"
 * as their store. InitAchievementList fills the list from the built-in table and reads the stored
 * flags. MergeSaveFolderAchievements ORs in the file of the current mod save folder at most once
 * per folder, and SaveAchievements runs that merge before it writes, so flags already set in
 * either file are kept. The free functions at the end pass calls to the installed service and fall
 * back to defaults when none is installed.
 */
#include "User/Achievements.hpp"

#include <cstring>

#include "Mods/ModServices.hpp"
#include "User/UserFiles.hpp"

std::vector<AchievementInfo> achievementList;
std::vector<int32_t> unlockedAchievements;
UserAchievements *achievements = nullptr;

namespace {

struct BuiltInAchievement {
    const char *identifier;
    const char *name;
    const char *description;
};

// The list every game starts with; mods and legacy scripts may add more after it.
const BuiltInAchievement builtInAchievements[18] = {
    {"FIRST_STEPS", "First Steps", "Finish the first stage"},
    {"QUICK_START", "Quick Start", "Finish a stage in under one minute"},
    {"COLLECTOR", "Collector", "Hold 100 items at once"},
    {"HOARDER", "Hoarder", "Hold 200 items at once"},
    {"EXPLORER", "Explorer", "Find a hidden room"},
    {"CARTOGRAPHER", "Cartographer", "Visit every room of a stage"},
    {"UNTOUCHED", "Untouched", "Finish a stage without being hit"},
    {"SPEEDSTER", "Speedster", "Reach top speed"},
    {"HIGH_FLYER", "High Flyer", "Stay in the air for five seconds"},
    {"DEEP_DIVER", "Deep Diver", "Reach the bottom of the deepest pit"},
    {"BOSS_BREAKER", "Boss Breaker", "Defeat a boss"},
    {"NO_RUSH", "No Rush", "Stand still for one minute"},
    {"SHARPSHOOTER", "Sharpshooter", "Hit ten targets in a row"},
    {"COMEBACK", "Comeback", "Win with one hit left"},
    {"MARATHON", "Marathon", "Play for one hour"},
    {"TREASURE_HUNTER", "Treasure Hunter", "Open every chest"},
    {"CHAMPION", "Champion", "Finish the game"},
    {"COMPLETIONIST", "Completionist", "Unlock every other achievement"},
};

// The folder MergeSaveFolderAchievements read last; the base path is read at start-up.
std::string mergedSaveFolder;

// The buffer starts zeroed, so any bytes LoadUserFile leaves unfilled read as flag 0. Each flag is
// rebuilt low byte first: bytes 01 02 00 00 give 0x0201, which is 513.
void ReadAchievementFile(int32_t (&flags)[ACHIEVEMENT_FILE_ENTRIES])
{
    uint8_t bytes[ACHIEVEMENT_FILE_ENTRIES * 4] = {};
    LoadUserFile("Achievements.bin", bytes, sizeof(bytes));
    for (int32_t i = 0; i < ACHIEVEMENT_FILE_ENTRIES; ++i)
        flags[i] = (int32_t)((uint32_t)bytes[4 * i] | (uint32_t)bytes[4 * i + 1] << 8 |
                             (uint32_t)bytes[4 * i + 2] << 16 | (uint32_t)bytes[4 * i + 3] << 24);
}

} // namespace

void AddAchievementEntry(const char *identifier, const char *name, const char *description)
{
    AchievementInfo info;
    info.identifier = identifier ? identifier : "";
    info.name = name ? name : "";
    info.description = description ? description : "";
    achievementList.push_back(std::move(info));
}

void InitAchievementList()
{
    // Both vectors are emptied first, so a second call neither appends another copy of the
    // built-in entries nor keeps old queued notices.
    achievementList.clear();
    unlockedAchievements.clear();
    for (const BuiltInAchievement &entry : builtInAchievements)
        AddAchievementEntry(entry.identifier, entry.name, entry.description);

    int32_t flags[ACHIEVEMENT_FILE_ENTRIES];
    ReadAchievementFile(flags);
    // Only the first ACHIEVEMENT_FILE_ENTRIES entries have a stored flag; entries registered later
    // keep 0.
    for (size_t i = 0; i < achievementList.size() && i < ACHIEVEMENT_FILE_ENTRIES; ++i)
        achievementList[i].achieved = flags[i];
    // Clearing this makes the next merge read the mod folder's file again, even when it is the
    // same folder as before.
    mergedSaveFolder.clear();
}

void MergeSaveFolderAchievements()
{
    // An empty folder name means the files stay in the base path. A folder already merged is
    // skipped, so each folder's file is read once until the next InitAchievementList.
    if (!modSaveFolder[0] || mergedSaveFolder == modSaveFolder)
        return;
    mergedSaveFolder = modSaveFolder;
    int32_t flags[ACHIEVEMENT_FILE_ENTRIES];
    ReadAchievementFile(flags);
    // OR only ever sets flags. An entry achieved in memory stays achieved even when the folder's
    // file holds 0 for it.
    for (size_t i = 0; i < achievementList.size() && i < ACHIEVEMENT_FILE_ENTRIES; ++i)
        achievementList[i].achieved |= flags[i];
}

bool32 SaveAchievements()
{
    // Merging first means unlocks already present in the folder's file are not overwritten by this
    // write.
    MergeSaveFolderAchievements();
    // Slots past the end of the list are written as zero.
    uint8_t bytes[ACHIEVEMENT_FILE_ENTRIES * 4] = {};
    for (size_t i = 0; i < achievementList.size() && i < ACHIEVEMENT_FILE_ENTRIES; ++i) {
        const uint32_t flag = (uint32_t)achievementList[i].achieved;
        // Bytes are stored low byte first, the same order ReadAchievementFile reads back.
        for (int32_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = (uint8_t)(flag >> (8 * b));
    }
    return SaveUserFile("Achievements.bin", bytes, sizeof(bytes));
}

void TryUnlockAchievement(void *achievement)
{
    if (achievements)
        achievements->TryUnlockAchievement(achievement);
}

int32_t GetAchievementsEnabled()
{
    // With no service installed, achievements read as disabled and SetAchievementsEnabled below
    // has no effect.
    return achievements ? achievements->enabled : 0;
}

void SetAchievementsEnabled(int32_t enabled)
{
    if (achievements)
        achievements->enabled = enabled;
}
