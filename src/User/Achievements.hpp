#pragma once
// Achievements: the per-scene asset load and the per-frame popup step. Until the achievement list
// lands both do nothing.

void LoadAchievementAssets();
void ProcessAchievements();
