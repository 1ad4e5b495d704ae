// The generation 4 sample game run by the whole engine, headless, three times: once compiling its
// text script; once (text scripts off, the script gone) from the bytecode file written from the
// words the first run compiled, beside the data folder; once from the data pack kobupack makes of
// the data folder and that Bytecode folder, with no loose file left. Every run loads the stage
// without a script error, keeps the mover on the floor while it walks and turns, and draws the same
// frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/MainLoop.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Objects.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "fixtures/BytecodeWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;
using namespace Legacy;

const std::string legacySample4Dir = KOBU_SAMPLE_GAME_DIR "-legacy4";
const char *const textScript = "Scripts/Sample/Mover.txt";
const char *const bytecodeFile = "Bytecode/Sample.bin";

struct SampleRun {
    std::vector<uint16_t> early; // screen 0 after 8 frames
    std::vector<uint16_t> late;  // and after 200 more
    int32_t earlyX = 0;
    std::string log;
};

class LegacySample4 : public EngineRunTest {
protected:
    TempDir dir{"legacysample4"};

    static std::vector<uint16_t> Screen()
    {
        const ScreenBuffer &screen = screens[0];
        std::vector<uint16_t> pixels;
        for (int32_t y = 0; y < screen.size.y; ++y)
            pixels.insert(pixels.end(), screen.pixels + y * screen.pitch, screen.pixels + y * screen.pitch + screen.size.x);
        return pixels;
    }

    // Starts the game in the current folder, runs 8 and 200 frames checking the mover, shuts down.
    static SampleRun Run()
    {
        SampleRun run;
        Headless::state.clock.frequency = 6000;
        Headless::state.clock.counterStep = 101; // a frame is due at every pass
        EXPECT_TRUE(StartEngine(""));
        EXPECT_EQ(engineRunning, 1);
        EXPECT_EQ((int)engineCore.generation, 4);
        const v4::Entity &mover = v4::entityList4[ACT_OBJECT_START];
        for (int32_t frame = 0; frame < 8; ++frame)
            EXPECT_TRUE(RunEngineFrame());
        EXPECT_EQ(mover.type, 1) << "the act's mover was not placed";
        EXPECT_EQ(mover.ypos, 192 << 16) << "the floor grip keeps it on the grass";
        EXPECT_GT(mover.xpos, 200 << 16);
        run.earlyX = mover.xpos;
        run.early = Screen();
        const ScreenBuffer &screen = screens[0];
        EXPECT_EQ(screen.pixels[(192 - 14) * screen.pitch + (mover.xpos >> 16)], PackRGB565(0xF0, 0x80, 0x20))
            << "the mover's body above its feet";
        EXPECT_EQ(screen.pixels[194 * screen.pitch + 100], PackRGB565(0x38, 0xA0, 0x40)) << "the grass";
        EXPECT_EQ(screen.pixels[2 * screen.pitch + 100], PackRGB565(0x30, 0x60, 0xE0)) << "the sky's top shade";
        // Walking right it meets the wall at x 384 (its sensor is 16 pixels ahead) and turns back.
        for (int32_t frame = 0; frame < 200; ++frame)
            EXPECT_TRUE(RunEngineFrame());
        EXPECT_EQ(mover.direction, 1);
        EXPECT_LT(mover.xpos, 368 << 16);
        EXPECT_EQ(mover.ypos, 192 << 16);
        run.late = Screen();
        return run;
    }

    // The stage loaded its script as the log line `loaded` says and not from `unused`, without a
    // script error.
    static void ExpectLoadedCleanly(const std::string &log, const std::string &loaded, const char *unused)
    {
        EXPECT_NE(log.find("Generation 4 game \"KOBU Legacy Sample"), std::string::npos) << log;
        EXPECT_NE(log.find("Loading Scene Presentation - MOVER FIELD"), std::string::npos) << log;
        EXPECT_NE(log.find(loaded + "\n"), std::string::npos) << log;
        EXPECT_EQ(log.find(unused), std::string::npos) << log;
        EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
    }
};

TEST_F(LegacySample4, TextBytecodeAndPackedBytecodeDrawTheSameWalk)
{
    ASSERT_TRUE(fs::exists(legacySample4Dir + "/Data/Game/GameConfig.bin")) << legacySample4Dir;
    fs::copy(legacySample4Dir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_NE(ReadWholeFile("Settings.ini").find("txtScripts=y"), std::string::npos);

    const SampleRun fromText = Run();
    // The stage's only script went to type 1, with no global scripts before it.
    BytecodeData data;
    data.code.assign(v4::scriptCode, v4::scriptCode + v4::scriptCodePos);
    data.jump.assign(v4::jumpTable, v4::jumpTable + v4::jumpTablePos);
    const v4::ObjectScript &script = v4::objectScriptList[1];
    std::vector<BytecodeEntry> entries;
    for (const ScriptPtr &entry : {script.eventUpdate, script.eventDraw, script.eventStartup})
        entries.push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    data.types = {entries};
    for (int32_t f = 0; f < v4::scriptFunctionCount; ++f)
        data.functions.push_back({(uint32_t)v4::scriptFunctionList[f].scriptCodePtr,
                                  (uint32_t)v4::scriptFunctionList[f].jumpTablePtr});
    ShutdownEngine();
    ASSERT_FALSE(HasFailure());
    ExpectLoadedCleanly(ReadWholeFile("log.txt"), std::string("Loaded file ") + textScript, bytecodeFile);

    // A fresh engine, the text scripts switched off and removed, the stage's bytecode beside the data.
    TearDown();
    SetUp();
    fs::remove("log.txt");
    fs::remove(textScript);
    std::string settings = ReadWholeFile("Settings.ini");
    settings.replace(settings.find("txtScripts=y"), 12, "txtScripts=n");
    WriteWholeFile("Settings.ini", settings);
    WriteWholeFile(bytecodeFile, WriteBytecode(data));

    const SampleRun fromBytecode = Run();
    ShutdownEngine();
    ExpectLoadedCleanly(ReadWholeFile("log.txt"), std::string("Loaded file ") + bytecodeFile, textScript);
    EXPECT_EQ(fromText.earlyX, fromBytecode.earlyX);
    EXPECT_TRUE(fromText.early == fromBytecode.early) << "the frames after 8 updates differ";
    EXPECT_TRUE(fromText.late == fromBytecode.late) << "the frames after 208 updates differ";
    EXPECT_FALSE(fromText.early == fromText.late) << "the mover did not move on the screen";

    // Shipped: the data folder and the Bytecode folder beside it packed into Data.kobu, the name the
    // settings' dataFile has by default, and the loose folders gone.
    TearDown();
    SetUp();
    fs::remove("log.txt");
    const PackToolRun pack = RunKobupack({"Data", "Data.kobu", "--generation", "4", "--scramble"});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.err, "");
    fs::remove_all("Data");
    fs::remove_all("Bytecode");

    const SampleRun fromPack = Run();
    ShutdownEngine();
    const std::string log = ReadWholeFile("log.txt");
    ExpectLoadedCleanly(log, std::string("Loaded data file ") + bytecodeFile, textScript);
    EXPECT_NE(log.find("Generation 4 game \"KOBU Legacy Sample\" (Legacy v4 Mode)"), std::string::npos) << log;
    EXPECT_EQ(fromText.earlyX, fromPack.earlyX);
    EXPECT_TRUE(fromText.early == fromPack.early) << "the packed game's frames after 8 updates differ";
    EXPECT_TRUE(fromText.late == fromPack.late) << "the packed game's frames after 208 updates differ";
}

TEST_F(LegacySample4, AMoverThatResetsTheCurrentEntityStillLetsFramesComplete)
{
    ASSERT_TRUE(fs::exists(legacySample4Dir + "/Data/Game/GameConfig.bin")) << legacySample4Dir;
    fs::copy(legacySample4Dir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The mover's update ends by making entity 0 the current one: the pass goes back to slot 1
    // after every run of the mover.
    std::string script = ReadWholeFile(textScript);
    const size_t end = script.find("end event");
    ASSERT_NE(end, std::string::npos);
    script.insert(end, "\tstage.entityPos = 0\n");
    WriteWholeFile(textScript, script);

    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101;
    ASSERT_TRUE(StartEngine(""));
    const v4::Entity &mover = v4::entityList4[ACT_OBJECT_START];
    const int32_t startX = mover.xpos;
    for (int32_t frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(RunEngineFrame());
    EXPECT_EQ(mover.type, 1);
    EXPECT_EQ(mover.ypos, 192 << 16) << "the floor grip still holds it";
    EXPECT_NE(mover.xpos, startX) << "the mover ran";
    const ScreenBuffer &screen = screens[0];
    EXPECT_EQ(screen.pixels[194 * screen.pitch + 100], PackRGB565(0x38, 0xA0, 0x40)) << "the frame was drawn";
    ShutdownEngine();
    const std::string log = ReadWholeFile("log.txt");
    EXPECT_EQ(log.find("Script error"), std::string::npos) << log;
    const std::string warning = "WARNING: object pass ended after " + std::to_string(PASS_VISIT_LIMIT) + " slot visits";
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << "warned once";
}

} // namespace
