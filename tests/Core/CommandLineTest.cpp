/*
 * Checks ParseCommandLine, which reads stage, scene, filter and console keys from one text into
 * commandLineFolder, commandLineScene, sceneInfo.filter and engineCore.console. It also checks
 * JoinProgramArguments, which builds that text from argv, and PrintLog's choice of output stream
 * by console. TearDown parses a null text and zeroes console, so later tests start from the same
 * globals.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Core/CommandLine.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

class CommandLineTest : public testing::Test {
protected:
    void TearDown() override
    {
        ParseCommandLine(nullptr);
        engineCore.console = 0;
    }
};

TEST_F(CommandLineTest, KeysAreFoundWhereverTheyStand)
{
    struct Case {
        const char *text;
        const char *folder;
        const char *scene;
        int32_t filter;
    };
    // A scene value runs to the next ';', so "scene=2 filter=5" keeps its space and the rest. The
    // filter key is still found inside it. Keys that are absent give empty strings and filter 0.
    const Case cases[] = {
        {"filter=2;stage=GHZ;scene=1", "GHZ", "1", 2},
        {"stage=GHZ;scene=1;filter=4", "GHZ", "1", 4},
        {"scene=2 filter=5;stage=CPZ", "CPZ", "2 filter=5", 5},
        {"stage=MMZ", "MMZ", "", 0},
        {"filter=12", "", "", 12},
        {"", "", "", 0},
        // Values longer than 15 characters are cut to 15, never written past their buffers.
        {"stage=ABCDEFGHIJKLMNOPQRST;scene=01234567890123456789;filter=3", "ABCDEFGHIJKLMNO", "012345678901234", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Stale values show that a parse also resets the keys the text lacks.
        strcpy(commandLineFolder, "stale");
        strcpy(commandLineScene, "stale");
        sceneInfo.filter = 99;
        ParseCommandLine(c.text);
        EXPECT_STREQ(commandLineFolder, c.folder);
        EXPECT_STREQ(commandLineScene, c.scene);
        EXPECT_EQ(sceneInfo.filter, c.filter);
        EXPECT_EQ(engineCore.console, 0);
    }
}

TEST_F(CommandLineTest, ArgumentsJoinWithSpacesIntoOneText)
{
    char arg0[] = "KOBUv5U", arg1[] = "stage=GHZ;scene=1;", arg2[] = "filter=2", arg3[] = "console=true";
    char *argv[] = {arg0, arg1, arg2, arg3, nullptr};
    char text[64];
    // argv[0] is skipped and the rest are joined with single spaces.
    JoinProgramArguments(4, argv, text, sizeof(text));
    EXPECT_STREQ(text, "stage=GHZ;scene=1; filter=2 console=true");

    char tiny[8];
    // An 8-byte buffer holds 7 characters and the terminator.
    JoinProgramArguments(4, argv, tiny, sizeof(tiny));
    EXPECT_STREQ(tiny, "stage=G");

    JoinProgramArguments(1, argv, text, sizeof(text));
    EXPECT_STREQ(text, "");
}

TEST_F(CommandLineTest, ConsoleSendsTheLogToStandardOutput)
{
    ParseCommandLine("stage=GHZ;console=true");
    ASSERT_EQ(engineCore.console, 1);

    // With console set, a log line goes to stdout only; without it, the line goes to stderr.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PrintLog(LogNormal, "console line %d", 7);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("console line 7\n"), std::string::npos);
    EXPECT_EQ(err.find("console line 7"), std::string::npos);

    engineCore.console = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    PrintLog(LogNormal, "debugger line");
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("debugger line"), std::string::npos);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("debugger line"), std::string::npos);
}

} // namespace
