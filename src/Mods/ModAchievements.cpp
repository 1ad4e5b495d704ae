/*
 * Answers the mod table's achievement questions straight from achievementList, addressing entries
 * by their position in it; an index from CountAchievements or GetAchievementIndexByID points at
 * the same entry only while the list keeps its order and length.
 */
#include "Mods/ModAchievements.hpp"

#include <string>

#include "Core/EngineStrings.hpp"
#include "User/Achievements.hpp"

void GetAchievementInfo(uint32_t index, EngineString *name, EngineString *description, EngineString *identifier,
                        int32_t *achieved)
{
    // An index past the end leaves every output untouched, the achieved value included.
    if (index >= achievementList.size())
        return;
    const AchievementInfo &entry = achievementList[index];
    InitString(name, entry.name.c_str(), 0);
    InitString(description, entry.description.c_str(), 0);
    InitString(identifier, entry.identifier.c_str(), 0);
    if (achieved)
        *achieved = entry.achieved;
}

int32_t GetAchievementIndexByID(const char *identifier)
{
    if (!identifier)
        return -1;
    for (size_t i = 0; i < achievementList.size(); ++i) {
        if (achievementList[i].identifier == identifier)
            return (int32_t)i;
    }
    return -1;
}

int32_t CountAchievements() { return (int32_t)achievementList.size(); }
