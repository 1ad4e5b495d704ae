#include "User/Achievements.hpp"

void LoadAchievementAssets() {}

void ProcessAchievements() {}
