/*
 * Script natives that edit and read the achievement list. Each native reads its arguments through
 * NativeValue or NativeText and does nothing when an argument, or the entry an index names, is
 * missing. Otherwise it changes achievementList, reports through SetNativeResult, or appends a
 * menu row. Every index lookup goes through AchievementAt.
 */
#include "Legacy/World/AchievementNatives.hpp"

#include <string>

#include "Legacy/World/NativeArguments.hpp"
#include "User/Achievements.hpp"

namespace Legacy {

namespace {

// The entry at a script index, or null when the index is not below the entry count.
AchievementInfo *AchievementAt(const int32_t *index)
{
    // The unsigned cast makes a negative index such as -1 compare as a huge value, so it fails the
    // same bound check as an index past the end.
    if (!index || (uint32_t)*index >= achievementList.size())
        return nullptr;
    return &achievementList[(uint32_t)*index];
}

// field is a member pointer selecting which string of the entry becomes the row, so the name and
// description natives share one body.
void AppendAchievementText(void *first, void *second, std::string AchievementInfo::*field)
{
    const AchievementInfo *entry = AchievementAt(NativeValue(first));
    const int32_t *menu = NativeValue(second);
    if (!entry || !menu)
        return;
    // Both the entry and the menu must be present; otherwise no row is added.
    AppendNativeMenuRow(*menu, (entry->*field).c_str(), 0);
}

} // namespace

void NativeAddAchievement(void *, void *second, void *, void *)
{
    // The same text serves as identifier and name, and the description starts empty.
    if (const char *name = NativeText(second))
        AddAchievementEntry(name, name, "");
}

void NativeSetAchievementDescription(void *first, void *second, void *, void *)
{
    AchievementInfo *entry = AchievementAt(NativeValue(first));
    const char *description = NativeText(second);
    if (entry && description)
        entry->description = description;
}

void NativeClearAchievements(void *, void *, void *, void *) { achievementList.clear(); }

// The count is cast to int32_t for the script's check result.
void NativeGetAchievementCount(void *, void *, void *, void *) { SetNativeResult((int32_t)achievementList.size()); }

void NativeGetAchievement(void *first, void *, void *, void *)
{
    if (const AchievementInfo *entry = AchievementAt(NativeValue(first)))
        SetNativeResult(entry->achieved ? 100 : 0);
}

void NativeGetAchievementName(void *first, void *second, void *, void *)
{
    AppendAchievementText(first, second, &AchievementInfo::name);
}

void NativeGetAchievementDescription(void *first, void *second, void *, void *)
{
    AppendAchievementText(first, second, &AchievementInfo::description);
}

} // namespace Legacy
