// The engine's mix through a real SDL audio device: SDL's disk driver writes what the device
// plays to a file, which after its leading silence holds exactly the headless mix of the same plays.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Audio/AudioTestSupport.hpp"
#include "Platform/SdlCore/SdlAudio.hpp"
#include "fixtures/VorbisWriter.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;

class SdlOutput : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        savedDriver = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "Disk.raw", 1);
        Headless::state.audioBackend = {Platform::Sdl::OpenAudio, Platform::Sdl::StartAudio, Platform::Sdl::StopAudio,
                                        Platform::Sdl::CloseAudio, Platform::Sdl::ShutdownAudio};
    }
    void TearDown() override
    {
        AudioDevice::Release();
        setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        AudioTest::TearDown();
    }

    // The effect and the stream, started between the same two buffers.
    void Play()
    {
        StopSfx(sfx);
        StopSfx(STREAM_SFX_SLOT);
        const int32_t effect = PlaySfx(sfx, 0, 0);
        SetChannelAttributes((uint8_t)effect, 1.0f, -0.5f, 0.5f);
        PlayStream("Song.ogg", 16, 0, 0, 0);
    }

    std::string savedDriver;
    uint16_t sfx = 0;
};

TEST_F(SdlOutput, AnEffectAndAStreamReachTheDeviceAsTheHeadlessMixMakesThem)
{
    std::vector<float> effect(6000);
    for (size_t i = 0; i < effect.size(); ++i)
        effect[i] = 0.5f - (float)(i % 300) / 600.0f;
    sfx = AddSamples(0, effect);
    ASSERT_TRUE(WriteDataFile("Data/Music/Song.ogg", WriteVorbis(VorbisTestTone(20000, 2, 44100), 2, 44100)));

    AudioDevice::Init();
    if (audioDeviceState != 1)
        GTEST_SKIP() << "SDL's disk audio driver did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // leading silence
    AudioDevice::SetVoiceRunning(false);
    Play();
    AudioDevice::SetVoiceRunning(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    AudioDevice::Release();

    const std::string bytes = ReadWholeFile("Disk.raw");
    std::vector<float> written(bytes.size() / sizeof(float));
    memcpy(written.data(), bytes.data(), written.size() * sizeof(float));
    size_t start = 0;
    while (start < written.size() && written[start] == 0.0f)
        ++start;
    ASSERT_LT(start, written.size()) << "the device wrote only silence";
    EXPECT_EQ(start % Platform::AUDIO_OUTPUT_FLOATS, 0u); // the mix starts with a buffer
    const size_t played = (written.size() - start) / Platform::AUDIO_OUTPUT_FLOATS * Platform::AUDIO_OUTPUT_FLOATS;
    ASSERT_GE(played, 4u * Platform::AUDIO_OUTPUT_FLOATS);

    // The same plays, mixed by hand.
    Play();
    const std::vector<float> headless = MixFloats(played);
    for (size_t i = 0; i < played; ++i)
        ASSERT_EQ(written[start + i], headless[i]) << i;
}

} // namespace
