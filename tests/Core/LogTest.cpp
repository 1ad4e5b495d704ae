/*
 * Checks PrintLog and its typed helpers. Each line is formatted, kept in lastLogLine, written to
 * standard output or standard error depending on engineCore.console, and appended to log.txt under
 * basePath. The LogTest fixture points basePath at a temp folder, captures both streams and
 * restores engineCore, sceneInfo and basePath afterwards, so the tests can freely change the
 * globals the log reads. The tests cover line cutting, text that is never treated as a format, the
 * error modes that switch the scene state, reopening the file where basePath names it now, and
 * whole lines when two threads log at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/TempDir.hpp"

namespace {

// Points the base path at a fresh folder, silences both output channels and restores
// every engine value the log touches.
class LogTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedCore = engineCore;
        savedScene = sceneInfo;
        memcpy(savedBasePath, basePath, sizeof(basePath));
        // The log file is basePath plus "log.txt", so the trailing slash is needed.
        snprintf(basePath, sizeof(basePath), "%s/", dir.Path().c_str());
        engineCore.console = 0;
        engineCore.logLineBreak = 1;
        // A loading scene keeps error modes from switching the state in tests that do not ask for
        // it.
        sceneInfo.state = EngineStateLoadScene;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }

    void TearDown() override
    {
        ReleaseOutput();
        engineCore = savedCore;
        sceneInfo = savedScene;
        memcpy(basePath, savedBasePath, sizeof(basePath));
    }

    // Safe to call twice: TearDown calls it, and so may a test that has already read its output.
    void ReleaseOutput()
    {
        if (capturing) {
            stdoutText = testing::internal::GetCapturedStdout();
            stderrText = testing::internal::GetCapturedStderr();
            capturing = false;
        }
    }

    std::string LogFile() const { return ReadWholeFile(dir.Path() + "/log.txt"); }

    TempDir dir{"kobu-log"};
    EngineCoreState savedCore;
    SceneInfo savedScene;
    // Sized like basePath, so the memcpy calls copy it whole both ways.
    char savedBasePath[sizeof(basePath)];
    bool capturing = true;
    std::string stdoutText;
    std::string stderrText;
};

TEST_F(LogTest, AppendsEachFormattedLineToTheLogFile)
{
    PrintLog(LogNormal, "%d", 5);
    EXPECT_EQ(LogFile(), "5\n");
    EXPECT_STREQ(lastLogLine, "5\n");

    PrintLog(LogNormal, "second %s", "line");
    EXPECT_EQ(LogFile(), "5\nsecond line\n");
}

TEST_F(LogTest, LongLinesAreCutTo1022CharactersAndALineFeed)
{
    const std::string message(2000, 'x');
    PrintText(LogNormal, message.c_str());

    // 1022 characters plus the line feed.
    const std::string expected = std::string(1022, 'x') + "\n";
    EXPECT_EQ(LogFile(), expected);
    EXPECT_EQ(std::string(lastLogLine), expected);

    // Without line breaks one more character fits.
    engineCore.logLineBreak = 0;
    PrintLog(LogNormal, "%s", message.c_str());
    // Without the line feed there is room for 1023 characters.
    EXPECT_EQ(std::string(lastLogLine), std::string(1023, 'x'));
}

TEST_F(LogTest, MessageTextIsNeverAFormat)
{
    PrintText(LogNormal, "100%s %n %d");
    PrintInt32(LogNormal, "%s%s", 7);
    PrintText(LogNormal, nullptr);
    // Percent signs pass through literally, the PrintInt32 label "%s%s" is printed as is before ":
    // 7", and null text gives an empty line.
    EXPECT_EQ(LogFile(), "100%s %n %d\n%s%s: 7\n\n");
}

TEST_F(LogTest, ModesSwitchTheEngineStateOnlyWhileAScenePasses)
{
    struct Case {
        int32_t mode;
        uint8_t stateBefore;
        uint8_t stateAfter;
        uint8_t savedAfter; // 99: savedState untouched
    };
    // Error and fatal modes switch the state only while a scene is running, paused or otherwise
    // not loading or stepping, as the unknown state 5 shows. The previous state goes into
    // savedState. Unknown modes such as 7 and -1 only log.
    const Case cases[] = {
        {LogError, EngineStateRunScene, EngineStateError, EngineStateRunScene},
        {LogError, EngineStateLoadScene, EngineStateLoadScene, 99},
        {LogError, EngineStateStepOver, EngineStateStepOver, 99},
        {LogError, 5, EngineStateError, 5},
        // An error while the error bar shows keeps the state the bar returns to.
        {LogError, EngineStateError, EngineStateError, 99},
        {LogFatal, EngineStateRunScene, EngineStateFatalError, EngineStateRunScene},
        {LogFatal, EngineStateFrozen, EngineStateFatalError, EngineStateFrozen},
        {LogFatal, EngineStateLoadScene, EngineStateLoadScene, 99},
        {LogFatal, EngineStateFatalError, EngineStateFatalError, 99},
        {LogPopup, EngineStateRunScene, EngineStateRunScene, 99},
        {LogNormal, EngineStateRunScene, EngineStateRunScene, 99},
        {7, EngineStateRunScene, EngineStateRunScene, 99},
        {-1, EngineStatePaused, EngineStatePaused, 99},
    };

    std::string expectedFile;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << int(c.stateBefore));
        sceneInfo.state = c.stateBefore;
        // 99 marks savedState as untouched.
        engineCore.savedState = 99;
        engineCore.legacyState = 1;
        PrintLog(c.mode, "mode %d", c.mode);
        EXPECT_EQ(sceneInfo.state, c.stateAfter);
        EXPECT_EQ(engineCore.savedState, c.savedAfter);
        EXPECT_EQ(engineCore.legacyState, 1);
        expectedFile += "mode " + std::to_string(c.mode) + "\n";
    }
    EXPECT_EQ(LogFile(), expectedFile);
}

TEST_F(LogTest, ScriptErrorModeOpensTheLegacyErrorScreen)
{
    scriptErrorText[0] = 0;
    sceneInfo.state = EngineStateLoadScene;
    engineCore.legacyState = 1;
    engineCore.savedState = 99;
    // Mode 4 is the script error mode; in legacy builds it opens the error screen, with
    // legacyState 4, the old legacyState kept in savedState, and the text copied into
    // scriptErrorText.
    PrintLog(4, "SCRIPT ERROR: %s", "bad");

    EXPECT_EQ(LogFile(), "SCRIPT ERROR: bad\n");
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
#if KOBU_LEGACY
    EXPECT_EQ(engineCore.legacyState, 4);
    EXPECT_EQ(engineCore.savedState, 1);
    EXPECT_STREQ(scriptErrorText, "SCRIPT ERROR: bad\n");
#else
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(engineCore.savedState, 99);
    EXPECT_STREQ(scriptErrorText, "");
#endif
}

TEST_F(LogTest, PrintStringWritesOneLineOfLowBytes)
{
    uint16_t chars[] = {'H', 'i', 0x0121, '%', 'd'}; // 0x0121 prints its low byte '!'
    // Five characters, each printed as its low byte only.
    EngineString text = {chars, 5, 5};
    PrintString(LogNormal, &text);
    PrintString(LogNormal, nullptr);

    EXPECT_EQ(LogFile(), "Hi!%d\n\n");
    // PrintString puts logLineBreak back to what it was.
    EXPECT_EQ(engineCore.logLineBreak, 1);
}

TEST_F(LogTest, TypedHelpersFormatTheirValues)
{
    PrintUInt32(LogNormal, "u", 0xFFFFFFFFu);
    PrintInt32(LogNormal, "i", -5);
    PrintFloat(LogNormal, "f", 1.5f);
    // Values print as 8-digit hex of their size, with a sign or a space in front: -0x8000 prints
    // as "-00008000".
    PrintVector2(LogNormal, "v", Vector2{0x00018000, -0x00008000});
    // INT32_MIN prints as "-80000000".
    PrintVector2(LogNormal, "m", Vector2{INT32_MIN, 0});
    PrintHitbox(LogNormal, "h", Hitbox{-1, 2, 3, 4}); // stored left, top, right, bottom

    // The hitbox is printed left, right, top, bottom, not in its stored order.
    EXPECT_EQ(LogFile(), "u: 4294967295\n"
                         "i: -5\n"
                         "f: 1.500000\n"
                         "v: < 00018000, -00008000>\n"
                         "m: <-80000000,  00000000>\n"
                         "h: <l: -1, r: 3, t: 2, b: 4>\n");
}

TEST_F(LogTest, ConsoleFlagPicksStandardOutputElseStandardError)
{
    engineCore.console = 1;
    PrintLog(LogNormal, "to console");
    engineCore.console = 0;
    PrintLog(LogNormal, "to debugger");
    ReleaseOutput();

    EXPECT_EQ(stdoutText, "to console\n");
    EXPECT_EQ(stderrText, "to debugger\n");
    EXPECT_EQ(LogFile(), "to console\nto debugger\n");
}

TEST_F(LogTest, UnwritableBasePathOnlyLosesTheFileCopy)
{
    snprintf(basePath, sizeof(basePath), "%s/missing/folder/", dir.Path().c_str());
    PrintLog(LogNormal, "kept");
    EXPECT_STREQ(lastLogLine, "kept\n");
    // The missing folder only loses the file copy; lastLogLine is still set.
    EXPECT_EQ(LogFile(), "");
}

TEST_F(LogTest, EachLineLandsInTheFileTheBasePathNamesNow)
{
    // The file stays open between lines, yet every line is in it at once, and a line goes where
    // opening "log.txt" for it would put it: after the file is removed, replaced or the base path
    // moves, and while another handle appends to it.
    const std::string path = dir.Path() + "/log.txt";
    PrintLog(LogNormal, "first");
    EXPECT_EQ(LogFile(), "first\n");

    std::remove(path.c_str());
    PrintLog(LogNormal, "after removal");
    // After removal, the next line makes a new file holding only that line.
    EXPECT_EQ(LogFile(), "after removal\n");

    WriteWholeFile(dir.Path() + "/other.txt", "replacement\n");
    std::rename((dir.Path() + "/other.txt").c_str(), path.c_str());
    PrintLog(LogNormal, "after replacement");
    // A file renamed into place is appended to rather than overwritten.
    EXPECT_EQ(LogFile(), "replacement\nafter replacement\n");

    FILE *outside = fopen(path.c_str(), "a");
    ASSERT_NE(outside, nullptr);
    fputs("appended elsewhere\n", outside);
    fclose(outside);
    PrintLog(LogNormal, "appended here");
    EXPECT_EQ(LogFile(), "replacement\nafter replacement\nappended elsewhere\nappended here\n");

    TempDir second{"kobu-log-moved"};
    snprintf(basePath, sizeof(basePath), "%s/", second.Path().c_str());
    PrintLog(LogNormal, "moved");
    EXPECT_EQ(ReadWholeFile(second.Path() + "/log.txt"), "moved\n");
    // Once basePath moves, lines go to the new folder and the old file stays as it was.
    EXPECT_EQ(LogFile(), "replacement\nafter replacement\nappended elsewhere\nappended here\n");
}

TEST_F(LogTest, LinesFromAnotherThreadNeverSplitALine)
{
    // The music loader logs while the main thread prints strings character by character.
    uint16_t chars[32];
    for (int32_t c = 0; c < 32; ++c)
        chars[c] = 'a' + (c % 26);
    EngineString text = {chars, 32, 32};
    const std::string stringLine = "abcdefghijklmnopqrstuvwxyzabcdef";

    // The second thread logs whole formatted lines while the main thread prints strings.
    std::thread loader([] {
        for (int32_t i = 0; i < 100; ++i)
            PrintLog(LogNormal, "Loaded file %d", i);
    });
    for (int32_t i = 0; i < 100; ++i)
        PrintString(LogNormal, &text);
    loader.join();

    std::string file = LogFile();
    int32_t strings = 0, loads = 0;
    size_t start = 0;
    // Every line must be exactly one whole string or one whole loader line; anything else means
    // the two were interleaved.
    while (start < file.size()) {
        size_t end = file.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        std::string line = file.substr(start, end - start);
        if (line == stringLine)
            ++strings;
        else if (line.rfind("Loaded file ", 0) == 0)
            ++loads;
        else
            ADD_FAILURE() << "mixed line: " << line;
        start = end + 1;
    }
    EXPECT_EQ(strings, 100);
    EXPECT_EQ(loads, 100);
    EXPECT_EQ(engineCore.logLineBreak, 1);
}

} // namespace
