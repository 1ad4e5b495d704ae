#pragma once
// Achievements: the list of the game's achievements with their achieved flags (kept in the user
// file "Achievements.bin"), the service that unlocks them, and the notice shown at the bottom
// right of the screen for each new unlock.

#include <cstdint>
#include <string>
#include <vector>

#include "KOBU/Types.hpp"

struct AchievementInfo {
    std::string identifier; // matched exactly by TryUnlockAchievement
    std::string name;       // shown in the notice
    std::string description;
    int32_t achieved = 0;
};

// The list in registration order; list index i is achievement id i + 1 (id 0: none).
extern std::vector<AchievementInfo> achievementList;
// List indices unlocked and waiting for their notice, oldest first.
extern std::vector<int32_t> unlockedAchievements;

// "Achievements.bin" holds the flags of the first 256 entries, one little-endian int32 each.
constexpr int32_t ACHIEVEMENT_FILE_ENTRIES = 256;

class UserAchievements {
public:
    virtual ~UserAchievements() = default;
    virtual void FrameInit() = 0;
    virtual void StageLoad() = 0;
    virtual void OnEvent() = 0;
    virtual bool32 CheckAchievementsEnabled() = 0;
    // Text 0 is the notice header; text i (1 <= i < count) names list entry i.
    virtual void SetAchievementNames(EngineString *names, int32_t count) = 0;
    virtual EngineString *GetAchievementText(EngineString *text) = 0;
    virtual EngineString *GetAchievementName(EngineString *name, int32_t id) = 0;
    virtual bool32 CheckAchievementPopupsEnabled() = 0;
    virtual int32_t GetNextAchievementID() = 0;
    virtual void PopAchievementID() = 0;
    // The identifier is the text pointer at byte 8 of the caller's record.
    virtual void TryUnlockAchievement(void *achievement) = 0;

    int32_t enabled = 1; // set to 1 again at every scene load
};

extern UserAchievements *achievements;

// Appends an entry (achieved 0); no duplicate check. Null texts count as empty.
void AddAchievementEntry(const char *identifier, const char *name, const char *description);

// Start-up: empties the list and the queue, registers the built-in achievements and reads their
// flags from "Achievements.bin" (a missing or short file reads as zeros).
void InitAchievementList();

// Writes "Achievements.bin"; the result of SaveUserFile.
bool32 SaveAchievements();

// When the mods keep the user files in a folder of their own, that folder's "Achievements.bin"
// is read once per folder and its flags ORed into the list, so unlocks written there by an
// earlier run are not lost. Nothing while the user files stay in the base path.
void MergeSaveFolderAchievements();

// Program start: the notice header text back to "Achievement!" and no notice current.
void InitAchievementNoticeText();
// Notice header text as SetAchievementNames left it.
extern std::string achievementNoticeHeader;

// The notice: its fonts at each scene load, its queue step once per frame, its drawing by the
// draw pass after the last entity of a draw group's list.
void LoadAchievementAssets();
void ProcessAchievements();
void DrawAchievements();

// Platform-services table operations.
void TryUnlockAchievement(void *achievement);
int32_t GetAchievementsEnabled();
void SetAchievementsEnabled(int32_t enabled);
