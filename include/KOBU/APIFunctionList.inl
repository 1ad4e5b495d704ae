// The platform-services function table, one line per slot, in slot order. The slot order is the
// interface game logic is built against: never reorder, insert or remove a line.
//
//   KOBU_API_FUNCTION(name, result, parameters)    a slot of both programs
//   KOBU_API_FUNCTION_U(name, result, parameters)  a slot of KOBUv5U only; KOBUv5's table closes
//                                                  up over it
//
// The includer defines KOBU_API_FUNCTION; KOBU_API_FUNCTION_U follows the build unless the
// includer defines it too. Both are undefined at the end of this file.

#ifndef KOBU_API_FUNCTION_U
#if KOBU_LEGACY
#define KOBU_API_FUNCTION_U(name, result, parameters) KOBU_API_FUNCTION(name, result, parameters)
#else
#define KOBU_API_FUNCTION_U(name, result, parameters)
#endif
#endif

// Platform core
KOBU_API_FUNCTION(GetUserLanguage, int32_t, ())
KOBU_API_FUNCTION(GetConfirmButtonFlip, int32_t, ())
KOBU_API_FUNCTION(ExitGame, void, ())
KOBU_API_FUNCTION(LaunchManual, void, ())
KOBU_API_FUNCTION_U(GetDefaultGamepadType, int32_t, ())
KOBU_API_FUNCTION(CoreReservedQuery, int32_t, (int32_t value))
KOBU_API_FUNCTION(ReservedA, int32_t, ()) // not for game logic
KOBU_API_FUNCTION(ReservedB, int32_t, ()) // not for game logic

// Achievements
KOBU_API_FUNCTION(TryUnlockAchievement, void, (void *achievement))
KOBU_API_FUNCTION(GetAchievementsEnabled, int32_t, ())
KOBU_API_FUNCTION(SetAchievementsEnabled, void, (int32_t enabled))

// Leaderboards
KOBU_API_FUNCTION(LeaderboardsReservedQuery, int32_t, ())
KOBU_API_FUNCTION(FetchLeaderboard, void, (void *leaderboard, int32_t isUser))
KOBU_API_FUNCTION(TrackScore, void, (void *leaderboard, int32_t score, ScoreCallback callback))
KOBU_API_FUNCTION(GetLeaderboardsStatus, int32_t, ())
KOBU_API_FUNCTION(GetLeaderboardLoadedRange, LeaderboardRange, ())
KOBU_API_FUNCTION(GetLeaderboardRequestRange, LeaderboardRange, ())
KOBU_API_FUNCTION(SetLeaderboardEntryRange, void, (int32_t start, int32_t length, int32_t type))
KOBU_API_FUNCTION(ResetLeaderboardInfo, void, ())
KOBU_API_FUNCTION(ReadLeaderboardEntry, LeaderboardEntry *, (int32_t rank))

// Stats and rich presence
KOBU_API_FUNCTION(SetPresence, void, (int32_t id, EngineString *text))
KOBU_API_FUNCTION(TrackStat, void, (void *stat))
KOBU_API_FUNCTION(GetStatsEnabled, int32_t, ())
KOBU_API_FUNCTION(SetStatsEnabled, void, (int32_t enabled))

// User storage and user files
KOBU_API_FUNCTION(ResetFailedStatus, int32_t, ())
KOBU_API_FUNCTION(TryAuth, int32_t, ())
KOBU_API_FUNCTION(GetAuthStatus, int32_t, ())
KOBU_API_FUNCTION(GetUserName, int32_t, (EngineString *name))
KOBU_API_FUNCTION(TryInitStorage, int32_t, ())
KOBU_API_FUNCTION(GetStorageStatus, int32_t, ())
KOBU_API_FUNCTION(GetSaveStatus, int32_t, ())
KOBU_API_FUNCTION(ResetSaveStatus, void, ())
KOBU_API_FUNCTION(SetSaveStatusInProgress, void, ())
KOBU_API_FUNCTION(SetSaveStatusOK, void, ())
KOBU_API_FUNCTION(SetSaveStatusForbidden, void, ())
KOBU_API_FUNCTION(SetSaveStatusError, void, ())
KOBU_API_FUNCTION(SetNoSave, void, (int32_t noSave))
KOBU_API_FUNCTION(GetNoSave, int32_t, ())
KOBU_API_FUNCTION(TryLoadUserFile, int32_t, (const char *name, void *buffer, uint32_t size, ServiceCallback callback))
KOBU_API_FUNCTION(TrySaveUserFile, int32_t, (const char *name, void *buffer, uint32_t size, ServiceCallback callback, int32_t compressed))
KOBU_API_FUNCTION(TryDeleteUserFile, int32_t, (const char *name, ServiceCallback callback))

// User tables
KOBU_API_FUNCTION(InitUserDB, uint16_t, (const char *name, ...))
KOBU_API_FUNCTION(LoadUserDB, uint16_t, (const char *fileName, ServiceCallback callback))
KOBU_API_FUNCTION(SaveUserDB, void, (uint16_t table, ServiceCallback callback))
KOBU_API_FUNCTION(ClearUserDB, void, (uint16_t table))
KOBU_API_FUNCTION(ClearAllUserDBs, void, ())
KOBU_API_FUNCTION(SetupUserDBRowSorting, int32_t, (uint16_t table))
KOBU_API_FUNCTION(GetUserDBRowsChanged, int32_t, (uint16_t table))
KOBU_API_FUNCTION(AddUserDBSortFilter, int32_t, (uint16_t table, int32_t type, const char *columnName, void *value))
KOBU_API_FUNCTION(SortUserDBRows, int32_t, (uint16_t table, int32_t type, const char *columnName, bool32 ascending))
KOBU_API_FUNCTION(GetSortedUserDBRowCount, int32_t, (uint16_t table))
KOBU_API_FUNCTION(GetSortedUserDBRowID, int32_t, (uint16_t table, uint16_t position))
KOBU_API_FUNCTION(AddUserDBRow, int32_t, (uint16_t table))
KOBU_API_FUNCTION(SetUserDBValue, int32_t, (uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value))
KOBU_API_FUNCTION(GetUserDBValue, int32_t, (uint16_t table, uint16_t row, int32_t type, const char *columnName, void *value))
KOBU_API_FUNCTION(GetUserDBRowUUID, uint32_t, (uint16_t table, uint16_t row))
KOBU_API_FUNCTION(GetUserDBRowByID, uint16_t, (uint16_t table, uint32_t uuid))
KOBU_API_FUNCTION(GetUserDBRowCreationTime, int32_t, (uint16_t table, uint16_t row, char *text, uint32_t size, const char *format))
KOBU_API_FUNCTION(RemoveUserDBRow, int32_t, (uint16_t table, uint16_t row))
KOBU_API_FUNCTION(RemoveAllUserDBRows, int32_t, (uint16_t table))

#undef KOBU_API_FUNCTION
#undef KOBU_API_FUNCTION_U
