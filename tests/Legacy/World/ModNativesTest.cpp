// The generation 4 natives that list, switch and reorder mods, open the mod manager, reload the
// engine and test for data files.

#include <gtest/gtest.h>

#include <vector>

#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/ModNatives.hpp"
#include "Legacy/World/NativeTestSupport.hpp"
#include "Mods/ModTestSupport.hpp"
#include "support/TempDir.hpp"

using namespace Legacy;

namespace {

using ModNatives = NativeTest;

std::vector<std::string> ModNames()
{
    std::vector<std::string> names;
    for (const ModEntry &mod : modList)
        names.push_back(mod.name);
    return names;
}

} // namespace

TEST_F(ModNatives, TextsGoToTheMenusNextRowWithTheHighlightsLowByte)
{
    AddMod("Alpha", true);
    AddMod("Beta", false);
    for (const char *row : {"one", "two", "three"})
        AddTextMenuEntry(&textMenus[1], row);

    Call(NativeGetModName, 1, 0x1FF, 1);
    ASSERT_EQ(textMenus[1].rowCount, 4);
    EXPECT_EQ(Row(1, 3), "Beta");
    EXPECT_EQ(textMenus[1].entryHighlight[3], 0xFF);

    Call(NativeGetModDescription, 0, 1, 0);
    Call(NativeGetModAuthor, 0, 2, 0);
    Call(NativeGetModVersion, 0, 0, 1);
    ASSERT_EQ(textMenus[0].rowCount, 3);
    EXPECT_EQ(Row(0, 0), "Alpha does things");
    EXPECT_EQ(Row(0, 1), "Alpha author");
    EXPECT_EQ(Row(0, 2), "1.0");
    EXPECT_EQ(textMenus[0].entryHighlight[1], 2);

    // Other menu numbers and indexes past the list add nothing.
    Call(NativeGetModName, 2, 0, 0);
    Call(NativeGetModName, -1, 0, 0);
    Call(NativeGetModName, 0, 0, 2);
    Call(NativeGetModName, 0, 0, -1);
    NativeGetModName(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(textMenus[0].rowCount, 3);
    EXPECT_EQ(textMenus[1].rowCount, 4);

    // A menu whose text is full still gets the row, cut to nothing.
    textMenus[0].textPos = TEXTDATA_SIZE;
    Call(NativeGetModName, 0, 0, 0);
    ASSERT_EQ(textMenus[0].rowCount, 4);
    EXPECT_EQ(textMenus[0].entrySize[3], 0);
}

TEST_F(ModNatives, CountAndActiveFlags)
{
    AddMod("Alpha", true);
    AddMod("Beta", false);
    Call(NativeGetModCount);
    EXPECT_EQ(CheckResult(), 2);

    Call(NativeGetModActive, 0);
    EXPECT_EQ(CheckResult(), 1);
    CheckResult() = 7;
    Call(NativeGetModActive, 2);
    EXPECT_EQ(CheckResult(), 0) << "past the list the answer is 0";

    Call(NativeSetModActive, 1, 5);
    EXPECT_EQ(modList[1].active, 1);
    Call(NativeSetModActive, 0, 0);
    EXPECT_EQ(modList[0].active, 0);
    Call(NativeSetModActive, 2, 1);
    NativeSetModActive(&slots[0], nullptr, nullptr, nullptr);
    EXPECT_EQ(modList[0].active, 0);
    EXPECT_EQ(modList[1].active, 1);
}

TEST_F(ModNatives, MoveSwapsWithANeighbourInsideTheList)
{
    struct Case {
        int32_t index;
        int32_t up;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {0, 1, {"A", "B", "C"}},  // the first cannot move up
        {2, 0, {"A", "B", "C"}},  // the last cannot move down
        {3, 1, {"A", "B", "C"}},  // past the end
        {-1, 0, {"A", "B", "C"}}, // negative
        {1, 1, {"B", "A", "C"}},
        {1, 0, {"A", "C", "B"}},
        {0, 0, {"B", "A", "C"}},
        {2, 9, {"A", "C", "B"}},  // any up value not 0 means up
    };
    for (const Case &c : cases) {
        modList.clear();
        for (const char *name : {"A", "B", "C"})
            AddMod(name, true);
        Call(NativeMoveMod, c.index, c.up);
        EXPECT_EQ(ModNames(), c.after) << c.index << " " << c.up;
    }

    // The last case left "A", "C", "B".
    int32_t index = 1;
    NativeMoveMod(&index, nullptr, nullptr, nullptr);
    NativeMoveMod(nullptr, &index, nullptr, nullptr);
    EXPECT_EQ(ModNames(), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(ModNatives, FileExistsOpensThroughTheDataFiles)
{
    WriteWholeFile("Data/Game/Here.txt", "x");
    CallText(NativeFileExists, "Data/Game/Here.txt");
    EXPECT_EQ(CheckResult(), 1);
    CallText(NativeFileExists, "Data/Game/data/../Here.txt");
    EXPECT_EQ(CheckResult(), 0);
    CallText(NativeFileExists, "Data/Game/Missing.txt");
    EXPECT_EQ(CheckResult(), 0);

    // Without a text nothing is asked.
    CheckResult() = 5;
    Call(NativeFileExists);
    EXPECT_EQ(CheckResult(), 5);
}

TEST_F(ModNatives, ModMenuAndRefreshOpenTheDeveloperMenuFromTheGame)
{
    engineCore.generation = 4;
    engineCore.legacyState = 2;
    Call(NativeOpenModMenu);
    EXPECT_EQ(devMenu.screen, DevMenuMods);
    EXPECT_EQ(devMenu.savedState, 2);
    EXPECT_EQ(engineCore.legacyState, 0);

    // Called while the game runs, the reload first saves the game's state for resume and leaves the
    // full reload pending.
    CloseDevMenu();
    devMenu.reloadPending = 0;
    devMenu.generationOnOpen = 0;
    engineCore.legacyState = 5;
    Call(NativeRefreshEngine);
    EXPECT_EQ(devMenu.savedState, 5);
    EXPECT_EQ(devMenu.generationOnOpen, 4);
    EXPECT_EQ(devMenu.reloadPending, 1);

    // While the menu shows, the saved state stays.
    devMenu.reloadPending = 0;
    engineCore.generation = 4;
    engineCore.legacyState = 0;
    Call(NativeRefreshEngine);
    EXPECT_EQ(devMenu.savedState, 5);
    EXPECT_EQ(devMenu.reloadPending, 0);
    CloseDevMenu(); // resumes the channels the menu paused
}

TEST_F(ModNatives, RefreshKeepsAModThatForcesAnotherGeneration)
{
    // A generation 4 game whose script switches on a mod that forces generation 3, then refreshes:
    // the mod stays on and decides the generation, as it does through the mod screen.
    ModScope scope;
    ResetLegacyConfigState();
    LegacyConfigData four;
    four.generation = 4;
    four.title = "Base Four";
    LegacyConfigData three;
    three.generation = 3;
    three.title = "Modded Three";
    WriteWholeFile("Data/Game/GameConfig.bin", WriteLegacyGameConfig(four));
    WriteModList("mods", {{"Three", "n"}});
    WriteModFolder("mods", "Three", {{"ModID", "Three"}, {"ForceVersion", "3"}});
    WriteModFile("mods", "Three", "Data/Game/GameConfig.bin", WriteLegacyGameConfig(three));
    engineCore.generation = 4;
    LoadMods(false, false);
    ASSERT_EQ(modList.size(), 1u);
    engineCore.legacyState = 2;

    RunScript("temp0 = 0\n"
              "CallNativeFunction2(SetModActive,temp0,1)\n"
              "CallNativeFunction(RefreshEngine)\n",
              {"SetModActive", "RefreshEngine"});
    EXPECT_EQ(modList[0].active, 1);
    EXPECT_EQ(engineCore.generation, 3);
    EXPECT_EQ(std::string(gameTitle.version), "Legacy v3 Mode");
    EXPECT_EQ(engineCore.legacyState, 0);
    EXPECT_EQ(devMenu.reloadPending, 1);
    CloseDevMenu();
}

TEST_F(ModNatives, ScriptListsAndSwitchesModsByGlobalNames)
{
    AddMod("Alpha", true);
    AddMod("Beta", false);
    RunScript("CallNativeFunction(GetModCount)\n"
              "temp0 = checkResult\n"
              "temp1 = 1\n"
              "CallNativeFunction4(GetModName,0,3,temp1,0)\n"
              "CallNativeFunction2(SetModActive,temp1,1)\n"
              "CallNativeFunction2(MoveMod,temp1,1)\n"
              "CallNativeFunction2(GetModActive,0,0)\n"
              "temp2 = checkResult\n",
              {"GetModCount", "GetModName", "SetModActive", "MoveMod", "GetModActive"});
    EXPECT_EQ(Temp(0), 2);
    ASSERT_EQ(textMenus[0].rowCount, 1);
    EXPECT_EQ(Row(0, 0), "Beta");
    EXPECT_EQ(textMenus[0].entryHighlight[0], 3);
    EXPECT_EQ(ModNames(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(Temp(2), 1);
}
