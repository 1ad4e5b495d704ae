#pragma once
// Stats and rich presence: what a platform would report about the player's play and show to
// other players.

#include <cstdint>

#include "KOBU/Types.hpp"
#include "KOBU/UserServices.hpp"

class UserStats {
public:
    virtual ~UserStats() = default;
    virtual void StageLoad() = 0;
    virtual void FrameInit() = 0;
    virtual void OnEvent() = 0;
    virtual void TrackStat(StatInfo *stat) = 0;

    int32_t enabled = 1; // set to 1 again at every scene load
};

class UserRichPresence {
public:
    virtual ~UserRichPresence() = default;
    virtual void StageLoad() = 0;
    virtual void FrameInit() = 0;
    virtual void OnEvent() = 0;
    virtual void SetPresence(int32_t id, EngineString *text) = 0;

    int32_t presenceID = 0;
};

extern UserStats *stats;
extern UserRichPresence *richPresence;

// Platform-services table operations.
void SetPresence(int32_t id, EngineString *text);
void TrackStat(void *stat);
int32_t GetStatsEnabled();
void SetStatsEnabled(int32_t enabled);
