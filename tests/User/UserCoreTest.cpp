/*
 * Checks the user core: its fixed table of system values, its platform answers, the order in which
 * it drives its five services, where each virtual operation sits in its class's table, and what
 * starting and releasing the core create and destroy. Recording subclasses of each service push a
 * line into the global calls list from each hook and destructor, so a test installs them, clears
 * the list and compares the sequence. Tests that change globals such as engineCore or
 * platformSettings put them back before returning.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/MainLoop.hpp"
#include "User/Achievements.hpp"
#include "User/Dummy/DummyCore.hpp"
#include "User/Leaderboards.hpp"
#include "User/Stats.hpp"
#include "User/UserDB.hpp"
#include "User/UserStorage.hpp"
#include "UserTestSupport.hpp"

namespace {

// Shared by all tests; InstallRecordingServices clears it.
std::vector<std::string> calls;

// Services that record their hooks and their destruction.
class RecordingAchievements : public UserAchievements {
public:
    // Only the hooks and the destructor record anything; the other overrides return fixed values
    // and do nothing else.
    ~RecordingAchievements() override { calls.push_back("~achievements"); }
    void FrameInit() override { calls.push_back("achievements.FrameInit"); }
    void StageLoad() override { calls.push_back("achievements.StageLoad"); }
    void OnEvent() override { calls.push_back("achievements.OnEvent"); }
    bool32 CheckAchievementsEnabled() override { return 1; }
    void SetAchievementNames(EngineString *, int32_t) override {}
    EngineString *GetAchievementText(EngineString *text) override { return text; }
    EngineString *GetAchievementName(EngineString *name, int32_t) override { return name; }
    bool32 CheckAchievementPopupsEnabled() override { return 1; }
    int32_t GetNextAchievementID() override { return 0; }
    void PopAchievementID() override {}
    void TryUnlockAchievement(void *) override {}
};

class RecordingLeaderboards : public UserLeaderboards {
public:
    ~RecordingLeaderboards() override { calls.push_back("~leaderboards"); }
    void StageLoad() override { calls.push_back("leaderboards.StageLoad"); }
    void FrameInit() override { calls.push_back("leaderboards.FrameInit"); }
    void OnEvent() override { calls.push_back("leaderboards.OnEvent"); }
    int32_t ReservedQuery() override { return 0; }
    void FetchLeaderboard(LeaderboardID *, int32_t) override {}
    void LoadLeaderboardEntries(LeaderboardPage *) override {}
    void TrackScore(LeaderboardID *, int32_t, ScoreCallback, const void *) override {}
    int32_t GetLeaderboardsStatus() override { return 0; }
};

class RecordingPresence : public UserRichPresence {
public:
    ~RecordingPresence() override { calls.push_back("~presence"); }
    void StageLoad() override { calls.push_back("presence.StageLoad"); }
    void FrameInit() override { calls.push_back("presence.FrameInit"); }
    void OnEvent() override { calls.push_back("presence.OnEvent"); }
    void SetPresence(int32_t, EngineString *) override {}
};

class RecordingStats : public UserStats {
public:
    ~RecordingStats() override { calls.push_back("~stats"); }
    void StageLoad() override { calls.push_back("stats.StageLoad"); }
    void FrameInit() override { calls.push_back("stats.FrameInit"); }
    void OnEvent() override { calls.push_back("stats.OnEvent"); }
    void TrackStat(StatInfo *) override {}
};

class RecordingStorage : public UserStorage {
public:
    ~RecordingStorage() override { calls.push_back("~storage"); }
    void FrameInit() override { calls.push_back("storage.FrameInit"); }
    void StageLoad() override { calls.push_back("storage.StageLoad"); }
    void OnEvent() override { calls.push_back("storage.OnEvent"); }
    int32_t TryAuth() override { return 0; }
    int32_t TryInitStorage() override { return 0; }
    bool32 GetUserName(EngineString *) override { return 1; }
    bool32 TryLoadUserFile(const char *, void *, uint32_t, ServiceCallback, const void *) override { return 0; }
    bool32 TrySaveUserFile(const char *, void *, uint32_t, ServiceCallback, bool32, const void *) override
    {
        return 0;
    }
    bool32 TryDeleteUserFile(const char *, ServiceCallback, const void *) override { return 0; }
    void ResetFailedStatus() override {}
    void ReleaseRequestsOf(const std::vector<Platform::LoadedObject> &) override {}
};

// Adds recording to the dummy core's Shutdown and destructor, so the release order can be checked.
class RecordingCore : public DummyCore {
public:
    ~RecordingCore() override { calls.push_back("~core"); }
    void Shutdown() override { calls.push_back("core.Shutdown"); }
};

// Each current service is deleted before it is replaced, so none is left behind. The list is
// cleared last, which drops any destructor lines from recording services this deletes.
void InstallRecordingServices()
{
    delete achievements;
    achievements = new RecordingAchievements();
    delete leaderboards;
    leaderboards = new RecordingLeaderboards();
    delete richPresence;
    richPresence = new RecordingPresence();
    delete stats;
    stats = new RecordingStats();
    delete userStorage;
    userStorage = new RecordingStorage();
    calls.clear();
}

// Position of a virtual operation in its class's table of virtual functions; the two destructor
// entries come first, so the operation of slot k sits at position k + 1.
template <typename Method>
size_t VirtualPosition(Method method)
{
    // The arithmetic below reads the two-word form; if the representation is one word, this fails
    // to compile.
    static_assert(sizeof(method) == 2 * sizeof(size_t));
    size_t words[2];
    memcpy(words, &method, sizeof(words));
    // Under the Itanium C++ ABI, the first word of a pointer to a virtual member holds 1 plus the
    // operation's byte offset in the table. With 8-byte pointers, an offset of 16 gives (17 - 1) /
    // 8 = 2.
    return (words[0] - 1) / sizeof(void *);
}

using UserCoreTest = UserServicesTest;

TEST_F(UserCoreTest, SystemValuesAnswerFromTheFixedTable)
{
    // Names are hashed and the hash is looked up; an unknown name yields 0, the same answer as a
    // value stored as 0.
    EXPECT_EQ(HashSystemValueName("SYSTEM_LEADERBOARD_LOAD_TIME"), 0x4205582Du);
    EXPECT_EQ(GetSystemValue(0x4205582D), 120);
    EXPECT_EQ(GetSystemValue(HashSystemValueName("SYSTEM_USERSTORAGE_AUTH_TIME")), 30);
    EXPECT_EQ(GetSystemValue(HashSystemValueName("SYSTEM_LEADERBOARD_STATUS")), 200);
    EXPECT_EQ(GetSystemValue(HashSystemValueName("SYSTEM_REGION")), 0);
    EXPECT_EQ(GetSystemValue(HashSystemValueName("SYSTEM_NOT_A_VALUE")), 0);

    EXPECT_EQ(userCore->GetUserLanguage(), 0);
    EXPECT_EQ(userCore->GetUserRegion(), 0);
    const int32_t devMenu = engineCore.devMenu;
    engineCore.devMenu = 0;
    // With the dev menu off the platform reads as 0; with it on, it reads as 255.
    EXPECT_EQ(userCore->GetUserPlatform(), 0);
    engineCore.devMenu = 1;
    EXPECT_EQ(userCore->GetUserPlatform(), 255);
    engineCore.devMenu = devMenu;
}

TEST_F(UserCoreTest, DefaultGamePadTypeFollowsThePlatform)
{
    const int32_t platform = platformSettings.platform;
    // Each platform other than 3, including out-of-range IDs, gets 0x200.
    for (int32_t id : {0, 1, 2, 4, 255, -7}) {
        platformSettings.platform = id;
        EXPECT_EQ(GetDefaultGamepadType(), 0x200) << id;
    }
    platformSettings.platform = 3;
    EXPECT_EQ(GetDefaultGamepadType(), 0x204);
    platformSettings.platform = platform;
}

TEST_F(UserCoreTest, TheCoreRunsEachHookOfTheServicesInServiceOrder)
{
    // Each hook runs through all five services before the next hook starts, with achievements
    // first and storage last.
    InstallRecordingServices();
    userCore->FrameInit();
    userCore->StageLoad();
    userCore->OnEvent();
    const std::vector<std::string> expected = {
        "achievements.FrameInit", "leaderboards.FrameInit", "presence.FrameInit", "stats.FrameInit",
        "storage.FrameInit",      "achievements.StageLoad", "leaderboards.StageLoad", "presence.StageLoad",
        "stats.StageLoad",        "storage.StageLoad",      "achievements.OnEvent",   "leaderboards.OnEvent",
        "presence.OnEvent",       "stats.OnEvent",          "storage.OnEvent"};
    EXPECT_EQ(calls, expected);
}

TEST_F(UserCoreTest, VirtualOperationsSitInTheirSlots)
{
    // These positions fix the declaration order of each interface; reordering virtual members
    // changes them.
    EXPECT_EQ(VirtualPosition(&UserCore::Shutdown), 2u);
    EXPECT_EQ(VirtualPosition(&UserCore::StageLoad), 6u);
    EXPECT_EQ(VirtualPosition(&UserCore::GetUserLanguage), 9u);
    EXPECT_EQ(VirtualPosition(&UserCore::GetDefaultGamepadType), 15u);
    EXPECT_EQ(VirtualPosition(&UserCore::ReservedQuery), 16u);

    EXPECT_EQ(VirtualPosition(&UserAchievements::FrameInit), 2u);
    EXPECT_EQ(VirtualPosition(&UserAchievements::StageLoad), 3u);
    EXPECT_EQ(VirtualPosition(&UserAchievements::SetAchievementNames), 6u);
    EXPECT_EQ(VirtualPosition(&UserAchievements::TryUnlockAchievement), 12u);

    EXPECT_EQ(VirtualPosition(&UserLeaderboards::StageLoad), 2u);
    EXPECT_EQ(VirtualPosition(&UserLeaderboards::ReservedQuery), 5u);
    EXPECT_EQ(VirtualPosition(&UserLeaderboards::GetLeaderboardsStatus), 9u);

    EXPECT_EQ(VirtualPosition(&UserStats::StageLoad), 2u);
    EXPECT_EQ(VirtualPosition(&UserStats::TrackStat), 5u);
    EXPECT_EQ(VirtualPosition(&UserRichPresence::SetPresence), 5u);

    EXPECT_EQ(VirtualPosition(&UserStorage::FrameInit), 2u);
    EXPECT_EQ(VirtualPosition(&UserStorage::TryAuth), 5u);
    EXPECT_EQ(VirtualPosition(&UserStorage::GetUserName), 7u);
    EXPECT_EQ(VirtualPosition(&UserStorage::ResetFailedStatus), 11u);
}

TEST_F(UserCoreTest, ASecondStartKeepsTheCoreAndReplacesTheServices)
{
    // The pointers are kept to compare identity after the restart.
    UserCore *core = userCore;
    InstallRecordingServices();
    UserDBStorage *store = userDBStorage;
    InitUserCore();
    EXPECT_EQ(userCore, core);
    EXPECT_EQ(dummyCore, core);
    EXPECT_EQ(userDBStorage, store);
    // Every recording service went and a local one took its place.
    EXPECT_EQ(calls, (std::vector<std::string>{"~achievements", "~leaderboards", "~presence", "~stats", "~storage"}));
    // The replacement services start enabled, and storage starts with authStatus 0.
    EXPECT_EQ(achievements->enabled, 1);
    EXPECT_EQ(stats->enabled, 1);
    EXPECT_EQ(userStorage->authStatus, 0);
}

TEST_F(UserCoreTest, ReleaseWritesAchievementsThenDestroysServicesStoreAndCore)
{
    // The current core is released first, so InitUserCore takes up the recording core instead of
    // making its own.
    ReleaseUserCore();
    userCore = dummyCore = new RecordingCore();
    InitUserCore();
    EXPECT_EQ(userCore, dummyCore);
    InstallRecordingServices();
    // Removed so that the size check sees only what this release writes.
    remove("Achievements.bin");

    ReleaseUserCore();
    // Release writes a 1024-byte achievements file, destroys the services in service order, then
    // shuts down and destroys the core.
    EXPECT_EQ(ReadWholeFile("Achievements.bin").size(), 1024u);
    EXPECT_EQ(calls, (std::vector<std::string>{"~achievements", "~leaderboards", "~presence", "~stats", "~storage",
                                               "core.Shutdown", "~core"}));
    EXPECT_EQ(userCore, nullptr);
    EXPECT_EQ(dummyCore, nullptr);
    EXPECT_EQ(achievements, nullptr);
    EXPECT_EQ(userStorage, nullptr);
    EXPECT_EQ(userDBStorage, nullptr);
    // Started again so a core exists after the test.
    InitUserCore();
}

TEST_F(UserCoreTest, StartEmptiesTheBasePathAndSetsThePlatformValues)
{
    strcpy(basePath, "somewhere/");
    // All three fields are set to 7 to see InitUserCore reset them.
    platformSettings = {7, 7, 7};
    engineCore.confirmButtonFlip = 1;
    const int32_t devMenu = engineCore.devMenu;
    engineCore.devMenu = 0;
    // With the dev menu off, start clears basePath and sets platform, language and region to 0,
    // but leaves confirmButtonFlip as it was.
    InitUserCore();
    EXPECT_STREQ(basePath, "");
    EXPECT_EQ(platformSettings.platform, 0);
    EXPECT_EQ(platformSettings.language, 0);
    EXPECT_EQ(platformSettings.region, 0);
    EXPECT_EQ(engineCore.confirmButtonFlip, 1);
    engineCore.devMenu = devMenu;
    engineCore.confirmButtonFlip = 0;
}

TEST_F(UserCoreTest, LaunchManualLogsAndExitGameStopsTheLoop)
{
    LaunchManual();
    EXPECT_EQ(Log(), "EMPTY LaunchManual()\n");
    engineRunning = 1;
    ExitGame();
    EXPECT_EQ(engineRunning, 0);
    // The reserved query answers 0 for 5.
    EXPECT_EQ(CoreReservedQuery(5), 0);
}

} // namespace
