/*
 * Defines the achievement list, which starts empty.
 */
#include "Legacy/World/PlatformStandIns.hpp"

std::vector<AchievementInfo> achievementList;
