#pragma once
// Stand-in for the achievement list of the platform services, which are not in the engine yet: the
// legacy achievement native marks entries of this list. The platform services replace it.

#include <cstdint>
#include <string>
#include <vector>

struct AchievementInfo {
    std::string identifier;
    std::string name;
    std::string description;
    int32_t achieved = 0;
};

extern std::vector<AchievementInfo> achievementList;
