/*
 * Checks how each active mod's Game.xml extends the legacy configuration: the title, stages per
 * list, globals, players, sounds, mod objects and palette colours. Mods are registered with Mod in
 * the fixture's temporary directory before LoadConfig runs. LoadConfig builds a small
 * configuration holding one global, one sound and one player, and loads it, applying the mods on
 * the way. Counts are therefore checked against that base. Attributes left out fall back to
 * unknown defaults, entries over a limit are dropped with a warning, and absent or broken files
 * are logged and skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/World/LegacyTestSupport.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

class LegacyGameXml : public testing::Test {
protected:
    void SetUp() override { ResetLegacyConfigState(); }
    void TearDown() override { ResetLegacyConfigState(); }

    // A null xml registers the mod without any Game.xml, as the failure test uses.
    void Mod(const std::string &id, const char *xml) { AddLegacyMod(dir.Path(), id, xml); }

    // A generation 3 configuration whose lists hold 1, 3, 1 and 0 stages.
    void LoadConfig(int32_t generation = 3)
    {
        LegacyConfigData data;
        data.generation = generation;
        data.variables = {{"game.lives", 3}};
        data.stageLists[0] = {{"TF", "1", "Title", 0}};
        data.stageLists[1] = {{"Z", "1", "Zone1", 0}, {"Z", "2", "Zone2", 0}, {"Z", "3", "Zone3", 0}};
        data.stageLists[2] = {{"S", "1", "Special1", 0}};
        data.sfx = {{"Jump", "Global/Jump.wav"}};
        data.players = {"CRAG"};
        LoadLegacyConfig(data);
    }

    // Temporary directory that holds the mods registered through Mod.
    TempDir dir{"legacyxml"};
};

} // namespace

TEST_F(LegacyGameXml, TwoModsAppendStagesInModOrderAndLaterListsMove)
{
    Mod("First", R"(<game><title name="Modded"/><regularStages><stage name="M1" folder="MF" id="7"/></regularStages>
        <specialStages><stage name="Bonus1" folder="BF" id="1"/></specialStages></game>)");
    Mod("Second", R"(<game><regularStages><stage name="M2"/></regularStages>
        <bonusStages><stage name="Special2"/></bonusStages></game>)");
    LoadConfig();

    EXPECT_STREQ(gameTitle.title, "Modded");
    // Mod stages follow their list's own stages in mod order, and bonusStages fill list 2, so
    // Special2 follows Special1.
    EXPECT_EQ(StageNames(), (std::vector<std::string>{"Title", "Zone1", "Zone2", "Zone3", "M1", "M2", "Special1",
                                                      "Special2", "Bonus1"}));
    // List 1 grows from 3 to 5 stages and ends at offset 5, that is start 1 plus 5 minus 1. Each
    // later list's start moves on by the two added stages.
    EXPECT_EQ(sceneCategories[1].sceneCount, 5);
    EXPECT_EQ(sceneCategories[1].sceneOffsetEnd, 5);
    EXPECT_EQ(sceneCategories[2].sceneOffsetStart, 6); // two later, same size plus its own
    EXPECT_EQ(sceneCategories[2].sceneCount, 2);
    EXPECT_EQ(sceneCategories[2].sceneOffsetEnd, 7);
    // "specialStages" fill the list named "Bonus": it was empty, so the stage lands at its start.
    EXPECT_EQ(sceneCategories[3].sceneOffsetStart, 8);
    EXPECT_EQ(sceneCategories[3].sceneOffsetEnd, 8);
    EXPECT_EQ(sceneCategories[3].sceneCount, 1);
    EXPECT_STREQ(sceneList[4].folder, "MF");
    // Mod stages get filter 0xFF and a hash of their name.
    EXPECT_EQ(sceneList[4].filter, 0xFF);
    EXPECT_EQ(HashName("M1"), *(const HashMD5 *)sceneList[4].hash);
    // Missing attributes: the defaults cut to their fields.
    EXPECT_STREQ(sceneList[5].folder, "unknownStageFol");
    EXPECT_STREQ(sceneList[5].id, "unknown");
    EXPECT_EQ(sceneInfo.listData, sceneList.data());
}

TEST_F(LegacyGameXml, VariablesPlayersAndSoundsAreAppended)
{
    Mod("A", R"(<game><variables><variable name="game.lives" value="9"/><variable name="mod.flag" value="0x10"/>
        <variable/></variables><players><player name="VANE"/><player/></players>
        <sounds><soundfx path="Mod/Big Boom.wav"/><soundfx/></sounds></game>)");
    WriteTestSfx("unknownSFX.wav");
    LoadConfig(3);

    // Four globals: game.lives from the configuration plus three mod entries, counting the
    // duplicate name and the nameless entry that becomes unknownVariable.
    EXPECT_EQ(Legacy::globalVariableCount, 4);
    EXPECT_EQ(Legacy::GetGlobalVariableByName("game.lives"), 3); // the configuration's entry answers first
    // A 0x prefix is read as hexadecimal, so 0x10 gives 16.
    EXPECT_EQ(Legacy::GetGlobalVariableByName("mod.flag"), 16);
    EXPECT_STREQ(Legacy::globalVariables[3].name, "unknownVariable");
    EXPECT_EQ(Legacy::playerNameCount, 3);
    EXPECT_STREQ(Legacy::playerNames[1], "VANE");
    // A nameless player becomes unknownPlayer, and a sound with no path uses unknownSFX.wav.
    EXPECT_STREQ(Legacy::playerNames[2], "unknownPlayer");
    EXPECT_EQ(Legacy::globalSfxCount, 3);
    // Generation 3 names a mod sound from its path, so Mod/Big Boom.wav gives BigBoom.
    EXPECT_STREQ(Legacy::v3::sfxNames[0][1], "BigBoom");
    // The default sound's slot holds it because the test wrote unknownSFX.wav beforehand.
    EXPECT_TRUE(SfxSlotHolds(2, "unknownSFX.wav"));
}

TEST_F(LegacyGameXml, Generation4SoundsTakeNameAndPath)
{
    Mod("A", R"(<game><sounds><soundfx name="Big Boom" path="Mod/Boom.wav"/><soundfx/></sounds></game>)");
    WriteTestSfx("Mod/Boom.wav");
    LoadConfig(4);
    // Generation 4 takes the name attribute with its spaces removed, and a missing name gives
    // unknownSFX.
    EXPECT_EQ(Legacy::globalSfxCount, 3);
    EXPECT_STREQ(Legacy::v4::sfxNames[1], "BigBoom");
    EXPECT_STREQ(Legacy::v4::sfxNames[2], "unknownSFX");
    EXPECT_TRUE(SfxSlotHolds(1, "Mod/Boom.wav"));
}

TEST_F(LegacyGameXml, ModObjectsCollectOverModsAndStartAfreshEachPass)
{
    Mod("A", R"(<game><objects><object name="Spring" script="Spring.txt" forceLoad="true"/></objects></game>)");
    Mod("B", R"(<game><objects><object/></objects></game>)");
    Mod("C", R"(<game><title name="no objects here"/></game>)");
    LoadConfig();
    // A nameless object becomes unknownObject with script unknownObject.txt. forceLoad="true"
    // reads as 1, and leaving it out gives 0.
    ASSERT_EQ(Legacy::modObjectCount, 2);
    EXPECT_STREQ(Legacy::modObjectNames[0], "Spring");
    EXPECT_STREQ(Legacy::modObjectScripts[0], "Spring.txt");
    EXPECT_EQ(Legacy::modObjectForceLoad[0], 1);
    EXPECT_STREQ(Legacy::modObjectNames[1], "unknownObject");
    EXPECT_STREQ(Legacy::modObjectScripts[1], "unknownObject.txt");
    EXPECT_EQ(Legacy::modObjectForceLoad[1], 0);

    // A second load rebuilds the object list rather than adding to it, so the count stays at 2.
    LoadConfig();
    EXPECT_EQ(Legacy::modObjectCount, 2);
    // A palette-only pass leaves the list alone.
    Legacy::v3::ApplyModGameXml(true);
    EXPECT_EQ(Legacy::modObjectCount, 2);
}

TEST_F(LegacyGameXml, PaletteColoursGoToTheirBanks)
{
    Mod("A", R"(<game><palette>
        <color bank="2" index="5" r="255" g="255" b="255"/>
        <color bank="-1" index="257" r="8" g="4" b="8"/>
        <color bank="9" index="0" r="255" g="0" b="0"/>
        <colors bank="1" start="10">#FF0000 (0, 255, 0) 0000ff</colors>
        <colors bank="1" start="254">(99999999999,0,0) 123456 #0A0B0C</colors>
        <colors bank="9" start="0">#FFFFFF</colors>
        <colors bank="3"/>
        <color bank="4294967298" index="4294967302" r="4294967296" g="4294967551" b="-4294967297"/>
        <color bank="0x102" index="0x100000007" r="0x1FF" g="0x100" b="0"/>
        <colors bank="2" start="4294967316">#FFFFFF</colors>
    </palette></game>)");
    // Bank numbers are taken modulo 256, and bank 255 means whatever palettes.active points at,
    // here bank 4. So bank -1 with index 257 lands in banks[4][1].
    Legacy::palettes.active = Legacy::palettes.banks[4];
    LogWatch log;
    // Palette-only pass, run without loading a configuration.
    Legacy::v3::ApplyModGameXml(true);

    EXPECT_EQ(Legacy::palettes.banks[2][5], 0xFFFF);
    EXPECT_EQ(Legacy::palettes.banks[4][1], 0x0821); // bank 255: the active palette
    // A colors list fills consecutive indices from its start and accepts #RRGGBB, (r, g, b) or
    // bare hexadecimal. Nothing past its last colour is touched, so index 13 stays 0.
    EXPECT_EQ(Legacy::palettes.banks[1][10], 0xF800);
    EXPECT_EQ(Legacy::palettes.banks[1][11], 0x07E0);
    EXPECT_EQ(Legacy::palettes.banks[1][12], 0x001F);
    EXPECT_EQ(Legacy::palettes.banks[1][13], 0);
    EXPECT_EQ(Legacy::palettes.banks[1][254], 0xF800); // 99999999999 modulo 256 is 255
    EXPECT_EQ(Legacy::palettes.banks[1][255], PackRGB565(0x12, 0x34, 0x56));
    // Indices wrap at 256, so start 254 fills 254, 255 and then 0.
    EXPECT_EQ(Legacy::palettes.banks[1][0], PackRGB565(0x0A, 0x0B, 0x0C));
    // Numbers of any length are taken modulo 256, decimal or hexadecimal, negative or not.
    EXPECT_EQ(Legacy::palettes.banks[2][6], PackRGB565(0, 255, 255));
    EXPECT_EQ(Legacy::palettes.banks[2][7], PackRGB565(255, 0, 0));
    // Start 4294967316 is 2^32 + 20, so the colour lands at index 20.
    EXPECT_EQ(Legacy::palettes.banks[2][20], 0xFFFF);
    // Banks that no entry reaches stay at 0, as does bank 3, whose colors list is empty.
    for (int32_t bank : {0, 3, 5, 6, 7}) {
        EXPECT_EQ(Legacy::palettes.banks[bank][0], 0) << bank;
    }
    // Bank 9 lies outside the banks, so it is rejected with a log message.
    EXPECT_NE(log.Text().find("palette bank 9 does not exist"), std::string::npos);
}

TEST_F(LegacyGameXml, OnlyEachModsOwnFileCountsAndFailuresAreLogged)
{
    Mod("NoFile", nullptr);
    Mod("Broken", "<game><title name='x'></game>");
    Mod("NotGame", "<notgame/>");
    Mod("Last", R"(<game><players><player name="LAST"/></players></game>)");
    // The game's own data hold a Game.xml too; it is never applied.
    WriteWholeFile("Data/Game/Game.xml", R"(<game><players><player name="GAME"/></players></game>)");
    LogWatch log;
    LoadConfig();

    // Only Last adds a player, so the count is the configuration's CRAG plus LAST, while the other
    // three mods are logged and skipped.
    EXPECT_EQ(Legacy::playerNameCount, 2);
    EXPECT_STREQ(Legacy::playerNames[1], "LAST");
    EXPECT_TRUE(log.Has("[MOD] Failed to find file Data/Game/Game.xml in active mod NoFile"));
    EXPECT_TRUE(log.Has("[MOD] Failed to parse Game.xml file for mod Broken"));
    EXPECT_TRUE(log.Has("[MOD] Failed to parse Game.xml file for mod NotGame"));
}

TEST_F(LegacyGameXml, InactiveModsAndTheGamesOwnFileAddNothing)
{
    Mod("Off", R"(<game><players><player name="OFF"/></players></game>)");
    // Clearing active leaves this mod out, so only the configuration's player remains.
    modList[0].active = 0;
    WriteWholeFile("Data/Game/Game.xml", R"(<game><players><player name="GAME"/></players></game>)");
    LoadConfig();
    EXPECT_EQ(Legacy::playerNameCount, 1);
}

TEST_F(LegacyGameXml, LimitsRefuseWithWarnings)
{
    std::string xml = "<game><variables>";
    for (int32_t v = 0; v < 300; ++v)
        xml += "<variable name=\"v" + std::to_string(v) + "\" value=\"1\"/>";
    xml += "</variables><objects>";
    for (int32_t o = 0; o < 260; ++o)
        xml += "<object name=\"o" + std::to_string(o) + "\"/>";
    xml += "</objects><sounds>";
    for (int32_t s = 0; s < 260; ++s)
        xml += "<soundfx path=\"S/s" + std::to_string(s) + ".wav\"/>";
    xml += "</sounds><players>";
    for (int32_t p = 0; p < 20; ++p)
        xml += "<player name=\"p" + std::to_string(p) + "\"/>";
    xml += "</players></game>";
    Mod("Big", xml.c_str());
    LogWatch log;
    LoadConfig();

    // The configuration's game.lives plus v0 to v254 fill all 256 globals, so v255 is dropped with
    // a warning.
    EXPECT_EQ(Legacy::globalVariableCount, 256);
    // Objects stop at 255, which is o0 to o254.
    EXPECT_EQ(Legacy::modObjectCount, 255);
    // The configuration's sound plus s0 to s253 make 255, so s254 is the first dropped.
    EXPECT_EQ(Legacy::globalSfxCount, 255); // slot 255 holds the music
    EXPECT_FALSE(SfxSlotHolds(255, "S/s255.wav"));
    // CRAG plus p0 to p14 fill the 16 player slots, leaving p15 as the first dropped.
    EXPECT_EQ(Legacy::playerNameCount, 16);
    const std::string text = log.Text();
    EXPECT_NE(text.find("WARNING: global variable \"v255\" dropped"), std::string::npos);
    EXPECT_NE(text.find("WARNING: [MOD] object \"o255\" dropped"), std::string::npos);
    EXPECT_NE(text.find("WARNING: [MOD] sound effect \"S/s254.wav\" dropped"), std::string::npos);
    EXPECT_NE(text.find("WARNING: player \"p15\" dropped"), std::string::npos);
}
