#pragma once
// Records game logic hands to the platform services or reads back from them.

#include "KOBU/Types.hpp"

// What TryUnlockAchievement reads of the caller's record: the identifier's text at byte 8.
struct AchievementID {
    uint8_t platformData[8];
    const char *identifier;
};

// What the leaderboard operations read of the caller's board record: the name's text at byte 24.
struct LeaderboardID {
    uint8_t platformData[24];
    const char *name;
};

// Kinds of StatInfo.
enum StatKind : uint8_t {
    StatActClear = 0,     // data: 3 texts, then ints in slots 4, 5, 6
    StatTAClear = 1,      // data: 4 texts, then an int in slot 4
    StatEnemyDefeat = 2,  // data: 3 texts, a truth value in slot 3, ints in slots 4, 5
    StatGameProgress = 3, // data: a float (0 to 1) in slot 0
};

// A statistic for TrackStat. Each data slot holds a text pointer, or an int32 or a float in its
// low 4 bytes, as the kind says.
struct StatInfo {
    uint8_t kind;
    const char *name;
    void *data[7];
};

// One leaderboard entry, read through ReadLeaderboardEntry.
struct LeaderboardEntry {
    EngineString userName;
    EngineString userID;
    int32_t rank; // 1 is the top
    int32_t score;
    int32_t isUser; // 1 for the player's own entry
    int32_t status; // 100 while loading, 200 when filled
};

static_assert(sizeof(AchievementID) == 16 && offsetof(AchievementID, identifier) == 8);
static_assert(sizeof(LeaderboardID) == 32 && offsetof(LeaderboardID, name) == 24);
static_assert(sizeof(StatInfo) == 72 && offsetof(StatInfo, name) == 8 && offsetof(StatInfo, data) == 16);
static_assert(sizeof(LeaderboardEntry) == 48 && offsetof(LeaderboardEntry, rank) == 32 &&
              offsetof(LeaderboardEntry, status) == 44);
