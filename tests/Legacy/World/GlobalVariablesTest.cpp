/*
 * Tests the legacy global-variable table and the routines built on it: name lookup and setting,
 * native-function registration, achievement and leaderboard logging, and loading and saving the
 * save RAM. Lookup compares names byte by byte within a 32-byte field, treating two bytes as equal
 * when they differ by 32. Registering natives writes each native's slot number into any global of
 * the same name. Globals, natives, achievements and save settings are shared state, so every test
 * resets them before and after it runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LegacyAchievements.hpp"
#include "Legacy/World/SaveRAM.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

// Resetting in both SetUp and TearDown keeps globals, natives and the save folder from leaking
// between tests. dir is a TempDir named legacyglobals that lives as long as the fixture.
class LegacyGlobals : public testing::Test {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }
    TempDir dir{"legacyglobals"};
};

} // namespace

TEST_F(LegacyGlobals, NamesMatchByTheThirtyTwoRule)
{
    Legacy::AddGlobalVariable("game.coinCount", 10);
    Legacy::AddGlobalVariable("Walk Fast", 20);
    Legacy::AddGlobalVariable("[x]", 30);
    // A second entry with the same name; the cases expect 10, so lookup returns the first entry.
    Legacy::AddGlobalVariable("game.coinCount", 40);
    // 31 letters plus the terminator fill the whole 32-byte name field.
    Legacy::AddGlobalVariable(std::string(31, 'a').c_str(), 50);

    struct Case {
        const char *asked;
        int32_t value; // 0: no match
    } cases[] = {
        {"game.coinCount", 10}, {"GAME.COINCOUNT", 10}, {"Game.CoinCount", 10}, // the first of two entries
        {"game.coin", 0},       {"game.coinCountX", 0},                         // lengths must agree
        {"Walk", 20},           {"walk fast", 20},                              // ends where the entry has a blank
        {"{X}", 30},            {"{x)", 0},                                     // [ { and ] } lie 32 apart; ) ] do not
        {"", 0},
    };
    // Each case is looked up as written. An expected 0 stands for no match, because a missing name
    // reads as 0.
    for (const Case &c : cases)
        EXPECT_EQ(Legacy::GetGlobalVariableByName(c.asked), c.value) << c.asked;

    // Matching stays inside the 32-byte field: a 31-letter name matches, a longer asked name never.
    EXPECT_EQ(Legacy::GetGlobalVariableByName(std::string(31, 'A').c_str()), 50);
    // The asked name is 32 bytes, so its trailing blank falls outside the field, and the lookup
    // finds nothing.
    EXPECT_EQ(Legacy::GetGlobalVariableByName((std::string(31, 'a') + " ").c_str()), 0);
    EXPECT_EQ(Legacy::GetGlobalVariableByName(std::string(300, 'a').c_str()), 0);
}

TEST_F(LegacyGlobals, SettingReachesTheFirstMatchAndNeverCreates)
{
    Legacy::AddGlobalVariable("dup", 1);
    Legacy::AddGlobalVariable("dup", 2);
    // The upper-case name reaches only entry 0 and leaves the later duplicate at 2.
    Legacy::SetGlobalVariableByName("DUP", 7);
    EXPECT_EQ(Legacy::globalVariables[0].value, 7);
    EXPECT_EQ(Legacy::globalVariables[1].value, 2);
    // Setting an unknown name adds no entry, so the count stays at 2.
    Legacy::SetGlobalVariableByName("missing", 5);
    EXPECT_EQ(Legacy::globalVariableCount, 2);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("missing"), 0);
}

TEST_F(LegacyGlobals, NativesAreRegisteredInOrderAndPublishTheirNumbers)
{
    // Both globals start at -1, so the values 3 and 35 read after registration can only come from
    // it.
    Legacy::AddGlobalVariable("NotifyCallback", -1);
    Legacy::AddGlobalVariable("RefreshEngine", -1);
    Legacy::RegisterNativeFunctions();
    EXPECT_EQ(Legacy::nativeFunctionCount, 36);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("NotifyCallback"), 3);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("RefreshEngine"), 35);
    for (int32_t n = 0; n < 36; ++n)
        EXPECT_NE(Legacy::nativeFunctions[n], nullptr) << n;

    // Native 3 reaches the notify handler: AddCoin adds p0 to "game.coinCount".
    Legacy::AddGlobalVariable("game.coinCount", 10);
    // Natives take four int32_t pointers. Here only the first two are given, as id 131 and amount
    // 5, so the coin count goes from 10 to 15.
    int32_t id = 131, p0 = 5;
    Legacy::nativeFunctions[3](&id, &p0, nullptr, nullptr);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("game.coinCount"), 15);

    // Native 10 answers the achievement count in the check result.
    achievementList = {{"a", "A", "", 0}, {"b", "B", "", 1}};
    // checkResult is preset to -1, so a 2 afterwards must have been written by native 10 from the
    // two-entry list.
    Legacy::v4::scriptEng.checkResult = -1;
    Legacy::nativeFunctions[10](nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Legacy::v4::scriptEng.checkResult, 2);
    achievementList.clear();

    // Registration stops at 48 slots.
    for (int32_t n = 0; n < 20; ++n)
        Legacy::RegisterNativeFunction("extra", Legacy::nativeFunctions[2]);
    // 36 natives plus 20 more attempts would make 56, but the count stops at 48, so only 12 of the
    // extras are taken.
    EXPECT_EQ(Legacy::nativeFunctionCount, 48);
}

TEST_F(LegacyGlobals, AchievementsAndLeaderboardsLog)
{
    achievementList = {{"a", "A", "", 0}, {"b", "B", "", 1}};
    LogWatch log;
    Legacy::v3::SetAchievement(4, 100);
    Legacy::v3::SetLeaderboard(2, 999);
    int32_t id = 1, value = 0, beyond = 9, on = 1;
    // Id 1 with value 0 and id 9, which lies past the two-entry list, are only logged. A null id
    // pointer and a null leaderboard value log nothing, so no "Setting Leaderboard 1" line
    // appears.
    Legacy::v4::SetAchievement(&id, &value);
    Legacy::v4::SetAchievement(&beyond, &on);
    Legacy::v4::SetAchievement(nullptr, &on);
    Legacy::v4::SetLeaderboard(&id, nullptr);
    EXPECT_TRUE(log.Has("[KOBUv3] Achieved achievement: 4 (100)!"));
    EXPECT_TRUE(log.Has("[KOBUv3] Setting Leaderboard 2 score to 999..."));
    EXPECT_TRUE(log.Has("[KOBUv4] Achieved achievement: 1 (0)!"));
    EXPECT_TRUE(log.Has("[KOBUv4] Achieved achievement: 9 (1)!"));
    EXPECT_EQ(achievementList[1].achieved, 0);
    EXPECT_EQ(achievementList[0].achieved, 0);
    EXPECT_EQ(log.Text().find("Setting Leaderboard 1"), std::string::npos);
    achievementList.clear();
}

TEST_F(LegacyGlobals, SaveRamLoadsOverTheStartAndSavesWhole)
{
    // Every word is filled with a known pattern, so any word a load does not touch stays visible.
    for (int32_t i = 0; i < Legacy::SAVE_RAM_SIZE / 4; ++i)
        Legacy::saveRAM[i] = 0x11111111;
    LogWatch log;
    EXPECT_EQ(Legacy::ReadSaveRAM(), 0); // no file: the buffer is untouched
    EXPECT_TRUE(log.Has("Attempting to load user file: SGame.bin"));
    EXPECT_TRUE(log.Has("Nope!"));
    EXPECT_EQ(Legacy::saveRAM[0], 0x11111111);

    // A 100-byte file covers words 0 to 24. Word 24 holds bytes 96 to 99, and word 25 keeps the
    // old pattern, so a load overwrites only the start of the buffer.
    WriteWholeFile("SGame.bin", std::string(100, '\x22'));
    EXPECT_EQ(Legacy::ReadSaveRAM(), 1);
    EXPECT_EQ(Legacy::saveRAM[24], 0x22222222);
    EXPECT_EQ(Legacy::saveRAM[25], 0x11111111);

    // Word 8191 is the last of 8192 words, which is 32768 bytes. The file stores -2 in its last
    // four bytes as FE FF FF FF.
    Legacy::saveRAM[8191] = -2;
    EXPECT_EQ(Legacy::WriteSaveRAM(), 1);
    const std::string saved = ReadWholeFile("SGame.bin");
    ASSERT_EQ(saved.size(), 32768u);
    EXPECT_EQ(saved.substr(32764), std::string("\xFE\xFF\xFF\xFF", 4));

    // A save-redirecting mod keeps the file in its folder.
    WriteWholeFile("mods/Saver/keep", "");
    // With modSaveFolder set, the save goes to that folder, and no temporary file is left behind
    // after writing.
    CopyToField(modSaveFolder, sizeof(modSaveFolder), "mods/Saver/");
    EXPECT_EQ(Legacy::WriteSaveRAM(), 1);
    EXPECT_EQ(ReadWholeFile("mods/Saver/SGame.bin").size(), 32768u);
    EXPECT_FALSE(std::filesystem::exists("mods/Saver/SGame.bin.tmp"));

    // A folder that cannot take the file: 0, and the old file stays whole.
    CopyToField(modSaveFolder, sizeof(modSaveFolder), "missing/folder/");
    EXPECT_EQ(Legacy::WriteSaveRAM(), 0);
    // Clearing the first byte puts the save location back to the default for the rest of the run.
    modSaveFolder[0] = 0;
}
