/*
 * Provides the local platform core and the code that installs and tears down the user layer.
 * InitUserCore replaces every service with a local one and keeps an already active core. It then
 * reads platform, language, region and button flip from that core before setting up the
 * achievement text and list. ReleaseUserCore saves achievements, destroys the services and user
 * storage, and then shuts the core down. Platform answers come from GetSystemValue, a table keyed
 * by hashes of value names. The free functions at the end return fixed values when no core exists.
 */
#include "User/Dummy/DummyCore.hpp"

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"
#include "User/Achievements.hpp"
#include "User/Dummy/DummyAchievements.hpp"
#include "User/Dummy/DummyLeaderboards.hpp"
#include "User/Dummy/DummyStats.hpp"
#include "User/Dummy/DummyUserStorage.hpp"
#include "User/Leaderboards.hpp"
#include "User/Stats.hpp"
#include "User/UserDB.hpp"
#include "User/UserFiles.hpp"
#include "User/UserStorage.hpp"

UserCore *userCore = nullptr;
DummyCore *dummyCore = nullptr;

// Walks the name from its last character to its first, multiplying by 33 and XORing in each
// sign-extended byte; a null name returns the seed. For "A" (65): 5381 * 33 = 177573, and XOR 65
// gives 177636.
uint32_t HashSystemValueName(const char *name)
{
    uint32_t hash = 5381;
    if (!name)
        return hash;
    for (size_t c = strlen(name); c > 0; --c)
        hash = (hash * 33) ^ (uint32_t)(int32_t)(int8_t)name[c - 1];
    return hash;
}

// Lookup is by hash only. The two live values are checked before the table, and within the table
// the first entry whose hash matches wins. Names not listed, such as SYSTEM_REGION, give 0. Every
// hash is recomputed on each call.
int32_t GetSystemValue(uint32_t hash)
{
    struct Entry {
        const char *name;
        int32_t value;
    };
    static const Entry fixedValues[] = {
        {"SYSTEM_LANGUAGE", 0},
        {"SYSTEM_LEADERBOARD_STATUS", 200},
        {"SYSTEM_LEADERBOARD_LOAD_TIME", 120},
        {"SYSTEM_USERSTORAGE_AUTH_STATUS", 200},
        {"SYSTEM_USERSTORAGE_STORAGE_STATUS", 200},
        {"SYSTEM_USERSTORAGE_AUTH_TIME", 30},
        {"SYSTEM_USERSTORAGE_STORAGE_INIT_TIME", 30},
        {"SYSTEM_USERSTORAGE_STORAGE_LOAD_TIME", 30},
        {"SYSTEM_USERSTORAGE_STORAGE_SAVE_TIME", 30},
        {"SYSTEM_USERSTORAGE_STORAGE_DELETE_TIME", 30},
    };
    // This value and the next are read from engineCore at call time rather than fixed in the
    // table.
    if (hash == HashSystemValueName("SYSTEM_PLATFORM"))
        return engineCore.devMenu ? 255 : 0;
    if (hash == HashSystemValueName("SYSTEM_CONFIRM_FLIP"))
        return engineCore.confirmButtonFlip;
    for (const Entry &entry : fixedValues) {
        if (hash == HashSystemValueName(entry.name))
            return entry.value;
    }
    return 0;
}

bool32 DummyCore::CheckAPIInitialized()
{
    return 1;
}

bool32 DummyCore::CheckFocusLost()
{
    return focusLost;
}

int32_t DummyCore::CheckEnginePause()
{
    return 0;
}

// The services' hooks, in the order achievements, leaderboards, rich presence, stats, storage.
void DummyCore::StageLoad()
{
    if (achievements)
        achievements->StageLoad();
    if (leaderboards)
        leaderboards->StageLoad();
    if (richPresence)
        richPresence->StageLoad();
    if (stats)
        stats->StageLoad();
    if (userStorage)
        userStorage->StageLoad();
}

void DummyCore::FrameInit()
{
    if (achievements)
        achievements->FrameInit();
    if (leaderboards)
        leaderboards->FrameInit();
    if (richPresence)
        richPresence->FrameInit();
    if (stats)
        stats->FrameInit();
    if (userStorage)
        userStorage->FrameInit();
}

void DummyCore::OnEvent()
{
    if (achievements)
        achievements->OnEvent();
    if (leaderboards)
        leaderboards->OnEvent();
    if (richPresence)
        richPresence->OnEvent();
    if (stats)
        stats->OnEvent();
    if (userStorage)
        userStorage->OnEvent();
}

int32_t DummyCore::GetUserLanguage()
{
    return GetSystemValue(HashSystemValueName("SYSTEM_LANGUAGE"));
}

int32_t DummyCore::GetUserRegion()
{
    return GetSystemValue(HashSystemValueName("SYSTEM_REGION"));
}

int32_t DummyCore::GetUserPlatform()
{
    return GetSystemValue(HashSystemValueName("SYSTEM_PLATFORM"));
}

int32_t DummyCore::GetConfirmButtonFlip()
{
    return GetSystemValue(HashSystemValueName("SYSTEM_CONFIRM_FLIP"));
}

void DummyCore::LaunchManual()
{
    PrintLog(LogNormal, "EMPTY LaunchManual()");
}

void DummyCore::ExitGame()
{
    engineRunning = 0;
}

int32_t DummyCore::GetDefaultGamepadType()
{
    return platformSettings.platform == 3 ? 0x204 : 0x200;
}

int32_t DummyCore::ReservedQuery(int32_t)
{
    return 0;
}

namespace {

// Deleting and nulling in one step leaves no pointer to a destroyed service. Deleting a null
// pointer does nothing, so a first call is harmless.
template <typename Service>
void DestroyService(Service *&service)
{
    delete service;
    service = nullptr;
}

} // namespace

DummyCore *InitDummyCore()
{
    DummyCore *core = new DummyCore();
    // Each existing service is destroyed before its replacement is installed, so calling this
    // again swaps every service for a fresh one.
    DestroyService(achievements);
    achievements = new DummyAchievements();
    DestroyService(leaderboards);
    leaderboards = new DummyLeaderboards();
    DestroyService(richPresence);
    richPresence = new DummyRichPresence();
    DestroyService(stats);
    stats = new DummyStats();
    DestroyService(userStorage);
    userStorage = new DummyUserStorage();
    return core;
}

void InitUserCore()
{
    ResetUserFileHooks();
    // The active core is kept, also when it is the local core this layer created before; the
    // services are replaced in every case.
    if (dummyCore != userCore)
        delete dummyCore;
    // A new core is always created, because InitDummyCore also installs the services. When another
    // core is already active, the new core object is deleted but its services stay installed.
    DummyCore *created = InitDummyCore();
    if (!userCore) {
        userCore = dummyCore = created;
    }
    else {
        delete created;
        if (dummyCore != userCore)
            dummyCore = nullptr;
    }

    if (!userDBStorage)
        userDBStorage = new UserDBStorage();

    // These settings are read only after the active core is settled, and before the achievement
    // list is built.
    platformSettings.platform = userCore->GetUserPlatform();
    platformSettings.language = userCore->GetUserLanguage();
    platformSettings.region = userCore->GetUserRegion();
    engineCore.confirmButtonFlip = userCore->GetConfirmButtonFlip();
    InitAchievementNoticeText();
    InitAchievementList();
}

void ReleaseUserCore()
{
    // A layer that never started (the pools could not be created) writes nothing.
    if (!userCore)
        return;
    // Achievements are saved while the list and the mod folder are still in place, before the
    // achievement service is destroyed.
    SaveAchievements();
    // Storage goes last of the services: its queued saves and deletes are carried out as it goes.
    DestroyService(achievements);
    DestroyService(leaderboards);
    DestroyService(richPresence);
    DestroyService(stats);
    DestroyService(userStorage);
    delete userDBStorage;
    userDBStorage = nullptr;

    // Shutdown runs after the services are gone. dummyCore is deleted separately only when it is a
    // different object from userCore, so the same object is never deleted twice.
    userCore->Shutdown();
    if (dummyCore != userCore)
        delete dummyCore;
    delete userCore;
    userCore = nullptr;
    dummyCore = nullptr;
}

// This wrapper and the ones below answer with fixed defaults when no core exists.
int32_t GetUserLanguage()
{
    return userCore ? userCore->GetUserLanguage() : 0;
}

int32_t GetConfirmButtonFlip()
{
    return userCore ? userCore->GetConfirmButtonFlip() : 0;
}

void ExitGame()
{
    // Without a core the run flag is cleared directly, so exiting works the same either way.
    if (userCore)
        userCore->ExitGame();
    else
        engineRunning = 0;
}

void LaunchManual()
{
    if (userCore)
        userCore->LaunchManual();
}

int32_t GetDefaultGamepadType()
{
    return userCore ? userCore->GetDefaultGamepadType() : 0x200;
}

int32_t CoreReservedQuery(int32_t value)
{
    return userCore ? userCore->ReservedQuery(value) : 0;
}
