// The audio device on the headless output: start-up failures, the restart countdown, the window's
// focus hook, pacing by the virtual clock, and release.

#include "Audio/AudioTestSupport.hpp"
#include "Graphics/Window.hpp"

namespace {

namespace Headless = Platform::Headless;

// Fixture that forces an active windowed video state so that start-up failures appear as message
// boxes, and restores the settings afterwards.
class AudioDeviceTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // The settings are saved before they are changed, so TearDown puts back exactly what
        // earlier tests left.
        savedVideo = videoSettings;
        videoSettings.windowed = 1;
        videoSettings.windowState = WindowStateActive;
    }
    void TearDown() override
    {
        videoSettings = savedVideo;
        // Reset along with the settings so the next test starts with it false.
        windowVoiceStopped = false;
        AudioTest::TearDown();
    }
    VideoSettings savedVideo;
};

TEST_F(AudioDeviceTest, EachFailingStageShowsItsMessageWhenWindowedAndLeavesTheEngineSilent)
{
    // Each case picks one Failures member through a pointer-to-member, gives the message it must
    // produce, and says whether the audio system stays started; only the format failure leaves it
    // up.
    struct Case {
        bool Headless::Failures::*failure;
        const char *message;
        bool systemLeftUp;
    } cases[] = {
        {&Headless::Failures::audioSystem,
         "AudioDevice::Init: Error Initializing the audio system.\nSound will not be available during this session.",
         false},
        {&Headless::Failures::audioDevice,
         "AudioDevice::Init: Unable to create mastering voice. Sound will not be available during this session.",
         false},
        {&Headless::Failures::audioFormat,
         "AudioDevice::Init: Unable to create source voice. Sound will not be available during this session.",
         true},
    };
    for (const Case &c : cases) {
        // Each failure runs windowed, where a message box is expected, and not windowed, where
        // only the log line is expected.
        for (uint8_t windowed : {1, 0}) {
            // Release and Reset come before each run so that the previous run's failure flag,
            // message boxes and open state are gone.
            AudioDevice::Release();
            Headless::Reset();
            videoSettings.windowed = windowed;
            Headless::state.failures.*c.failure = true;
            LogWatch log;
            // Init reports 1 even when it fails; audioDeviceState 0 is what marks the engine as
            // silent.
            EXPECT_EQ(AudioDevice::Init(), 1);
            EXPECT_EQ(audioDeviceState, 0);
            EXPECT_FALSE(Headless::state.audio.open);
            EXPECT_EQ(Headless::state.audio.systemStarted, c.systemLeftUp);
            EXPECT_EQ(Headless::state.messageBoxes,
                      windowed ? std::vector<std::string>{c.message} : std::vector<std::string>{});
            EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();

            // Channels still start and stop; nothing is mixed.
            const uint16_t sfx = AddSamples(0, std::vector<float>(64, 1.0f));
            // A channel is still handed out, but with no output open PullAudio returns false and
            // the channel's position never moves.
            EXPECT_EQ(PlaySfx(sfx, 0, 0), 0);
            float buffer[8];
            EXPECT_FALSE(Headless::PullAudio(buffer, 8));
            EXPECT_EQ(channels[0].position, 0u);
            StopSfx(sfx);
            EXPECT_EQ(GetVideoStreamTime(), -1.0);
        }
    }
}

TEST_F(AudioDeviceTest, AStartedOutputMixesTheChannelsAndFollowsTheWindowFocus)
{
    EXPECT_EQ(AudioDevice::Init(), 1);
    EXPECT_EQ(audioDeviceState, 1);
    EXPECT_TRUE(Headless::state.audio.running);
    EXPECT_TRUE(Headless::state.messageBoxes.empty());

    const uint16_t sfx = AddSamples(0, std::vector<float>(4096, 0.5f));
    PlaySfx(sfx, 0, 0);
    float buffer[2048];
    // One voice of constant 0.5 at volume 1 mixes to exactly 0.5 from the first float to the last.
    ASSERT_TRUE(Headless::PullAudio(buffer, 2048));
    EXPECT_EQ(buffer[0], 0.5f);
    EXPECT_EQ(buffer[2047], 0.5f);

    // Losing focus stops the output, and a buffer pulled meanwhile comes back silent.
    ProcessWindowEvent({Platform::EventFocusLost});
    EXPECT_FALSE(Headless::state.audio.running);
    Headless::PullAudio(buffer, 2048);
    EXPECT_EQ(buffer[0], 0.0f);
    ProcessWindowEvent({Platform::EventFocusGained});
    EXPECT_TRUE(Headless::state.audio.running);

    // Paced by the virtual clock: one second is 43 whole buffers.
    Headless::AdvanceCounter(Headless::state.clock.frequency);
    EXPECT_EQ(Headless::PaceAudio(), 43);
    EXPECT_EQ(Headless::state.audio.output.size(), 43u * 2048u);
    EXPECT_EQ(Headless::PaceAudio(), 0);

    // Already open: the state goes back to 0 and the output stays as it is.
    AudioDevice::Init();
    EXPECT_EQ(audioDeviceState, 0);
    EXPECT_EQ(Headless::state.audio.opens, 1);

    // Release closes the output, shuts the system down and clears audioInitialized.
    AudioDevice::Release();
    EXPECT_FALSE(Headless::state.audio.open);
    EXPECT_FALSE(Headless::state.audio.systemStarted);
    EXPECT_EQ(audioInitialized, 0);
}

TEST_F(AudioDeviceTest, ALostOutputIsOpenedAgainOnThe28thUpdate)
{
    // Both a lost device and an added device start the same 30-step restart countdown.
    for (int32_t event : {Platform::EventAudioDeviceLost, Platform::EventAudioDeviceAdded}) {
        AudioDevice::Release();
        Headless::Reset();
        InitAudioChannels();
        AudioDevice::Init();
        ASSERT_EQ(audioDeviceState, 1);
        ProcessWindowEvent({event});
        EXPECT_EQ(audioDeviceState, 30);
        // Updates 1 to 27 only count down, from 29 to 3, with no reopen.
        for (int32_t frame = 1; frame <= 27; ++frame) {
            AudioDevice::Update();
            ASSERT_EQ(audioDeviceState, 30 - frame);
            ASSERT_EQ(Headless::state.audio.opens, 1);
        }
        const uint32_t slept = Headless::state.clock.sleptMilliseconds;
        // The 28th update sleeps 1000 ms, closes the output, shuts the system down and opens
        // again, and the state returns to 1.
        AudioDevice::Update();
        EXPECT_EQ(Headless::state.clock.sleptMilliseconds - slept, 1000u);
        EXPECT_EQ(Headless::state.audio.closes, 1);
        EXPECT_EQ(Headless::state.audio.systemShutdowns, 1);
        EXPECT_EQ(Headless::state.audio.opens, 2);
        EXPECT_EQ(audioDeviceState, 1);
        EXPECT_TRUE(Headless::state.audio.running);
        // Once restarted, further updates leave the state at 1.
        AudioDevice::Update();
        EXPECT_EQ(audioDeviceState, 1);
    }

    // A restart that fails is told like a failed start and leaves the engine silent.
    ProcessWindowEvent({Platform::EventAudioDeviceLost});
    // This time the reopen on the 28th update fails: the state goes to 0, and one message box
    // appears because the fixture keeps the window active.
    Headless::state.failures.audioDevice = true;
    for (int32_t frame = 0; frame < 28; ++frame)
        AudioDevice::Update();
    EXPECT_EQ(audioDeviceState, 0);
    EXPECT_FALSE(Headless::state.audio.open);
    ASSERT_EQ(Headless::state.messageBoxes.size(), 1u);
    // Forty more updates never open again, so a failed restart is final.
    for (int32_t frame = 0; frame < 40; ++frame)
        AudioDevice::Update();
    EXPECT_EQ(Headless::state.audio.opens, 2); // no retry
}

} // namespace
