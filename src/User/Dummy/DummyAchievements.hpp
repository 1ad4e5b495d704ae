#pragma once
// The local achievement service: unlocks entries of the achievement list, queues their notices and
// writes "Achievements.bin" at each new unlock.

#include "User/Achievements.hpp"

class DummyAchievements : public UserAchievements {
public:
    void FrameInit() override;
    void StageLoad() override;
    void OnEvent() override;
    bool32 CheckAchievementsEnabled() override;
    void SetAchievementNames(EngineString *names, int32_t count) override;
    EngineString *GetAchievementText(EngineString *text) override;
    EngineString *GetAchievementName(EngineString *name, int32_t id) override;
    bool32 CheckAchievementPopupsEnabled() override;
    int32_t GetNextAchievementID() override;
    void PopAchievementID() override;
    void TryUnlockAchievement(void *achievement) override;
};
