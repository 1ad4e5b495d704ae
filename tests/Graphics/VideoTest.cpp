/*
 * Drives the video player end to end against a headless render device. Each test writes a
 * generated Theora file into the data directory, starts it with LoadVideo, steps it with
 * ProcessVideo and reads the image texture the device recorded. The fixture resets engine, scene,
 * storage and audio state before each test. After each test it steps any playing video to its end
 * and then releases audio, so no test inherits a running video. Frames come from CountingSample,
 * whose flat luma encodes the frame number, so ShownFrame can tell from one texel which frame is
 * on screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Graphics/Video.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModLoader.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/TheoraWriter.hpp"
#include "fixtures/VorbisWriter.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;

// Frame f of a test video is flat: Y' = 20 + 20 f, Cb 90, Cr 240.
uint8_t CountingSample(int32_t frame, int32_t plane, int32_t, int32_t)
{
    // Plane 0 is luma. Any other plane is chroma: plane 1 gets 90 and the rest get 240. Frame
    // numbers must stay at or below 11, because frame 12 gives 260, which wraps in the uint8_t
    // cast.
    if (plane == 0)
        return (uint8_t)(20 + 20 * frame);
    return plane == 1 ? 90 : 240;
}

// Only the frame count, pixel format and sample function are set. Sizes keep the spec's defaults,
// which the layout test below reads as a 64 x 48 frame.
TheoraVideoSpec CountingVideo(int32_t frames, int32_t format = 0)
{
    TheoraVideoSpec spec;
    spec.frameCount = frames;
    spec.pixelFormat = format;
    spec.sample = CountingSample;
    return spec;
}

// Counts calls to SkipTest and fixes its answer. SetUp resets both, so each test starts with an
// uncounted skip test answering 0.
int32_t skipCalls = 0;
bool32 skipAnswer = 0;
bool32 SkipTest()
{
    ++skipCalls;
    return skipAnswer;
}

// Keeps the data pointer that each OnVideoSkipCheck mod callback receives, so a test can see
// whether the mods were asked and with what.
std::vector<void *> skipCheckData;
void RecordSkipCheck(void *data)
{
    skipCheckData.push_back(data);
}

class Video : public DeviceFixture {
protected:
    // The engine core is cleared before the audio channels are set up and streams are enabled.
    // Storage is created only while the music pool has no data yet. The 848 x 480 device opens
    // last, and if it fails to open, the test is aborted.
    void SetUp() override
    {
        DeviceFixture::SetUp();
        engineCore = EngineCoreState{};
        sceneInfo.state = EngineStateRunScene;
        if (!storagePools[PoolMusic].data)
            InitStorage();
        InitAudioChannels();
        engineCore.streamsEnabled = 1;
        skipCalls = 0;
        skipAnswer = 0;
        skipCheckData.clear();
        settingsChanged = 0;
        ASSERT_TRUE(Open(848, 480));
    }

    // A video still playing is stepped to its end first, so the state and screen settings it saved
    // are put back before the state below is overwritten. The scene state is then left at
    // EngineStateLoadScene, the device is released, and effects and channels are cleared.
    void TearDown() override
    {
        while (VideoPlaying())
            ProcessVideo();
        UnloadMods();
        sceneInfo.state = EngineStateLoadScene;
        engineCore = EngineCoreState{};
        AudioDevice::Release();
        memset(sfxList, 0, sizeof(sfxList));
        InitAudioChannels();
        DeviceFixture::TearDown();
    }

    // Videos live under Data/Video, so LoadVideo is given only the name.
    void SaveVideo(const std::string &name, const TheoraVideoSpec &spec)
    {
        WriteWholeFile("Data/Video/" + name, WriteTheoraVideo(spec));
    }

    // A music stream on channel 0 of a ready device whose decoder stands at startSample + 1024 (the
    // first buffer is decoded at the start).
    void PlayClockStream(int32_t startSample)
    {
        // Writes one second of 44.1 kHz mono tone, marks the device as running and starts the
        // stream on channel 0. A PlayStream result other than 0 aborts the test.
        WriteWholeFile("Data/Music/Clock.ogg", WriteVorbis(VorbisTestTone(44100, 1, 44100), 1, 44100));
        audioDeviceState = 1;
        ASSERT_EQ(PlayStream("Clock.ogg", 0, startSample, 0, 0), 0);
    }

    // Image reads the texture the headless device recorded for imageTexture. Texel indexes its
    // pixels row by row, using the texture width as the stride.
    const Headless::RecordedTexture &Image() const { return Headless::state.device.textures[(size_t)imageTexture]; }
    uint32_t Texel(int32_t x, int32_t y) const { return Image().pixels[(size_t)y * Image().width + x]; }
    // Takes the byte at the given shift. In these tests, 16 is the luma, 8 and 0 are the two
    // chroma values, and 24 is alpha.
    int32_t Channel(int32_t x, int32_t y, int32_t shift) const { return (int32_t)((Texel(x, y) >> shift) & 0xFF); }
    // The frame of a counting video the image texture shows.
    int32_t ShownFrame() const { return (int32_t)std::lround((Channel(8, 8, 16) - 20) / 20.0); }

    // dir is declared before files, so it is constructed first and destroyed last.
    TempDir dir{"video"};
    DataFileScope files;
};

TEST_F(Video, ThirtyFramesASecondAdvanceEverySecondEngineFrame)
{
    SaveVideo("Count.ogv", CountingVideo(8));
    // A nonzero shader is set beforehand so the end of the video can be seen to restore it. During
    // playback the shader is VIDEO_SHADER_420 and screenCount is 0.
    videoSettings.screenShader = 1;
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);
    EXPECT_EQ(videoSettings.screenCount, 0);
    EXPECT_EQ(videoSettings.screenShader, VIDEO_SHADER_420);
    EXPECT_EQ(ShownFrame(), 0) << "the first frame shows at once";
    EXPECT_EQ(Image().uploads, 1);

    // Engine frame k shows frame k / 2; the ninth frame asked for is past the data.
    std::vector<int32_t> shown;
    int32_t steps = 0;
    // steps caps the loop at 100, so a video that never ends fails the expectations instead of
    // hanging.
    while (sceneInfo.state == EngineStateVideo && steps < 100) {
        ProcessVideo();
        ++steps;
        shown.push_back(ShownFrame());
    }
    // Sixteen steps: step k shows frame k / 2, so step 15 shows frame 7. Step 16 asks for frame 8,
    // which ends the video and leaves frame 7 in the texture. That gives 8 uploads, one per frame.
    const std::vector<int32_t> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Image().uploads, 8);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_EQ(videoSettings.screenShader, 1);
    EXPECT_FALSE(VideoPlaying());
}

TEST_F(Video, TheMusicStreamClocksTheVideo)
{
    SaveVideo("Count.ogv", CountingVideo(8));
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
    PlayClockStream(0);
    // At 1024 samples the clock becomes 1024 / 44100 s, about 0.023 s. That is still inside frame
    // 0, which ends at 1/30 s.
    ProcessVideo();
    EXPECT_EQ(ShownFrame(), 0);
    EXPECT_DOUBLE_EQ(engineCore.imageTimer, 1024 / 44100.0) << "the stream time replaces the clock";

    // Far ahead: one frame per engine frame until the video has caught up with 0.1 s (frame 3).
    PlayClockStream(4410 - 1024);
    std::vector<int32_t> shown;
    // The stream now stands at 4410 samples, or 0.1 s, where frame 3 starts (3 / 30). The video
    // moves one frame per step (1, 2, 3) and then holds at 3.
    for (int32_t k = 0; k < 5; ++k) {
        ProcessVideo();
        shown.push_back(ShownFrame());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 3, 3}));

    // Without a stream the clock goes on from the last stream time.
    StopChannel(0);
    // The clock goes on from the stream's 0.1 s by one engine frame of 1/60 s, instead of falling
    // back to a count of its own.
    ProcessVideo();
    EXPECT_DOUBLE_EQ(engineCore.imageTimer, 0.1 + 1.0 / 60.0);
}

TEST_F(Video, StartDelayHoldsTheFirstFrameOnlyWithAudio)
{
    SaveVideo("Count.ogv", CountingVideo(4));
    // The delay is kept only when audioDeviceState is 1 at load time. The second load below shows
    // it dropped to 0.0 otherwise.
    audioDeviceState = 1;
    ASSERT_TRUE(LoadVideo("Count.ogv", 2.0, nullptr));
    EXPECT_EQ(engineCore.videoStartDelay, 2.0);
    int32_t held = 0;
    while (ShownFrame() == 0 && held < 200) {
        ProcessVideo();
        ++held;
    }
    // Frame 0 ends at 1/30 s; with the delay the clock must reach 2.0333 s: 122 engine frames.
    EXPECT_EQ(held, 122);
    EXPECT_EQ(ShownFrame(), 1);
    while (VideoPlaying())
        ProcessVideo();

    // Without a running audio device the delay is ignored.
    audioDeviceState = 0;
    ASSERT_TRUE(LoadVideo("Count.ogv", 2.0, nullptr));
    EXPECT_EQ(engineCore.videoStartDelay, 0.0);
    // Two steps of 1/60 s reach 1/30 s, the end of frame 0, so frame 1 shows with no hold.
    ProcessVideo();
    ProcessVideo();
    EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(Video, ImageTextureHoldsEachFormatsLayout)
{
    struct Case {
        int32_t format;
        int32_t shader;
        int32_t chromaWidth;
        int32_t chromaHeight;
    };
    // Each case holds a Theora pixel format, the shader picked for it, and the chroma area in
    // texels of a 64 x 48 frame. Format 0 halves both sides, 2 halves only the width, and 3 halves
    // neither.
    const Case cases[] = {{0, VIDEO_SHADER_420, 32, 24}, {2, VIDEO_SHADER_422, 32, 48}, {3, VIDEO_SHADER_444, 64, 48}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        SaveVideo("Flat.ogv", CountingVideo(2, c.format));
        sceneInfo.state = EngineStateRunScene;
        ASSERT_TRUE(LoadVideo("Flat.ogv", 0.0, nullptr));
        EXPECT_EQ(videoSettings.screenShader, c.shader);
        // Samples every fifth row and third column. Each texel must carry alpha 0xFF and luma near
        // 20. Chroma must appear only inside the top-left chroma area; beyond it both chroma bytes
        // must be exactly 0.
        for (int32_t y = 0; y < 48; y += 5) {
            for (int32_t x = 0; x < 64; x += 3) {
                const uint32_t texel = Texel(x, y);
                EXPECT_EQ(texel >> 24, 0xFFu);
                EXPECT_NEAR(Channel(x, y, 16), 20, 2);
                const bool chroma = x < c.chromaWidth && y < c.chromaHeight;
                EXPECT_NEAR(Channel(x, y, 8), chroma ? 90 : 0, chroma ? 2 : 0) << x << ", " << y;
                EXPECT_NEAR(Channel(x, y, 0), chroma ? 240 : 0, chroma ? 2 : 0) << x << ", " << y;
            }
        }
        EXPECT_EQ(Texel(64, 0), 0u) << "nothing right of the picture";
        EXPECT_EQ(Texel(0, 48), 0u) << "nothing below it";
        // The video is played out before the next round, since a second LoadVideo while one plays
        // is refused.
        while (VideoPlaying())
            ProcessVideo();
    }
}

TEST_F(Video, WithoutShaderSupportFramesAreGrey)
{
    // The device is released and the headless state reset, so the device can be reopened without
    // shader support. The player sees this as videoSettings.shaderSupport 0.
    ReleaseRenderDevice(true);
    Headless::Reset();
    Headless::state.device.shaderSupport = false;
    ASSERT_TRUE(Open(848, 480));
    ASSERT_EQ(videoSettings.shaderSupport, 0);
    SaveVideo("Flat.ogv", CountingVideo(2, 2));
    ASSERT_TRUE(LoadVideo("Flat.ogv", 0.0, nullptr));
    const int32_t luma = Channel(10, 10, 16);
    EXPECT_NEAR(luma, 20, 2);
    // Without shaders the luma byte is copied into all three colour bytes under alpha 0xFF. For
    // example, luma 20 gives 0xFF141414.
    EXPECT_EQ(Texel(10, 10), 0xFF000000u | (uint32_t)luma * 0x010101u);
    // The same value at a distant texel shows the frame is one flat grey, with no separate chroma
    // area.
    EXPECT_EQ(Texel(60, 40), Texel(10, 10));
}

TEST_F(Video, SkipTestEndsTheVideoAfterTheModsWereAsked)
{
    SaveVideo("Count.ogv", CountingVideo(8));
    // The callback is registered before the load so each step can be seen to ask the mods. Paused
    // and shader 2 are the values the end of the video must restore.
    AddModCallback(OnVideoSkipCheck, RecordSkipCheck);
    sceneInfo.state = EngineStatePaused;
    videoSettings.screenShader = 2;
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, SkipTest));
    EXPECT_EQ(Image().uploads, 1) << "no skip test was set before: the first frame shows at once";
    EXPECT_EQ(skipCalls, 0);

    ProcessVideo();
    // The first step asks the mods once, passing SkipTest itself as the callback data. It then
    // calls SkipTest, whose answer of 0 lets the video go on.
    EXPECT_EQ(skipCalls, 1);
    ASSERT_EQ(skipCheckData.size(), 1u);
    EXPECT_EQ(skipCheckData[0], (void *)SkipTest);
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);

    // An answer of 1 ends the video within this step, and the paused state, shader 2 and
    // screenCount 1 are all back.
    skipAnswer = 1;
    ProcessVideo();
    EXPECT_EQ(skipCheckData.size(), 2u) << "the mods are asked before the skip test";
    EXPECT_EQ(skipCalls, 2);
    EXPECT_EQ(sceneInfo.state, EngineStatePaused);
    EXPECT_EQ(videoSettings.screenShader, 2);
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_FALSE(VideoPlaying());

    // The skip test stays set, so the next video shows its first frame at its first step.
    skipAnswer = 0;
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
    EXPECT_EQ(Image().uploads, 1) << "no upload yet";
    ProcessVideo();
    EXPECT_EQ(Image().uploads, 2);
}

TEST_F(Video, HeaderOnlyFileEndsAtTheFirstStep)
{
    TheoraVideoSpec spec = CountingVideo(3);
    spec.headersOnly = true;
    SaveVideo("Empty.ogv", spec);
    settingsChanged = 1;
    ASSERT_TRUE(LoadVideo("Empty.ogv", 0.0, nullptr));
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);
    EXPECT_EQ(settingsChanged, 0) << "the video's own changes are not the player's";
    // A file with headers but no frames still loads and enters EngineStateVideo. Its first step
    // finds no frame and ends the video without any upload.
    ProcessVideo();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_EQ(settingsChanged, 1) << "the player's earlier changes are still to be saved";
    EXPECT_EQ(Image().uploads, 0);
}

TEST_F(Video, BrokenOrMissingFilesAreRefused)
{
    // The valid file is the source that every broken case below is cut from or altered from.
    const std::string whole = WriteTheoraVideo(CountingVideo(2));
    // The first page holds the identification header; the next two the comment and setup headers.
    const size_t firstPage = 28 + 42;
    struct Case {
        const char *what;
        std::string bytes;
        const char *log; // null: refused without a log line
    };
    std::string corrupt = whole;
    // XOR with 0x55 changes one byte inside the comment header's signature and leaves every length
    // and page boundary as it was.
    corrupt[firstPage + 28 + 1] ^= 0x55; // the comment header's signature
    const Case cases[] = {
        {"empty", "", nullptr},
        {"not Ogg", std::string(5000, 'x'), nullptr},
        {"cut after the first header", whole.substr(0, firstPage),
         "ERROR: Reached end of file while searching for codec headers."},
        {"cut inside the setup header", whole.substr(0, firstPage + 200),
         "ERROR: Reached end of file while searching for codec headers."},
        {"corrupt comment header", corrupt, "ERROR: failed to parse theora stream headers. corrupted stream?"},
    };
    for (const Case &c : cases) {
        WriteWholeFile("Data/Video/Bad.ogv", c.bytes);
        LogWatch log;
        // screenCount is set to 1 before each load, so a refused load can be seen to leave it
        // alone, as it leaves the scene state.
        videoSettings.screenCount = 1;
        EXPECT_FALSE(LoadVideo("Bad.ogv", 0.0, nullptr)) << c.what;
        EXPECT_EQ(sceneInfo.state, EngineStateRunScene) << c.what;
        EXPECT_EQ(videoSettings.screenCount, 1) << c.what;
        EXPECT_FALSE(VideoPlaying()) << c.what;
        // Cases with a log text must produce that line. The others must log no ERROR line at all.
        if (c.log)
            EXPECT_TRUE(log.Has(c.log)) << c.what << ":\n" << log.Text();
        else
            EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << c.what;
    }
    // Besides bad contents, a name with no file, a 117-character name and a null name must all be
    // refused.
    EXPECT_FALSE(LoadVideo("Missing.ogv", 0.0, nullptr));
    EXPECT_FALSE(LoadVideo(std::string(117, 'v').c_str(), 0.0, nullptr)) << "the path does not fit";
    EXPECT_FALSE(LoadVideo(nullptr, 0.0, nullptr));
}

TEST_F(Video, AnotherStreamBeforeTheVideoIsPassedOver)
{
    TheoraVideoSpec spec = CountingVideo(3);
    spec.leadingStream = true;
    SaveVideo("Two.ogv", spec);
    // The file begins with a stream that is not the video. The player must still find the Theora
    // stream, show frame 0 at load and reach frame 1 after two steps.
    ASSERT_TRUE(LoadVideo("Two.ogv", 0.0, nullptr));
    EXPECT_EQ(ShownFrame(), 0);
    ProcessVideo();
    ProcessVideo();
    EXPECT_EQ(ShownFrame(), 1);
}

TEST_F(Video, OnlyOneVideoAtATime)
{
    SaveVideo("Count.ogv", CountingVideo(4));
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
    // The second load returns false and leaves the first video playing. The saved state is still
    // the RunScene from before the first load.
    EXPECT_FALSE(LoadVideo("Count.ogv", 0.0, nullptr));
    EXPECT_TRUE(VideoPlaying());
    EXPECT_EQ(engineCore.videoSavedState, EngineStateRunScene);
}

#if KOBU_LEGACY
TEST_F(Video, GenerationThreeUsesTheLegacyState)
{
    SaveVideo("Count.ogv", CountingVideo(2));
    // Under generation 3 with legacyState 1, loading sets legacyState to 9. While it is 9, a
    // second load is refused even though the scene state already reads EngineStateVideo.
    engineCore.generation = 3;
    engineCore.legacyState = 1;
    sceneInfo.state = EngineStateVideo; // not the generation's state: no refusal
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, Legacy::v3::CheckVideoSkip));
    EXPECT_EQ(engineCore.legacyState, 9);
    EXPECT_FALSE(LoadVideo("Count.ogv", 0.0, nullptr));

    // A press of B during the step returns legacyState to 1, while sceneInfo.state stays
    // EngineStateVideo.
    controllers[0].keyB.press = 1;
    ProcessVideo();
    controllers[0].keyB.press = 0;
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateVideo);

    // Generation 4 keeps no state for it.
    engineCore.generation = 4;
    engineCore.legacyState = 1;
    ASSERT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
    EXPECT_EQ(engineCore.legacyState, 1);
    EXPECT_EQ(videoSettings.screenCount, 0);
    EXPECT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr)) << "nothing refuses a second one";
    while (VideoPlaying())
        ProcessVideo();
    EXPECT_EQ(videoSettings.screenCount, 1);
    EXPECT_EQ(engineCore.legacyState, 1);
    engineCore.generation = 5;
}

TEST_F(Video, GenerationThreeSkipTestReadsTheAnyController)
{
    controllers[0] = ControllerState{};
    // With a cleared controller nothing skips. Only a first-frame press of Start, A or B skips; a
    // held button or C does not.
    EXPECT_FALSE(Legacy::v3::CheckVideoSkip());
    controllers[0].keyStart.down = 1;
    EXPECT_FALSE(Legacy::v3::CheckVideoSkip()) << "held is not pressed";
    for (InputState ControllerState::*button : {&ControllerState::keyStart, &ControllerState::keyA,
                                                &ControllerState::keyB}) {
        controllers[0] = ControllerState{};
        (controllers[0].*button).press = 1;
        EXPECT_TRUE(Legacy::v3::CheckVideoSkip());
    }
    controllers[0] = ControllerState{};
    controllers[0].keyC.press = 1;
    EXPECT_FALSE(Legacy::v3::CheckVideoSkip());
    controllers[0] = ControllerState{};
}
#endif

TEST_F(Video, PictureOffsetsAndLargeFramesStayInside)
{
    // A 45 x 29 picture at (7, 9) of a 64 x 48 frame, luma rising 3 a column: the upload starts at
    // the even column and row at or before the offsets.
    TheoraVideoSpec spec;
    spec.pictureWidth = 45;
    spec.pictureHeight = 29;
    spec.pictureX = 7;
    spec.pictureY = 9;
    spec.frameCount = 1;
    spec.sample = [](int32_t, int32_t plane, int32_t x, int32_t) { return (uint8_t)(plane ? 128 : 30 + 3 * x); };
    SaveVideo("Offset.ogv", spec);
    ASSERT_TRUE(LoadVideo("Offset.ogv", 0.0, nullptr));
    // Texel x shows source column x + 6, because the upload starts at column 6 and row 8. A
    // tolerance of 4 allows one column of the 3-per-column ramp.
    for (int32_t x = 2; x < 40; x += 6)
        EXPECT_NEAR(Channel(x, 10, 16), 30 + 3 * (x + 6), 4) << x;
    // The picture fills 45 x 29 texels from the corner: (44, 28) lies inside, while column 45 and
    // row 29 stay empty.
    EXPECT_EQ(Texel(44, 28) >> 24, 0xFFu);
    EXPECT_EQ(Texel(45, 0), 0u);
    EXPECT_EQ(Texel(0, 29), 0u);
    EXPECT_NEAR(Channel(22, 14, 8), 128, 2) << "chroma area rounded up: 23 x 15";
    EXPECT_EQ(Channel(23, 0, 8), 0);
    while (VideoPlaying())
        ProcessVideo();

    // A frame larger than the texture is cut to it.
    TheoraVideoSpec large;
    // 1056 x 528 is larger than the 1024 x 512 the checks treat as the texture. Luma must reach
    // (1023, 511), and chroma must stop before column 512.
    large.frameWidth = 1056;
    large.frameHeight = 528;
    large.frameCount = 1;
    large.sample = [](int32_t, int32_t plane, int32_t, int32_t) { return (uint8_t)(plane ? 128 : 200); };
    SaveVideo("Large.ogv", large);
    ASSERT_TRUE(LoadVideo("Large.ogv", 0.0, nullptr));
    EXPECT_NEAR(Channel(1023, 511, 16), 200, 2);
    EXPECT_NEAR(Channel(511, 255, 8), 128, 2);
    EXPECT_EQ(Channel(512, 0, 8), 0);
}

TEST_F(Video, ScrambledPackEntryPlaysTheSameFrames)
{
    const std::string bytes = WriteTheoraVideo(CountingVideo(6));
    WriteWholeFile("Data/Video/Count.ogv", bytes);
    // Plays the video from load to end and returns every texture image, one after the load and one
    // per step, so that two sources can be compared frame by frame.
    auto play = [&]() {
        std::vector<std::vector<uint32_t>> frames;
        EXPECT_TRUE(LoadVideo("Count.ogv", 0.0, nullptr));
        frames.push_back(Image().pixels);
        while (VideoPlaying()) {
            ProcessVideo();
            frames.push_back(Image().pixels);
        }
        return frames;
    };
    const std::vector<std::vector<uint32_t>> loose = play();
    // Six frames at two steps each, plus the image at load, give well over ten images.
    ASSERT_GT(loose.size(), 10u);

    // The same bytes are stored as a pack entry flagged true. They are played once with the pack
    // held in memory and once read from disk, and both must give exactly the loose file's images.
    for (bool inMemory : {true, false}) {
        std::vector<uint8_t> entry(bytes.begin(), bytes.end());
        WriteTestPack("Data.kobu", {{"Data/Video/Count.ogv", entry, true}});
        ASSERT_TRUE(LoadDataPack("Data.kobu", inMemory));
        EXPECT_EQ(play(), loose) << (inMemory ? "in memory" : "from disk");
        UnloadDataPacks();
    }
}

} // namespace
