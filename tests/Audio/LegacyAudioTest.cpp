// The legacy generations' music tracks, sound attributes, sound-effect names and channel pause.

#include "Audio/AudioTestSupport.hpp"

#if KOBU_LEGACY

#include "Audio/LegacyAudio.hpp"
#include "fixtures/VorbisWriter.hpp"

namespace {

class LegacyAudio : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Tracks set by an earlier test would otherwise remain, and a track with an empty name
        // stops the music rather than playing it, as the jump to track 4 below relies on.
        memset(Legacy::musicTracks, 0, sizeof(Legacy::musicTracks));
        Legacy::musicChannel = 0;
        Legacy::currentMusicTrack = 0;
        // Full volume is the starting value that PlayMusic must bring back after each case lowers
        // it to 40.
        Legacy::musicVolume = 100;
        Legacy::musicStartRatio = 0.0f;
        memset(Legacy::v3::sfxNames, 0, sizeof(Legacy::v3::sfxNames));
        memset(Legacy::v4::sfxNames, 0, sizeof(Legacy::v4::sfxNames));
        const std::string music = WriteVorbis(VorbisTestTone(44100 * 3, 2, 44100), 2, 44100, 0.0f);
        ASSERT_TRUE(WriteDataFile("Data/Music/Level.ogg", music));
        ASSERT_TRUE(WriteDataFile("Data/Music/Boss.ogg", music));
    }
};

TEST_F(LegacyAudio, TracksLoopFromTheirPointOrFromTheStartWhenOnlyTheFlagIsSet)
{
    // Each row gives the loop flag, the loop point, the expected channel loop and the expected
    // stream loop point. The flag alone gives loop point 1, meaning from the start. A loop point
    // alone, such as 5000, also turns looping on. With neither there is no loop.
    struct Case {
        int32_t loop;
        uint32_t loopPoint;
        int32_t channelLoop;
        int32_t streamLoop;
    } cases[] = {{1, 0, 1, 1}, {0, 0, 0, 0}, {0, 5000, 1, 5000}, {1, 7000, 1, 7000}};
    for (const Case &c : cases) {
        Legacy::SetMusicTrack("Level.ogg", 18, c.loop, c.loopPoint); // slot 18 is track 2
        // Lowered before every play so that the check below shows PlayMusic putting the volume
        // back to 100.
        Legacy::musicVolume = 40;
        Legacy::PlayMusic(2);
        Audio::JoinStreamLoader(); // the legacy generations always load on a thread
        EXPECT_EQ(Legacy::musicChannel, 0u);
        EXPECT_EQ(Legacy::currentMusicTrack, 2);
        EXPECT_EQ(Legacy::musicVolume, 100);
        EXPECT_EQ(channels[0].state, ChannelStream);
        EXPECT_EQ(channels[0].loop, c.channelLoop);
        EXPECT_EQ(streamLoopPoint, (int32_t)c.streamLoop);
    }
    // The record is kept under the track number 2, not under slot 18.
    EXPECT_STREQ(Legacy::musicTracks[2].name, "Level.ogg");

    // An empty track stops the music but keeps its channel for the next one.
    Legacy::musicChannel = 6;
    // With the music channel at 6, the stream now starts there, and the one on channel 0 is freed.
    Legacy::PlayMusic(2);
    Audio::JoinStreamLoader();
    EXPECT_EQ(Legacy::musicChannel, 6u);
    EXPECT_EQ(channels[0].state, ChannelFree); // one stream at a time
    // Track 4 was never set: channel 6 is freed at once, with no join needed, and musicChannel
    // still names it.
    Legacy::PlayMusic(4); // empty
    EXPECT_EQ(channels[6].state, ChannelFree);
    EXPECT_EQ(Legacy::musicChannel, 6u);
    Legacy::PlayMusic(2);
    Audio::JoinStreamLoader();
    EXPECT_EQ(Legacy::musicChannel, 6u);
    EXPECT_EQ(channels[6].state, ChannelStream);

    // Names are cut to what the record holds.
    const std::string longName(80, 'x');
    // The 80-character name keeps only its first 63 characters.
    Legacy::SetMusicTrack(longName.c_str(), 5, 0, 0);
    EXPECT_EQ(std::string(Legacy::musicTracks[5].name), longName.substr(0, 63));
}

TEST_F(LegacyAudio, ASwapStartsTheNewTrackAtTheRatioOfTheCurrentPosition)
{
    // The music stands at sample 88200: it started at 87176 and decoded its first 1024 frames.
    Legacy::musicChannel = 2;
    PlayStream("Level.ogg", 2, 87176, 0, 0);
    ASSERT_EQ(GetChannelPos(2), 88200u);

    // Flag 0 with loop point 5000 still yields stream loop point 1, as the check below shows. The
    // music channel at sample 88200 makes the new track start at sample 44100.
    Legacy::v4::SwapMusicTrack("Boss.ogg", 0x107, 0, 5000);
    Audio::JoinStreamLoader();
    EXPECT_EQ(streamStartPos, 44100);
    // The ratio is spent by the swap and left at zero.
    EXPECT_EQ(Legacy::musicStartRatio, 0.0f);
    // 0x107 sets track 7.
    EXPECT_EQ(Legacy::currentMusicTrack, 7);
    EXPECT_STREQ(Legacy::musicTracks[7].name, "Boss.ogg");
    EXPECT_EQ(Legacy::musicTracks[7].loop, 1);
    EXPECT_EQ(streamLoopPoint, 1); // a swapped track always loops
    EXPECT_EQ(Legacy::musicChannel, 2u);
    EXPECT_EQ(GetChannelPos(2), 44100u + 1024u);

    // A ratio set for the next start uses an effect's position too.
    const uint16_t sfx = AddSamples(0, std::vector<float>(9000, 0.1f));
    // The music channel is pointed at a sound-effect channel, so the ratio is taken from an
    // effect's position.
    Legacy::musicChannel = (uint32_t)PlaySfx(sfx, 0, 0);
    channels[Legacy::musicChannel].position = 8000;
    Legacy::musicStartRatio = 0.25f;
    Legacy::SetMusicTrack("Level.ogg", 1, 1, 0);
    Legacy::PlayMusic(1);
    Audio::JoinStreamLoader();
    // A set ratio is applied to the current position, 0.25 × 8000 = 2000, not to the sound's 9000
    // samples.
    EXPECT_EQ(streamStartPos, 2000);

    Legacy::v4::SwapMusicTrack("", 1, 0, 0); // an empty name stops the music
    EXPECT_EQ(channels[Legacy::musicChannel].state, ChannelFree);
}

TEST_F(LegacyAudio, VolumeAndAttributesApplyOnlyToTheChannelsTheyMay)
{
    Legacy::musicChannel = 3;
    // The value is limited to 0..100, and the channel gets the value divided by 100: 150 gives 100
    // and 1.0, -5 gives 0 and 0.0, and 50 gives 0.5.
    Legacy::SetMusicVolume(150);
    EXPECT_EQ(Legacy::musicVolume, 100);
    EXPECT_EQ(channels[3].volume, 1.0f);
    Legacy::SetMusicVolume(-5);
    EXPECT_EQ(Legacy::musicVolume, 0);
    EXPECT_EQ(channels[3].volume, 0.0f);
    Legacy::SetMusicVolume(50);
    EXPECT_EQ(channels[3].volume, 0.5f);
    Legacy::musicChannel = 0xFFFFFFFF; // none: only the value is kept
    Legacy::SetMusicVolume(20);
    EXPECT_EQ(Legacy::musicVolume, 20);

    const uint16_t sfx = AddSamples(4, std::vector<float>(100, 0.1f));
    const int32_t a = PlaySfx(sfx, 0, 0);
    const int32_t b = PlaySfx(sfx, 0, 0);
    // Channel b is paused so that both setters can be seen passing it by.
    PauseChannel((uint32_t)b);
    // Quarter speed in 16.16, so that the v4 setter can be seen putting it back to 0x10000.
    channels[a].speed = 0x4000;

    // The v3 form takes a channel, a loop flag and a pan out of 100. Flag 1 gives channel loop 0
    // (loop from the start), flag 0 gives -1 (no loop), and -1 leaves the loop as it was.
    Legacy::v3::SetSfxAttributes(a, 1, -50);
    EXPECT_EQ(channels[a].pan, -0.5f);
    EXPECT_EQ(channels[a].loop, 0);
    Legacy::v3::SetSfxAttributes(a, -1, 20);
    EXPECT_EQ(channels[a].loop, 0); // -1 keeps the loop
    Legacy::v3::SetSfxAttributes(a, 0, 20);
    EXPECT_EQ(channels[a].loop, -1);
    Legacy::v3::SetSfxAttributes(b, 1, 100); // paused: left alone
    EXPECT_EQ(channels[b].pan, 0.0f);
    // Channel 16 is past the table; the call must do nothing.
    Legacy::v3::SetSfxAttributes(16, 1, 100);

    // The v4 form takes a sound id and acts on every unpaused channel playing it. It also sets
    // speed and volume back to 1.0. Pan 127 gives 1.0 and -128 gives -1.0.
    Legacy::v4::SetSfxAttributes(sfx, 1, 127);
    EXPECT_EQ(channels[a].pan, 1.0f);
    EXPECT_EQ(channels[a].speed, 0x10000);
    EXPECT_EQ(channels[a].volume, 1.0f);
    EXPECT_EQ(channels[a].loop, 0);
    EXPECT_EQ(channels[b].pan, 0.0f);
    Legacy::v4::SetSfxAttributes(sfx, -1, -128);
    EXPECT_EQ(channels[a].pan, -1.0f);
    EXPECT_EQ(channels[a].loop, 0);
}

TEST_F(LegacyAudio, SoundEffectNamesAreStoredWithoutSpacesAndLogged)
{
    struct Case {
        const char *path;
        int32_t index;
        bool32 global;
        const char *stored;
        const char *line;
    } cases[] = {
        {"Global/Jump Sound.wav", 0, 1, "JumpSound", "Set Global SFX (0) name to: JumpSound"},
        {"Stage/Sub/Foo.wav", 3, 0, "Sub/Foo", "Set Stage SFX (3) name to: Sub/Foo"},
        {"Stage\\Back Slash", 4, 0, "BackSlash", "Set Stage SFX (4) name to: BackSlash"},
        {"NoFolder.wav", 5, 1, "", "Set Global SFX (5) name to: "},
    };
    for (const Case &c : cases) {
        LogWatch log;
        // v3 keeps the text after the first slash or backslash, with spaces and the extension
        // removed. A path with no separator stores an empty name. Global names go in row 0 and
        // stage names in row 1.
        Legacy::v3::SetSfxName(c.path, c.index, c.global);
        EXPECT_STREQ(Legacy::v3::sfxNames[c.global ? 0 : 1][c.index], c.stored);
        EXPECT_TRUE(log.Has(c.line)) << log.Text();
    }

    LogWatch log;
    // v4 stores the name without spaces but logs it as it was given.
    Legacy::v4::SetSfxName("Big Ring Loss", 255);
    EXPECT_STREQ(Legacy::v4::sfxNames[255], "BigRingLoss");
    EXPECT_TRUE(log.Has("Set SFX (255) name to: Big Ring Loss")) << log.Text();

    // Outside the tables: nothing. Long names are cut to 63 characters.
    Legacy::v4::SetSfxName("Lost", 256);
    Legacy::v3::SetSfxName("Global/Lost.wav", -1, 1);
    // Index 256 and index -1 lie outside the tables: nothing is stored and nothing is logged.
    EXPECT_EQ(log.Text().find("Lost"), std::string::npos);
    const std::string longName(100, 'n');
    Legacy::v4::SetSfxName(longName.c_str(), 1);
    EXPECT_EQ(std::string(Legacy::v4::sfxNames[1]), longName.substr(0, 63));
    Legacy::v3::SetSfxName(("Global/" + longName + ".wav").c_str(), 1, 1);
    EXPECT_EQ(std::string(Legacy::v3::sfxNames[0][1]), longName.substr(0, 63));
}

TEST_F(LegacyAudio, PauseAndResumeTouchEveryChannelButALoadingOne)
{
    channels[0].state = ChannelSfx;
    channels[1].state = ChannelFree;
    channels[2].state = ChannelStreamLoading;
    channels[3].state = ChannelStream | ChannelPausedBit;
    // Every state, including free, gets the paused bit except ChannelStreamLoading; a channel
    // already paused stays as it is.
    Legacy::PauseChannels();
    EXPECT_EQ(channels[0].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[1].state, ChannelPausedBit);
    EXPECT_EQ(channels[2].state, ChannelStreamLoading);
    EXPECT_EQ(channels[3].state, ChannelStream | ChannelPausedBit);
    // Resume clears only the paused bit, so each state comes back as it was.
    Legacy::ResumeChannels();
    EXPECT_EQ(channels[0].state, ChannelSfx);
    EXPECT_EQ(channels[1].state, ChannelFree);
    EXPECT_EQ(channels[2].state, ChannelStreamLoading);
    EXPECT_EQ(channels[3].state, ChannelStream);
}

} // namespace

#endif
