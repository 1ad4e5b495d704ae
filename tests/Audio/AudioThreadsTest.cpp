// The three threads at once: a mixing thread that stands in for the audio system's, the main
// thread's channel operations, and slowed music loader threads. Built into the ThreadSanitizer
// program of the audio tests as well (tests/Audio/CMakeLists.txt).

#include <chrono>
#include <thread>

#include "Audio/AudioTestSupport.hpp"
#include "fixtures/VorbisWriter.hpp"

namespace {

namespace Headless = Platform::Headless;

void SlowLoad()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

class AudioThreads : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        music = WriteVorbis(VorbisTestTone(44100 / 2, 2, 44100), 2, 44100, 0.0f);
        ASSERT_TRUE(WriteDataFile("Data/Music/Short.ogg", music));
        Headless::state.audio.threaded = true;
        AudioDevice::Init();
        ASSERT_EQ(audioDeviceState, 1);
        streamLoaderHook = SlowLoad;
    }

    std::string music;
};

TEST_F(AudioThreads, ChannelOperationsRunWhileTheMixerRuns)
{
    std::vector<float> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float)(i % 100) / 100.0f;
    const uint16_t a = AddSamples(0, samples, 3);
    const uint16_t b = AddSamples(1, samples, 2);
    // The mixing thread runs: a sound advances without anyone pulling.
    const int32_t first = PlaySfx(a, 1, 0);
    for (int32_t wait = 0; wait < 500 && GetChannelPos((uint32_t)first) == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(GetChannelPos((uint32_t)first), 0u);
    for (int32_t round = 0; round < 300; ++round) {
        const int32_t channel = PlaySfx(round % 2 ? a : b, round % 5, (uint8_t)round);
        if (channel >= 0) {
            SetChannelAttributes((uint8_t)channel, 1.5f, round % 3 - 1.0f, 0.5f + (float)(round % 4));
            PauseChannel((uint32_t)channel);
            ResumeChannel((uint32_t)channel);
            (void)GetChannelPos((uint32_t)channel);
            (void)ChannelActive((uint32_t)channel);
            if (round % 7 == 0)
                StopChannel((uint32_t)channel);
        }
        if (round % 50 == 0)
            PlayStream("Short.ogg", 16, 0, round % 100 ? 1000 : 0, 0);
        if (round % 11 == 0)
            StopSfx(a);
        (void)IsSfxPlaying(b);
        (void)GetVideoStreamTime();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    AudioDevice::Release();
    for (const ChannelInfo &channel : channels)
        EXPECT_LE(channel.state & ~ChannelPausedBit, ChannelStream);
}

TEST_F(AudioThreads, ASecondStreamWaitsForASlowedLoadStillRunning)
{
    const int32_t first = PlayStream("Short.ogg", 16, 0, 1, 1); // looping: it is still there later
    ASSERT_EQ(first, 0);
    EXPECT_EQ(ChannelStateOf(channels[0]), ChannelStreamLoading);
    PauseChannel(0); // the loader's: left alone
    StopChannel(0);
    EXPECT_EQ(ChannelStateOf(channels[0]), ChannelStreamLoading);

    const int32_t second = PlayStream("Short.ogg", 16, 22050 / 2, 4000, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ChannelStateOf(channels[0]), ChannelFree); // the first stopped: one stream at a time
    Audio::JoinStreamLoader();
    EXPECT_EQ(ChannelStateOf(channels[1]), ChannelStream);
    std::this_thread::sleep_for(std::chrono::milliseconds(30)); // the mixer refills meanwhile
    EXPECT_EQ(ChannelStateOf(channels[1]), ChannelStream);
}

TEST_F(AudioThreads, AStopDuringALoadStaysAStop)
{
    const int32_t channel = PlayStream("Short.ogg", 16, 0, 1, 1);
    StopSfx(STREAM_SFX_SLOT); // clears even a loading channel
    Audio::JoinStreamLoader();
    EXPECT_EQ(ChannelStateOf(channels[channel]), ChannelFree);
    EXPECT_EQ(ChannelLoad(channels[channel].soundID), -1);
}

TEST_F(AudioThreads, ShutdownAndTheModUnloadWaitForARunningLoad)
{
    PlayStream("Short.ogg", 16, 0, 1, 1);
    CompactMusicPool(); // the mod unload's compaction, after the load
    EXPECT_EQ(ChannelStateOf(channels[0]), ChannelStream);
    EXPECT_EQ(channels[0].samples, sfxList[STREAM_SFX_SLOT].samples);

    PlayStream("Short.ogg", 16, 0, 1, 1);
    AudioDevice::Release(); // while the second load sleeps
    EXPECT_FALSE(Headless::state.audio.open);
    EXPECT_EQ(MusicDecoderPosition(), -1);
}

} // namespace
