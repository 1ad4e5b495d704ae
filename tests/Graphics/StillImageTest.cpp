// LoadImage and the still-image state it starts: the picture reaches the image texture, and the
// frame step fades it in, shows it for its time, fades it out and restores what it saved.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/EngineStates.hpp"
#include "Core/Storage.hpp"
#include "Core/Log.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Graphics/StillImage.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/PngWriter.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;

// A picture of one grey level, written as "Data/Images/<name>".
void WriteGreyImage(const std::string &name, int32_t width, int32_t height, uint8_t grey)
{
    // Colour type 0 is PNG greyscale with one sample per pixel at the default depth. So the sample
    // vector holds exactly width x height bytes of the one grey level.
    PngWriteOptions options;
    options.colourType = 0;
    const std::vector<uint8_t> samples((size_t)width * height, grey);
    const std::vector<uint8_t> png = WritePng(width, height, samples, options);
    WriteWholeFile("Data/Images/" + name, std::string(png.begin(), png.end()));
}

// These live at namespace scope so the plain function SkipTest can reach them. SetUp resets both
// before every test.
int32_t skipAfter = -1; // the skip callback answers 1 from this call on; -1 never
int32_t skipCalls = 0;

// Counts every call. With skipAfter at 3, calls one to three answer 0, and the fourth and later
// calls answer 1.
bool32 SkipTest()
{
    ++skipCalls;
    return skipAfter >= 0 && skipCalls > skipAfter;
}

// SetUp saves engineCore and sceneInfo and TearDown restores them. LoadImage and the display
// frames rewrite the scene state, the saved shader and the timers.
class StillImage : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        savedCore = engineCore;
        savedScene = sceneInfo;
        sceneInfo.state = EngineStateRunScene;
        videoSettings.screenShader = 2;
        skipAfter = -1;
        skipCalls = 0;
        if (!storagePools[PoolTemp].data) {
            ASSERT_TRUE(InitStorage());
        }
        ResetStorage(PoolTemp);
        std::filesystem::create_directories("Data/Images");
        ASSERT_TRUE(Open(848, 480));
        // Set again after Open, so the shader that LoadImage saves and later restores is the 2 the
        // tests check.
        videoSettings.screenShader = 2;
    }
    void TearDown() override
    {
        engineCore = savedCore;
        sceneInfo = savedScene;
        DeviceFixture::TearDown();
    }

    static uint32_t ImageTexel(int32_t x, int32_t y)
    {
        // Texels are stored row by row at the texture's width: (1023, 511) of a 1024-wide texture
        // is index 511 x 1024 + 1023.
        const Headless::RecordedTexture &texture = Headless::state.device.textures[(size_t)imageTexture];
        return texture.pixels[(size_t)y * texture.width + x];
    }

    // Runs frames until the state leaves 10 (at most limit); the fade level after each frame.
    static std::vector<float> RunDisplay(int32_t limit = 200)
    {
        std::vector<float> levels;
        // The limit turns a display that never ends into a failed size check instead of a hung
        // test. dimMax is read after each step, so the list holds one level per frame.
        while (sceneInfo.state == EngineStateShowImage && (int32_t)levels.size() < limit) {
            StepEngineFrame();
            levels.push_back(videoSettings.dimMax);
        }
        return levels;
    }

    TempDir dir{"stillimage"};
    DataFileScope files;
    EngineCoreState savedCore;
    SceneInfo savedScene{};
};

TEST_F(StillImage, AWholeSizePictureFillsTheImageTextureAndTheDisplayStarts)
{
    WriteGreyImage("Splash.png", 1024, 512, 0x80);
    ASSERT_EQ(LoadImage("Splash.png", 1.0, 30.0, nullptr), 1);

    // A grey of 0x80 arrives as an opaque texel with equal red, green and blue, at both corners of
    // the full 1024 x 512 texture.
    EXPECT_EQ(ImageTexel(0, 0), 0xFF808080u);
    EXPECT_EQ(ImageTexel(1023, 511), 0xFF808080u);
    EXPECT_EQ(sceneInfo.state, EngineStateShowImage);
    EXPECT_EQ(engineCore.imageSavedState, EngineStateRunScene);
    EXPECT_EQ(engineCore.savedScreenShader, 2);
    EXPECT_EQ(videoSettings.screenShader, STILL_IMAGE_SHADER);
    EXPECT_EQ(videoSettings.screenCount, 0);
    EXPECT_EQ(videoSettings.dimMax, 0.0f);
    // A fade speed of 30 becomes 0.5 a frame (30 / 60), and the timer holds the 1-second length.
    // The fade-in starts from a dimMax of 0.
    EXPECT_EQ(engineCore.imageFadeSpeed, 0.5);
    EXPECT_EQ(engineCore.imageTimer, 1.0);

    // The next frame presents the image quad with the image texture.
    PresentFrame();
    const Headless::RecordedFrame *frame = Headless::PresentedFrameBack();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->draws.size(), 1u);
    EXPECT_EQ(frame->draws[0].texture, imageTexture);
    EXPECT_EQ(frame->draws[0].firstVertex, 54);

    // A second image while the first shows returns where the first would have.
    ASSERT_EQ(LoadImage("Splash.png", 0.5, 30.0, nullptr), 1);
    EXPECT_EQ(engineCore.imageSavedState, EngineStateRunScene);
    EXPECT_EQ(engineCore.savedScreenShader, 2);
    RunDisplay();
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    EXPECT_EQ(videoSettings.screenShader, 2);
}

TEST_F(StillImage, OtherSizesAreLoggedKeepTheTextureAndStillShow)
{
    WriteGreyImage("Splash.png", 1024, 512, 0x40);
    WriteGreyImage("Small.png", 640, 480, 0xC0);
    ASSERT_EQ(LoadImage("Splash.png", 0.0, 0.0, nullptr), 1);
    RunDisplay();

    LogWatch log;
    // The state is set to Paused by hand, so the saved state shows that it is taken from the
    // current scene state.
    sceneInfo.state = EngineStatePaused;
    ASSERT_EQ(LoadImage("Small.png", 1.0, 0.0, nullptr), 1);
    EXPECT_TRUE(log.Has("ERROR: Images must be 1024x512!"));
    EXPECT_EQ(ImageTexel(0, 0), 0xFF404040u);
    EXPECT_EQ(sceneInfo.state, EngineStateShowImage);
    EXPECT_EQ(engineCore.imageSavedState, EngineStatePaused);
}

TEST_F(StillImage, UnreadableFilesChangeNothing)
{
    WriteWholeFile("Data/Images/Broken.png", "not a picture");
    PngWriteOptions options;
    options.colourType = 0;
    options.bitDepth = 16;
    // At 16 bits each sample takes two bytes, hence 2 x 16 x 16. LoadImage must refuse this depth
    // just as it refuses a missing file or bytes that are no PNG.
    const std::vector<uint8_t> samples((size_t)2 * 16 * 16, 0x80);
    const std::vector<uint8_t> deep = WritePng(16, 16, samples, options);
    WriteWholeFile("Data/Images/Deep.png", std::string(deep.begin(), deep.end()));

    for (const char *name : {"Missing.png", "Broken.png", "Deep.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadImage(name, 1.0, 30.0, nullptr), 0);
        EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
        EXPECT_EQ(videoSettings.screenShader, 2);
        EXPECT_EQ(videoSettings.screenCount, 1);
    }
    EXPECT_EQ(LoadImage(nullptr, 1.0, 30.0, nullptr), 0);
    EXPECT_EQ(LoadImage(std::string(400, 'x').c_str(), 1.0, 30.0, nullptr), 0);
}

TEST_F(StillImage, FadesDisplayTimeAndRestoreTakeExactlyTheirFrames)
{
    WriteGreyImage("Splash.png", 1024, 512, 0x80);
    struct Case {
        double length, fadeSpeed;
        int32_t fadeFrames, displayFrames;
    };
    // Fade frames are 60 / fadeSpeed: speed 30 moves 0.5 a frame over two frames, and speed 15
    // moves 0.25 over four. Display frames are the length times 60.
    const Case cases[] = {
        {1.0, 30.0, 2, 60},     // 0.5 a frame: two frames in, sixty shown, two out
        {2.0 / 60.0, 30.0, 2, 2},
        {0.5, 15.0, 4, 31},     // 0.25 a frame; thirty steps of 1/60 leave 0.5 a hair above 0
        {1.0, 0.0, 0, 60},      // no fades: full brightness, ended in the frame after its time
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at speed " << c.fadeSpeed);
        // The state and shader are set to values other than the fixture's before each case. The
        // checks below then prove that the restore brings back what LoadImage saved.
        sceneInfo.state = EngineStateFrozen;
        videoSettings.screenShader = 1;
        ASSERT_EQ(LoadImage("Splash.png", c.length, c.fadeSpeed, nullptr), 1);
        const std::vector<float> levels = RunDisplay();

        // The fade-out always ends with one frame that restores the state, and with no fade that
        // frame is all of it. For example, length 1 at speed 30 gives 2 + 60 + 2 = 64 levels: 0.5
        // and 1, then sixty of 1, then 0.5 and 1.
        const int32_t fadeOut = c.fadeFrames ? c.fadeFrames : 1;
        ASSERT_EQ((int32_t)levels.size(), c.fadeFrames + c.displayFrames + fadeOut);
        const float step = c.fadeFrames ? 1.0f / (float)c.fadeFrames : 0.0f;
        for (int32_t f = 0; f < c.fadeFrames; ++f)
            EXPECT_FLOAT_EQ(levels[(size_t)f], step * (float)(f + 1)) << "fade-in frame " << f;
        for (int32_t f = 0; f < c.displayFrames; ++f)
            EXPECT_EQ(levels[(size_t)(c.fadeFrames + f)], 1.0f) << "display frame " << f;
        for (int32_t f = 0; f + 1 < fadeOut; ++f)
            EXPECT_FLOAT_EQ(levels[(size_t)(c.fadeFrames + c.displayFrames + f)], 1.0f - step * (float)(f + 1));
        // The last frame restores the state, the shader and one screen, at full brightness.
        EXPECT_EQ(levels.back(), 1.0f);
        EXPECT_EQ(sceneInfo.state, EngineStateFrozen);
        EXPECT_EQ(videoSettings.screenShader, 1);
        EXPECT_EQ(videoSettings.screenCount, 1);
    }
}

TEST_F(StillImage, TheSkipCallbackEndsTheDisplayTime)
{
    WriteGreyImage("Splash.png", 1024, 512, 0x80);
    // The display frames call the callback once each, and its fourth answer ends the display. That
    // gives 2 fade-in, 4 display and 2 fade-out frames, 8 in all. skipCalls staying at 4 shows
    // that the fade frames never call it.
    skipAfter = 3; // answers 1 on its fourth call
    ASSERT_EQ(LoadImage("Splash.png", 10.0, 30.0, SkipTest), 1);
    const std::vector<float> levels = RunDisplay();
    EXPECT_EQ(levels.size(), 2u + 4u + 2u);
    EXPECT_EQ(skipCalls, 4);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
}

} // namespace
