// The generation 3 sample game run by the whole engine, headless: its stage loads, the sky and the
// ground are drawn with the text-scripted mover on them, and the mover walks along the floor and
// turns around at a wall; run again from bytecode in place of the text script, it draws and does
// the same.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/MainLoop.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "fixtures/BytecodeWriter.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

const std::string legacySampleDir = KOBU_SAMPLE_GAME_DIR "-legacy";

// RGB565 of a 0xRRGGBB colour.
uint16_t Pack(uint32_t rgb) { return PackRGB565((uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb); }

class LegacySample : public EngineRunTest {
protected:
    TempDir dir{"legacysample"};
};

TEST_F(LegacySample, TheMoverWalksOverTheFloorAndTurnsAtTheWall)
{
    ASSERT_TRUE(fs::exists(legacySampleDir + "/Data/Game/GameConfig.bin")) << legacySampleDir;
    fs::copy(legacySampleDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_EQ((int)engineCore.generation, 3);

    const Legacy::v3::Object &mover = Legacy::v3::objectList3[Legacy::ACT_OBJECT_START];
    for (int32_t frame = 0; frame < 8; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    ASSERT_EQ(mover.Type, 1) << "the act's mover was not placed";
    EXPECT_EQ(mover.YPos, 192 << 16) << "the floor grip keeps it on the grass";
    EXPECT_GT(mover.XPos, 200 << 16);

    // The sky (several shades), the grass, the dirt and the mover's body are on the screen.
    const ScreenBuffer &screen = screens[0];
    std::set<uint16_t> colours;
    for (int32_t y = 0; y < screen.size.y; ++y)
        for (int32_t x = 0; x < screen.size.x; ++x)
            colours.insert(screen.pixels[y * screen.pitch + x]);
    for (uint32_t rgb : {0x3060E0u, 0x38A040u, 0x7A4A22u, 0xF08020u})
        EXPECT_TRUE(colours.count(Pack(rgb))) << std::hex << rgb;
    EXPECT_GE(colours.size(), 8u);
    const int32_t moverX = mover.XPos >> 16;
    EXPECT_EQ(screen.pixels[(192 - 14) * screen.pitch + moverX], Pack(0xF08020)) << "the body above its feet";

    // Walking right it meets the wall at x 384 (its sensor is 16 pixels ahead) and turns back.
    for (int32_t frame = 0; frame < 200; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    EXPECT_EQ(mover.Direction, 1);
    EXPECT_LT(mover.XPos, 368 << 16);
    EXPECT_EQ(mover.YPos, 192 << 16);
    ShutdownEngine();

    const std::string log = ReadWholeFile("log.txt");
    EXPECT_NE(log.find("Generation 3 game \"KOBU Legacy Sample"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading Scene Presentation - MOVER FIELD"), std::string::npos) << log;
    EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
}

// What one run of the sample stage leaves: screen 0 after 8 and after 208 frames, every object
// slot, and the log with the lines it writes about the game and the stage.
struct SampleRun {
    std::vector<uint16_t> early, late;
    std::vector<Legacy::v3::Object> objects;
    std::string log;
    std::vector<std::string> stageLines; // the game, the scene, the object names and the stage's files
    BytecodeData compiled; // the stage's scripts as the run holds them
};

std::vector<uint16_t> ScreenCopy()
{
    const ScreenBuffer &screen = screens[0];
    return std::vector<uint16_t>(screen.pixels, screen.pixels + (size_t)screen.pitch * screen.size.y);
}

BytecodeData CompiledStageScripts()
{
    using namespace Legacy;
    using namespace Legacy::v3;
    BytecodeData data;
    data.code.assign(scriptCode, scriptCode + scriptCodePos);
    data.jump.assign(jumpTable, jumpTable + jumpTablePos);
    const ObjectScript &mover = objectScriptList[1];
    std::vector<BytecodeEntry> entries;
    for (const ScriptPtr &entry : {mover.subMain, mover.subPlayerInteraction, mover.subDraw, mover.subStartup})
        entries.push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    data.types = {entries};
    for (int32_t f = 0; f < scriptFunctionCount; ++f)
        data.functions.push_back({(uint32_t)scriptFunctionList[f].scriptCodePtr,
                                  (uint32_t)scriptFunctionList[f].jumpTablePtr});
    return data;
}

void RunSample(SampleRun &run)
{
    fs::remove("log.txt");
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101;
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ((int)engineCore.generation, 3);
    for (int32_t frame = 0; frame < 8; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    run.early = ScreenCopy();
    run.compiled = CompiledStageScripts();
    for (int32_t frame = 0; frame < 200; ++frame)
        ASSERT_TRUE(RunEngineFrame());
    run.late = ScreenCopy();
    run.objects.assign(Legacy::v3::objectList3, Legacy::v3::objectList3 + Legacy::OBJECT_COUNT);
    ShutdownEngine();
    run.log = ReadWholeFile("log.txt");
    std::istringstream lines(run.log);
    for (std::string line; std::getline(lines, line);) {
        for (const char *kept : {"Generation 3 game", "Loading Scene", "Set Object", "Loaded file Data/Stages/",
                                 "Loaded file Data/Sprites/"})
            if (line.rfind(kept, 0) == 0)
                run.stageLines.push_back(line);
    }
}

TEST_F(LegacySample, TheStageRunsAlikeFromTextScriptsAndFromBytecode)
{
    fs::copy(legacySampleDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    SampleRun text;
    RunSample(text);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(text.objects[Legacy::ACT_OBJECT_START].Type, 1);
    ASSERT_GT(text.compiled.code.size(), 0u);

    // The same stage with text scripts off, no text script on disk and the compiled words as the
    // stage's bytecode file.
    std::string settings = ReadWholeFile("Settings.ini");
    const size_t on = settings.find("txtScripts=y");
    ASSERT_NE(on, std::string::npos);
    settings.replace(on, 12, "txtScripts=n");
    WriteWholeFile("Settings.ini", settings);
    fs::remove_all("Scripts");
    fs::create_directories("Data/Scripts/Bytecode");
    WriteWholeFile("Data/Scripts/Bytecode/Sample.bin", WriteBytecode(text.compiled));
    TearDown(); // what the first run left released, as between two tests
    SetUp();
    memset(Legacy::v3::scriptCode, 0, sizeof(Legacy::v3::scriptCode));
    SampleRun bytecode;
    RunSample(bytecode);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(bytecode.compiled.code, text.compiled.code);
    EXPECT_EQ(bytecode.compiled.jump, text.compiled.jump);
    EXPECT_EQ(bytecode.early, text.early) << "frame 8 differs";
    EXPECT_EQ(bytecode.late, text.late) << "frame 208 differs";
    EXPECT_NE(text.early, text.late) << "the mover moved between the two";
    ASSERT_EQ(bytecode.objects.size(), text.objects.size());
    for (size_t slot = 0; slot < text.objects.size(); ++slot)
        EXPECT_EQ(memcmp(&bytecode.objects[slot], &text.objects[slot], sizeof(Legacy::v3::Object)), 0) << slot;
    EXPECT_EQ(bytecode.objects[Legacy::ACT_OBJECT_START].Direction, 1) << "it turned at the wall";
    EXPECT_EQ(bytecode.stageLines, text.stageLines);
    EXPECT_GE(text.stageLines.size(), 10u);
    EXPECT_NE(bytecode.log.find("Loaded file Data/Scripts/Bytecode/Sample.bin"), std::string::npos) << bytecode.log;
    for (const std::string *log : {&text.log, &bytecode.log}) {
        EXPECT_EQ(log->find("Script error"), std::string::npos) << *log;
        EXPECT_EQ(log->find("WARNING"), std::string::npos) << *log;
    }
}

} // namespace
