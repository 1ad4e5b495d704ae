/*
 * Tests LoadGameConfig, which reads the binary configuration at Data/Game/GameConfig.bin. It fills
 * the global title, palette, object and sound lists, the flat scene list and its categories, and
 * sceneInfo's start position. Each test builds the file with WriteGameConfig from a
 * GameConfigData, writes it and loads it. The loader only writes globals, so they are cleared
 * before and after every test. Together the tests pin down the byte layout, the placeholders for
 * empty input, length caps, the command-line scene and tolerance of bad or short files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/DataPack.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Hash.hpp"
#include "Graphics/Palette.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "support/TempDir.hpp"

namespace {

const char *const ConfigPath = "Data/Game/GameConfig.bin";

// Clears every global the loader writes, plus the command-line buffers it consumes, so no test
// sees another's leftovers.
void ResetGameConfigState()
{
    UnloadDataPacks();
    modList.clear();
    activeModFlags = {};
    sceneInfo = {};
    sceneList.clear();
    sceneCategories.clear();
    globalObjectNames.clear();
    globalSfxRecords.clear();
    gameTitle = {};
    commandLineFolder[0] = 0;
    commandLineScene[0] = 0;
    memset(globalPalette, 0, sizeof(globalPalette));
    memset(globalPaletteRows, 0, sizeof(globalPaletteRows));
}

bool HashIs(const uint8_t *hash, const char *name)
{
    // Scene and category records store a 16-byte hash of their name; this compares one with
    // HashName of the expected text.
    HashMD5 expected = HashName(name);
    return memcmp(hash, expected.bytes, 16) == 0;
}

class GameConfig : public testing::Test {
protected:
    void SetUp() override { ResetGameConfigState(); }
    void TearDown() override { ResetGameConfigState(); }
    void Load(const GameConfigData &data)
    {
        WriteWholeFile(ConfigPath, WriteGameConfig(data));
        LoadGameConfig();
    }
    TempDir dir{"gameconfig"};
};

GameConfigScene Scene(const char *name, uint8_t filter = 1)
{
    // Every scene made here has folder "Folder" and id "1", so tests vary only the name and
    // filter.
    return {name, "Folder", "1", filter};
}

} // namespace

TEST_F(GameConfig, WriterOutputDecodedByHand)
{
    GameConfigData data;
    data.title = "AB";
    data.subtitle = "";
    data.version = "v";
    data.startCategory = 1;
    data.startScene = 0x0203;
    data.objects = {"Obj"};
    data.paletteRows[0] = 0x0001;
    data.palette[0][0] = 0x112233;
    data.sfx = {{"S.wav", 4}};
    data.categories = {{"C", {{"N", "F", "I", 7}}}};
    data.variables = {{0x01020304, {5}}};
    const std::string bytes = WriteGameConfig(data);

    // A string is one length byte followed by its characters with no terminator, so "" is a single
    // 0. The start scene takes two bytes, so 0x0203 is written as 03 02.
    const unsigned char expectedStart[] = {
        'C', 'F', 'G', 0,       // signature
        2, 'A', 'B',            // title
        0,                      // subtitle
        1, 'v',                 // version
        1,                      // start category
        0x03, 0x02,             // start scene, little-endian
        1, 3, 'O', 'b', 'j',    // one object name
        0x01, 0x00,             // bank 0 row mask: row 0
        0x11, 0x22, 0x33,       // bank 0 colour 0: red, green, blue
    };
    ASSERT_GE(bytes.size(), sizeof(expectedStart));
    EXPECT_EQ(0, memcmp(bytes.data(), expectedStart, sizeof(expectedStart)));

    // Rest of row 0 (15 colours), then the seven empty banks' masks.
    size_t at = sizeof(expectedStart) + 15 * 3;
    EXPECT_EQ(std::string(14, '\0'), bytes.substr(at, 14));
    at += 14;
    // The variable's word 0x01020304 is written as 04 03 02 01. It is followed by a 4-byte value
    // count of 1 and the 4-byte value 5.
    const unsigned char expectedEnd[] = {
        1, 5, 'S', '.', 'w', 'a', 'v', 4,             // one sound effect, 4 plays
        1, 0,                                         // total scene count
        1, 1, 'C', 1,                                 // one category "C" with one scene
        1, 'N', 1, 'F', 1, 'I', 7,                    // scene name, folder, id, filter
        1, 0x04, 0x03, 0x02, 0x01, 1, 0, 0, 0, 5, 0, 0, 0, // one variable: word, one value
    };
    // The exact size proves nothing follows the variables.
    ASSERT_EQ(bytes.size(), at + sizeof(expectedEnd));
    EXPECT_EQ(0, memcmp(bytes.data() + at, expectedEnd, sizeof(expectedEnd)));
}

TEST_F(GameConfig, NoScenesAndNoCategoriesLeaveOneEmptyRecordOfEach)
{
    GameConfigData data;
    data.title = "Plain";
    Load(data);

    // Even with no scenes or categories, the loader makes one all-zero record of each, while
    // categoryCount stays 0.
    ASSERT_EQ(sceneList.size(), 1u);
    ASSERT_EQ(sceneCategories.size(), 1u);
    const SceneListEntry emptyScene{};
    const SceneListCategory emptyCategory{};
    EXPECT_EQ(0, memcmp(&sceneList[0], &emptyScene, sizeof(emptyScene)));
    EXPECT_EQ(0, memcmp(&sceneCategories[0], &emptyCategory, sizeof(emptyCategory)));
    EXPECT_EQ(sceneInfo.categoryCount, 0);
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(sceneInfo.listData, sceneList.data());
    EXPECT_EQ(sceneInfo.listCategory, sceneCategories.data());
    EXPECT_STREQ(gameTitle.title, "Plain (Data Folder)");
    EXPECT_STREQ(gameTitle.version, "1.0");
}

TEST_F(GameConfig, CategoriesFiltersAndStartPosition)
{
    GameConfigData data;
    data.categories = {
        {"Zone", {Scene("Z1", 0), Scene("Z2", 1), Scene("Z3", 2)}},
        {"Bonus", {Scene("B1"), Scene("B2"), Scene("B3")}},
        {"Empty", {}},
    };
    data.startCategory = 1;
    data.startScene = 2;
    Load(data);

    ASSERT_EQ(sceneList.size(), 6u);
    ASSERT_EQ(sceneCategories.size(), 3u);
    EXPECT_EQ(sceneInfo.categoryCount, 3);
    EXPECT_EQ(sceneInfo.activeCategory, 1);
    // listPos is the start category's first offset plus the start scene: Bonus starts at 3, so 3 +
    // 2 = 5.
    EXPECT_EQ(sceneInfo.listPos, 5);

    // A filter of 0 is stored as 0xFF, while 1 and 2 are kept.
    EXPECT_EQ(sceneList[0].filter, 0xFF);
    EXPECT_EQ(sceneList[1].filter, 1);
    EXPECT_EQ(sceneList[2].filter, 2);
    EXPECT_STREQ(sceneList[4].name, "B2");
    EXPECT_STREQ(sceneList[4].folder, "Folder");
    EXPECT_STREQ(sceneList[4].id, "1");
    EXPECT_TRUE(HashIs(sceneList[4].hash, "B2"));

    const SceneListCategory &zone = sceneCategories[0], &bonus = sceneCategories[1], &empty = sceneCategories[2];
    EXPECT_TRUE(HashIs(bonus.hash, "Bonus"));
    EXPECT_EQ(zone.sceneOffsetStart, 0);
    // sceneOffsetEnd is inclusive: Zone's three scenes run from 0 to 2.
    EXPECT_EQ(zone.sceneOffsetEnd, 2);
    EXPECT_EQ(bonus.sceneOffsetStart, 3);
    EXPECT_EQ(bonus.sceneOffsetEnd, 5);
    EXPECT_EQ(bonus.sceneCount, 3);
    // An empty category starts where its next scene would go, 6, with end and count both 0.
    EXPECT_EQ(empty.sceneOffsetStart, 6);
    EXPECT_EQ(empty.sceneOffsetEnd, 0);
    EXPECT_EQ(empty.sceneCount, 0);
}

TEST_F(GameConfig, CommandLineSceneBecomesAnExtraEntry)
{
    GameConfigData data;
    data.categories = {{"Zone", {Scene("Z1"), Scene("Z2")}}};
    data.startCategory = 0;
    data.startScene = 1;
    strcpy(commandLineFolder, "X");
    strcpy(commandLineScene, "1");
    sceneInfo.filter = 4;
    Load(data);

    // The command-line scene is appended after all category scenes, at index 2, and is selected
    // instead of start scene 1. It belongs to no category, so Zone keeps a count of 2.
    ASSERT_EQ(sceneList.size(), 3u);
    EXPECT_EQ(sceneInfo.listPos, 2);
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    const SceneListEntry &entry = sceneList[2];
    EXPECT_STREQ(entry.name, "_KOBU_SCENE");
    EXPECT_TRUE(HashIs(entry.hash, "_KOBU_SCENE"));
    EXPECT_STREQ(entry.folder, "X");
    EXPECT_STREQ(entry.id, "1");
    // The filter comes from sceneInfo.filter as set before loading, and both command-line buffers
    // are emptied once used.
    EXPECT_EQ(entry.filter, 4);
    EXPECT_EQ(commandLineFolder[0], 0);
    EXPECT_EQ(commandLineScene[0], 0);
    EXPECT_EQ(sceneCategories[0].sceneCount, 2);
}

TEST_F(GameConfig, CommandLineTextsAreCutToTheirFieldsAndNeedBothParts)
{
    GameConfigData data;
    data.categories = {{"Zone", {Scene("Z1")}}};
    strcpy(commandLineFolder, "ABCDEFGHIJKLMNO");
    strcpy(commandLineScene, "123456789012345");
    Load(data);
    ASSERT_EQ(sceneList.size(), 2u);
    // The folder keeps 15 characters and the id keeps 7. With sceneInfo.filter left at 0 by the
    // reset, the entry's filter is 0xFF.
    EXPECT_STREQ(sceneList[1].folder, "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(sceneList[1].id, "1234567");
    EXPECT_EQ(sceneList[1].filter, 0xFF);

    // A stage without a scene names no scene, and the configuration leaves the stage text alone.
    strcpy(commandLineFolder, "Stage");
    Load(data);
    EXPECT_EQ(sceneList.size(), 1u);
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_STREQ(commandLineFolder, "Stage");
}

TEST_F(GameConfig, PaletteRowsAndGlobalNames)
{
    GameConfigData data;
    data.paletteRows[0] = 0x8002; // rows 1 and 15
    data.paletteRows[7] = 0x0001;
    for (int i = 0; i < 256; ++i)
        data.palette[0][i] = 0xFF8040;
    data.palette[7][3] = 0x0000FF;
    data.objects = {"Player", "Ring"};
    data.sfx = {{"Jump.wav", 2}, {"Ring.wav", 8}};
    // Prefilling with 0x55 shows that unmarked rows are cleared rather than kept.
    memset(globalPalette, 0x55, sizeof(globalPalette));
    Load(data);

    EXPECT_EQ(globalPaletteRows[0], 0x8002);
    EXPECT_EQ(globalPaletteRows[1], 0);
    EXPECT_EQ(globalPaletteRows[7], 1);
    // Row r covers indices 16r to 16r+15. Index 15 lies in unmarked row 0, 16 and 255 lie in
    // marked rows 1 and 15, and 32 lies in unmarked row 2.
    EXPECT_EQ(globalPalette[0][15], 0);      // row 0 unmarked: cleared
    EXPECT_EQ(globalPalette[0][16], 0xFC08); // (0xF8 << 8) | (0x80 << 3) | (0x40 >> 3)
    EXPECT_EQ(globalPalette[0][255], 0xFC08);
    EXPECT_EQ(globalPalette[0][32], 0);
    // Pure blue keeps its top 5 bits in the low field: 0xFF >> 3 = 0x1F.
    EXPECT_EQ(globalPalette[7][3], 0x001F);
    EXPECT_EQ(globalPalette[3][100], 0);

    ASSERT_EQ(globalObjectNames.size(), 2u);
    // Object names are kept only as hashes; sound effects keep their name and play limit.
    EXPECT_EQ(globalObjectNames[1], HashName("Ring"));
    ASSERT_EQ(globalSfxRecords.size(), 2u);
    EXPECT_EQ(globalSfxRecords[1].name, "Ring.wav");
    EXPECT_EQ(globalSfxRecords[1].maxConcurrentPlays, 8);
}

TEST_F(GameConfig, MissingFileOrWrongSignatureChangesNothing)
{
    strcpy(gameTitle.title, "Before");
    LoadGameConfig();
    EXPECT_TRUE(sceneList.empty());
    EXPECT_STREQ(gameTitle.title, "Before");

    std::string bytes = WriteGameConfig(GameConfigData{});
    // Byte 3 is the signature's last byte; one wrong byte there makes the loader take nothing from
    // the file.
    bytes[3] = 'X';
    WriteWholeFile(ConfigPath, bytes);
    LoadGameConfig();
    EXPECT_TRUE(sceneList.empty());
    EXPECT_STREQ(gameTitle.title, "Before");
}

TEST_F(GameConfig, OutOfRangeCountsAndOverlongTextsAreContained)
{
    GameConfigData data;
    data.title = std::string(200, 'T');
    data.subtitle = std::string(255, 'S');
    data.version = std::string(40, 'V');
    GameConfigScene longScene{std::string(100, 'N'), std::string(40, 'F'), std::string(20, 'I'), 3};
    data.categories = {{std::string(90, 'C'), {longScene, Scene("A2"), Scene("A3")}}, {"Second", {Scene("B1"), Scene("B2")}}};
    data.totalSceneCount = 2; // fewer than the categories hold
    data.startCategory = 9;
    data.startScene = -300;
    data.objects = {std::string(255, 'O')};
    data.variables = {{1, {1, 2}, 1000000000}};
    Load(data);

    // The title is cut to 63 characters and the version to 15, while a 255-character subtitle fits
    // whole.
    EXPECT_EQ(strlen(gameTitle.title), 63u);
    EXPECT_EQ(strlen(gameTitle.subtitle), 255u);
    EXPECT_STREQ(gameTitle.version, std::string(15, 'V').c_str());
    // The total count of 2 wins over the five scenes the categories list. The first category gets
    // both scenes, and Second gets none and starts at offset 2.
    ASSERT_EQ(sceneList.size(), 2u);
    EXPECT_EQ(std::string(sceneList[0].name), std::string(31, 'N'));
    EXPECT_EQ(std::string(sceneList[0].folder), std::string(15, 'F'));
    EXPECT_EQ(std::string(sceneList[0].id), std::string(7, 'I'));
    EXPECT_STREQ(sceneList[1].name, "A2");
    EXPECT_EQ(std::string(sceneCategories[0].name), std::string(31, 'C'));
    EXPECT_EQ(sceneCategories[0].sceneCount, 2);
    EXPECT_EQ(sceneCategories[1].sceneCount, 0);
    EXPECT_EQ(sceneCategories[1].sceneOffsetStart, 2);
    // Start category 9 is past both categories and falls back to 0; start scene -300 must still
    // leave listPos inside the list.
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_LT(sceneInfo.listPos, sceneList.size());
}

TEST_F(GameConfig, FileCutShortLoadsWhatItHolds)
{
    GameConfigData data;
    data.categories = {{"Zone", {Scene("Z1"), Scene("Z2"), Scene("Z3")}}};
    const std::string bytes = WriteGameConfig(data);
    // Cuts the file after the signature, inside the header, near the end, and one byte short of
    // the end. Each cut must still leave at least one scene and an in-range listPos.
    for (size_t keep : {size_t(4), size_t(10), bytes.size() - 20, bytes.size() - 1}) {
        ResetGameConfigState();
        WriteWholeFile(ConfigPath, bytes.substr(0, keep));
        LoadGameConfig();
        EXPECT_FALSE(sceneList.empty()) << keep;
        EXPECT_LT(sceneInfo.listPos, sceneList.size()) << keep;
    }
    // After the last cut, a file one byte short still lists Z1 first.
    EXPECT_STREQ(sceneList[0].name, "Z1");
}

TEST_F(GameConfig, ReadingTwiceListsEachGlobalClassOnce)
{
    ResetClassRegistry();
    // Ring is registered as a class before loading so the configuration's object name has a class
    // to match.
    RegisterBuiltInClasses();
    void *statics = nullptr;
    RegisterObject((void **)&statics, "Ring", sizeof(Entity), 4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr
#if KOBU_LEGACY
                   ,
                   nullptr
#endif
    );
    GameConfigData data;
    data.objects = {"Ring"};
    Load(data);
    Load(data); // the mod loader's short reload reads the configuration again without a new link
    // Ring ends as the third and last global entry, pointing at class 2; a second read that
    // appended again would make the count 4.
    ASSERT_EQ(globalObjectCount, 3);
    EXPECT_EQ(globalObjectIDs[2], 2);
    // Cleared again so later tests do not see the Ring class.
    ResetClassRegistry();
}
