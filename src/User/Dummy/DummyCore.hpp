#pragma once
// The local, offline platform core: fixed answers from the system-value table.

#include "User/UserCore.hpp"

class DummyCore : public UserCore {
public:
    bool32 CheckAPIInitialized() override;
    bool32 CheckFocusLost() override;
    int32_t CheckEnginePause() override;
    void StageLoad() override;
    void FrameInit() override;
    void OnEvent() override;
    int32_t GetUserLanguage() override;
    int32_t GetUserRegion() override;
    int32_t GetUserPlatform() override;
    int32_t GetConfirmButtonFlip() override;
    void LaunchManual() override;
    // Clears engineRunning: the frame loop ends after the current frame.
    void ExitGame() override;
    int32_t GetDefaultGamepadType() override;
    int32_t ReservedQuery(int32_t value) override;

    uint8_t focusLost = 0; // never set by the local core
};

// The DummyCore this layer created; the same object as userCore here.
extern DummyCore *dummyCore;

// Creates a new local core.
DummyCore *InitDummyCore();

// The system-value table, keyed by HashSystemValueName of the value's name.
uint32_t HashSystemValueName(const char *name);
int32_t GetSystemValue(uint32_t hash);
