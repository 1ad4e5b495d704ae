// Music streams against libvorbisfile's own decode: halved samples, start and loop points, the end,
// the failures, the channel choice, and real files of several rates and channel counts.

#include <algorithm>
#include <filesystem>

#include "Audio/AudioTestSupport.hpp"
#include "fixtures/VorbisWriter.hpp"
#include "support/TempDir.hpp"

namespace {

using MusicStream = AudioTest;

constexpr int32_t Rate = 44100;

void WriteMusic(const std::string &name, const std::string &bytes)
{
    ASSERT_TRUE(WriteDataFile("Data/Music/" + name, bytes));
}

// A stream at default volume comes out at half its decoded value, and this builds that
// expectation.
std::vector<float> Halved(const std::vector<float> &decoded)
{
    std::vector<float> half(decoded);
    for (float &value : half)
        value *= 0.5f;
    return half;
}

// Index of the first float where the two differ, or -1.
int64_t FirstDifference(const std::vector<float> &a, const std::vector<float> &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i])
            return (int64_t)i;
    }
    // When one vector is a prefix of the other, the first index past the shorter one counts as the
    // difference.
    return a.size() == b.size() ? -1 : (int64_t)std::min(a.size(), b.size());
}

class MusicFiles : public MusicStream {
protected:
    void SetUp() override
    {
        MusicStream::SetUp();
        // 66150 frames of stereo at 44100 Hz; the reference decode therefore holds Rate × 3
        // floats.
        tone = WriteVorbis(VorbisTestTone(Rate * 3 / 2, 2, Rate), 2, Rate);
        ASSERT_FALSE(tone.empty());
        WriteMusic("Tone.ogg", tone);
        decoded = DecodeVorbisStereo(tone);
        ASSERT_EQ(decoded.size(), (size_t)Rate * 3);
    }

    std::string tone;
    std::vector<float> decoded;
};

TEST_F(MusicFiles, AStreamPlaysAtHalfTheDecodeAndEndsWithASilentTail)
{
    // Channel 16 lets the player choose; with every channel free it takes 0.
    const int32_t channel = PlayStream("Tone.ogg", 16, 0, 0, 0);
    ASSERT_EQ(channel, 0);
    EXPECT_EQ(channels[0].state, ChannelStream);
    EXPECT_EQ(channels[0].soundID, STREAM_SFX_SLOT);
    EXPECT_EQ(channels[0].priority, 255);
    EXPECT_EQ(channels[0].loop, 0);
    EXPECT_EQ(GetChannelPos(0), 1024u); // the decoder stands after the first buffer

    // Three more 2048-float buffers past the decode must be silent, and by then the channel has
    // been freed.
    std::vector<float> out = MixFloats(decoded.size() + 3 * 2048);
    std::vector<float> expected = Halved(decoded);
    expected.resize(out.size(), 0.0f);
    EXPECT_EQ(FirstDifference(out, expected), -1);
    EXPECT_EQ(channels[0].state, ChannelFree);
    EXPECT_EQ(channels[0].soundID, -1);
}

TEST_F(MusicFiles, AStartSampleBeginsThatFarIntoTheFile)
{
    // Start sample Rate begins one second into the file.
    PlayStream("Tone.ogg", 3, Rate, 0, 0);
    channels[3].volume = 2.0f; // undoes the halving
    const std::vector<float> out = MixFloats(2048 * 4);
    const std::vector<float> fromOneSecond = DecodeVorbisStereo(tone, Rate);
    ASSERT_GE(fromOneSecond.size(), out.size());
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], fromOneSecond[i] * 0.5f * 2.0f) << i;
}

TEST_F(MusicFiles, ALoopingStreamGoesOnFromItsLoopPointWithoutAGap)
{
    const int32_t loopPoint = 30000;
    PlayStream("Tone.ogg", 16, 0, loopPoint, 0);
    // A stream with a loop point has loop set to 1.
    EXPECT_EQ(channels[0].loop, 1);
    const std::vector<float> fromLoopPoint = DecodeVorbisStereo(tone, loopPoint);
    // The loop point counts frames, so 2 × 30000 floats are missing from the start.
    ASSERT_EQ(fromLoopPoint.size(), decoded.size() - (size_t)loopPoint * 2);
    // Covers the whole decode, one full wrap, and 4096 floats into the second wrap; the channel
    // must still be streaming.
    std::vector<float> out = MixFloats(decoded.size() + fromLoopPoint.size() + 4096);
    std::vector<float> expected = decoded;
    expected.insert(expected.end(), fromLoopPoint.begin(), fromLoopPoint.end()); // first wrap
    expected.insert(expected.end(), fromLoopPoint.begin(), fromLoopPoint.end()); // second wrap
    expected.resize(out.size());
    EXPECT_EQ(FirstDifference(out, Halved(expected)), -1);
    EXPECT_EQ(channels[0].state, ChannelStream);
}

TEST_F(MusicFiles, ThePositionClocksTheVideoOnlyForAReadyDeviceAndChannelZero)
{
    // Nothing is playing yet, so there is no video time.
    EXPECT_EQ(GetVideoStreamTime(), -1.0);
    PlayStream("Tone.ogg", 1, 0, 0, 0);
    audioDeviceState = 1;
    EXPECT_EQ(GetVideoStreamTime(), -1.0); // not on channel 0
    PlayStream("Tone.ogg", 0, Rate / 2, 0, 0);
    EXPECT_EQ(channels[1].state, ChannelFree); // one stream at a time
    EXPECT_EQ(channels[1].soundID, -1);
    // (22050 + 1024) / 44100 seconds: the start sample plus the first decoded buffer.
    EXPECT_DOUBLE_EQ(GetVideoStreamTime(), (Rate / 2 + 1024) / 44100.0);
    audioDeviceState = 0;
    EXPECT_EQ(GetVideoStreamTime(), -1.0);
    audioDeviceState = 1;
    // A paused stream gives no video time and reports position 0; resuming restores its place.
    PauseChannel(0);
    EXPECT_EQ(GetVideoStreamTime(), -1.0);
    EXPECT_EQ(GetChannelPos(0), 0u);
    ResumeChannel(0);
    EXPECT_EQ(GetChannelPos(0), (uint32_t)(Rate / 2 + 1024));
}

TEST_F(MusicFiles, TheChosenChannelIsTheFirstFreeElseTheShortestSound)
{
    // A soundID of 7 marks channels 0–3 as taken.
    for (int32_t c = 0; c < 4; ++c)
        channels[c].soundID = 7;
    channels[4].state = ChannelStreamLoading; // free, but the loader's
    // Channel 4 is skipped because it is loading, even though it counts as free.
    EXPECT_EQ(PlayStream("Tone.ogg", 16, 0, 0, 0), 5);

    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        channels[c].soundID = 7;
        channels[c].state = ChannelSfx;
        channels[c].sampleCount = 100 + (uint64_t)c;
        channels[c].priority = 255;
    }
    channels[2].state = ChannelStreamLoading;
    channels[2].sampleCount = 1;
    channels[9].sampleCount = 50;
    channels[11].sampleCount = 50;
    // All channels are busy. Channel 2 has the fewest samples but is loading, so it is skipped.
    // The tie at 50 between 9 and 11 goes to the lower index.
    EXPECT_EQ(PlayStream("Tone.ogg", 16, 0, 0, 0), 9); // no priority test
    channels[2].state = ChannelFree;
    // A channel named by the caller is taken whatever it plays.
    EXPECT_EQ(PlayStream("Tone.ogg", 14, 0, 0, 0), 14);
    EXPECT_EQ(channels[14].state, ChannelStream);
}

TEST_F(MusicFiles, AThreadedLoadEndsInTheSameStream)
{
    const int32_t channel = PlayStream("Tone.ogg", 16, 0, 0, 1);
    ASSERT_EQ(channel, 0);
    Audio::JoinStreamLoader();
    EXPECT_EQ(channels[0].state, ChannelStream);
    const std::vector<float> out = MixFloats(4096);
    std::vector<float> expected = Halved(decoded);
    expected.resize(out.size());
    EXPECT_EQ(FirstDifference(out, expected), -1);
}

TEST_F(MusicStream, StreamsSwitchedOffTouchNothing)
{
    engineCore.streamsEnabled = 0;
    ChannelInfo before[CHANNEL_COUNT];
    memcpy(before, channels, sizeof(before));
    // With streams switched off, the call returns -1 and the channel table stays byte for byte the
    // same.
    EXPECT_EQ(PlayStream("Tone.ogg", 3, 0, 0, 0), -1);
    EXPECT_EQ(memcmp(before, channels, sizeof(before)), 0);
}

TEST_F(MusicStream, MissingEmptyAndUndecodableFilesStopTheChannelKeepingItsSound)
{
    WriteMusic("Empty.ogg", "");
    WriteMusic("Garbage.ogg", std::string(5000, 'g'));
    WriteMusic("Truncated.ogg", WriteVorbis(VorbisTestTone(Rate, 2, Rate), 2, Rate).substr(0, 200));
    const std::string longName(60, 'm');
    WriteMusic(longName, WriteVorbis(VorbisTestTone(Rate, 2, Rate), 2, Rate));
    for (const std::string &name : {std::string("Missing.ogg"), std::string("Empty.ogg"), std::string("Garbage.ogg"),
                                    std::string("Truncated.ogg"), longName}) {
        for (int32_t threaded = 0; threaded < 2; ++threaded) {
            // The channel is chosen before the file fails, so a channel is still returned.
            const int32_t channel = PlayStream(name.c_str(), 16, 0, 0, threaded);
            Audio::JoinStreamLoader();
            ASSERT_GE(channel, 0) << name;
            EXPECT_EQ(channels[channel].state, ChannelFree) << name;
            // On failure the channel is freed but keeps STREAM_SFX_SLOT; it is cleared by hand so
            // the next attempt can choose the same channel.
            EXPECT_EQ(channels[channel].soundID, STREAM_SFX_SLOT) << name;
            EXPECT_EQ(Mix(64), std::vector<float>(128, 0.0f)) << name;
            channels[channel].soundID = -1;
        }
    }
    // A file larger than the free room of the music pool is not read.
    WriteMusic("Huge.ogg", std::string(storagePools[PoolMusic].size, 'h'));
    const int32_t channel = PlayStream("Huge.ogg", 16, 0, 0, 0);
    EXPECT_EQ(channels[channel].state, ChannelFree);
}

TEST_F(MusicStream, AMonoStreamFillsBothSides)
{
    // 5000 mono frames at 22050 Hz. They are compared value for value with the decode, so the
    // stream plays at the file's own rate.
    const std::string mono = WriteVorbis(VorbisTestTone(5000, 1, 22050), 1, 22050);
    WriteMusic("Mono.ogg", mono);
    PlayStream("Mono.ogg", 16, 0, 0, 0);
    const std::vector<float> out = MixFloats(4096);
    const std::vector<float> decoded = DecodeVorbisStereo(mono);
    for (size_t i = 0; i < out.size(); i += 2) {
        ASSERT_EQ(out[i], out[i + 1]) << i;
        // DecodeVorbisStereo gives a stereo sequence, so index i of the output matches index i of
        // the decode.
        ASSERT_EQ(out[i], decoded[i] * 0.5f) << i;
    }
}

// Debian's sound theme: real Ogg Vorbis files, mono and stereo, 8 to 96 kHz, played unconverted.
TEST_F(MusicStream, RealFilesDecodeThroughTheStreamPathToHalfTheirDecode)
{
    const std::filesystem::path folder = "/usr/share/sounds/freedesktop/stereo";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "sound-theme-freedesktop is not installed";
    int32_t files = 0, monoFiles = 0;
    std::vector<int32_t> rates;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".oga")
            continue;
        const std::string bytes = ReadWholeFile(entry.path().string());
        int32_t channelCount = 0, rate = 0;
        ASSERT_TRUE(VorbisFormat(bytes, &channelCount, &rate)) << entry.path();
        monoFiles += channelCount == 1;
        rates.push_back(rate);
        // Every theme file is written under one name in turn; each play must end with channel 0
        // free again.
        WriteMusic("Theme.oga", bytes);

        PlayStream("Theme.oga", 16, 0, 0, 0);
        const std::vector<float> decoded = DecodeVorbisStereo(bytes);
        std::vector<float> out = MixFloats(decoded.size() + 4096);
        std::vector<float> expected = Halved(decoded);
        expected.resize(out.size(), 0.0f);
        EXPECT_EQ(FirstDifference(out, expected), -1) << entry.path();
        EXPECT_EQ(channels[0].state, ChannelFree) << entry.path();
        ++files;
    }
    // Requires enough files, at least one mono file, and both the 8 kHz and 96 kHz rates, so the
    // extremes are covered.
    EXPECT_GE(files, 20);
    EXPECT_GT(monoFiles, 0);
    EXPECT_NE(std::find(rates.begin(), rates.end(), 8000), rates.end());
    EXPECT_NE(std::find(rates.begin(), rates.end(), 96000), rates.end());
}

} // namespace
