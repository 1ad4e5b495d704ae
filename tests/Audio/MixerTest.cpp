// The mixer on pulled buffers: gains, speeds and interpolation, loops and ends, pause.

#include "Audio/AudioTestSupport.hpp"
#include "Audio/MixerWide.hpp"

namespace {

// A ramp has sample i equal to step × i, so a mixed value reads back the interpolated position
// directly.
std::vector<float> Ramp(size_t count, float step = 1.0f)
{
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = step * (float)i;
    return samples;
}

// Left floats of the frames of a mixed buffer.
std::vector<float> Lefts(const std::vector<float> &buffer)
{
    std::vector<float> left;
    // Frames are interleaved left then right, so the even indices are the lefts.
    for (size_t i = 0; i < buffer.size(); i += 2)
        left.push_back(buffer[i]);
    return left;
}

using Mixer = AudioTest;

TEST_F(Mixer, PanVolumeAndTheSfxVolumeGiveEachSideItsGain)
{
    // The expected gains follow volume × sfxVolume, with the side opposite the pan scaled down.
    // For example, pan 0.25, volume 4 and sfxVolume 0.5 give left 4 × 0.75 × 0.5 = 1.5 and right 4
    // × 0.5 = 2.0.
    struct Case {
        float pan, volume, sfxVolume, left, right;
    } cases[] = {
        {0.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {-0.5f, 1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f, 0.0f, 1.0f},
        {-1.0f, 2.0f, 1.0f, 2.0f, 0.0f},  {0.25f, 4.0f, 0.5f, 1.5f, 2.0f}, {0.0f, 9.0f, 1.0f, 4.0f, 4.0f}, // volume limited to 4
        {-3.0f, 1.0f, 1.0f, 1.0f, 0.0f},                                                              // pan limited to -1
    };
    const uint16_t sfx = AddSamples(0, std::vector<float>(4096, 0.5f));
    for (const Case &c : cases) {
        engineCore.sfxVolume = c.sfxVolume;
        const int32_t channel = PlaySfx(sfx, 0, 0);
        // StopSfx at the end of each case frees channel 0, so every case plays there.
        ASSERT_EQ(channel, 0);
        SetChannelAttributes((uint8_t)channel, c.volume, c.pan, 1.0f);
        const std::vector<float> out = Mix(4);
        // The samples are 0.5, so each output equals 0.5 times the expected gain.
        EXPECT_FLOAT_EQ(out[0], 0.5f * c.left) << c.pan << " " << c.volume;
        EXPECT_FLOAT_EQ(out[1], 0.5f * c.right) << c.pan << " " << c.volume;
        StopSfx(sfx);
    }
}

TEST_F(Mixer, ChannelsAddUpUnclampedAndStreamsUseTheStreamVolume)
{
    const uint16_t a = AddSamples(0, std::vector<float>(64, 0.75f));
    const uint16_t b = AddSamples(1, std::vector<float>(64, 0.5f));
    // Loop point 1 loops from the start, so both 64-sample sounds last the whole buffer.
    PlaySfx(a, 1, 0);
    PlaySfx(b, 1, 0);
    engineCore.streamVolume = 0.0f; // only sound effects are scaled by sfxVolume
    const std::vector<float> out = Mix(8);
    // 0.75 + 0.5 passes 1.0 and is not clamped. The stream volume set to 0 leaves the effects
    // untouched.
    EXPECT_FLOAT_EQ(out[0], 1.25f);
    // Index 15 is the right side of the last of the 8 frames.
    EXPECT_FLOAT_EQ(out[15], 1.25f);
}

TEST_F(Mixer, HalfSpeedInterpolatesAndTheFractionRestartsWithEveryBuffer)
{
    const uint16_t sfx = AddSamples(0, Ramp(64));
    const int32_t channel = PlaySfx(sfx, 0, 0);
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 0.5f);
    // 0.5 in 16.16 fixed point is 0x8000.
    EXPECT_EQ(channels[channel].speed, 0x8000);

    // At frames 0, 1 and 2 the position and fraction are 0/0, 0/0x8000 and 1/0. The weight is
    // fraction >> 6 over 1024, so 0x8000 gives 512/1024 = 0.5.
    EXPECT_EQ(Lefts(Mix(3)), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // A half step is still pending at this point; it is dropped at the next buffer.
    EXPECT_EQ(channels[channel].position, 1u);
    // The half step left over from the last buffer is dropped: sample 1 again, not 1.5.
    EXPECT_EQ(Lefts(Mix(4)), (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}));
    EXPECT_EQ(channels[channel].position, 3u);
}

TEST_F(Mixer, TheLastSampleInterpolatesWithItselfAndTheSoundThenEnds)
{
    const uint16_t sfx = AddSamples(0, {0.0f, 1.0f});
    const int32_t channel = PlaySfx(sfx, 0, 0);
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 0.5f);
    // Samples {0, 1} at half speed: 0, 0.5, 1, then 1 again, because the last sample has no next
    // sample and blends with itself. The position then reaches 2 with no loop, so the rest is
    // silence.
    EXPECT_EQ(Lefts(Mix(6)), (std::vector<float>{0.0f, 0.5f, 1.0f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(channels[channel].state, ChannelFree);
    // Once the sound ends, the channel is free and no longer names a sound.
    EXPECT_EQ(channels[channel].soundID, -1);
}

TEST_F(Mixer, LoopPointsContinueWithTheOvershootAndAPointPastTheEndCountsAsZero)
{
    struct Case {
        uint32_t loopPoint;
        float speed;
        std::vector<float> expected; // the first lefts after the end of the 6 samples
    } cases[] = {
        {1, 1.0f, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}}, // loop point 1: from the first sample
        {4, 1.0f, {0, 1, 2, 3, 4, 5, 4, 5, 4, 5}},
        {4, 2.0f, {0, 2, 4, 4, 4, 4}},                       // 6 -> 6 - 6 + 4
        {3, 4.0f, {0, 4, 5, 3, 4, 5, 3}},                    // 8 -> 5, 9 -> 3 (reduced into 3..5)
        {6, 1.0f, {0, 1, 2, 3, 4, 5, 0, 1}},                 // at the end: from 0
        {100, 2.0f, {0, 2, 4, 0, 2, 4, 0}},                  // past the end: from 0
    };
    for (const Case &c : cases) {
        StopSfx(0);
        const uint16_t sfx = AddSamples(0, Ramp(6));
        const int32_t channel = PlaySfx(sfx, c.loopPoint, 0);
        SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, c.speed);
        std::vector<float> left = Lefts(Mix((int32_t)c.expected.size()));
        EXPECT_EQ(left, c.expected) << "loop point " << c.loopPoint << " speed " << c.speed;
        // After wrapping, the channel is still playing and its position is reduced below the 6
        // samples.
        EXPECT_EQ(channels[channel].state, ChannelSfx);
        EXPECT_LT(channels[channel].position, 6u);
    }
}

// The mixing rule frame by frame, as plainly as it can be written: the mixer must give the same.
std::vector<float> ReferenceLefts(const std::vector<float> &s, int32_t loop, int32_t speed, int32_t buffers,
                                  int32_t frames)
{
    std::vector<float> out;
    // Whole-sample position; the 16-bit fraction is kept apart from it.
    uint64_t position = 0;
    bool ended = false;
    const uint64_t count = s.size();
    for (int32_t b = 0; b < buffers; ++b) {
        // The fraction starts at zero in every buffer, just as the mixer drops the part-step left
        // over.
        uint32_t fraction = 0;
        for (int32_t f = 0; f < frames; ++f) {
            if (ended) {
                out.push_back(0.0f);
                continue;
            }
            const float a = s[position];
            const float next = position + 1 < count ? s[position + 1] : a;
            // Only the top 10 bits of the fraction weight the blend: fraction >> 6 out of 1024.
            out.push_back(a + (next - a) * ((float)(fraction >> 6) / 1024.0f));
            // The 16.16 step adds the speed to the fraction. For example, speed 0x18000 at
            // fraction 0x8000 gives 0x20000: the position moves on 2 and the fraction becomes 0.
            const uint32_t step = (uint32_t)speed + fraction;
            fraction = step & 0xFFFF;
            position += step >> 16;
            if (position >= count) {
                if (loop == -1) {
                    ended = true;
                    continue;
                }
                // A loop point at or past the end restarts from sample 0.
                const uint64_t start = (uint64_t)loop < count ? (uint64_t)loop : 0;
                // A loop, not a single subtraction, because a fast step can overshoot by several
                // loop lengths.
                while (position >= count)
                    position = position - count + start;
            }
        }
    }
    return out;
}

TEST_F(Mixer, EverySpeedAndLoopMixesAsTheFrameByFrameRule)
{
    std::vector<float> samples(500);
    uint32_t seed = 12345;
    for (float &sample : samples) {
        // A linear congruential generator gives the same pseudo-random samples in [-0.5, 0.5) on
        // every run.
        seed = seed * 1664525u + 1013904223u;
        sample = (float)(seed >> 8) / (float)(1 << 24) - 0.5f;
    }
    const float speeds[] = {0.3f, 0.5f, 0.77f, 1.0f, 1.5f, 2.25f, 7.9f};
    const uint32_t loopPoints[] = {0, 1, 37, 499};
    for (float speed : speeds) {
        for (uint32_t loopPoint : loopPoints) {
            StopSfx(0);
            const uint16_t sfx = AddSamples(0, samples);
            const int32_t channel = PlaySfx(sfx, loopPoint, 0);
            SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, speed);
            std::vector<float> left;
            for (int32_t b = 0; b < 3; ++b) {
                // Three buffers of 333 frames each, so the fraction is reset twice in the middle
                // of the sound.
                const std::vector<float> buffer = Lefts(Mix(333));
                left.insert(left.end(), buffer.begin(), buffer.end());
            }
            // PlaySfx loop point 0 means no loop (channel loop -1), 1 means from the start (0),
            // and any other value is kept as given.
            const int32_t loop = loopPoint == 0 ? -1 : loopPoint == 1 ? 0 : (int32_t)loopPoint;
            // The reference is given the channel's own 16.16 speed, so the rounding of the float
            // speed is the same on both sides.
            EXPECT_EQ(left, ReferenceLefts(samples, loop, channels[channel].speed, 3, 333))
                << "speed " << speed << " loop point " << loopPoint;
        }
    }
}

// Slowed-down effects go eight frames a step where the processor can: the floats must be those of
// the frame-by-frame loop, for sounds shorter and longer than a step, every loop kind, any pan and
// volume, several channels summed and buffers that are no multiple of eight frames.
TEST_F(Mixer, SlowedDownEffectsMixTheSameWithAndWithoutTheWideForm)
{
    // The plays include the smallest 16.16 speed (1/65536 is a step of 1), a speed just below 1.0,
    // a loop point on the last sample, and a sound shorter than eight frames.
    struct Play {
        size_t length;
        uint32_t loopPoint;
        float volume, pan, speed;
    } plays[] = {
        {300, 1, 1.0f, 0.0f, 0.5f},
        {1500, 0, 0.7f, -0.6f, 0.3f},
        {9, 1, 1.3f, 0.4f, 0.77f},
        {40, 17, 0.5f, 1.0f, 1.0f / 65536.0f},
        {2000, 1999, 2.0f, -1.0f, 0.99998f},
        {777, 0, 0.9f, 0.2f, 0.123f},
    };
    std::vector<float> mixed[2];
    for (int32_t wide = 0; wide < 2; ++wide) {
        // Each pass starts from the same cleared state, and the shared seed below regenerates the
        // same samples.
        ResetAudioState();
        engineCore.sfxVolume = 0.8f;
        mixerWideEnabled = wide == 1;
        uint32_t seed = 777;
        for (uint16_t p = 0; p < std::size(plays); ++p) {
            std::vector<float> samples(plays[p].length);
            for (float &sample : samples) {
                seed = seed * 1664525u + 1013904223u;
                sample = (float)(seed >> 8) / (float)(1 << 24) - 0.5f;
            }
            const int32_t channel = PlaySfx(AddSamples(p, samples), plays[p].loopPoint, 0);
            SetChannelAttributes((uint8_t)channel, plays[p].volume, plays[p].pan, plays[p].speed);
        }
        // 517, 3 and 1000 frames are not multiples of eight, so the remainder after the wide steps
        // is exercised.
        for (int32_t frames : {517, 1024, 3, 1000})
            for (float value : Mix(frames))
                mixed[wide].push_back(value);
    }
    // The wide form is left switched on for the tests that follow.
    mixerWideEnabled = true;
    // Guards against the equality passing on two silent mixes.
    EXPECT_NE(mixed[1], std::vector<float>(mixed[1].size(), 0.0f));
    EXPECT_EQ(mixed[0], mixed[1]);
}

TEST_F(Mixer, HighSpeedsAndLongLoopsStayInsideTheSamples)
{
    // Speed 40 over a 7-sample sound looping from 5: every step overshoots by many loop lengths.
    const uint16_t sfx = AddSamples(0, Ramp(7));
    int32_t channel = PlaySfx(sfx, 5, 0);
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 40.0f);
    // At 40 × 65536 per frame, each step moves on 40 whole samples. Every step past the end is
    // reduced into 5..6, so only samples 0, 5 and 6 ever sound.
    EXPECT_EQ(channels[channel].speed, 40 << 16);
    const std::vector<float> left = Lefts(Mix(1024));
    for (float value : left)
        ASSERT_TRUE(value == 0.0f || value == 5.0f || value == 6.0f) << value;
    EXPECT_LT(channels[channel].position, 7u);

    // The largest speed is limited before it becomes 16.16; speeds of 0 or less change nothing.
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 1e12f);
    // 1e12 is limited to 32767 before it is shifted into 16.16.
    EXPECT_EQ(channels[channel].speed, 32767 << 16);
    Mix(1024);
    EXPECT_LT(channels[channel].position, 7u);
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 0.0f);
    SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, -2.0f);
    // Speeds of 0 and -2 were ignored, so the speed is still the largest one.
    EXPECT_EQ(channels[channel].speed, 32767 << 16);
    SetChannelAttributes(16, 1.0f, 0.0f, 2.0f); // no such channel
}

TEST_F(Mixer, ASoundWithoutSamplesIsSilentAndEndsUnlessItLoops)
{
    const uint16_t empty = AddSamples(0, {});
    const int32_t once = PlaySfx(empty, 0, 0);
    const int32_t looping = PlaySfx(empty, 1, 0);
    channels[looping].samples = nullptr; // a slot left without samples by a full pool
    const std::vector<float> out = Mix(16);
    for (float value : out)
        EXPECT_EQ(value, 0.0f);
    // The non-looping empty sound is freed, while the looping one stays playing and silent.
    EXPECT_EQ(channels[once].state, ChannelFree);
    EXPECT_EQ(channels[looping].state, ChannelSfx);
}

TEST_F(Mixer, APausedChannelKeepsItsPlaceAndResumesFromIt)
{
    const uint16_t sfx = AddSamples(0, Ramp(4096));
    const int32_t channel = PlaySfx(sfx, 0, 0);
    // Ten frames at speed 1 leave the position at 10.
    Mix(10);
    PauseChannel((uint32_t)channel);
    EXPECT_EQ(channels[channel].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(Lefts(Mix(3)), (std::vector<float>{0, 0, 0}));
    // Paused, the channel gives silence and its position does not move.
    EXPECT_EQ(channels[channel].position, 10u);
    ResumeChannel((uint32_t)channel);
    EXPECT_EQ(Lefts(Mix(3)), (std::vector<float>{10, 11, 12}));
}

TEST_F(Mixer, FreeAndLoadingChannelsAreSkipped)
{
    const uint16_t sfx = AddSamples(0, std::vector<float>(64, 1.0f));
    const int32_t channel = PlaySfx(sfx, 0, 0);
    channels[channel].state = ChannelStreamLoading;
    // A loading channel adds nothing and is not advanced.
    EXPECT_EQ(Mix(4), std::vector<float>(8, 0.0f));
    EXPECT_EQ(channels[channel].position, 0u);
}

} // namespace
