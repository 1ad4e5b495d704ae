/*
 * Holds the active stats and rich-presence services and forwards the table operations to them.
 * Without a service the calls do nothing, and stats read as disabled.
 */
#include "User/Stats.hpp"

UserStats *stats = nullptr;
UserRichPresence *richPresence = nullptr;

void SetPresence(int32_t id, EngineString *text)
{
    if (richPresence)
        richPresence->SetPresence(id, text);
}

void TrackStat(void *stat)
{
    if (stats)
        stats->TrackStat((StatInfo *)stat);
}

int32_t GetStatsEnabled()
{
    return stats ? stats->enabled : 0;
}

void SetStatsEnabled(int32_t enabled)
{
    if (stats)
        stats->enabled = enabled;
}
