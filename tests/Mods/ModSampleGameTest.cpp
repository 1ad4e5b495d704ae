// The sample game, run headless with an active mod whose static-variable file gives the orbiting
// object another colour: the mod's file is what the frame shows.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Audio/AudioDevice.hpp"
#include "Core/Hash.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Screens.hpp"
#include "Mods/ModTestSupport.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Dev/DevMenu.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/StaticVariables.hpp"
#include "fixtures/SceneWriters.hpp"
#include "support/EngineRun.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

int32_t CountColour(uint32_t colour)
{
    const uint16_t wanted = ColourToRGB565(colour);
    int32_t count = 0;
    const ScreenBuffer &screen = screens[0];
    for (int32_t i = 0; i < screen.pitch * screen.size.y; ++i)
        count += screen.pixels[i] == wanted;
    return count;
}

// Runs the game (engine state reset by the fixture) with the mod in this (fresh) process and exits 0 when the orbiter shows in the
// mod's colour and never in the game's own.
[[noreturn]] void RunWithRedOrbiterMod(const std::string &sample)
{
    TempDir dir("kobu-sample-mod");
    fs::copy(sample, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove_all("mods"); // the sample's own mod stays out of this run

    char staticPath[64];
    StaticVariablePath(staticPath, sizeof(staticPath), HashName("Orbiter"));
    StaticVariableEntry colour;
    colour.type = 2;
    colour.withValues = true;
    colour.values = {0xFF0000};
    WriteModFolder("mods", "Red", {{"Name", "Red orbiter"}});
    WriteModFile("mods", "Red", staticPath, WriteStaticVariables({colour}));
    WriteModList("mods", {{"Red", "y"}});

    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    if (!StartEngine("") || engineRunning != 1 || modList.size() != 1 || !modList[0].active) {
        fprintf(stderr, "the engine did not start with the mod active\n");
        exit(1);
    }
    // Past the start picture, then a few frames of the scene.
    int32_t frames = 0, sceneFrames = 0;
    while (sceneFrames < 10 && frames < 600 && RunEngineFrame()) {
        ++frames;
        if (sceneInfo.state == EngineStateRunScene)
            ++sceneFrames;
    }
    const int32_t red = CountColour(0xFF0000);
    const int32_t green = CountColour(0x40E0A0);
    fprintf(stderr, "red pixels %d, green pixels %d\n", red, green);
    exit(red > 0 && green == 0 ? 0 : 1);
}

// Runs frames until ten frames of the scene have run (past the start picture).
void RunSceneFrames()
{
    int32_t frames = 0, sceneFrames = 0;
    while (sceneFrames < 10 && frames < 600 && RunEngineFrame()) {
        ++frames;
        if (sceneInfo.state == EngineStateRunScene)
            ++sceneFrames;
    }
}

// Runs the game with its own sample mod switched on, through a full reload and a shutdown, and
// exits 0 when the mod's override (gold orbiters, moved by the game's Update through Super) and
// its draw-event mark show before and after the reload.
[[noreturn]] void RunWithSampleMod(const std::string &sample)
{
    TempDir dir("kobu-sample-own-mod");
    fs::copy(sample, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteModList("mods", {{"Sample", "y"}});

    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101;
    if (!StartEngine("") || engineRunning != 1 || modList.size() != 1 || !modList[0].active) {
        fprintf(stderr, "the engine did not start with the sample mod active\n");
        exit(1);
    }
    int32_t seen[2][3] = {};
    for (int32_t run = 0; run < 2; ++run) {
        RunSceneFrames();
        seen[run][0] = CountColour(0xFFD000);
        seen[run][1] = CountColour(0xFF00FF);
        seen[run][2] = CountColour(0x40E0A0);
        // The developer menu's way to a full reload: the mods and the game are loaded afresh.
        devMenu.reloadPending = 1;
    }
    ShutdownEngine();
    bool shown = true;
    for (const auto &counts : seen) {
        fprintf(stderr, "gold %d, mark %d, green %d\n", counts[0], counts[1], counts[2]);
        shown = shown && counts[0] > 0 && counts[1] == 144 && counts[2] == 0;
    }
    exit(shown ? 0 : 1);
}

class ModSampleGame : public EngineRunTest {};

TEST_F(ModSampleGame, TheSampleModOverridesAClassAndDrawsThroughAReload)
{
    const std::string sample = KOBU_SAMPLE_GAME_DIR;
    for (const char *item : {"Game.so", "Settings.ini", "Data", "mods/Sample/SampleMod.so"}) {
        if (!fs::exists(fs::path(sample) / item))
            GTEST_SKIP() << "the sample game's " << item << " is not built into " << sample;
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithSampleMod(sample), testing::ExitedWithCode(0),
                "gold [1-9][0-9]*, mark 144, green 0\ngold [1-9][0-9]*, mark 144, green 0");
}

TEST_F(ModSampleGame, AnActiveModsFileChangesWhatIsDrawn)
{
    const std::string sample = KOBU_SAMPLE_GAME_DIR;
    for (const char *item : {"Game.so", "Settings.ini", "Data"}) {
        if (!fs::exists(fs::path(sample) / item))
            GTEST_SKIP() << "the sample game's " << item << " is not built into " << sample;
    }
    // A whole engine run of its own, in a process that ran nothing else.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithRedOrbiterMod(sample), testing::ExitedWithCode(0), "red pixels [1-9][0-9]*, green pixels 0");
}

} // namespace
