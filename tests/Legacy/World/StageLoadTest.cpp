// Loading legacy stages end to end from fixture-written folders: a first load reads everything, a
// second stage of the same folder keeps scripts, tiles and masks and reads chunks and the act again,
// and a script error stops the load.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/LegacyGameXml.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "fixtures/BytecodeWriter.hpp"
#include "fixtures/GifWriter.hpp"
#include "fixtures/LegacyStageFolder.hpp"
#include "fixtures/LegacyStageWriters.hpp"

namespace {

using namespace Legacy;

// What the recording script hooks saw.
std::vector<std::string> scriptCalls;
// When set, RecordCompile also logs a script error for the path, which the load treats as fatal:
// the error test expects engineCore.legacyState 4 and no compile after the first.
bool raiseErrorOnCompile = false;

// Records one clear of the script data; a first load of a new folder makes exactly one, a reload
// of the same folder makes none.
void RecordClear() { scriptCalls.push_back("clear"); }
void RecordCompile(const char *path, int32_t type)
{
    // Entries read "compile <path> <type>", e.g. "compile Ring.txt 1" for the first stage type
    // when no global types load, so the list also shows which type number each script got.
    scriptCalls.push_back("compile " + std::string(path) + " " + std::to_string(type));
    if (raiseErrorOnCompile)
        PrintLog(LogScriptError, "Script error in %s", path);
}
void RecordBytecode(int32_t firstType, bool32 global)
{
    // Records a bytecode load as "global bytecode N" or "stage bytecode N", N being the first type
    // number passed in.
    scriptCalls.push_back(std::string(global ? "global" : "stage") + " bytecode " + std::to_string(firstType));
}

// Every pixel of the written tile uses this palette index, and only this palette entry is
// non-zero, so any drawn tile pixel must come out as TileColour.
constexpr uint8_t TileIndex = 130;
// Pure red as 24-bit RGB; on the 16-bit screen it becomes 0xF800, the value the draw check
// expects.
constexpr uint32_t TileColour = 0xFF0000;

// Each test runs once per generation (3 and 4), writes a stage folder and drives the load through
// that generation's ProcessStage with stageState set to STAGE_LOAD.
class LegacyStageLoad : public testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        // The temporary pool is set up once for the process and only reset between tests.
        if (!storagePools[PoolTemp].data)
            InitStorage();
        ResetStorage(PoolTemp);
        saved[0] = v3::scriptHooks;
        saved[1] = v4::scriptHooks;
        // Both generations get the recording hooks, so a load records its script work in
        // scriptCalls instead of parsing files; TearDown puts the saved hooks back.
        v3::scriptHooks = v4::scriptHooks = {RecordClear, RecordCompile, RecordBytecode};
        scriptCalls.clear();
        raiseErrorOnCompile = false;
        // An empty stage folder makes the next load a first load; a load of the same folder name
        // is handled as a reload that keeps scripts, tiles and masks.
        stageFolder[0] = 0;
        // Back to 1 so that the 4 left by the script-error test cannot reach the next test.
        engineCore.legacyState = 1;
        // The draw check reads pixel 0 and pixel 239 * lineSize + 99, so at this value the layer
        // must cover the screen out to column 99.
        SetScreenValues(100);
        currentScreen = &screens[0];
        // With the screen cleared, a 0xF800 pixel can only come from the drawn layer.
        std::fill_n(screens[0].pixels, SCREEN_PIXEL_CAPACITY, (uint16_t)0);
    }
    void TearDown() override
    {
        v3::scriptHooks = saved[0];
        v4::scriptHooks = saved[1];
        stageFolder[0] = 0;
        engineCore.legacyState = 1;
        ResetLegacyConfigState();
    }

    // A folder whose layer 0 is one chunk of tile 0, every pixel index TileIndex, and one object.
    void WriteStage(int32_t generation, const std::vector<LegacyStageObject> &types = {})
    {
        LegacyStageConfigData config;
        config.generation = generation;
        // No global scripts: stage types number from 1, so the first stage script compiles as type
        // 1.
        config.loadGlobalScripts = 0;
        config.objects = types;
        std::vector<uint32_t> palette(256, 0);
        palette[TileIndex] = TileColour;
        // A 16 x 16 image of 256 pixels, all at TileIndex.
        const std::vector<uint8_t> gif = WriteGif(16, 16, std::vector<uint8_t>(256, TileIndex), palette);
        LegacyActData act;
        act.generation = generation;
        act.xSize = 1;
        act.ySize = 1;
        act.layout = {0};
        LegacyActObject object;
        object.type = 1;
        // Generation 3 act files hold whole pixels and generation 4 ones 16.16 values, so both
        // place the object at (40, 50).
        object.x = generation == 3 ? 40 : 40 << 16;
        object.y = generation == 3 ? 50 : 50 << 16;
        act.objects = {object};
        WriteLegacyStageFolder("Zone", "1", {.stageConfig = WriteLegacyStageConfig(config),
                                             .tiles = std::string(gif.begin(), gif.end()),
                                             .chunks = WriteLegacyChunks({}),
                                             .act = WriteLegacyAct(act)});
        // A second stage of the same folder, act 2 (the same layout).
        WriteWholeFile("Data/Stages/Zone/Act2.bin", WriteLegacyAct(act));
        // The scene list entry for act 2 uses the same folder "Zone", so loading it is a reload;
        // sceneCount goes to 2 and PointSceneInfoAtLists makes sceneInfo see the grown list, which
        // lets a test pick it with listPos 1.
        SceneListEntry second{};
        FillSceneListEntry(&second, "Second Act", "Zone", "2", 0);
        sceneList.push_back(second);
        sceneCategories[0].sceneCount = 2;
        PointSceneInfoAtLists();
    }

    // One call of the tested generation's stage loop: a load while stageState is STAGE_LOAD,
    // otherwise one frame.
    static void Frame(int32_t generation)
    {
        if (generation == 3)
            v3::ProcessStage();
        else
            v4::ProcessStage();
    }

    static int32_t FirstObjectType(int32_t generation)
    {
        // The first act object slot, which the load fills from the act's one object of type 1.
        return generation == 3 ? v3::objectList3[ACT_OBJECT_START].Type : v4::entityList4[ACT_OBJECT_START].type;
    }

    // The real hooks of generations 3 and 4, restored in TearDown.
    StageScriptHooks saved[2];
    TempDir dir{"legacystageload"};
};

TEST_P(LegacyStageLoad, FirstLoadDrawsLayerZeroAndAReloadKeepsTilesAndMasks)
{
    const int32_t generation = GetParam();
    WriteStage(generation);

    // The first frame loads the stage the scene list points at, logs its title and leaves
    // stageState at STAGE_RUNNING.
    stageState = STAGE_LOAD;
    testing::internal::CaptureStderr();
    Frame(generation);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Loading Scene Presentation - Test Stage"), std::string::npos) << log;
    EXPECT_EQ(std::string(stageFolder), "Zone");
    EXPECT_EQ(stageState, STAGE_RUNNING);
    // The stage config lists no object types, so the load only clears the script data and compiles
    // nothing.
    EXPECT_EQ(scriptCalls, std::vector<std::string>{"clear"});
    EXPECT_EQ(FirstObjectType(generation), 1);

    // The second frame runs the stage and draws layer 0 across the screen.
    Frame(generation);
    const uint16_t colour = 0xF800;
    EXPECT_EQ(screens[0].pixels[0], colour);
    EXPECT_EQ(screens[0].pixels[239 * lineSize + 99], colour);

    // Sentinels: the masks and tiles must survive a reload; chunks and act objects are read again.
    collisionMasks[0].flags[7] = 0x5A;
    tilesetPixels[5000] = 77;
    chunkTiles.visualPlane[0] = 3;
    if (generation == 3)
        v3::objectList3[ACT_OBJECT_START].Type = 9;
    else
        v4::entityList4[ACT_OBJECT_START].type = 9;
    // Entry 1 is "Second Act" in the same folder, so this load is a reload.
    sceneInfo.listPos = 1;
    stageState = STAGE_LOAD;
    testing::internal::CaptureStderr();
    Frame(generation);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Reloading Scene Presentation - Second Act"), std::string::npos) << log;
    EXPECT_EQ(collisionMasks[0].flags[7], 0x5A);
    EXPECT_EQ(tilesetPixels[5000], 77);
    // Chunks are read again, so the sentinel 3 goes back to the file's 0.
    EXPECT_EQ(chunkTiles.visualPlane[0], 0);
    // The act is read again, replacing the sentinel type 9 with the file's type 1.
    EXPECT_EQ(FirstObjectType(generation), 1);
    EXPECT_EQ(scriptCalls, std::vector<std::string>{"clear"}) << "a reload keeps the scripts";
}

TEST_P(LegacyStageLoad, ScriptErrorStopsTheLoadBeforeTheTiles)
{
    const int32_t generation = GetParam();
    // Two stage types, Ring as type 1 and Spring as type 2; the first compile logs an error.
    WriteStage(generation, {{"Ring", "Ring.txt"}, {"Spring", "Spring.txt"}});
    raiseErrorOnCompile = true;
    // A tile read would store TileIndex here, so 0 afterwards shows the tiles were never read.
    tilesetPixels[0] = 0;
    stageState = STAGE_LOAD;
    Frame(generation);
    EXPECT_EQ(engineCore.legacyState, 4) << "the script-error screen";
    // The load stops right after the failing compile, so Spring.txt is never compiled.
    EXPECT_EQ((std::vector<std::string>{"clear", "compile Ring.txt 1"}), scriptCalls);
    EXPECT_EQ(tilesetPixels[0], 0) << "the tiles are not read";
    // The type names are set before the failing compile.
    EXPECT_STREQ(generation == 3 ? v3::typeNames[1] : v4::typeNames[1], "Ring");
}

TEST_P(LegacyStageLoad, MalformedPositionsAndCountsAreRefused)
{
    const int32_t generation = GetParam();
    // 100 global types and 200 stage types: types past 255 are dropped.
    LegacyConfigData game;
    game.generation = generation;
    for (int32_t t = 0; t < 100; ++t)
        game.objects.push_back({"G" + std::to_string(t), "G.txt"});
    std::vector<LegacyStageObject> many;
    for (int32_t t = 0; t < 200; ++t)
        many.push_back({"T" + std::to_string(t), "T.txt"});
    // WriteStage writes the whole folder first; the two files below then replace its game and
    // stage configs.
    WriteStage(generation);
    WriteWholeFile("Data/Game/GameConfig.bin", WriteLegacyGameConfig(game));
    // Stage sound effects reaching the last slot are refused too.
    LegacyStageConfigData config;
    config.generation = generation;
    // With global scripts on, the 100 global types take numbers 1-100 and stage types follow from
    // 101, so only T0-T154 fit up to 255.
    config.loadGlobalScripts = 1;
    config.objects = many;
    for (int32_t s = 0; s < 255; ++s)
        config.sfx.push_back({"S" + std::to_string(s), "S" + std::to_string(s) + ".wav"});
    WriteWholeFile("Data/Stages/Zone/StageConfig.bin", WriteLegacyStageConfig(config));
    // With 10 global effects, only 245 of the 255 stage effects are kept, the total stopping at
    // 255 slots.
    globalSfxCount = 10;
    // An out-of-range list position and category: the load falls back to position 0, whose entry
    // is "Test Stage".
    sceneInfo.listPos = 5000;
    sceneInfo.activeCategory = 7;
    stageState = STAGE_LOAD;
    testing::internal::CaptureStderr();
    Frame(generation);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_NE(log.find("Loading Scene Presentation - Test Stage"), std::string::npos) << log;
    // One clear plus a compile for each of types 1-255: G.txt for types 1-100, then T.txt for
    // types 101-255.
    EXPECT_EQ(scriptCalls.size(), 1u + 255u) << "types 1-255 compile, the rest are dropped";
    EXPECT_EQ(scriptCalls.back(), "compile T.txt 255");
    EXPECT_EQ(stageSfxCount, 245);
    EXPECT_NE(log.find("WARNING"), std::string::npos);
}

TEST_P(LegacyStageLoad, StageBytecodeKeepsItsPositionsWithAModObjectCompiledAfterIt)
{
    const int32_t generation = GetParam();
    // The real clear, parse and bytecode hooks, so this test reads the bytecode files and compiles
    // Mod.txt.
    v3::scriptHooks = {v3::ClearScriptData, v3::ParseScriptFile, v3::LoadBytecode};
    v4::scriptHooks = {v4::ClearScriptData, v4::ParseScriptFile, v4::LoadBytecode};

    // Where the storage starts after a reset.
    if (generation == 3)
        v3::ClearScriptData();
    else
        v4::ClearScriptData();
    const int32_t codeBase = generation == 3 ? v3::scriptCodePos : v4::scriptCodePos;
    const int32_t jumpBase = generation == 3 ? v3::jumpTablePos : v4::jumpTablePos;
    const uint32_t code0 = (uint32_t)codeBase, jump0 = (uint32_t)jumpBase;
    // Generation 3 object scripts have four subs and generation 4 ones three events, so each type
    // record holds that many entries.
    const size_t entryCount = generation == 3 ? 4 : 3;

    // One global type (1), one mod object (2) and one stage type (3). Entries point at End words;
    // the other words mark which file they came from.
    LegacyConfigData game;
    game.generation = generation;
    game.objects = {{"Global", "Global.txt"}};
    WriteStage(generation, {{"Stage", "Stage.txt"}});
    WriteWholeFile("Data/Game/GameConfig.bin", WriteLegacyGameConfig(game));
    LegacyStageConfigData config;
    config.generation = generation;
    config.loadGlobalScripts = 1;
    config.objects = {{"Stage", "Stage.txt"}};
    WriteWholeFile("Data/Stages/Zone/StageConfig.bin", WriteLegacyStageConfig(config));

    BytecodeData global;
    global.code = {0, 9001, 0, 9002};
    global.jump = {7, 8};
    // All of global type 1's entries point at code word code0 + 2 (an End) and jump entry jump0 +
    // 1; its one function starts at code0.
    global.types = {std::vector<BytecodeEntry>(entryCount, {code0 + 2, jump0 + 1})};
    global.functions = {{code0, jump0}};
    // The stage file follows the global code and holds every function, the global ones included, at
    // absolute positions.
    BytecodeData stage;
    stage.code = {9101, 0, 9102, 0, 9103};
    stage.jump = {5, 6, 7};
    // Stage code starts at code0 + 4, after the four global words: its main at code0 + 5 (stage
    // word 1, an End) and its function at code0 + 7 (word 3), with jump entries counted from jump0
    // + 2 the same way.
    const BytecodeEntry stageMain = {code0 + 4 + 1, jump0 + 2 + 1};
    const BytecodeEntry stageFunction = {code0 + 4 + 3, jump0 + 2 + 2};
    stage.types = {std::vector<BytecodeEntry>(entryCount, stageMain)};
    // Entry 0 repeats the global function's position; entry 1 is the stage's own.
    stage.functions = {{code0, jump0}, stageFunction};
    // Generation 3 probes "ByteCode" and reads "Bytecode": one folder on disk serves both.
    const std::string folder = generation == 3 ? "Data/Scripts/Bytecode/" : "Bytecode/";
    WriteWholeFile(folder + "GlobalCode.bin", WriteBytecode(global));
    WriteWholeFile(folder + "Zone.bin", WriteBytecode(stage));

    // One mod object, Mod, whose script defines ModFn and calls it from its main sub or update
    // event; the load is expected to give it type 2, between the global and the stage type.
    modObjectCount = 1;
    strcpy(modObjectNames[0], "Mod");
    strcpy(modObjectScripts[0], "Mod.txt");
    WriteWholeFile("Data/Scripts/Mod.txt",
                   generation == 3 ? "function ModFn\nendfunction\nsubObjectMain\nCallFunction(ModFn)\nendsub\n"
                                   : "publicfunction ModFn\nendfunction\neventObjectUpdate\nCallFunction(ModFn)\n"
                                     "endevent\n");

    stageState = STAGE_LOAD;
    testing::internal::CaptureStderr();
    Frame(generation);
    const std::string log = testing::internal::GetCapturedStderr();
    // An ASSERT, because the reads below only mean anything after a completed load.
    ASSERT_EQ(stageState, STAGE_RUNNING) << log;
    EXPECT_NE(engineCore.legacyState, 4) << log;

    // The tested generation's script storage in one shape; main is subMain for generation 3 and
    // eventUpdate for generation 4.
    struct Loaded {
        const int32_t *code;
        int32_t codePos;
        int32_t functionCount;
        const char *typeName[4];
        BytecodeEntry main[4];
        BytecodeEntry function[3];
        const char *functionName[3];
    } loaded{};
    const auto entry = [](const ScriptPtr &p) { return BytecodeEntry{(uint32_t)p.scriptCodePtr, (uint32_t)p.jumpTablePtr}; };
    const auto function = [](const auto &f) { return BytecodeEntry{(uint32_t)f.scriptCodePtr, (uint32_t)f.jumpTablePtr}; };
    if (generation == 3) {
        loaded.code = v3::scriptCode;
        loaded.codePos = v3::scriptCodePos;
        loaded.functionCount = v3::scriptFunctionCount;
        for (int32_t t = 0; t < 4; ++t) {
            loaded.typeName[t] = v3::typeNames[t];
            loaded.main[t] = entry(v3::objectScriptList[t].subMain);
        }
        for (int32_t f = 0; f < 3; ++f) {
            loaded.function[f] = function(v3::scriptFunctionList[f]);
            loaded.functionName[f] = v3::scriptFunctionList[f].name;
        }
    }
    else {
        loaded.code = v4::scriptCode;
        loaded.codePos = v4::scriptCodePos;
        loaded.functionCount = v4::scriptFunctionCount;
        for (int32_t t = 0; t < 4; ++t) {
            loaded.typeName[t] = v4::typeNames[t];
            loaded.main[t] = entry(v4::objectScriptList[t].eventUpdate);
        }
        for (int32_t f = 0; f < 3; ++f) {
            loaded.function[f] = function(v4::scriptFunctionList[f]);
            loaded.functionName[f] = v4::scriptFunctionList[f].name;
        }
    }

    EXPECT_STREQ(loaded.typeName[1], "Global");
    EXPECT_STREQ(loaded.typeName[2], "Mod");
    EXPECT_STREQ(loaded.typeName[3], "Stage");
    // The stage file's code sits right after the global code, where its positions point.
    const std::vector<int32_t> stageWords(loaded.code + codeBase + 4, loaded.code + codeBase + 9);
    EXPECT_EQ(stageWords, stage.code);
    EXPECT_EQ(loaded.main[1].code, code0 + 2);
    EXPECT_EQ(loaded.main[3].code, stageMain.code);
    EXPECT_EQ(loaded.main[3].jump, stageMain.jump);
    EXPECT_EQ(loaded.function[0].code, code0);
    EXPECT_EQ(loaded.function[1].code, stageFunction.code);
    EXPECT_EQ(loaded.function[1].jump, stageFunction.jump);
    // The mod object and its function come after everything the stage file holds.
    EXPECT_GE(loaded.main[2].code, code0 + 9);
    EXPECT_LT(loaded.main[2].code, (uint32_t)loaded.codePos);
    // Three functions: the global one, the stage one and ModFn, appended last.
    EXPECT_EQ(loaded.functionCount, 3);
    EXPECT_STREQ(loaded.functionName[2], "ModFn");
    EXPECT_GE(loaded.function[2].code, code0 + 9);
}

// Every test runs for generation 3 and for generation 4.
INSTANTIATE_TEST_SUITE_P(Generations, LegacyStageLoad, testing::Values(3, 4));

} // namespace
