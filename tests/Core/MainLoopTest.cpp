/*
 * Drives the engine's start-up, frame loop, reload and shutdown against the headless platform,
 * whose state lets tests fake failures, step the clock and count presented frames. The
 * EngineRunTest base and a TempDir give each test its own working directory, and ProbeLinks reads
 * the probe library's link counter. Tests using the sample game copy its build folder in first,
 * run frames until the game ends itself, and then check log.txt for the order of its messages.
 * Every test that starts the engine calls ShutdownEngine at the end, including after a failed
 * start.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/FrameTimer.hpp"
#include "Core/FunctionTables.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Generation.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Mods/ModLoader.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

const std::string testLibDir = KOBU_TEST_LIB_DIR;
const std::string sampleGameDir = KOBU_SAMPLE_GAME_DIR;

class MainLoopTest : public EngineRunTest {
protected:
    int32_t ProbeLinks()
    {
        // Returns -1 when the bound library has no such export, which tells it apart from a
        // library linked zero times.
        auto count = reinterpret_cast<int32_t (*)()>(Platform::FindLibrarySymbol(gameLogicLibrary, "ProbeLinkCount"));
        return count ? count() : -1;
    }

    TempDir dir;
};

TEST_F(MainLoopTest, RequestedReloadRelinksTheGameAndLoadsTheSceneAnew)
{
    const std::string probe = testLibDir + "/ProbeLogic.so";
    // InitEngineGeneration binds the library named in gameLogicName, so the full path with its
    // extension must fit that buffer.
    ASSERT_LT(probe.size(), sizeof(gameLogicName));
    strcpy(gameLogicName, probe.c_str());
    ASSERT_TRUE(InitStorage());
    InitEngineGeneration();
    ASSERT_NE(gameLogicLibrary, nullptr);
    const int32_t linksBefore = ProbeLinks();

    // While the developer menu shows, nothing happens.
    channels[0].state = ChannelSfx;
    // Channel 0 plays a sound and channel 1 loads a stream, to see which of them survive the
    // reload.
    channels[1].state = ChannelStreamLoading;
    sceneInfo.state = EngineStateDeveloperMenu;
    devMenu.reloadPending = 1;
    // While the developer menu is up the request waits: the pending flag stays set, there is no
    // relink and no hard reset.
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 1);
    EXPECT_EQ(ProbeLinks(), linksBefore);
    EXPECT_EQ(sceneInfo.state, EngineStateDeveloperMenu);
    EXPECT_EQ(hardResetFlag, 0);

    sceneInfo.state = EngineStateRunScene;
    sceneInfo.listPos = 3;
    // In a running scene the same request relinks once, clears the flag, sets the hard-reset flag
    // and moves on to loading the scene.
    ReloadEngineIfRequested();
    EXPECT_EQ(devMenu.reloadPending, 0);
    EXPECT_EQ(ProbeLinks(), linksBefore + 1);
    EXPECT_EQ(sceneInfo.state, EngineStateLoadScene);
    EXPECT_EQ(hardResetFlag, 1);
    EXPECT_EQ(engineCore.initialized, 1);
    // The running state did not keep its selection; sounds stopped except a loading stream.
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(channels[0].state, ChannelFree);
    EXPECT_EQ(channels[1].state, ChannelStreamLoading);
}

TEST_F(MainLoopTest, PoolFailureEndsTheProgramCleanly)
{
    // Makes the setup of pool 2 fail; RunMainLoop must then return 0 without creating a window,
    // starting the timer or running a frame.
    storageInitFailPool = 2;
    frameTimer = FrameTimer{};
    frameTimer.targetTime = 12345;
    videoSettings.refreshRate = 0;

    EXPECT_EQ(RunMainLoop("stage=GHZ;scene=1"), 0);
    EXPECT_EQ(engineRunning, 0);
    EXPECT_EQ(frameTimer.targetTime, 12345); // the timer was never set up
    EXPECT_EQ(engineFrameCount, 0u);
    EXPECT_EQ(Headless::state.windowsCreated, 0);
    // The platform services never started: the shutdown writes none of their files.
    EXPECT_FALSE(fs::exists("Achievements.bin"));
    EXPECT_FALSE(fs::exists("Settings.ini"));
    // Pool 0 holds no buffer after the failed start.
    EXPECT_EQ(storagePools[0].data, nullptr);
}

TEST_F(MainLoopTest, WindowFailureRunsNoFrameAndStillShutsDown)
{
    Headless::state.failures.window = true;
    // counterStep moves the clock a large step on each read, so a frame would be due if the loop
    // ran at all.
    Headless::state.clock.counterStep = 1000000;
    // StartEngine still returns true when the window fails, but it leaves engineRunning at 0 and
    // asks the platform to quit once.
    EXPECT_TRUE(StartEngine(""));
    EXPECT_EQ(engineRunning, 0);
    EXPECT_EQ(Headless::state.quitRequests, 1);
    EXPECT_EQ(engineCore.initialized, 1);
    EXPECT_FALSE(RunEngineFrame());
    EXPECT_EQ(engineFrameCount, 0u);
    // ShutdownEngine is still called after such a start, and it presents nothing.
    ShutdownEngine();
    EXPECT_EQ(Headless::state.presentCount, 0);
}

TEST_F(MainLoopTest, FramesRunOnlyWhenDueAndPresentWhileTheWindowIsActive)
{
    Headless::state.clock.frequency = 6000;
    EXPECT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    // At 6000 counts per second, 100 counts per frame gives 6000 / 100 = 60 frames per second.
    ASSERT_EQ(frameTimer.ticksPerFrame, 100u);
    EXPECT_EQ(Headless::state.title, gameTitle.title);
    // The mod loader presents its panel during start-up.
    const int32_t startPresents = Headless::state.presentCount;

    // The counter has not moved since start, so no frame is due yet, but the loop goes on.
    EXPECT_TRUE(RunEngineFrame());
    EXPECT_EQ(engineFrameCount, 0u);
    // A single count is enough to make the first frame due; it runs and is presented once.
    Headless::AdvanceCounter(1);
    EXPECT_TRUE(RunEngineFrame());
    EXPECT_EQ(engineFrameCount, 1u);
    EXPECT_EQ(Headless::state.presentCount, startPresents + 1);

    // Focus lost: frames go on running, nothing is presented.
    Headless::PushEvent({Platform::EventFocusLost});
    // 101 counts is more than the 100-count frame period, so the next frame is due.
    Headless::AdvanceCounter(101);
    EXPECT_TRUE(RunEngineFrame());
    EXPECT_EQ(engineFrameCount, 2u);
    EXPECT_EQ(Headless::state.presentCount, startPresents + 1);

    // The game ends itself through the platform-services table.
    apiFunctions.ExitGame();
    // After ExitGame the next call returns false, and the caller still has to shut down.
    EXPECT_FALSE(RunEngineFrame());
    ShutdownEngine();
}

// Copies the program's sample folder into the working directory.
bool CopySampleGame(std::string *missing)
{
    // All three items are checked before anything is copied, so a missing one copies nothing.
    for (const char *item : {"Game.so", "Settings.ini", "Data"}) {
        if (!fs::exists(fs::path(sampleGameDir) / item)) {
            *missing = item;
            return false;
        }
    }
    // overwrite_existing keeps the copy going when a file of the same name is already there.
    fs::copy(sampleGameDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
}

TEST_F(MainLoopTest, SampleGameRunsHeadlessUntilItEndsItself)
{
    std::string missing;
    ASSERT_TRUE(CopySampleGame(&missing)) << "the sample game's " << missing << " is not built into "
                                          << sampleGameDir;
    // Read before the run, to show afterwards that the run did not rewrite the file.
    const std::string settingsBefore = ReadWholeFile("Settings.ini");

    // Every read of the counter moves the clock a whole frame on.
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101;
    ASSERT_TRUE(StartEngine("filter=2"));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_NE(globalVariables, nullptr);
    // The sample's demo length (its third global) ends the game after 30 updates.
    ((int32_t *)globalVariables)[2] = 30;

    int32_t iterations = 0;
    // The cap of 1000 ends a game that never stops itself, and the EXPECT_LT below then fails.
    while (RunEngineFrame() && iterations < 1000)
        ++iterations;
    EXPECT_EQ(engineRunning, 0);
    EXPECT_LT(iterations, 1000);
    ShutdownEngine();

    const std::string log = ReadWholeFile("log.txt");
    // Each message's offset in the log is found so their order can be checked: settings read,
    // link, configuration, scene load, first update, end of the demo.
    const size_t settings = log.find("Settings read: game logic \"Game\"");
    const size_t linked = log.find("Sample game linked");
    const size_t config = log.find("Generation 5 game");
    const size_t loading = log.find("Loading Scene");
    const size_t update = log.find("Ticker update: 1\n");
    const size_t over = log.find("Demo over after frames: 30");
    ASSERT_NE(settings, std::string::npos) << log;
    ASSERT_NE(linked, std::string::npos) << log;
    ASSERT_NE(config, std::string::npos) << log;
    ASSERT_NE(loading, std::string::npos) << log;
    // The filter option from the start string must appear after the scene-load message.
    EXPECT_NE(log.find("with filter 2", loading), std::string::npos) << log;
    ASSERT_NE(update, std::string::npos) << log;
    ASSERT_NE(over, std::string::npos) << log;
    EXPECT_LT(settings, linked);
    EXPECT_LT(linked, config);
    EXPECT_LT(config, loading);
    EXPECT_LT(loading, update);
    EXPECT_LT(update, over);

    EXPECT_EQ(ReadWholeFile("Settings.ini"), settingsBefore);
    EXPECT_TRUE(fs::exists("Achievements.bin")); // the services' shutdown wrote it
    EXPECT_GT(Headless::state.presentCount, 0);
}

TEST_F(MainLoopTest, SampleGameShowsItsFirstAchievementNotice)
{
    std::string missing;
    ASSERT_TRUE(CopySampleGame(&missing)) << "the sample game's " << missing << " is not built into "
                                          << sampleGameDir;
    fs::remove("Achievements.bin"); // unlocked once a save
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101;
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);

    // Two seconds into the scene the sample unlocks its first achievement; the notice's band then
    // fills the bottom 40 lines at the screen's right edge.
    const ScreenBuffer &screen = screens[0];
    const uint16_t band = ColourToRGB565(0xFF107C);
    // Pixels are stored row by row with pitch as the row stride.
    const auto bandAt = [&screen, band](int32_t x, int32_t y) { return screen.pixels[y * screen.pitch + x] == band; };
    const int32_t W = screen.size.x, H = screen.size.y;
    int32_t frames = 0;
    // W > 0 keeps the pixel read from running before the screen has a size.
    while (frames < 1000 && RunEngineFrame() && !(W > 0 && bandAt(W - 1, H - 1)))
        ++frames;
    ASSERT_LT(frames, 1000) << "no notice";
    EXPECT_NE(ReadWholeFile("log.txt").find("Unlocked Achievement: (FIRST_STEPS, 0)"), std::string::npos);
    // The bottom 40 rows of the rightmost 8 columns must all be band, and the row just above them
    // must not.
    for (int32_t y = H - 40; y < H; ++y)
        for (int32_t x = W - 8; x < W; ++x)
            EXPECT_TRUE(bandAt(x, y)) << "(" << x << ", " << y << ")";
    EXPECT_FALSE(bandAt(W - 1, H - 41));
    // The band reaches well to the left, with its slanted end widest at the bottom line.
    int32_t left = W - 1;
    // Walks left along the bottom row while the band continues; it must reach more than 100 pixels
    // from the right edge.
    while (left > 0 && bandAt(left - 1, H - 1))
        --left;
    EXPECT_LT(left, W - 100);
    ShutdownEngine();
}

} // namespace
