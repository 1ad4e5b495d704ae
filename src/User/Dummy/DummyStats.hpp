#pragma once
// The local stats and rich-presence services: they write what they are given to the log.

#include "User/Stats.hpp"

class DummyStats : public UserStats {
public:
    void StageLoad() override;
    void FrameInit() override;
    void OnEvent() override;
    void TrackStat(StatInfo *stat) override;
};

class DummyRichPresence : public UserRichPresence {
public:
    void StageLoad() override;
    void FrameInit() override;
    void OnEvent() override;
    void SetPresence(int32_t id, EngineString *text) override;
};
