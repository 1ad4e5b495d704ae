// What mods ask about the achievement list: an entry's texts and flag, an identifier's position and
// the count.

#include <gtest/gtest.h>

#include <string>

#include "support/EngineStringText.hpp"
#include "Core/EngineStrings.hpp"
#include "Mods/ModAchievements.hpp"
#include "Mods/ModTestSupport.hpp"
#include "User/Achievements.hpp"

namespace {

} // namespace

TEST(ModAchievements, InfoIndexAndCountFollowTheList)
{
    ModScope scope;
    // achievementList is global, so the test starts from an empty list.
    achievementList.clear();
    EXPECT_EQ(CountAchievements(), 0);
    EXPECT_EQ(GetAchievementIndexByID("RING"), -1) << "an empty list has no position";

    // Two entries share "BOSS" so the lookup must return the lower index.
    achievementList = {{"RING", "Ring", "Collect one", 0}, {"BOSS", "Boss", "Beat it", 1}, {"BOSS", "Twin", "", 0}};
    EXPECT_EQ(CountAchievements(), 3);
    EXPECT_EQ(GetAchievementIndexByID("BOSS"), 1) << "the first entry with the identifier";
    EXPECT_EQ(GetAchievementIndexByID("boss"), -1) << "identifiers compare exactly";
    EXPECT_EQ(GetAchievementIndexByID(nullptr), -1);

    EngineString name{}, description{}, identifier{};
    int32_t achieved = -1;
    GetAchievementInfo(1, &name, &description, &identifier, &achieved);
    EXPECT_EQ(Text(name) + "|" + Text(description) + "|" + Text(identifier), "Boss|Beat it|BOSS");
    EXPECT_EQ(achieved, 1);

    // Null outputs are skipped; past the end nothing changes.
    GetAchievementInfo(0, &name, nullptr, nullptr, nullptr);
    EXPECT_EQ(Text(name), "Ring");
    // Both 3, equal to the count, and 0xFFFFFFFFu are past the end, so name keeps index 0's text
    // while the rest keep index 1's.
    GetAchievementInfo(3, &name, &description, &identifier, &achieved);
    GetAchievementInfo(0xFFFFFFFFu, &name, &description, &identifier, &achieved);
    EXPECT_EQ(Text(name) + "|" + Text(description) + "|" + Text(identifier), "Ring|Beat it|BOSS");
    EXPECT_EQ(achieved, 1);
    // Cleared again so later tests do not see these entries.
    achievementList.clear();
}
