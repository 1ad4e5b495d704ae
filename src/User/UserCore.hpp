#pragma once
// The platform-services core: what the engine asks about the user and the machine, and the hooks
// it runs at start-up, every frame, every scene load and shutdown. One implementation here, the
// local DummyCore. The engine calls the core and the five services (User/Achievements.hpp,
// Leaderboards.hpp, Stats.hpp, UserStorage.hpp) by the position of their virtual operations:
// keep the declaration order.

#include <cstdint>

#include "KOBU/Types.hpp"

class UserCore {
public:
    virtual ~UserCore() = default;
    virtual void Shutdown() {}
    virtual bool32 CheckAPIInitialized() = 0;
    virtual bool32 CheckFocusLost() = 0;
    virtual int32_t CheckEnginePause() = 0;
    virtual void StageLoad() = 0;
    virtual void FrameInit() = 0;
    virtual void OnEvent() = 0;
    virtual int32_t GetUserLanguage() = 0;
    virtual int32_t GetUserRegion() = 0;
    virtual int32_t GetUserPlatform() = 0;
    virtual int32_t GetConfirmButtonFlip() = 0;
    virtual void LaunchManual() = 0;
    virtual void ExitGame() = 0;
    virtual int32_t GetDefaultGamepadType() = 0;
    virtual int32_t ReservedQuery(int32_t value) = 0;
    virtual void ReservedA() {}
    virtual void ReservedB() {}
};

// The active core; null before InitUserCore and after ReleaseUserCore.
extern UserCore *userCore;

// Start-up of the platform services (after the pools, before the settings file): the user-file
// hooks and base path reset, a new local core with five new services (a core already active stays
// active), the user-table store, the platform values and the achievement list with
// "Achievements.bin".
void InitUserCore();

// Shutdown of the platform services: "Achievements.bin" written, the five services, the user-table
// store and the core destroyed. Nothing when they never started.
void ReleaseUserCore();

// Platform-services table operations of the core.
int32_t GetUserLanguage();
int32_t GetConfirmButtonFlip();
void ExitGame();
void LaunchManual();
int32_t GetDefaultGamepadType();
int32_t CoreReservedQuery(int32_t value);
