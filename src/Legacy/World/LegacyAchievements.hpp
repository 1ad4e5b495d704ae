#pragma once
// Achievements and leaderboards as legacy scripts report them: log lines, and for generation 4 the
// achieved flag of the achievement list.

#include <cstdint>

namespace Legacy {

namespace v3 {
void SetAchievement(int32_t id, int32_t value);
void SetLeaderboard(int32_t id, int32_t score);
} // namespace v3

namespace v4 {
// Nothing when either address is null.
void SetAchievement(int32_t *id, int32_t *value);
void SetLeaderboard(int32_t *id, int32_t *score);
} // namespace v4

} // namespace Legacy
