#include "User/Dummy/DummyCore.hpp"

#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"

UserCore *userCore = nullptr;
DummyCore *dummyCore = nullptr;

uint32_t HashSystemValueName(const char *name)
{
    uint32_t hash = 5381;
    if (!name)
        return hash;
    for (size_t c = strlen(name); c > 0; --c)
        hash = (hash * 33) ^ (uint32_t)(int32_t)(int8_t)name[c - 1];
    return hash;
}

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

// The services' scene and frame hooks run here once the services exist.
void DummyCore::StageLoad() {}
void DummyCore::FrameInit() {}
void DummyCore::OnEvent() {}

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

DummyCore *InitDummyCore()
{
    return new DummyCore();
}

void InitUserCore()
{
    delete dummyCore;
    if (userCore == dummyCore)
        userCore = nullptr;
    dummyCore = InitDummyCore();
    if (!userCore) {
        userCore = dummyCore;
    }
    else {
        delete dummyCore;
        dummyCore = nullptr;
    }

    platformSettings.platform = userCore->GetUserPlatform();
    platformSettings.language = userCore->GetUserLanguage();
    platformSettings.region = userCore->GetUserRegion();
    engineCore.confirmButtonFlip = userCore->GetConfirmButtonFlip();
    // The achievement list and "Achievements.bin" are read here once the achievements exist.
}

void ReleaseUserCore()
{
    if (!userCore)
        return;
    // "Achievements.bin" is written here once the achievements exist; a layer that never
    // started (the pools could not be created) writes nothing.
    userCore->Shutdown();
    if (dummyCore != userCore)
        delete dummyCore;
    delete userCore;
    userCore = nullptr;
    dummyCore = nullptr;
}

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
