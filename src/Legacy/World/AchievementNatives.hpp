#pragma once
// The natives through which generation 4 scripts build, read and describe the achievement list.
// Arguments as NativeFunction describes; a result for the script goes into the check result.

namespace Legacy {

// Text: appends an entry whose identifier and name are the text, not achieved.
void NativeAddAchievement(void *first, void *second, void *third, void *fourth);
// (index, text): the entry's description := the text.
void NativeSetAchievementDescription(void *first, void *second, void *third, void *fourth);
// Empties the list.
void NativeClearAchievements(void *first, void *second, void *third, void *fourth);
// Check result: the number of entries.
void NativeGetAchievementCount(void *first, void *second, void *third, void *fourth);
// (index): check result 100 for an achieved entry, else 0; past the list it stays as it was.
void NativeGetAchievement(void *first, void *second, void *third, void *fourth);
// (index, menu): the entry's name or description as a new row of the menu, highlight 0.
void NativeGetAchievementName(void *first, void *second, void *third, void *fourth);
void NativeGetAchievementDescription(void *first, void *second, void *third, void *fourth);

} // namespace Legacy
