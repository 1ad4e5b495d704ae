// Channel choice of PlaySfx, the channel operations, and stopping and clearing by state and scope.

#include "Audio/AudioTestSupport.hpp"

namespace {

using SoundEffects = AudioTest;

// One channel's fields, as PlaySfx's choice reads them.
struct Busy {
    int16_t soundID;
    uint8_t state;
    uint8_t priority;
    uint64_t sampleCount;
    int32_t playIndex;
};

// Every channel set from the list (channels past its end: a long sound 9 at priority 5).
void SetChannels(const std::vector<Busy> &busy)
{
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        const Busy b = c < (int32_t)busy.size() ? busy[c] : Busy{9, ChannelSfx, 5, 1000, 0};
        channels[c].soundID = b.soundID;
        channels[c].state = b.state;
        channels[c].priority = b.priority;
        channels[c].sampleCount = b.sampleCount;
        channels[c].playIndex = b.playIndex;
    }
}

TEST_F(SoundEffects, PlaySfxChoosesItsChannelByInstancesFreeChannelsAndPriority)
{
    struct Case {
        const char *what;
        uint8_t maxPlays;
        int32_t playCount;
        std::vector<Busy> busy;
        uint8_t priority;
        int32_t expected;
    };
    // Age is the sound's playCount minus a channel's playIndex. In the first case channels 1 and 2
    // play sound 3 with playIndex 8 and 6, so their ages are 2 and 4 and channel 2 is taken. In
    // the all-busy case a play at priority 6 may only take channels of priority below 6, which are
    // 0, 1 and 3. Of these, channels 1 and 3 have the shortest sampleCount, 40, and the lower one,
    // channel 1, wins. Channel 2, at priority 7, is passed over even though its length is only 10.
    const Case cases[] = {
        {"the oldest of two instances is taken over", 2, 10,
         {{9, 1, 5, 10, 0}, {3, 1, 5, 10, 8}, {3, 1, 5, 10, 6}, {-1, 0, 0, 0, 0}}, 0, 2},
        {"equal ages: the lower channel", 2, 10, {{3, 1, 5, 10, 6}, {3, 1, 5, 10, 6}, {-1, 0, 0, 0, 0}}, 0, 0},
        {"a stopped instance still counts and can be taken", 1, 3, {{-1, 0, 0, 0, 0}, {3, 0, 5, 10, 1}}, 0, 1},
        {"an instance of age 0 is not taken: a free channel is", 1, 3, {{3, 1, 5, 10, 3}, {-1, 0, 0, 0, 0}}, 0, 1},
        {"under the limit: the first free channel", 3, 10, {{3, 1, 5, 10, 0}, {9, 0, 5, 10, 0}, {-1, 0, 0, 0, 0}}, 0, 2},
        {"limit 0 and nothing playing: a free channel", 0, 0, {{9, 1, 5, 10, 0}, {-1, 0, 0, 0, 0}}, 0, 1},
        {"limit 0 and one playing: that one", 0, 5, {{9, 1, 5, 10, 0}, {3, 1, 5, 10, 2}, {-1, 0, 0, 0, 0}}, 0, 1},
        {"a free channel that loads a stream is passed over", 4, 0, {{-1, 3, 5, 10, 0}, {-1, 0, 0, 0, 0}}, 0, 1},
        {"all busy: the shortest sound of lower priority", 4, 0,
         {{9, 1, 5, 900, 0}, {9, 1, 5, 40, 0}, {9, 1, 7, 10, 0}, {9, 1, 5, 40, 0}}, 6, 1},
        {"all busy at the same priority: none", 4, 0, {}, 5, -1},
        {"a loading stream is never taken over", 4, 0, {{255, 3, 0, 2, 0}, {9, 1, 5, 900, 0}}, 6, 1},
    };
    for (const Case &c : cases) {
        SetChannels(c.busy);
        // Slot 3 is set afresh for each case, with only the limit and count that the choice reads.
        sfxList[3].scope = SCOPE_GLOBAL;
        sfxList[3].maxConcurrentPlays = c.maxPlays;
        sfxList[3].playCount = c.playCount;
        EXPECT_EQ(PlaySfx(3, 0, c.priority), c.expected) << c.what;
        if (c.expected >= 0) {
            const ChannelInfo &channel = channels[c.expected];
            EXPECT_EQ(channel.state, ChannelSfx) << c.what;
            EXPECT_EQ(channel.soundID, 3) << c.what;
            // playIndex records the sound's play count before this play, and the count then rises
            // by one.
            EXPECT_EQ(channel.playIndex, c.playCount) << c.what;
            EXPECT_EQ(sfxList[3].playCount, c.playCount + 1) << c.what;
        }
    }

    // No such slot, or a free one.
    SetChannels({{-1, 0, 0, 0, 0}});
    // 256 is outside the slots and slot 4 is free, so both plays return -1 without touching a
    // channel.
    EXPECT_EQ(PlaySfx(256, 0, 0), -1);
    sfxList[4].scope = SCOPE_NONE;
    EXPECT_EQ(PlaySfx(4, 0, 0), -1);
}

TEST_F(SoundEffects, APlaySetsTheChannelUpFromTheSlot)
{
    const uint16_t sfx = AddSamples(5, std::vector<float>(30, 0.25f));
    // Channel 0 is kept busy so that every play lands on channel 1.
    channels[0].soundID = 1; // busy
    struct {
        uint32_t loopPoint;
        int32_t loop;
    } loops[] = {{0, -1}, {1, 0}, {2, 2}, {25, 25}};
    for (const auto &l : loops) {
        // Stopping the sound frees channel 1 again before each play.
        StopSfx(sfx);
        const int32_t channel = PlaySfx(sfx, l.loopPoint, 9);
        ASSERT_EQ(channel, 1);
        const ChannelInfo &c = channels[channel];
        EXPECT_EQ(c.loop, l.loop);
        EXPECT_EQ(c.samples, sfxList[sfx].samples);
        EXPECT_EQ(c.sampleCount, 30u);
        EXPECT_EQ(c.volume, 1.0f);
        EXPECT_EQ(c.pan, 0.0f);
        EXPECT_EQ(c.speed, 0x10000);
        EXPECT_EQ(c.priority, 9);
        EXPECT_EQ(c.position, 0u);
    }
}

TEST_F(SoundEffects, OneChannelOperationsLeaveALoadingStreamAlone)
{
    // A playing effect of sound 4 at position 7. It is set whole so that pause, resume and stop
    // can be checked against it.
    channels[0] = ChannelInfo{nullptr, 0, 1, 0x10000, 10, 7, 0, -1, 4, 1, ChannelSfx};
    // A channel that is loading a stream, the state that single-channel operations must not touch.
    channels[1].state = ChannelStreamLoading;
    channels[1].soundID = 255;

    PauseChannel(0);
    PauseChannel(1);
    EXPECT_EQ(channels[0].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[1].state, ChannelStreamLoading);
    EXPECT_EQ(ChannelActive(0), 1);
    EXPECT_EQ(GetChannelPos(0), 0u); // paused: not a playing effect
    EXPECT_EQ(IsSfxPlaying(4), 0);
    ResumeChannel(0);
    EXPECT_EQ(IsSfxPlaying(4), 1);
    EXPECT_EQ(GetChannelPos(0), 7u);

    StopChannel(1);
    // Stopping the loading stream leaves its state as it was, and it still counts as active.
    EXPECT_EQ(channels[1].state, ChannelStreamLoading);
    EXPECT_EQ(ChannelActive(1), 1);
    StopChannel(0);
    EXPECT_EQ(channels[0].state, ChannelFree);
    EXPECT_EQ(channels[0].soundID, 4); // still counts as an instance of its sound
    EXPECT_EQ(ChannelActive(0), 0);
    EXPECT_EQ(IsSfxPlaying(4), 0);

    // Channels past 15 are ignored.
    StopChannel(16);
    PauseChannel(99);
    ResumeChannel(0xFFFFFFFF);
    EXPECT_EQ(ChannelActive(16), 0);
    EXPECT_EQ(GetChannelPos(16), 0u);
}

TEST_F(SoundEffects, StopsAndClearsActByStateAndScope)
{
    for (uint16_t slot : {1, 2, 3, 4})
        AddSamples(slot, std::vector<float>(8, 0.5f), 4, slot < 3 ? SCOPE_GLOBAL : SCOPE_STAGE);
    // Five channels: channel 0 plays sound 1, channel 1 is a paused sound 3, channel 2 is a
    // stream, channel 3 is free but keeps sound 2, and channel 4 plays sound 3. Channel 0 borrows
    // slot 1's samples so that cleared fields show up.
    auto setUp = [] {
        const uint8_t states[] = {ChannelSfx, ChannelSfx | ChannelPausedBit, ChannelStream, ChannelFree, ChannelSfx};
        const int16_t sounds[] = {1, 3, 255, 2, 3};
        for (int32_t c = 0; c < 5; ++c) {
            channels[c] = ChannelInfo{sfxList[1].samples, 0.5f, 2.0f, 0x8000, 8, 3, 1, 0, sounds[c], 7, states[c]};
        }
    };

    setUp();
    StopSfx(3); // any state
    EXPECT_EQ(channels[1].state, ChannelFree);
    EXPECT_EQ(channels[1].soundID, -1);
    // A stop resets the whole channel: no sound, no samples, and volume 0.
    EXPECT_EQ(channels[1].samples, nullptr);
    EXPECT_EQ(channels[1].volume, 0.0f);
    EXPECT_EQ(channels[4].soundID, -1);
    EXPECT_EQ(channels[0].state, ChannelSfx);
    channels[5].volume = 3.0f; // a free channel: soundID -1
    StopSfx(0xFFFF);           // not a slot: matches no channel, free ones included
    EXPECT_EQ(channels[5].volume, 3.0f);
    EXPECT_EQ(channels[0].soundID, 1);

#if KOBU_LEGACY
    setUp();
    StopAllSfx(); // playing effects only
    EXPECT_EQ(channels[0].soundID, -1);
    EXPECT_EQ(channels[0].samples, nullptr);
    EXPECT_EQ(channels[1].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[2].state, ChannelStream);
    EXPECT_EQ(channels[4].state, ChannelFree);
#endif

    setUp();
    // Every effect channel stops, paused ones included, even channel 0 whose sound 1 is global.
    // The stream channel and the already free channel 3 are left as they were. Only stage-scoped
    // slots are emptied.
    ClearStageSfx();
    for (int32_t c : {0, 1, 4}) {
        EXPECT_EQ(channels[c].state, ChannelFree) << c;
        EXPECT_EQ(channels[c].soundID, -1) << c;
        EXPECT_NE(channels[c].samples, nullptr) << c; // the other fields stay
    }
    EXPECT_EQ(channels[2].state, ChannelStream);
    EXPECT_EQ(channels[3].soundID, 2);
    EXPECT_EQ(sfxList[1].scope, SCOPE_GLOBAL);
    EXPECT_EQ(sfxList[3].scope, SCOPE_NONE);
    EXPECT_EQ(sfxList[4].samples, nullptr);

    setUp();
    // Global slots are emptied, but the stream slot keeps its scope, its samples and its name.
    ClearGlobalSfx();
    EXPECT_EQ(channels[0].state, ChannelFree);
    EXPECT_EQ(channels[2].state, ChannelStream);
    EXPECT_EQ(sfxList[1].scope, SCOPE_NONE);
    EXPECT_EQ(sfxList[2].scope, SCOPE_NONE);
    EXPECT_EQ(sfxList[STREAM_SFX_SLOT].scope, SCOPE_GLOBAL);
    EXPECT_NE(sfxList[STREAM_SFX_SLOT].samples, nullptr);
    EXPECT_EQ(GetSfx("Stream Channel 0"), STREAM_SFX_SLOT);

    setUp();
    AddSamples(6, {1.0f}, 1, SCOPE_STAGE);
    AddSamples(7, {1.0f}, 1, SCOPE_GLOBAL);
    // Both scopes are emptied, with the stream slot again kept.
    ClearAllSfx();
    EXPECT_EQ(channels[1].state, ChannelFree);
    EXPECT_EQ(sfxList[6].scope, SCOPE_NONE);
    EXPECT_EQ(sfxList[7].scope, SCOPE_NONE);
    EXPECT_EQ(sfxList[STREAM_SFX_SLOT].scope, SCOPE_GLOBAL);
}

} // namespace
