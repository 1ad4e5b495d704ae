/*
 * Legacy script achievement and leaderboard calls are turned into log lines. Only the generation 4
 * achievement call also changes state: it sets the achieved flag in the shared achievement list.
 */
#include "Legacy/World/LegacyAchievements.hpp"

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptSeams.hpp"

namespace Legacy {

void v3::SetAchievement(int32_t id, int32_t value)
{
    PrintLog(LogNormal, "[KOBUv3] Achieved achievement: %d (%d)!", id, value);
}

void v3::SetLeaderboard(int32_t id, int32_t score)
{
    PrintLog(LogNormal, "[KOBUv3] Setting Leaderboard %d score to %d...", id, score);
}

void v4::SetAchievement(int32_t *id, int32_t *value)
{
    if (!id || !value)
        return;
    PrintLog(LogNormal, "[KOBUv4] Achieved achievement: %d (%d)!", *id, *value);
    // An id outside the list is logged but changes nothing. Any nonzero value counts as achieved,
    // so a value of 5 stores 1.
    if (*id >= 0 && (size_t)*id < achievementList.size())
        achievementList[(size_t)*id].achieved = *value ? 1 : 0;
}

void v4::SetLeaderboard(int32_t *id, int32_t *score)
{
    if (!id || !score)
        return;
    PrintLog(LogNormal, "[KOBUv4] Setting Leaderboard %d score to %d...", *id, *score);
}

} // namespace Legacy
