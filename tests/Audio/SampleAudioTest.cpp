// The sample game plays its beep and its music: run on SDL's disk audio driver, what the device
// wrote is not silent.

#ifdef KOBU_SAMPLE_GAME_DIR

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Audio/AudioTestSupport.hpp"
#include "Core/LogicLibrary.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Core/MainLoop.hpp"
#include "Mods/ModLoader.hpp"
#include "Platform/SdlCore/SdlAudio.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneInfo.hpp"
#include "Scene/SceneTestSupport.hpp"
#include "Scene/TileLayer.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

TEST(SampleAudio, TheSampleGamePlaysItsSoundsThroughTheDevice)
{
    const fs::path sample = KOBU_SAMPLE_GAME_DIR;
    if (!fs::exists(sample / "Game.so") || !fs::exists(sample / "Data" / "Music" / "Theme.ogg"))
        GTEST_SKIP() << "the sample game is not built into " << sample;
    TempDir folder("kobu-sample-audio");
    fs::copy(sample, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    const std::string savedDriver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "Disk.raw", 1);
    AudioDevice::Release();
    Headless::Reset();
    Headless::state.audioBackend = {Platform::Sdl::OpenAudio, Platform::Sdl::StartAudio, Platform::Sdl::StopAudio,
                                    Platform::Sdl::CloseAudio, Platform::Sdl::ShutdownAudio};
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // every counter read moves a whole frame on

    // The run reads the sample's settings into the display settings: they are put back after it.
    const auto savedVideoSettings = videoSettings;
    ASSERT_TRUE(StartEngine(""));
    const bool audio = audioDeviceState == 1;
    for (int32_t frame = 0; frame < 60 && RunEngineFrame(); ++frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(12)); // the device plays in real time
    ShutdownEngine();
    // The classes and entities of the scene point into the unloaded game library.
    globalVariables = nullptr;
    globalVariablesInit = nullptr;
    hardResetFlag = 0;
    currentFolder[0] = 0;
    ResetSceneState();
    ClearTileLayers();
    ReleaseAllSpriteResources();
    memset(drawGroups, 0, sizeof(drawGroups));
    engineCore = EngineCoreState{};
    videoSettings = savedVideoSettings;
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    Headless::Reset();

    if (!audio)
        GTEST_SKIP() << "SDL's disk audio driver did not open";
    const std::string log = ReadWholeFile("log.txt");
    EXPECT_EQ(log.find("Unable to open sfx"), std::string::npos) << log;
    const std::string bytes = ReadWholeFile("Disk.raw");
    std::vector<float> written(bytes.size() / sizeof(float));
    memcpy(written.data(), bytes.data(), written.size() * sizeof(float));
    size_t loud = 0;
    for (float value : written)
        loud += value > 0.01f || value < -0.01f;
    EXPECT_GT(loud, written.size() / 10) << "of " << written.size() << " floats";
}

} // namespace

#endif
