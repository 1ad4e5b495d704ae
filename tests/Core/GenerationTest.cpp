/*
 * Checks how the engine picks its generation and then initialises for it.
 * DetectDetectEngineGeneration is fed a different mix of sources in each row: a forced mod value,
 * the active mod's own config, a data pack's header and packed config, and a loose config file.
 * Every row expects a single winning generation. InitEngineGeneration then reads the chosen config
 * into the shared globals, such as the title, scene list, legacy texts and language. Every case
 * writes into the same engine globals, so ResetEngineState clears them before a case and again
 * when it ends. The legacy cases only build when KOBU_LEGACY is set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Generation.hpp"
#include "Mods/ModServices.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

#if KOBU_LEGACY
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#endif

namespace {

// The same relative path names both the loose file the cases write and the entry stored inside a
// test pack.
const char *const ConfigPath = "Data/Game/GameConfig.bin";

// Puts every global that detection and initialisation read or write back to its default value, so
// a case cannot see what the previous case left behind.
void ResetEngineState()
{
    engineCore = EngineCoreState{};
    sceneInfo = {};
    sceneList.clear();
    sceneCategories.clear();
    gameTitle = {};
    platformSettings = {};
}

} // namespace

#if KOBU_LEGACY

namespace {

// Copies the characters byte for byte, embedded zeros included, into the form the pack writer
// takes.
std::vector<uint8_t> Bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A config built from default GameConfigData; the rows expect it to be read as generation 5, as
// "loose CFG" shows by moving a start of 3 to 5.
std::string Gen5Config() { return WriteGameConfig(GameConfigData{}); }

// One detection row. Every field has a default, so a row's designated initialisers name only the
// sources it sets up; the sources it leaves empty simply do not exist for that case.
struct DetectionCase {
    const char *name;
    // The generation held before detection runs; it is the result when no source decides.
    EngineGeneration start;
    // Copied into activeModFlags.forceVersion; 0 means no forced value.
    int32_t forced = 0;
    std::string modConfig = {};       // the active mod's own GameConfig.bin; empty: the mod has none
    bool modExcludes = false;    // the mod lists its file as excluded
    bool modActive = true;
    char packGeneration = 0;     // 0: no data pack
    std::string packConfig = {};      // the pack's own GameConfig.bin; empty: none
    std::string packRewrite = {};     // bytes written over the pack file once it is loaded
    std::string looseConfig = {};     // empty: no loose file
    EngineGeneration expected;
};

} // namespace

TEST(Generation, DetectionTakesTheFirstSourceThatDecides)
{
    // A v3 header has "Data" as its second string; "Data2" and the lower-case "data" both give 4,
    // so that second string is what separates the legacy generations.
    const std::string v3 = WriteLegacyConfigHeader("Game", "Data");
    const std::string cases4[] = {WriteLegacyConfigHeader("Game", "Data2"), WriteLegacyConfigHeader("Game", "data")};
    // Rows run roughly from the strongest source to the weakest. For example, "pack header over
    // configs" gets 4 from the pack header even though both the packed and loose configs say 5.
    // "unknown forced value" ignores 7 and falls through to the loose v3 file. "nothing decides in
    // a reload" keeps a start of 0.
    const DetectionCase cases[] = {
        {.name = "mod forces 4", .start = 5, .forced = 4, .modConfig = v3, .looseConfig = Gen5Config(), .expected = 4},
        {.name = "unknown forced value", .start = 5, .forced = 7, .looseConfig = v3, .expected = 3},
        {.name = "mod config over pack", .start = 5, .modConfig = v3, .packGeneration = '5', .expected = 3},
        {.name = "inactive mod", .start = 3, .modConfig = v3, .modActive = false, .looseConfig = Gen5Config(), .expected = 5},
        {.name = "excluded mod config", .start = 5, .modConfig = v3, .modExcludes = true, .packGeneration = '4', .expected = 4},
        {.name = "pack header over configs", .start = 5, .packGeneration = '4', .packConfig = Gen5Config(),
         .looseConfig = Gen5Config(), .expected = 4},
        {.name = "pack KOBUv7", .start = 5, .packGeneration = '7', .packConfig = v3, .expected = 5},
        {.name = "pack without signature", .start = 5, .packGeneration = '5', .packRewrite = "PACKv5", .expected = 3},
        {.name = "loose CFG", .start = 3, .looseConfig = Gen5Config(), .expected = 5},
        {.name = "loose Data", .start = 5, .looseConfig = v3, .expected = 3},
        {.name = "loose Data2", .start = 5, .looseConfig = cases4[0], .expected = 4},
        {.name = "loose data", .start = 5, .looseConfig = cases4[1], .expected = 4},
        // Short files read zeros past their end; the first string may be 255 bytes long.
        {.name = "loose CFG cut before its zero", .start = 3, .looseConfig = "CFG", .expected = 5},
        {.name = "loose Data after the longest first string", .start = 5,
         .looseConfig = WriteLegacyConfigHeader(std::string(255, 'G'), "Data").substr(0, 261), .expected = 3},
        {.name = "loose Dat, the file ends", .start = 5, .looseConfig = std::string("\4Game\4Dat"), .expected = 4},
        {.name = "nothing decides", .start = 5, .expected = 5},
        {.name = "nothing decides in a reload", .start = 0, .expected = 0},
    };

    // Each row gets its own temp folder, file scope and reset globals, so files and state from one
    // row never reach the next.
    for (const DetectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("generation");
        DataFileScope files;
        ResetEngineState();
        engineCore.generation = c.start;
        activeModFlags.forceVersion = c.forced;

        ModEntry mod;
        mod.id = "Mod";
        mod.active = c.modActive;
        if (!c.modConfig.empty()) {
            // The mod's file lives under the temp folder; fileMap is keyed by the lower-case
            // logical path, which is also the key used for excluding it.
            std::string path = dir.Path() + "/mods/Mod/Data/Game/GameConfig.bin";
            WriteWholeFile(path, c.modConfig);
            mod.fileMap["data/game/gameconfig.bin"] = path;
            if (c.modExcludes)
                mod.excludedFiles.push_back("data/game/gameconfig.bin");
        }
        // The mod is listed even when it has no config, so "inactive mod" and the rows without a
        // mod still go through the mod lookup.
        modList.push_back(mod);

        if (c.packGeneration) {
            std::vector<PackWriterFile> packed;
            if (!c.packConfig.empty())
                packed.push_back({ConfigPath, Bytes(c.packConfig)});
            // The generation character is written into the pack header, which is what the "pack
            // header" rows vary.
            WriteTestPack("Game.pack", packed, c.packGeneration);
            // The pack is loaded from its original contents; only afterwards is the file on disk
            // replaced, so detection meets the rewritten bytes of a pack already accepted.
            ASSERT_TRUE(LoadDataPack("Game.pack", false));
            if (!c.packRewrite.empty())
                WriteWholeFile("Game.pack", c.packRewrite);
        }
        if (!c.looseConfig.empty())
            WriteWholeFile(ConfigPath, c.looseConfig);

        DetectEngineGeneration();
        EXPECT_EQ(engineCore.generation, c.expected);
    }
    // Clears the globals the last row left, for the tests that follow.
    ResetEngineState();
}

TEST(Generation, LegacyScriptLanguage)
{
    // Each row is script language, generation and the expected legacy value. The same input maps
    // differently per generation: 7 gives 0 in v3 but 10 in v4.
    const struct {
        int32_t language;
        EngineGeneration generation;
        int32_t expected;
    } cases[] = {{5, 3, 5}, {7, 3, 0}, {6, 4, 8}, {7, 4, 10}, {8, 4, 9}, {9, 4, 0}, {0, 4, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(LegacyLanguage(c.language, c.generation), c.expected) << c.language << " " << (int)c.generation;
}

TEST(Generation, LegacyInitialisationFromLooseData)
{
    TempDir dir("generation");
    DataFileScope files;
    ResetEngineState();
    engineCore.generation = 4;
    engineCore.gameType = 1;
    platformSettings.language = 7;
    LegacyConfigData config;
    config.generation = 4;
    // A 60-character title leaves room for only three characters of the " (Using Data Folder)"
    // suffix that the short title below gets in full.
    config.title = std::string(60, 'T');
    WriteWholeFile(ConfigPath, WriteLegacyGameConfig(config));
    // Set beforehand to show that initialisation empties the stage folder.
    strcpy(Legacy::stageFolder, "GHZ");
    InitEngineGeneration();

    EXPECT_EQ(engineCore.initialized, 1);
    EXPECT_EQ(std::string(gameTitle.title), std::string(60, 'T') + " (U");
    EXPECT_STREQ(gameTitle.version, "Legacy v4 Mode");
    EXPECT_STREQ(engineCore.legacyPlatformText, "STANDARD");
    EXPECT_STREQ(engineCore.legacyGameTypeText, "USE_HERITAGE");
    EXPECT_EQ(Legacy::language, 10);
    EXPECT_EQ(Legacy::stageFolder[0], 0);

    // A second pass over the same globals, now with v3 and game type 0, switches every legacy text
    // to its v3 form and maps language 7 to 0.
    config.generation = 3;
    config.title = "Short";
    WriteWholeFile(ConfigPath, WriteLegacyGameConfig(config));
    engineCore.generation = 3;
    engineCore.gameType = 0;
    InitEngineGeneration();
    EXPECT_STREQ(gameTitle.title, "Short (Using Data Folder)");
    EXPECT_STREQ(gameTitle.version, "Legacy v3 Mode");
    EXPECT_STREQ(engineCore.legacyHapticsText, "No_Haptics");
    EXPECT_STREQ(engineCore.legacyGameTypeText, "Use_Standalone");
    EXPECT_EQ(Legacy::language, 0);
    ResetEngineState();
}

#endif

TEST(Generation, GenerationFiveInitialisationReadsTheConfiguration)
{
    TempDir dir("generation");
    DataFileScope files;
    ResetEngineState();
    GameConfigData data;
    data.title = "Five";
    // Two scenes in one category; a startScene of 1 is expected to become listPos 1.
    data.categories = {{"Zone", {{"Z1", "ZF", "1", 0}, {"Z2", "ZF", "2", 0}}}};
    data.startScene = 1;
    WriteWholeFile(ConfigPath, WriteGameConfig(data));
    // Values preset against the result: devMenu 1 must turn into debugMode 1, the hidden draw
    // group must become visible again, and the running state must go back to loading.
    engineCore.devMenu = 1;
    engineCore.drawGroupVisible[3] = 0;
    sceneInfo.state = EngineStateRunScene;
    sceneInfo.classCount = 9;

    InitEngineGeneration();

    EXPECT_EQ(engineCore.initialized, 1);
    EXPECT_EQ(engineCore.drawGroupVisible[3], 1);
    EXPECT_EQ(sceneInfo.debugMode, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    EXPECT_STREQ(gameTitle.title, "Five (Data Folder)");
    ASSERT_EQ(sceneList.size(), 2u);
    EXPECT_EQ(sceneInfo.listPos, 1);
    ResetEngineState();
}
