/*
 * Tests the Game.xml overlay that active mods lay over the binary configuration. During
 * LoadGameConfig, each mod's own file can set the title and add scenes to existing categories, as
 * well as new categories, objects and sounds. A separate palette run, LoadGameXML(true), writes
 * only palette banks. The file also checks the parsing helpers: FindNextPaletteColour, compared
 * against a regular expression, and XmlIntAttribute.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
// The standard library's regular expressions serve only as the reference here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <string>
#include <vector>

#include "Core/DataPack.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/GameXml.hpp"
#include "Graphics/Palette.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// Same clearing as the configuration tests, except it clears paletteBanks, which the palette run
// writes.
void ResetOverlayState()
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
    memset(paletteBanks, 0, sizeof(paletteBanks));
}

class GameXml : public testing::Test {
protected:
    void SetUp() override { ResetOverlayState(); }
    void TearDown() override { ResetOverlayState(); }

    // Adds an active mod; with xml it supplies "Data/Game/Game.xml".
    void AddMod(const std::string &id, const char *xml) { AddGameXmlMod(dir.Path(), id, xml); }

    void LoadConfig(const GameConfigData &data)
    {
        WriteWholeFile("Data/Game/GameConfig.bin", WriteGameConfig(data));
        LoadGameConfig();
    }

    TempDir dir{"gamexml"};
};

GameConfigData TwoCategoryConfig()
{
    GameConfigData data;
    // Zone holds two scenes and Bonus one, and the start is Bonus's first scene, so any inserted
    // scenes show up as shifts.
    data.categories = {{"Zone", {{"Z1", "ZF", "1", 1}, {"Z2", "ZF", "2", 1}}}, {"Bonus", {{"B1", "BF", "1", 1}}}};
    data.startCategory = 1;
    data.startScene = 0;
    return data;
}

std::vector<uint32_t> MatchAll(const char *text)
{
    std::vector<uint32_t> colours;
    size_t position = 0;
    uint32_t colour = 0;
    // position is a cursor the matcher advances, so each call resumes after the previous match
    // until none is left.
    while (FindNextPaletteColour(text, &position, &colour))
        colours.push_back(colour);
    return colours;
}

std::vector<uint32_t> MatchAllWithRegex(const std::string &text)
{
    // Matches either six hex digits with an optional #, or three decimal numbers in parentheses,
    // the second and third each after an optional comma and any whitespace; case is ignored.
    static const std::regex pattern("(?:#?([0-9A-F]{6}))|(?:\\((\\d+),?\\s*(\\d+),?\\s*(\\d+)\\))",
                                    std::regex::ECMAScript | std::regex::icase);
    std::vector<uint32_t> colours;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::smatch &m = *it;
        if (m[1].matched)
            colours.push_back((uint32_t)std::stoul(m[1].str(), nullptr, 16));
        else
            colours.push_back((uint32_t)((std::stoul(m[2].str()) << 16) | (std::stoul(m[3].str()) << 8) |
                                         std::stoul(m[4].str())));
    }
    return colours;
}

} // namespace

TEST_F(GameXml, TwoModsAddScenesInModOrderAndShiftLaterCategories)
{
    AddMod("First", R"(<game><title name="Modded"/>
        <category name="Zone"><stage name="M1" folder="MF" id="7" filter="2"/></category>
        <category name="Extra"><stage name="E1" folder="EF" id="1"/></category></game>)");
    AddMod("Second", R"(<game><category name="Zone"><stage name="M2" folder="MF" id="8"/></category></game>)");
    LoadConfig(TwoCategoryConfig());

    EXPECT_STREQ(gameTitle.title, "Modded");
    std::vector<std::string> names;
    for (const SceneListEntry &entry : sceneList)
        names.push_back(entry.name);
    // Mods apply in order: First's M1 and then Second's M2 join the end of Zone, and First's new
    // category Extra goes last, after Bonus.
    EXPECT_EQ(names, (std::vector<std::string>{"Z1", "Z2", "M1", "M2", "B1", "E1"}));
    EXPECT_EQ(sceneList[2].filter, 2);
    // A stage with no filter gets 0xFF.
    EXPECT_EQ(sceneList[3].filter, 0xFF);
    EXPECT_STREQ(sceneList[3].id, "8");

    ASSERT_EQ(sceneInfo.categoryCount, 3);
    ASSERT_EQ(sceneCategories.size(), 3u);
    EXPECT_EQ(sceneCategories[0].sceneCount, 4);
    EXPECT_EQ(sceneCategories[0].sceneOffsetEnd, 3);
    // Zone now spans 0..3 with an inclusive end, so Bonus starts at 4.
    EXPECT_EQ(sceneCategories[1].sceneOffsetStart, 4); // moved by two
    EXPECT_EQ(sceneCategories[1].sceneOffsetEnd, 4);
    EXPECT_STREQ(sceneCategories[2].name, "Extra");
    EXPECT_EQ(sceneCategories[2].sceneOffsetStart, 5);
    EXPECT_EQ(sceneCategories[2].sceneOffsetEnd, 5);
    EXPECT_EQ(sceneInfo.listPos, 4); // start category 1, scene 0, after the overlay
    EXPECT_EQ(sceneInfo.listData, sceneList.data());
    EXPECT_EQ(sceneInfo.listCategory, sceneCategories.data());
}

TEST_F(GameXml, EachModAppliesOnlyItsOwnFile)
{
    AddMod("NoFile", nullptr);
    AddMod("Broken", "<notgame/>");
    AddMod("Last", R"(<game><objects><object name="Boss"/><object/></objects>
        <sounds><soundfx path="Boom.wav" maxConcurrentPlays="260"/><soundfx/></sounds>
        <category name="Zone"><stage name="L1" filter="junk"/></category></game>)");
    LoadConfig(TwoCategoryConfig());

    EXPECT_EQ(sceneCategories[0].sceneCount, 3); // the last mod's scene once, not once per mod
    EXPECT_STREQ(sceneList[2].name, "L1");
    // A missing folder and id get default texts, and "junk" as a filter reads as 0xFF.
    EXPECT_STREQ(sceneList[2].folder, "unknownStageFol");
    EXPECT_STREQ(sceneList[2].id, "unknown");
    EXPECT_EQ(sceneList[2].filter, 0xFF);
    ASSERT_EQ(globalObjectNames.size(), 2u);
    // An <object/> with no name becomes "unknownObject", and a <soundfx/> with no path becomes
    // "unknownSFX.wav".
    EXPECT_EQ(globalObjectNames[0], HashName("Boss"));
    EXPECT_EQ(globalObjectNames[1], HashName("unknownObject"));
    ASSERT_EQ(globalSfxRecords.size(), 2u);
    EXPECT_EQ(globalSfxRecords[0].maxConcurrentPlays, 4); // low byte of 260
    EXPECT_EQ(globalSfxRecords[1].name, "unknownSFX.wav");
}

TEST_F(GameXml, NewCategoryReplacesTheEmptyPlaceholder)
{
    AddMod("Mod", R"(<game><category name="Only"><stage name="O1" folder="F" id="1"/></category></game>)");
    LoadConfig(GameConfigData{});
    // The configuration's empty placeholder category is replaced, not kept beside the new one. Its
    // scene follows the placeholder scene at index 0.
    ASSERT_EQ(sceneInfo.categoryCount, 1);
    ASSERT_EQ(sceneCategories.size(), 1u);
    EXPECT_STREQ(sceneCategories[0].name, "Only");
    EXPECT_EQ(sceneCategories[0].sceneOffsetStart, 1); // behind the configuration's empty scene
    ASSERT_EQ(sceneList.size(), 2u);
    EXPECT_STREQ(sceneList[1].name, "O1");
}

TEST_F(GameXml, CountsStopAtTheirLimits)
{
    std::string xml = "<game>";
    for (int c = 0; c < 300; ++c)
        xml += "<category name=\"C" + std::to_string(c) + "\"/>";
    xml += "<category name=\"Zone\">";
    for (int s = 0; s < 300; ++s)
        xml += "<stage name=\"S" + std::to_string(s) + "\"/>";
    xml += "</category></game>";
    AddMod("Many", xml.c_str());
    LoadConfig(TwoCategoryConfig());

    // Categories stop at 255: Zone and Bonus plus 253 of the 300 new ones.
    EXPECT_EQ(sceneInfo.categoryCount, 255);
    EXPECT_EQ(sceneCategories.size(), 255u);
    // Zone's scenes also stop at 255, its own two plus 253 new ones; with Bonus's one scene the
    // list holds 256.
    EXPECT_EQ(sceneCategories[0].sceneCount, 255);
    EXPECT_EQ(sceneList.size(), 3u + 253u);
    EXPECT_EQ(sceneCategories[1].sceneOffsetStart, 255);
    // Bonus follows Zone at 255, and the new categories are empty, so each starts after Bonus's
    // scene, at 256.
    EXPECT_EQ(sceneCategories[254].sceneOffsetStart, 256);
}

TEST_F(GameXml, CommandLineSceneStaysSelectedWhenModsInsertScenes)
{
    AddMod("Mod", R"(<game><category name="Zone"><stage name="M1"/></category></game>)");
    strcpy(commandLineFolder, "X");
    strcpy(commandLineScene, "1");
    LoadConfig(TwoCategoryConfig());
    // listPos must still land on the command-line entry even though the mod's scene was inserted
    // ahead of it.
    EXPECT_STREQ(sceneList[sceneInfo.listPos].name, "_KOBU_SCENE");
}

TEST_F(GameXml, PalettesAreWrittenOnlyInThePaletteRun)
{
    AddMod("Colours", R"(<game><title name="Ignored"/>
        <category name="New"><stage name="N1"/></category>
        <palette>
          <color bank="1" index="2" r="255" g="128" b="64"/>
          <color bank="8" index="2" r="255"/>
          <color bank="2" index="3" g="2048"/>
          <colors bank="3" start="254">#FF0000, (0, 255, 0) 0000ff</colors>
          <colors bank="9" start="0">#FFFFFF</colors>
          <colors bank="4"/>
        </palette></game>)");
    sceneInfo.categoryCount = 7;
    strcpy(gameTitle.title, "Kept");
    // true selects the palette run, which leaves the title, categories and scenes alone.
    LoadGameXML(true);

    EXPECT_EQ(paletteBanks[1][2], 0xFC08);
    EXPECT_EQ(paletteBanks[2][3], 0x0800); // green 2048 spills 8 into red
    // The colour list starts at index 254 and wraps past 255 to index 0, so index 1 stays 0.
    EXPECT_EQ(paletteBanks[3][254], 0xF800);
    EXPECT_EQ(paletteBanks[3][255], 0x07E0);
    EXPECT_EQ(paletteBanks[3][0], 0x001F);
    EXPECT_EQ(paletteBanks[3][1], 0);
    // Bank 4's <colors> element has no text, so it writes nothing.
    for (int bank = 4; bank < 8; ++bank)
        EXPECT_EQ(paletteBanks[bank][0], 0);
    EXPECT_STREQ(gameTitle.title, "Kept");
    EXPECT_EQ(sceneInfo.categoryCount, 7);
    EXPECT_TRUE(sceneList.empty());

    // The configuration's run leaves the palette alone.
    memset(paletteBanks, 0, sizeof(paletteBanks));
    // The configuration run applies the title but writes no palette.
    LoadConfig(GameConfigData{});
    EXPECT_EQ(paletteBanks[1][2], 0);
    EXPECT_STREQ(gameTitle.title, "Ignored");
}

TEST_F(GameXml, ColourMatcherAgreesWithTheRegularExpression)
{
    const char *texts[] = {
        "#FF0000, (0, 255, 0) 0000ff",
        "abcdef #12345 1234567 #ABCDEFG",
        "(123) (12 3) (1 23) (1,2,3) (1, 2, 3) (1,  2,3) (12,3)",
        "(1 ,2,3) ( 1,2,3) (1,2,3 ) (1,,2,3) (1,2) (1) (12) (1,2,3",
        "((1,2,3)) (#(4,5,6) #(7,8,9))",
        "(300, 2, 1) x(1\t2\n3) (1\r\v\f2 3)",
        "(1,2,3,4) (1 2 3 4) #FFfFfF#000000",
        "",
        "no colours here #12 (a,b,c)",
    };
    for (const char *text : texts)
        EXPECT_EQ(MatchAll(text), MatchAllWithRegex(text)) << text;
    // The three numbers need no separators, so "(123)" reads as 1, 2, 3.
    EXPECT_EQ(MatchAll("(123)"), (std::vector<uint32_t>{0x010203}));
    // A number too large for the fields still yields the fixed colour 0xFFFF0000; this case is
    // checked on its own, outside the regular-expression comparison.
    EXPECT_EQ(MatchAll("(99999999999,0,0)"), (std::vector<uint32_t>{0xFFFF0000}));
}

TEST_F(GameXml, IntegerAttributesNeverThrow)
{
    tinyxml2::XMLDocument document;
    document.Parse(R"(<e a="12" b=" -7x" c="0x1F" d="abc" e="99999999999999" f="-99999999999999" g=""/>)");
    const tinyxml2::XMLElement *e = document.FirstChildElement("e");
    ASSERT_NE(e, nullptr);
    // Leading spaces and trailing letters are skipped, so " -7x" gives -7, and "0x1F" reads as hex
    // 31. Text with no number, empty text and a missing attribute all give the default 5, and
    // values past the int32 range clamp to its ends.
    EXPECT_EQ(XmlIntAttribute(e, "a", 5), 12);
    EXPECT_EQ(XmlIntAttribute(e, "b", 5), -7);
    EXPECT_EQ(XmlIntAttribute(e, "c", 5), 31);
    EXPECT_EQ(XmlIntAttribute(e, "d", 5), 5);
    EXPECT_EQ(XmlIntAttribute(e, "e", 5), INT32_MAX);
    EXPECT_EQ(XmlIntAttribute(e, "f", 5), INT32_MIN);
    EXPECT_EQ(XmlIntAttribute(e, "g", 5), 5);
    EXPECT_EQ(XmlIntAttribute(e, "missing", 5), 5);
}
