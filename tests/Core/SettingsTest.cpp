/*
 * Tests the settings reader and writer from the outside. Each test writes a Settings.ini, calls
 * LoadSettingsINI to read it into the engine's globals (engineCore, videoSettings, settingsValues,
 * platformSettings, controllers, gamePadMappings), and often calls SaveSettingsINI and checks the
 * bytes written back. The fixture resets that shared state before and after each test and puts
 * back the video settings it found, so the order of tests does not matter. The helpers above the
 * tests build the expected first-run text, a player's file with an optional refused line, and the
 * sorted list of side copies named Settings.ini.*.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Settings.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/GamePadMapping.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// The file a first run writes, line by line.
std::string DefaultSettingsText()
{
    // The fixed text ends at Keyboard Map 2. Maps 3 and 4 are appended by the loop below, since
    // every key in them is 0x0.
    std::string text = "; Tarsk Engine Config File\n"
                       "\n"
                       "[Game]\n"
                       "language=0\n"
                       "\n"
                       "[Video]\n"
                       "; NB: Fullscreen Resolution can be explicitly set with values fsWidth and fsHeight\n"
                       "; If not listed, fullscreen will just use the desktop resolution\n"
                       "windowed=y\n"
                       "border=n\n"
                       "exclusiveFS=y\n"
                       "vsync=y\n"
                       "tripleBuffering=n\n"
                       "winWidth=424\n"
                       "winHeight=240\n"
                       "refreshRate=60\n"
                       "shaderSupport=y\n"
                       "screenShader=0\n"
                       "; Maximum width the screen will be allowed to be. A value of 0 will disable the maximum width\n"
                       "maxPixWidth=424\n"
                       "\n"
                       "[Audio]\n"
                       "streamsEnabled=y\n"
                       "streamVolume=1.000000\n"
                       "sfxVolume=1.000000\n"
                       "\n"
                       "[Keyboard Map 1]\n"
                       "up=0x26\n"
                       "down=0x28\n"
                       "left=0x25\n"
                       "right=0x27\n"
                       "buttonA=0x41\n"
                       "buttonB=0x53\n"
                       "buttonC=0x44\n"
                       "buttonX=0x51\n"
                       "buttonY=0x57\n"
                       "buttonZ=0x45\n"
                       "start=0xd\n"
                       "select=0x9\n"
                       "\n"
                       "[Keyboard Map 2]\n"
                       "up=0x68\n"
                       "down=0x65\n"
                       "left=0x64\n"
                       "right=0x66\n"
                       "buttonA=0x4a\n"
                       "buttonB=0x4b\n"
                       "buttonC=0x0\n"
                       "buttonX=0x55\n"
                       "buttonY=0x49\n"
                       "buttonZ=0x0\n"
                       "start=0xdb\n"
                       "select=0xdd\n";
    for (int map = 3; map <= 4; ++map) {
        text += "\n[Keyboard Map " + std::to_string(map) + "]\n";
        // Keys are appended in the order the writer uses, because tests compare whole files byte
        // for byte.
        for (const char *key : {"up", "down", "left", "right", "buttonA", "buttonB", "buttonC", "buttonX", "buttonY",
                                "buttonZ", "start", "select"})
            text += std::string(key) + "=0x0\n";
    }
    return text;
}

// The [Video] to [Keyboard Map 4] part of a file whose video values are the missing-key defaults.
std::string KeptDefaultsTail()
{
    // Starts from the first-run text, so only the four values that differ between the written
    // defaults and the missing-key defaults need changing.
    std::string text = DefaultSettingsText();
    // Finding "\n[Video]" keeps the blank line before [Video]. The tail can then follow straight
    // after a [Game] section whose last line ends in a newline.
    std::string tail = text.substr(text.find("\n[Video]"));
    // Each replace needs its text to be present. With find returning npos, replace would throw
    // std::out_of_range.
    auto swap = [&](const char *from, const char *to) { tail.replace(tail.find(from), strlen(from), to); };
    swap("border=n", "border=y");
    swap("exclusiveFS=y", "exclusiveFS=n");
    swap("vsync=y", "vsync=n");
    // A file that lacks streamVolume loads 0.8, not the 1.0 a first run writes, as
    // ExistingFileIsWrittenBackInFull checks.
    swap("streamVolume=1.000000", "streamVolume=0.800000");
    return tail;
}

// A new fixture object, and with it a new dir, is built for each test. SetUp and TearDown keep the
// engine's globals at known values around each one.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Saved before ResetState, which leaves videoSettings alone, so TearDown can restore the
        // video settings the process had after tests change them freely.
        savedVideo = videoSettings;
        ResetState();
    }

    void TearDown() override
    {
        // With settingsChanged at 0, an unforced save leaves the file alone (see
        // SavesOnlyWhenForcedOrChanged). The call is here only for the release it does.
        settingsChanged = 0;
        SaveSettingsINI(false); // releases any game-pad table
        ResetState();
        videoSettings = savedVideo;
    }

    // Sets the values every test assumes as its start: fast-forward 8, streams on, both volumes
    // 1.0, no controllers bound, no loaded packs and no mod flags. Files on disk are not touched.
    static void ResetState()
    {
        settingsValues = SettingsValues{};
        engineCore.devMenu = 0;
        engineCore.fastForwardSpeed = 8;
        engineCore.gameType = 0;
        engineCore.confirmButtonFlip = engineCore.xButtonFlip = 0;
        engineCore.streamsEnabled = 1;
        engineCore.streamVolume = engineCore.sfxVolume = 1.0f;
        platformSettings = {};
        memset(controllers, 0, sizeof(controllers));
        // gameLogicName is a fixed buffer, and snprintf with its size keeps the copy inside it.
        snprintf(gameLogicName, sizeof(gameLogicName), "Game");
        settingsChanged = 0;
        basePath[0] = 0;
        // Drops packs loaded by an earlier LoadSettingsINI, so dataPackLoaded reflects only the
        // current test's files.
        UnloadDataPacks();
        activeModFlags = {};
    }

    // The length 8 is passed because the literal holds NUL bytes, and the plain const char*
    // constructor would stop at the first one. DeveloperMenuFollowsThePackRule expects this file
    // to load as a pack.
    static void WriteDataPack() { WriteWholeFile("Data.kobu", std::string("KOBUv5\0\0", 8)); }
    static std::string Saved() { return ReadWholeFile("Settings.ini"); }
    // Putting a newline before both texts and after the line makes this a whole-line match.
    // "region=2" does not match "region=-2" or "region=20", and the file's first line can still
    // match. The line must end in a newline.
    static bool Has(const std::string &line) { return ("\n" + Saved()).find("\n" + line + "\n") != std::string::npos; }

    TempDir dir{"settings"};
    VideoSettings savedVideo{};
};

// With no Settings.ini, the load sets the defaults and also writes them, exactly as
// DefaultSettingsText.
TEST_F(SettingsTest, FirstRunWritesTheDefaultFile)
{
    LoadSettingsINI();

    EXPECT_EQ(Saved(), DefaultSettingsText());
    EXPECT_EQ(engineCore.devMenu, 1); // no pack
    EXPECT_EQ(settingsValues.region, -1);
    EXPECT_EQ(videoSettings.exclusiveFS, 1);
    EXPECT_EQ(videoSettings.border, 0);
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_EQ(videoSettings.pixHeight, 240);
    EXPECT_FLOAT_EQ(engineCore.streamVolume, 1.0f);
    // Maps 1 and 2 take the keys in the default text. Map 3 takes the 0 that the appended sections
    // hold.
    EXPECT_EQ(controllers[1].keyStart.keyMap, 0x0D);
    EXPECT_EQ(controllers[2].keyStart.keyMap, 0xDB);
    EXPECT_EQ(controllers[3].keyUp.keyMap, 0);
    EXPECT_STREQ(gameLogicName, "Game");
    // The default file has no [GamePad Map] sections, so no mapping table is built.
    EXPECT_EQ(gamePadMappingCount, 0);

    // The next run reads what the first one wrote and keeps the same values.
    LoadSettingsINI();
    EXPECT_EQ(engineCore.devMenu, 1);
    EXPECT_EQ(videoSettings.exclusiveFS, 1);
    EXPECT_FLOAT_EQ(engineCore.streamVolume, 1.0f);
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile)
{
    LoadSettingsINI();
    const std::string previous = Saved();
    // A file-size limit stops the new file part way: the write fails and the file stays whole.
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // The 16-byte soft limit is far below any settings file, so the write fails part way. The hard
    // limit is kept so the soft limit can be raised back.
    const rlimit small = {16, limit.rlim_max};
    // Passing the limit raises SIGXFSZ, whose default action ends the process. Ignoring it turns
    // the overrun into a failed write instead.
    void (*previousHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Changes a value so the new file would differ from the old one. Otherwise the check that the
    // old file stayed would prove nothing.
    videoSettings.windowed = !videoSettings.windowed;
    SaveSettingsINI(true);
    // Limit and handler are restored before the checks, so the reads and the later save run
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(Saved(), previous);
    // The failed write must leave no temporary file named Settings.ini.something behind.
    for (const auto &entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().rfind("Settings.ini.", 0), std::string::npos) << entry.path();
    // Without the limit, the same save succeeds and writes the changed windowed value. So the
    // earlier failure came from the limit.
    SaveSettingsINI(true);
    EXPECT_NE(Saved(), previous);
}

// A line with no '=' makes the whole file refused. The defaults are written over it, and the
// language=3 after it is never applied.
TEST_F(SettingsTest, SyntaxErrorFileIsReplaced)
{
    WriteWholeFile("Settings.ini", "[Game]\nthis line is not a setting\nlanguage=3\n");
    LoadSettingsINI();
    EXPECT_EQ(Saved(), DefaultSettingsText());
    EXPECT_EQ(platformSettings.language, 0);
}

// A player's file of 36 keys in every section the engine writes, with comments, and at the given
// place one line the reader refuses (none when empty).
std::string PlayersSettings(const std::string &refusedLine)
{
    std::string text = "; Tarsk Engine Config File\n\n"
                       "[Game]\n"
                       "dataFile=MyGame.kobu\n"
                       "devMenu=y\n"
                       "gameLogic=MyGame\n"
                       "faceButtonFlip=y\n"
                       "disableFocusPause=y\n"
                       "fastForwardSpeed=4\n"
                       "username=Player One\n"
                       "region=2\n"
                       "language=3\n"
                       "\n[Video]\n"
                       "windowed=n\n"
                       "border=y\n"
                       "exclusiveFS=n\n"
                       "vsync=y\n"
                       "tripleBuffering=y\n"
                       "pixWidth=400\n"
                       "winWidth=1280\n"
                       "winHeight=720\n"
                       "refreshRate=75\n"
                       "shaderSupport=y\n"
                       "screenShader=2\n"
                       "maxPixWidth=400\n"
                       "\n[Audio]\n"
                       "streamsEnabled=y\n"
                       "streamVolume=0.250000\n"
                       "sfxVolume=0.500000\n";
    if (!refusedLine.empty())
        text += refusedLine + "\n";
    // Map 1 uses keys that differ from the defaults, so a file that was read can be told apart
    // from one that fell back to defaults.
    text += "\n[Keyboard Map 1]\n"
            "up=0x57\ndown=0x53\nleft=0x41\nright=0x44\nbuttonA=0x4a\nbuttonB=0x4b\nbuttonC=0x4c\n"
            "buttonX=0x55\nbuttonY=0x49\nbuttonZ=0x4f\nstart=0xd\nselect=0x8\n";
    return text;
}

// The names beside Settings.ini that start with "Settings.ini.", sorted.
std::vector<std::string> FilesBeside()
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 only matches at the start, so this is a prefix test.
        if (name.rfind("Settings.ini.", 0) == 0)
            names.push_back(name);
    }
    // directory_iterator gives no order. Sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A player's file with one line the reader refuses: the run goes on with the defaults, and the
// save that replaces the file keeps the player's file beside it first, byte for byte, under a name
// no file has; log.txt names the copy and the refused line.
TEST_F(SettingsTest, ARefusedFileIsKeptBesideBeforeItIsReplaced)
{
    // A file the reader takes is read and written back with no copy.
    const std::string accepted = PlayersSettings("");
    WriteWholeFile("Settings.ini", accepted);
    LoadSettingsINI();
    EXPECT_STREQ(settingsValues.username, "Player One");
    EXPECT_EQ(controllers[1].keyUp.keyMap, 0x57);
    // A forced save of an accepted file must not make a .bad copy.
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("username=Player One"));
    EXPECT_TRUE(FilesBeside().empty());

    const std::string refused = PlayersSettings("music louder please");
    const char *loaded = "Settings: Settings.ini could not be read (line 32: music louder please); the defaults are used";
    // Two rounds with the same refused file. The first copy takes the plain .bad name. The second
    // finds it taken and gets .bad.2, so no earlier copy is overwritten.
    for (const char *copy : {"Settings.ini.bad", "Settings.ini.bad.2"}) {
        SCOPED_TRACE(copy);
        // ResetState deletes no files, so the first round's Settings.ini.bad is still on disk for
        // the second.
        ResetState();
        WriteWholeFile("Settings.ini", refused);
        LogWatch log;
        // Captured and then discarded around the load, so anything it prints to stderr stays out
        // of the test output.
        testing::internal::CaptureStderr();
        LoadSettingsINI();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(log.Has(loaded)) << log.Text();
        EXPECT_TRUE(log.Has(std::string("Settings: Settings.ini could not be read; the file is kept as ") + copy +
                            " (line 32: music louder please)"))
            << log.Text();
        EXPECT_EQ(ReadWholeFile(copy), refused);
        // The defaults are written in the refused file's place, and none of its values, such as
        // username, is applied.
        EXPECT_EQ(Saved(), DefaultSettingsText());
        EXPECT_EQ(settingsValues.username[0], 0);
    }
    EXPECT_EQ(FilesBeside(), (std::vector<std::string>{"Settings.ini.bad", "Settings.ini.bad.2"}));

    // The file written in its place is read, and later saves keep nothing more.
    ResetState();
    LogWatch later;
    LoadSettingsINI();
    SaveSettingsINI(true);
    EXPECT_EQ(later.Text().find("Settings:"), std::string::npos) << later.Text();
    EXPECT_EQ(FilesBeside().size(), 2u);
}

// When no copy can be made, the player's file is not written over, at start-up or later; once a
// copy can be made, the next save keeps it and replaces it.
TEST_F(SettingsTest, ARefusedFileThatCannotBeKeptIsNotWrittenOver)
{
    // Comments make the player's file longer than the one the engine would write in its place.
    std::string refused = PlayersSettings("music louder please");
    // Comments pad the refused file past 4000 bytes. The assertion below checks that it exceeds
    // the defaults file by more than 1000 bytes, a margin the size-limit case relies on.
    while (refused.size() < 4000)
        refused += "; a note the player wrote for later, kept whatever happens to the settings\n";
    const size_t written = DefaultSettingsText().size();
    ASSERT_LT(written + 1000, refused.size());

    struct Case {
        const char *name;
        std::function<void()> block;   // makes every copy fail
        std::function<void()> unblock; // lets the next copy through
        const char *copy;              // where the copy goes once it can be made
    };
    rlimit limit = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Holds the SIGXFSZ handler between the block and unblock of the size-limit case. Both lambdas
    // capture it by reference.
    void (*previousHandler)(int) = SIG_DFL;
    const Case cases[] = {
        {"every name taken",
         [] {
             // Taking .bad and every .bad.N from 2 to 100 leaves the copy no name. The test
             // expects the refused file then to stay as it is.
             WriteWholeFile("Settings.ini.bad", "an earlier copy");
             for (int n = 2; n <= 100; ++n)
                 WriteWholeFile("Settings.ini.bad." + std::to_string(n), "an earlier copy");
         },
         [] { std::filesystem::remove("Settings.ini.bad.7"); }, "Settings.ini.bad.7"},
        // Files may grow only to a size between the new file and the player's: the copy fails, a new
        // file would not.
        {"the copy cannot be written",
         [&] {
             previousHandler = signal(SIGXFSZ, SIG_IGN);
             // written + 500 lies between the two sizes: more than the defaults file, less than
             // the refused file, which is over written + 1000. Writing the defaults would fit, but
             // the copy would not.
             const rlimit small = {(rlim_t)(written + 500), limit.rlim_max};
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &limit);
             signal(SIGXFSZ, previousHandler);
         },
         "Settings.ini.bad"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        // Side copies from the previous case are removed, so before and after compare only this
        // case's files.
        for (const std::string &name : FilesBeside())
            std::filesystem::remove(name);
        // log.txt is removed, so the search below can only find this case's message.
        std::filesystem::remove("log.txt");
        WriteWholeFile("Settings.ini", refused);
        c.block();
        // In the first case this holds the 100 blocking names; in the second it is empty.
        const std::vector<std::string> before = FilesBeside();
        testing::internal::CaptureStderr();
        LoadSettingsINI();
        // A changed width gives the forced save something new to write. The unchanged-file check
        // then covers the save as well as start-up.
        videoSettings.winWidth = 640;
        SaveSettingsINI(true);
        testing::internal::GetCapturedStderr();
        const std::vector<std::string> after = FilesBeside();
        // Unblocked only after both the load and the first save, so both ran while the copy could
        // not be made.
        c.unblock();
        EXPECT_EQ(Saved(), refused);
        EXPECT_EQ(after, before);
        // A newline goes in front so the message matches as a whole line even when it is the log's
        // first.
        const std::string log = "\n" + ReadWholeFile("log.txt");
        EXPECT_NE(log.find("\nSettings: could not keep the unreadable Settings.ini (line 32: music louder please); "
                           "it is not written over\n"),
                  std::string::npos)
            << log;

        testing::internal::CaptureStderr();
        // With the block lifted, this save makes the copy under the expected name, then writes the
        // current settings, including the width 640 set after the refused load.
        SaveSettingsINI(true);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Has("winWidth=640"));
        EXPECT_EQ(ReadWholeFile(c.copy), refused);
    }
}

TEST_F(SettingsTest, DeveloperMenuFollowsThePackRule)
{
    struct Case {
        const char *file; // null: no Settings.ini
        bool pack;
        int32_t devMenu;
    } cases[] = {
        {nullptr, false, 1},
        {nullptr, true, 0},
        {"[Game]\n", true, 0},
        {"[Game]\ndevMenu=y\n", true, 1},
        {"[Game]\ndevMenu=n\n", false, 1},
    };
    // Both files are removed first, so only the listed ones exist. With no devMenu key, the menu
    // is on only when no pack loads. devMenu=y keeps it on despite a pack. devMenu=n is overruled
    // when no pack loads.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        ResetState();
        std::remove("Settings.ini");
        std::remove("Data.kobu");
        if (c.file)
            WriteWholeFile("Settings.ini", c.file);
        if (c.pack)
            WriteDataPack();
        LoadSettingsINI();
        EXPECT_EQ(engineCore.devMenu, c.devMenu);
        EXPECT_EQ(dataPackLoaded, c.pack ? 1 : 0);
    }
    // The menu forced on by a missing pack does not overwrite what the user chose.
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("devMenu=n"));
    // The save also writes enableControllerDebugging as n, a key absent from this file and from
    // the first-run text.
    EXPECT_TRUE(Has("enableControllerDebugging=n"));
}

TEST_F(SettingsTest, ExistingFileIsWrittenBackInFull)
{
    WriteWholeFile("Settings.ini", "[Game]\n"
                                   "dataFile=Other.kobu\n"
                                   "devMenu=y\n"
                                   "gameLogic=MyGame\n"
                                   "faceButtonFlip=y\n"
                                   "enableControllerDebugging=y\n"
                                   "disableFocusPause=y\n"
                                   "fastForwardSpeed=4\n"
                                   "username=Player One\n"
                                   "region=2\n"
                                   "txtScripts=y\n"
                                   "gameType=0\n"
                                   "language=3\n");
    // Set before the load, so the check below shows the file's region=2 replacing it.
    platformSettings.region = 7;
    LoadSettingsINI();

    EXPECT_EQ(engineCore.devMenu, 1); // Other.kobu is missing
    EXPECT_STREQ(gameLogicName, "MyGame");
    EXPECT_STREQ(settingsValues.username, "Player One");
    EXPECT_EQ(engineCore.confirmButtonFlip, 1);
    EXPECT_EQ(engineCore.xButtonFlip, 1);
    EXPECT_EQ(engineCore.fastForwardSpeed, 4);
    EXPECT_EQ(platformSettings.region, 2);
    EXPECT_EQ(platformSettings.language, 3);
    EXPECT_EQ(videoSettings.border, 1); // missing keys take the key defaults
    EXPECT_FLOAT_EQ(engineCore.streamVolume, 0.8f);

    // Keys from [Game] are written back in a fixed order, some with an explanatory comment before
    // them. The sections the file lacked follow with the missing-key defaults.
    SaveSettingsINI(true);
    std::string expected = "; Tarsk Engine Config File\n"
                           "\n"
                           "[Game]\n"
                           "dataFile=Other.kobu\n"
                           "devMenu=y\n"
                           "gameLogic=MyGame\n"
                           "faceButtonFlip=y\n"
                           "enableControllerDebugging=y\n"
                           "; Determines if the engine should pause when window focus is lost or not\n"
                           "disableFocusPause=y\n"
                           "; The speed to run the game at while holding backspace. Defaults to x8 speed\n"
                           "fastForwardSpeed=4\n"
                           "username=Player One\n"
                           "; if -1, the game will decide what region to use, if 0 or higher, forces a specific region\n"
                           "region=2\n";
#if KOBU_LEGACY
    EXPECT_EQ(settingsValues.txtScripts, 1);
    EXPECT_EQ(engineCore.gameType, 0);
    expected += "; Determines if legacy modes are forced to load from the scripts folder instead of bytecode\n"
                "txtScripts=y\n"
                "; Determines game type in scripts (0 = Standalone/Original releases, 1 = Heritage release)\n"
                "gameType=0\n";
#endif
    // language comes after the legacy keys, so it is appended only after the build-dependent part.
    expected += "language=3\n";
    expected += KeptDefaultsTail();
    EXPECT_EQ(Saved(), expected);
}

TEST_F(SettingsTest, LegacyKeysBelongToTheLegacyBuildOnly)
{
    // Set before loading, so a non-legacy build can be seen to leave gameType at 9 despite the
    // file's gameType=3.
    engineCore.gameType = 9;
    WriteWholeFile("Settings.ini", "[Game]\ntxtScripts=y\ngameType=3\n");
    LoadSettingsINI();
    SaveSettingsINI(true);
#if KOBU_LEGACY
    EXPECT_EQ(settingsValues.txtScripts, 1);
    EXPECT_EQ(engineCore.gameType, 3);
    EXPECT_TRUE(Has("txtScripts=y"));
    EXPECT_TRUE(Has("gameType=3"));
#else
    EXPECT_EQ(settingsValues.txtScripts, 0);
    EXPECT_EQ(engineCore.gameType, 9);
    EXPECT_EQ(Saved().find("txtScripts"), std::string::npos);
    EXPECT_EQ(Saved().find("gameType"), std::string::npos);
#endif
}

// "Game:txtScripts" reaches the data-file layer through the mod flags the start-up's mod pass sets.
TEST_F(SettingsTest, TextScriptSettingMakesLegacyScriptsLooseFiles)
{
    // The pack entry holds "pack" and the loose Scripts/Player.txt holds "loose", so the text read
    // shows which source OpenFile used.
    WriteTestPack("Data.kobu", {{"Data/Scripts/Player.txt", {'p', 'a', 'c', 'k'}, false}});
    WriteWholeFile("Scripts/Player.txt", "loose");
    auto readScript = [] {
        OpenFileState file{};
        // A failed open returns a marker text, so the comparison fails visibly instead of reading
        // an unopened file.
        if (!OpenFile(&file, "Data/Scripts/Player.txt", FileModeRead))
            return std::string("<not opened>");
        // Sized from file.size before reading, so ReadBytes fills the string in place.
        std::string text((size_t)file.size, '\0');
        ReadBytes(&file, text.data(), file.size);
        CloseFile(&file);
        return text;
    };
    for (const char *value : {"n", "y"}) {
        SCOPED_TRACE(value);
        ResetState();
        WriteWholeFile("Settings.ini", std::string("[Game]\ndataFile=Data.kobu\ntxtScripts=") + value + "\n");
        LoadSettingsINI();
        ASSERT_EQ(dataPackLoaded, 1);
        // Runs after the load, so the mod pass sees the txtScripts value just read.
        InitModAPI(1);
        // KOBU_LEGACY is used as a value. A non-legacy build therefore expects the pack text for
        // both y and n.
        const bool loose = KOBU_LEGACY && value[0] == 'y';
#if KOBU_LEGACY
        EXPECT_EQ(activeModFlags.txtScripts, loose ? 1 : 0);
#endif
        EXPECT_EQ(readScript(), loose ? "loose" : "pack");
    }
}

TEST_F(SettingsTest, RegionMinusOneLeavesThePlatformRegion)
{
    // Set before the load. The file's -1 must leave it at 5, and the save must still write -1.
    platformSettings.region = 5;
    WriteWholeFile("Settings.ini", "[Game]\nregion=-1\n");
    LoadSettingsINI();
    EXPECT_EQ(platformSettings.region, 5);
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("region=-1"));
}

TEST_F(SettingsTest, VolumesUseTheCNumberFormat)
{
    WriteWholeFile("Settings.ini", "[Audio]\nstreamVolume=0.5\nsfxVolume=0.25\n");
    // A locale with a decimal comma, when the machine has one.
    const char *previous = setlocale(LC_NUMERIC, nullptr);
    // setlocale's returned text may be overwritten by later calls, so the name is copied before
    // switching.
    std::string saved = previous ? previous : "C";
    // Either locale may be missing. setlocale then returns null and the locale stays as it was.
    bool comma = setlocale(LC_NUMERIC, "de_DE.UTF-8") || setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    LoadSettingsINI();
    SaveSettingsINI(true);
    // Restored right after the save and before any check, so later tests run in the locale they
    // started with.
    setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_FLOAT_EQ(engineCore.streamVolume, 0.5f);
    EXPECT_FLOAT_EQ(engineCore.sfxVolume, 0.25f);
    // Six decimals with a point, as in the default file, whatever the locale was during the save.
    EXPECT_TRUE(Has("streamVolume=0.500000"));
    EXPECT_TRUE(Has("sfxVolume=0.250000"));
    if (!comma)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked with the C locale only";
}

TEST_F(SettingsTest, KeyCodesReadInHexOrDecimal)
{
    // 0x26 in hex and 38 in decimal are the same value, so up and down both hold it. -1 stays -1,
    // and the uppercase 0X prefix is accepted.
    WriteWholeFile("Settings.ini", "[Keyboard Map 1]\nup=0x26\ndown=38\nleft=-1\n"
                                   "[Keyboard Map 3]\nstart=0X0D\n");
    LoadSettingsINI();
    EXPECT_EQ(controllers[1].keyUp.keyMap, 0x26);
    EXPECT_EQ(controllers[1].keyDown.keyMap, 0x26);
    EXPECT_EQ(controllers[1].keyLeft.keyMap, -1);
    EXPECT_EQ(controllers[1].keyRight.keyMap, 0x27); // missing: the default
    EXPECT_EQ(controllers[3].keyStart.keyMap, 0x0D);

    // An unbound key survives a save and load.
    SaveSettingsINI(true);
    // -1 is written as 32-bit hex, 0xffffffff, and reads back as -1.
    EXPECT_TRUE(Has("left=0xffffffff"));
    LoadSettingsINI();
    EXPECT_EQ(controllers[1].keyLeft.keyMap, -1);
    EXPECT_EQ(controllers[1].keyDown.keyMap, 0x26);
}

TEST_F(SettingsTest, GamePadMapListsAndMaskNames)
{
    // 80 characters, longer than the 63 a pad name keeps.
    std::string longName(80, 'N');
    std::string many;
    // Thirty items cycling 0 to 5, more than the 24 entries a map holds.
    for (int i = 0; i < 30; ++i)
        many += std::to_string(i % 6) + ",";
    // There is no [GamePad Map 3], and the expected count of 2 shows that Map 4 after the gap is
    // not counted.
    WriteWholeFile("Settings.ini", "[GamePad Map 1]\n"
                                   "name=Pad\n"
                                   "type=0x5\n"
                                   "vendorID=0x54C\n"
                                   "productID=1476\n"
                                   "mappingTypes=1, 2,3 4.5-1\n"
                                   "offsets=-8,16,24\n"
                                   "maskVals=A, B,X ,?,R2\n"
                                   "[GamePad Map 2]\n"
                                   "name=" + longName + "\n"
                                   "mappingTypes=" + many + "\n"
                                   "maskVals=a, b,x\n"
                                   "[GamePad Map 4]\n"
                                   "name=Never counted\n");
    LoadSettingsINI();
    ASSERT_EQ(gamePadMappingCount, 2);
    const GamePadMapping &pad = gamePadMappings[0];
    EXPECT_STREQ(pad.name, "Pad");
    EXPECT_EQ(pad.type, 5);
    EXPECT_EQ(pad.vendorID, 0x54C);
    EXPECT_EQ(pad.productID, 1476);
    // "1, 2,3 4.5-1" splits on commas, spaces, the dot and the minus alike into 1,2,3,4,5,1. The
    // seventh entry stays 0.
    const int16_t types[] = {1, 2, 3, 4, 5, 1, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pad.entries[i].mappingType, types[i]) << i;
    EXPECT_EQ(pad.entries[0].offset, -8); // only the first item may carry a sign
    EXPECT_EQ(pad.entries[2].offset, 24);
    // Known mask names give bit values (A, B, X and R2 here). The unknown "?" gives 0. Spaces
    // around names are dropped.
    EXPECT_EQ(pad.entries[0].maskVal, 0x1000);
    EXPECT_EQ(pad.entries[1].maskVal, 0x2000);
    EXPECT_EQ(pad.entries[2].maskVal, 0x4000);
    EXPECT_EQ(pad.entries[3].maskVal, 0);
    EXPECT_EQ(pad.entries[4].maskVal, 0x20000);

    const GamePadMapping &other = gamePadMappings[1];
    // The name is cut to 63 characters, leaving room for a terminating NUL.
    EXPECT_EQ(std::string(other.name), longName.substr(0, 63));
    EXPECT_EQ(other.entries[23].mappingType, 23 % 6); // 30 items: the first 24 kept
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.entries[i].maskVal, 0) << "mask names are case-sensitive";
}

TEST_F(SettingsTest, GamePadMapsStayForTheWholeRunAndEverySaveWritesThem)
{
    WriteWholeFile("Settings.ini", "[GamePad Map 1]\n"
                                   "name=Arcade Stick\n"
                                   "type=0x2\n"
                                   "vendorID=0x1234\n"
                                   "productID=0xABCD\n"
                                   "mappingTypes=1,1,1,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,5,4\n"
                                   "offsets=8,9,10,11,12,16,0,0,0,0,0,0,0,0,0,0,0,0,24,32\n"
                                   "maskVals=U,D,L,R,START,SELECT,LSTICK,RSTICK,L1,R1,C,Z,A,B,X,Y,L2,R2\n");
    LoadSettingsINI();
    ASSERT_EQ(gamePadMappingCount, 1);
    // A copy taken before the save, compared byte for byte after the save and again after a
    // reload.
    GamePadMapping first = gamePadMappings[0];

    SaveSettingsINI(true);
    ASSERT_EQ(gamePadMappingCount, 1); // pads plugged in after a save are still matched
    EXPECT_EQ(memcmp(&first, &gamePadMappings[0], sizeof(GamePadMapping)), 0);
    EXPECT_TRUE(Has("[GamePad Map 1]"));
    EXPECT_TRUE(Has("productID=0xabcd"));
    // The save writes all 24 entries, padding unused ones with 0, and writes productID in
    // lowercase hex.
    EXPECT_TRUE(Has("mappingTypes=1,1,1,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,5,4,0,0,0,0,"));
    // Entries with no known mask are written as "?", which reads back as 0.
    EXPECT_TRUE(Has("maskVals=U,D,L,R,START,SELECT,LSTICK,RSTICK,L1,R1,C,Z,A,B,X,Y,L2,R2,?,?,?,?,?,?,"));

    // Reloading the saved file gives the same single map, not a second one.
    LoadSettingsINI();
    ASSERT_EQ(gamePadMappingCount, 1);
    EXPECT_EQ(memcmp(&first, &gamePadMappings[0], sizeof(GamePadMapping)), 0);

    // A second save in the same run keeps the user's maps in the file.
    const std::string once = Saved();
    // Two more saves give the same bytes as one, so a save neither drops nor duplicates the maps
    // it wrote.
    SaveSettingsINI(true);
    SaveSettingsINI(true);
    EXPECT_EQ(Saved(), once);
}

TEST_F(SettingsTest, SavesOnlyWhenForcedOrChanged)
{
    WriteWholeFile("Settings.ini", "[Video]\nwinWidth=800\n");
    LoadSettingsINI();
    videoSettings.winWidth = 1000;
    // An unforced save with settingsChanged at 0 writes nothing, even though a value changed.
    SaveSettingsINI(false);
    EXPECT_EQ(Saved(), "[Video]\nwinWidth=800\n");
    settingsChanged = 1;
    SaveSettingsINI(false);
    EXPECT_TRUE(Has("winWidth=1000"));
}

TEST_F(SettingsTest, PixWidthIsKeptOnlyWhenPresent)
{
    WriteWholeFile("Settings.ini", "[Video]\npixWidth=400\n");
    LoadSettingsINI();
    EXPECT_EQ(videoSettings.pixWidth, 400);
    SaveSettingsINI(true);
    // Saved twice to show that pixWidth survives more than one save in a run.
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("pixWidth=400"));

    WriteWholeFile("Settings.ini", "[Video]\nwinWidth=800\n");
    LoadSettingsINI();
    SaveSettingsINI(true);
    // Loaded from a file without pixWidth, the save writes none.
    EXPECT_EQ(Saved().find("pixWidth"), std::string::npos);
}

TEST_F(SettingsTest, UnusableValuesAreCorrectedButKeptInTheFile)
{
    struct Case {
        const char *line;
        int32_t *held;
        int32_t expected;
        const char *written; // null: no line written
    } cases[] = {
        {"[Video]\nrefreshRate=0\n", &videoSettings.refreshRate, 60, nullptr},
        {"[Video]\nrefreshRate=-30\n", &videoSettings.refreshRate, 60, nullptr},
        {"[Video]\nrefreshRate=1\n", &videoSettings.refreshRate, 1, "refreshRate=1"},
        {"[Video]\npixWidth=5000\n", &videoSettings.pixWidth, 1024, "pixWidth=5000"},
        {"[Video]\npixWidth=-4\n", &videoSettings.pixWidth, 0, "pixWidth=-4"},
        {"[Video]\nmaxPixWidth=2000\n", &settingsValues.maxPixWidth, 1024, "maxPixWidth=2000"},
        {"[Video]\nscreenShader=-2\n", &videoSettings.screenShader, 0, "screenShader=-2"},
        {"[Game]\nfastForwardSpeed=0\n", &engineCore.fastForwardSpeed, 1, "fastForwardSpeed=0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ResetState();
        WriteWholeFile("Settings.ini", c.line);
        LoadSettingsINI();
        // Each value is corrected in memory. A refresh rate below 1 becomes 60. pixWidth is held
        // between 0 and 1024, maxPixWidth at most 1024, a negative shader becomes 0, and
        // fast-forward is at least 1.
        EXPECT_EQ(*c.held, c.expected);
        SaveSettingsINI(true);
        // The file keeps what the user wrote, except a refreshRate of 0 or below, which the save
        // leaves out.
        if (c.written)
            EXPECT_TRUE(Has(c.written));
        else
            EXPECT_EQ(Saved().find("refreshRate"), std::string::npos);
    }
    // MaxScreenWidth(240) reaches at least 1024. For height 480, the width rounded up to a
    // multiple of 16 by (x + 15) & ~15, times 480, stays within 307200.
    EXPECT_GE(MaxScreenWidth(240), 1024);
    EXPECT_LE(((MaxScreenWidth(480) + 15) & ~15) * 480, 307200);

    // A value the program changed afterwards is written as it now is.
    WriteWholeFile("Settings.ini", "[Video]\nrefreshRate=0\n");
    LoadSettingsINI();
    // Changed after loading, so the save writes 75 rather than dropping the key as it does for 0.
    videoSettings.refreshRate = 75;
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("refreshRate=75"));
}

// Texts the engine writes back must read back as they were: a value that starts or ends with any
// white space the reader strips (vertical tab, form feed, return as well as space and tab) is
// written in quotes. Cases found by fuzzing the settings file.
TEST_F(SettingsTest, MalformedTextsSurviveASave)
{
    struct Case {
        const char *name;
        std::string file;
        std::function<std::string()> value; // the text as read, compared before and after the save
    };
    // Counting characters: "Arcad5,4+" is 9, the L run 40 and "offsets=8,9," 12, which makes 61.
    // Cut at 63, the name keeps two form feeds at its end.
    const std::string cutInFormFeeds = "Arcad5,4+" + std::string(40, 'L') + "offsets=8,9," + std::string(30, '\f') + "1";
    const Case cases[] = {
        {"pad name cut in form feeds", "[GamePad Map 1]\nname=" + cutInFormFeeds + "\n",
         [] { return gamePadMappingCount ? std::string(gamePadMappings[0].name) : std::string("none"); }},
        {"pad name starting with a vertical tab", "[GamePad Map 1]\nname=\"\vPad\"\n",
         [] { return gamePadMappingCount ? std::string(gamePadMappings[0].name) : std::string("none"); }},
        {"user name ending in a return", "[Game]\nusername=\"Player\r\"\n",
         [] { return std::string(settingsValues.username); }},
        {"logic name ending in a form feed", "[Game]\ngameLogic='Game\f'\n", [] { return std::string(gameLogicName); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile("Settings.ini", c.file);
        LoadSettingsINI();
        const std::string read = c.value();
        EXPECT_NE(read, "none");
        // Each case must give a text with white space at one end; otherwise the quoting rule would
        // not be exercised.
        EXPECT_TRUE(isspace((unsigned char)read.front()) || isspace((unsigned char)read.back())) << "the case lost its point";
        SaveSettingsINI(true);
        // The writer must quote such a value, or the reader, which strips white space at the ends,
        // would return something else.
        LoadSettingsINI();
        EXPECT_EQ(c.value(), read);
        // Reset at the end of each case, because the fixture resets only once before the test.
        // Each case overwrites Settings.ini itself.
        ResetState();
    }
}

TEST_F(SettingsTest, OverlongTextsAreCutAndKeptInTheFile)
{
    std::string user(200, 'u');
    std::string logic(600, 'g');
    // The quoted dataFile holds a semicolon, which inside the quotes is part of the value and must
    // be written back quoted.
    WriteWholeFile("Settings.ini", "[Game]\nusername=" + user + "\ngameLogic=" + logic + "\ndataFile=\"My; Data.kobu\"\n");
    LoadSettingsINI();
    // In memory, username keeps 127 characters and gameLogic 511. The save still writes the full
    // texts read from the file.
    EXPECT_EQ(std::string(settingsValues.username), user.substr(0, 127));
    EXPECT_EQ(std::string(gameLogicName), logic.substr(0, 511));
    SaveSettingsINI(true);
    EXPECT_TRUE(Has("username=" + user));
    EXPECT_TRUE(Has("gameLogic=" + logic));
    EXPECT_TRUE(Has("dataFile=\"My; Data.kobu\""));
}

} // namespace
