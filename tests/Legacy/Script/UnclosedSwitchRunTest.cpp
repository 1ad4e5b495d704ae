// A legacy game whose object script leaves a switch without its endswitch, run by the whole engine,
// headless, in both generations: the stage stops on the script-error screen, whose message names
// the switch's line and the script's file, and the half-compiled script never runs. With the
// endswitch put in and C pressed on that screen, the stage loads again and the sub after the
// switch, which the scan had swallowed, runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Core/EngineCore.hpp"
#include "Core/MainLoop.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

constexpr int32_t LegacyStateScriptError = 4;
const char *const moverScript = "Scripts/Sample/Mover.txt";
const char *const reported = "SCRIPT ERROR: end of file cannot close the open switch\nLINE: 3\nFILE: Sample/Mover.txt";

struct UnclosedSwitchGame {
    const char *name;
    std::string sampleDir;
    std::string before; // the script up to where the endswitch belongs
    std::string after;  // and from there on
    const char *ranLine; // logged by the sub after the switch when it runs
};

class UnclosedSwitchRun : public EngineRunTest {
protected:
    TempDir dir{"unclosedswitch"};

    static void Frames(int32_t count)
    {
        for (int32_t frame = 0; frame < count; ++frame)
            ASSERT_TRUE(RunEngineFrame());
    }
};

TEST_F(UnclosedSwitchRun, TheStageStopsAtTheSwitchAndRunsOnceItIsClosed)
{
    const UnclosedSwitchGame games[] = {
        {"generation 3", KOBU_SAMPLE_GAME_DIR "-legacy",
         "subObjectStartup\nTempValue0 = 0\nswitch TempValue0\ncase 0\nTempValue1 = 1\nbreak\n",
         "endsub\nsubObjectMain\nSetAchievement(5, 5)\nendsub\n", "[KOBUv3] Achieved achievement: 5 (5)!"},
        {"generation 4", KOBU_SAMPLE_GAME_DIR "-legacy4",
         "eventObjectStartup\ntemp0 = 0\nswitch temp0\ncase 0\ntemp1 = 1\nbreak\n",
         "endevent\neventObjectUpdate\nPrint(\"Update ran\", 0, 1)\nendevent\n", "Update ran"},
    };
    for (const UnclosedSwitchGame &game : games) {
        SCOPED_TRACE(game.name);
        if (&game != games) {
            TearDown();
            SetUp();
        }
        ASSERT_TRUE(fs::exists(game.sampleDir + "/Data/Game/GameConfig.bin")) << game.sampleDir;
        fs::remove_all("Data");
        fs::remove_all("Scripts");
        fs::remove("log.txt");
        fs::copy(game.sampleDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WriteWholeFile(moverScript, game.before + game.after);

        Headless::state.clock.frequency = 6000;
        Headless::state.clock.counterStep = 101; // a frame is due at every pass
        ASSERT_TRUE(StartEngine(""));
        Frames(4);
        EXPECT_EQ(engineCore.legacyState, LegacyStateScriptError);

        // Fixed, and C (the D key) pressed on the script-error screen: compiled anew from scratch.
        WriteWholeFile(moverScript, game.before + "endswitch\n" + game.after);
        Headless::PushKey('D', true);
        Frames(1);
        Headless::PushKey('D', false);
        Frames(4);
        EXPECT_NE(engineCore.legacyState, LegacyStateScriptError);
        ShutdownEngine();

        const std::string log = ReadWholeFile("log.txt");
        const size_t error = log.find(reported);
        ASSERT_NE(error, std::string::npos) << log;
        EXPECT_EQ(log.rfind(reported), error) << "reported once";
        EXPECT_EQ(log.find("more than 1023 open blocks"), std::string::npos) << log;
        const size_t ran = log.find(game.ranLine);
        ASSERT_NE(ran, std::string::npos) << log;
        EXPECT_GT(ran, error) << "the sub after the switch ran only once the switch was closed";
    }
}

} // namespace
