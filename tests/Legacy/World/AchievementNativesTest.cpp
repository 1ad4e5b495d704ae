// The generation 4 natives that build, read and describe the achievement list.

#include <gtest/gtest.h>

#include "Legacy/World/AchievementNatives.hpp"
#include "Legacy/World/NativeTestSupport.hpp"

using namespace Legacy;

namespace {

using AchievementNatives = NativeTest;

} // namespace

TEST_F(AchievementNatives, TextNativesNeedTheStatementsText)
{
    CallText(NativeAddAchievement, "Speedy");
    ASSERT_EQ(achievementList.size(), 1u);
    EXPECT_EQ(achievementList[0].identifier, "Speedy");
    EXPECT_EQ(achievementList[0].name, "Speedy");
    EXPECT_EQ(achievementList[0].description, "");
    EXPECT_EQ(achievementList[0].achieved, 0);

    CallText(NativeSetAchievementDescription, "Run fast", 0);
    EXPECT_EQ(achievementList[0].description, "Run fast");

    // Without a text the second place is a value slot, even when the text buffer still holds the
    // last statement's text.
    Call(NativeAddAchievement);
    Call(NativeSetAchievementDescription, 0, 0);
    EXPECT_EQ(achievementList.size(), 1u);
    EXPECT_EQ(achievementList[0].description, "Run fast");

    // An index past the list, negative ones included, describes nothing.
    CallText(NativeSetAchievementDescription, "Nobody", 1);
    CallText(NativeSetAchievementDescription, "Nobody", -1);
    NativeSetAchievementDescription(nullptr, v4::scriptText, nullptr, nullptr);
    EXPECT_EQ(achievementList[0].description, "Run fast");
}

TEST_F(AchievementNatives, CountAndAchievedFlagsReachTheCheckResult)
{
    achievementList = {{"a", "A", "", 0}, {"b", "B", "", 5}};
    Call(NativeGetAchievementCount);
    EXPECT_EQ(CheckResult(), 2);
    Call(NativeGetAchievement, 1);
    EXPECT_EQ(CheckResult(), 100);
    Call(NativeGetAchievement, 0);
    EXPECT_EQ(CheckResult(), 0);

    // Past the list the check result stays as it was.
    CheckResult() = 7;
    Call(NativeGetAchievement, 2);
    Call(NativeGetAchievement, -1);
    NativeGetAchievement(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(CheckResult(), 7);

    Call(NativeClearAchievements);
    EXPECT_TRUE(achievementList.empty());
    Call(NativeGetAchievementCount);
    EXPECT_EQ(CheckResult(), 0);
}

TEST_F(AchievementNatives, NamesAndDescriptionsAppendMenuRows)
{
    achievementList = {{"a", "Alpha", "First one", 1}};
    textMenus[1].entryHighlight[0] = 9;
    Call(NativeGetAchievementName, 0, 1);
    Call(NativeGetAchievementDescription, 0, 1);
    ASSERT_EQ(textMenus[1].rowCount, 2);
    EXPECT_EQ(Row(1, 0), "Alpha");
    EXPECT_EQ(Row(1, 1), "First one");
    EXPECT_EQ(textMenus[1].entryHighlight[0], 0);

    // Only the two text menus take rows; an index past the list adds none.
    Call(NativeGetAchievementName, 0, 2);
    Call(NativeGetAchievementName, 0, -1);
    Call(NativeGetAchievementName, 1, 0);
    EXPECT_EQ(textMenus[0].rowCount, 0);
    EXPECT_EQ(textMenus[1].rowCount, 2);

    // A menu with every row used keeps its last row.
    textMenus[0].rowCount = TEXTENTRY_COUNT;
    textMenus[0].entryHighlight[TEXTENTRY_COUNT - 1] = 3;
    Call(NativeGetAchievementName, 0, 0);
    EXPECT_EQ(textMenus[0].rowCount, TEXTENTRY_COUNT);
    EXPECT_EQ(textMenus[0].entryHighlight[TEXTENTRY_COUNT - 1], 3);
}

TEST_F(AchievementNatives, ScriptCallsThemByTheirGlobalNames)
{
    RunScript("CallNativeFunction2(AddAchievement,\"Speedy\",0)\n"
              "CallNativeFunction2(AddAchievement,\"Ringer\",0)\n"
              "CallNativeFunction2(SetAchievementDescription,\"Hold 100\",1)\n"
              "CallNativeFunction2(SetAchievement,1,1)\n"
              "CallNativeFunction(GetAchievementCount)\n"
              "temp0 = checkResult\n"
              "temp1 = 1\n"
              "CallNativeFunction2(GetAchievement,temp1,0)\n"
              "temp2 = checkResult\n"
              "CallNativeFunction2(GetAchievementDescription,temp1,0)\n",
              {"AddAchievement", "SetAchievementDescription", "SetAchievement", "GetAchievementCount",
               "GetAchievement", "GetAchievementDescription"});
    ASSERT_EQ(achievementList.size(), 2u);
    EXPECT_EQ(achievementList[1].name, "Ringer");
    EXPECT_EQ(Temp(0), 2);
    EXPECT_EQ(Temp(2), 100);
    ASSERT_EQ(textMenus[0].rowCount, 1);
    EXPECT_EQ(Row(0, 0), "Hold 100");
}
