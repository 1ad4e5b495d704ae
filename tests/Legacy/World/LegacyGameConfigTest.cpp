/*
 * Checks the legacy game configuration from end to end. The fixture's writer produces
 * GameConfig.bin bytes, LoadLegacyConfig reads them back through the engine, and the tests inspect
 * the resulting globals, sounds, players, palette and scene lists. Ranges flattens the scene
 * categories into start, end and count triples that compare as whole vectors. Stage derives a
 * stage's folder and id from its name. Mods added with AddLegacyMod in the fixture's temporary
 * directory are applied during the load, and their stages come after the file's own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Legacy/World/LegacyTestSupport.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

class LegacyGameConfig : public testing::Test {
protected:
    // Resetting both before and after each test keeps the engine globals that one test writes out
    // of the next.
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    // Writes data as Data/Game/GameConfig.bin and loads it. LoadWritten later rereads that same
    // file, and one test deletes it in between.
    void Load(const LegacyConfigData &data) { LoadLegacyConfig(data); }

    // The reset-game state: the same file read again.
    void LoadWritten() { Legacy::v3::LoadGameConfig("Data/Game/GameConfig.bin"); }

    // Temporary directory given to AddLegacyMod for the mod files these tests create.
    TempDir dir{"legacyconfig"};
};

// The folder is the name plus F and the id is its first letter, so Stage("Zone2") gives folder
// Zone2F and id Z; the last field stays 0.
LegacyConfigStage Stage(const std::string &name) { return {name + "F", name.substr(0, 1), name, 0}; }

// One scene category's first offset, last offset and stage count. An empty category has its end
// one below its start, which wraps to 0xFFFF when the start is 0.
struct ListRange {
    uint16_t start, end;
    uint8_t count;
    bool operator==(const ListRange &other) const
    {
        return start == other.start && end == other.end && count == other.count;
    }
};

// One triple per entry of sceneCategories, kept in that order.
std::vector<ListRange> Ranges()
{
    std::vector<ListRange> ranges;
    for (const SceneListCategory &list : sceneCategories)
        ranges.push_back({list.sceneOffsetStart, list.sceneOffsetEnd, list.sceneCount});
    return ranges;
}

} // namespace

TEST_F(LegacyGameConfig, WriterOutputDecodedByHand)
{
    LegacyConfigData data;
    data.title = "T";
    data.description = "D";
    data.objects = {{"Ring", "R.txt"}};
    data.variables = {{"v", 258}};
    data.sfx = {{"", "S/A.wav"}};
    data.players = {"P"};
    data.stageLists[1] = {{"F", "1", "N", 7}};
    const std::string expected = std::string("\x01T\x04" "Data\x01" "D", 9) + std::string("\x01\x04Ring\x05R.txt", 12) +
                                 std::string("\x01\x01v\x00\x00\x01\x02", 7) + std::string("\x01\x07S/A.wav", 9) +
                                 std::string("\x01\x01P", 3) + std::string("\x00\x01\x01" "F\x01" "1\x01N\x07\x00\x00", 11);
    EXPECT_EQ(WriteLegacyGameConfig(data), expected);

    // Generation 4 puts the 96 palette colours, three bytes each, right after the description, and
    // writes each sound's name before its path.
    data.generation = 4;
    data.palette[0] = 0x0A0B0C;
    data.sfx = {{"Nm", "S/A.wav"}};
    const std::string v4 = WriteLegacyGameConfig(data);
    EXPECT_EQ(v4.substr(0, 7), std::string("\x01T\x01" "D\x0A\x0B\x0C", 7));
    // Title and description, 96 colours, objects, variables, then the names before the paths.
    EXPECT_EQ(v4.substr(4 + 288 + 12 + 7, 12), std::string("\x01\x02Nm\x07S/A.wav", 12));
    // The 4 is two one-letter texts with their length bytes, and 288 is 96 * 3. The objects take
    // 12 bytes, the variables 7 and the sounds 12, followed by 3 bytes for the player and 11 for
    // the stage lists.
    EXPECT_EQ(v4.size(), 4 + 288 + 12 + 7 + 12 + 3 + 11u);
}

TEST_F(LegacyGameConfig, Generation3FillsTitleGlobalsSoundsPlayersAndLists)
{
    LegacyConfigData data;
    data.title = "Crag Quest";
    data.description = "A game";
    data.objects = {{"Player", "Player.txt"}, {"Ring", "Ring.txt"}};
    data.variables = {{"game.coinCount", 258}, {"Options.DevMenuFlag", 7}, {"Engine.Standalone", 9}, {"neg", -2}};
    data.sfx = {{"", "Sfx/Jump Sound.wav"}, {"", "Global\\Ring.wav"}};
    WriteTestSfx("Sfx/Jump Sound.wav");
    data.players = {"CRAG", "ROON"};
    data.stageLists[0] = {Stage("Title"), Stage("Menu")};
    data.stageLists[1] = {Stage("Zone1"), Stage("Zone2"), Stage("Zone3")};
    data.stageLists[3] = {Stage("Bonus1")};
    // Generation 3 writes this value into Options.DevMenuFlag, so the file's 7 reads back as 1,
    // while Engine.Standalone reads 0 in place of 9.
    engineCore.devMenu = 1;
    Load(data);

    EXPECT_STREQ(gameTitle.title, "Crag Quest");
    EXPECT_STREQ(gameTitle.subtitle, "A game");
    ASSERT_EQ(Legacy::globalVariableCount, 4);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("game.coinCount"), 258); // bytes 00 00 01 02
    EXPECT_EQ(Legacy::GetGlobalVariableByName("neg"), -2);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("Options.DevMenuFlag"), 1);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("Engine.Standalone"), 0);
    EXPECT_EQ(Legacy::globalSfxCount, 2);
    // Generation 3 builds sound names from the path without its folder, extension or spaces; a
    // backslash also separates folders, so Global\Ring.wav gives Ring.
    EXPECT_STREQ(Legacy::v3::sfxNames[0][0], "JumpSound");
    EXPECT_STREQ(Legacy::v3::sfxNames[0][1], "Ring");
    EXPECT_TRUE(SfxSlotHolds(0, "Sfx/Jump Sound.wav"));
    ASSERT_EQ(Legacy::playerNameCount, 2);
    EXPECT_STREQ(Legacy::playerNames[1], "ROON");

    // Lists of 2, 3, 0 and 1 stages.
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"Title", "Menu", "Zone1", "Zone2", "Zone3", "Bonus1"}));
    // The empty third list sits at start 5 with end 4, one below its start.
    EXPECT_EQ(Ranges(), (std::vector<ListRange>{{0, 1, 2}, {2, 4, 3}, {5, 4, 0}, {5, 5, 1}}));
    EXPECT_EQ(sceneInfo.categoryCount, 4);
    EXPECT_STREQ(sceneCategories[2].name, "Special");
    EXPECT_STREQ(sceneCategories[3].name, "Bonus");
    // Category and stage hashes are HashName of their names.
    EXPECT_EQ(HashName("Bonus"), *(const HashMD5 *)sceneCategories[3].hash);
    EXPECT_STREQ(sceneList[3].folder, "Zone2F");
    EXPECT_STREQ(sceneList[3].id, "Z");
    EXPECT_EQ(HashName("Zone2"), *(const HashMD5 *)sceneList[3].hash);
    EXPECT_EQ(sceneInfo.listData, sceneList.data());
    EXPECT_EQ(sceneInfo.listCategory, sceneCategories.data());
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(Legacy::nativeFunctionCount, 0); // generation 3 registers no natives
}

TEST_F(LegacyGameConfig, Generation4ReadsPaletteNamedSoundsAndRegistersNatives)
{
    LegacyConfigData data;
    data.generation = 4;
    data.palette[0] = 0xFFFFFF;
    data.palette[95] = 0x080408;
    data.variables = {{"options.devMenuFlag", 5}, {"NotifyCallback", -1}, {"engine.standalone", 4}};
    data.sfx = {{"Jump Sound", "Global/Jump.wav"}, {"Ring", "Global/Ring.wav"}};
    WriteTestSfx("Global/Ring.wav");
    data.stageLists[1] = {Stage("Zone1")};
    // After this load, both the dev-menu flag and engine.standalone read 0, whatever the file
    // held.
    engineCore.devMenu = 0;
    Load(data);

    EXPECT_EQ(Legacy::palettes.active[0], 0xFFFF);
    // Colours are packed from 24-bit RGB into RGB565. For 0x080408, red 8 >> 3 = 1, green 4 >> 2 =
    // 1 and blue 8 >> 3 = 1, giving 0x0800 | 0x0020 | 0x0001 = 0x0821.
    EXPECT_EQ(Legacy::palettes.active[95], 0x0821);
    EXPECT_STREQ(Legacy::v4::sfxNames[0], "JumpSound");
    EXPECT_TRUE(SfxSlotHolds(1, "Global/Ring.wav"));
    EXPECT_EQ(Legacy::globalSfxCount, 2);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("options.devMenuFlag"), 0);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("engine.standalone"), 0);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("NotifyCallback"), 3);
    EXPECT_EQ(Legacy::nativeFunctionCount, 36);
    // Only list 1 holds a stage. List 0 is therefore empty at start 0 with its end wrapped to
    // 0xFFFF, and lists 2 and 3 are empty at start 1 with end 0.
    EXPECT_EQ(Ranges(), (std::vector<ListRange>{{0, 0xFFFF, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}}));
}

TEST_F(LegacyGameConfig, NoStagesStillGiveOneEntryAndUndeclaredGlobalsStayAbsent)
{
    LegacyConfigData data;
    Load(data);
    // Even with no stages, the scene list keeps one entry, and its name is empty.
    EXPECT_EQ(sceneList.size(), 1u);
    EXPECT_STREQ(sceneList[0].name, "");
    EXPECT_EQ(Legacy::globalVariableCount, 0);
    // Globals the file does not declare are never created, so the lookup finds nothing.
    EXPECT_EQ(Legacy::FindGlobalVariable("Options.DevMenuFlag"), nullptr);
}

TEST_F(LegacyGameConfig, CommandLineStageIsAddedOnceAndFollowsModStages)
{
    LegacyConfigData data;
    data.stageLists[0] = {Stage("Title")};
    data.stageLists[1] = {Stage("Zone1"), Stage("Zone2")};
    AddLegacyMod(dir.Path(), "Mod", R"(<game><regularStages><stage name="Extra"/></regularStages></game>)");
    // A command-line folder and scene add one stage named _KOBU_SCENE after both the file's stages
    // and the mod's stages.
    CopyToField(commandLineFolder, sizeof(commandLineFolder), "TestFolder");
    CopyToField(commandLineScene, sizeof(commandLineScene), "2");
    sceneInfo.filter = 5;
    sceneInfo.activeCategory = 2;
    Load(data);

    EXPECT_EQ(StageNames(), (std::vector<std::string>{"Title", "Zone1", "Zone2", "Extra", "_KOBU_SCENE"}));
    // The load starts at that entry in category 0 and gives it sceneInfo.filter. It also clears
    // commandLineFolder, which is why the reread below adds no second entry.
    EXPECT_EQ(sceneInfo.listPos, 4);
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_STREQ(sceneList[4].folder, "TestFolder");
    EXPECT_STREQ(sceneList[4].id, "2");
    EXPECT_EQ(sceneList[4].filter, 5);
    EXPECT_EQ(commandLineFolder[0], 0);

    // The reset-game state reads the file again: no second entry, start at 0.
    LoadWritten();
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"Title", "Zone1", "Zone2", "Extra"}));
    EXPECT_EQ(sceneInfo.listPos, 0);
}

TEST_F(LegacyGameConfig, MissingFileSetsTheDefaultTitleOnly)
{
    LegacyConfigData data;
    data.variables = {{"kept", 1}};
    data.players = {"A"};
    data.stageLists[0] = {Stage("Title")};
    Load(data);
    sceneInfo.listPos = 0;
    std::filesystem::remove("Data/Game/GameConfig.bin");
    AddLegacyMod(dir.Path(), "Mod", R"(<game><title name="Mod title"/></game>)");
    LoadWritten();
    // With the file gone, only the default title is set and the mod's title is not applied.
    // Globals and players are emptied, while the scene lists keep what the first load built.
    EXPECT_STREQ(gameTitle.title, "Tarsk-Engine");
    EXPECT_EQ(Legacy::globalVariableCount, 0);
    EXPECT_EQ(Legacy::playerNameCount, 0);
    EXPECT_EQ(sceneList.size(), 1u); // the lists stay as they were
    EXPECT_STREQ(sceneList[0].name, "Title");
}

TEST_F(LegacyGameConfig, OverlongTextsAreCutAndTheReaderStaysInStep)
{
    LegacyConfigData data;
    data.title = std::string(100, 'T');
    data.variables = {{std::string(40, 'v'), 11}, {"after", 12}};
    data.stageLists[0] = {{std::string(30, 'f'), "123456789", std::string(40, 'n'), 0}, Stage("Next")};
    for (int32_t p = 0; p < 20; ++p)
        data.players.push_back("P" + std::to_string(p));
    // Captures the log so the warning for the dropped player can be checked.
    LogWatch log;
    Load(data);

    // Each text is cut to fit its field: 63 characters for the title, 31 for variable and stage
    // names, 15 for a folder and 7 for an id.
    EXPECT_EQ(std::string(gameTitle.title), std::string(63, 'T'));
    EXPECT_EQ(std::string(Legacy::globalVariables[0].name), std::string(31, 'v'));
    // Reading carries on at the right offset after each cut text, so the variable and stage that
    // follow still come through whole.
    EXPECT_EQ(Legacy::GetGlobalVariableByName("after"), 12);
    // Only 16 player names fit, so P16 is the first one dropped, and it is logged.
    EXPECT_EQ(Legacy::playerNameCount, 16);
    EXPECT_STREQ(Legacy::playerNames[15], "P15");
    EXPECT_NE(log.Text().find("WARNING: player \"P16\" dropped"), std::string::npos);
    EXPECT_EQ(std::string(sceneList[0].folder), std::string(15, 'f'));
    EXPECT_STREQ(sceneList[0].id, "1234567");
    EXPECT_EQ(std::string(sceneList[0].name), std::string(31, 'n'));
    EXPECT_STREQ(sceneList[1].name, "Next");
}
