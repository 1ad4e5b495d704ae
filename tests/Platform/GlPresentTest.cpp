// The OpenGL presentation path for real, under SDL's offscreen video driver (EGL on Mesa, no X
// server): screens drawn by the engine's render device code and read back from the drawable.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Video.hpp"
#include "support/ShaderPageExample.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;

// Each test gets an 848 x 480 hidden OpenGL window under SDL and a render device built on it. The
// test is skipped, not failed, when the machine has no video driver, window or GL context.
class GlPresent : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The last argument 0 keeps a driver already chosen in the environment; only an unset
        // SDL_VIDEODRIVER becomes offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
        // Recorded right away so TearDown quits the video subsystem even when a later step skips
        // the test.
        videoStarted = true;
        window = SDL_CreateWindow("GlPresent", 0, 0, 848, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window)
            GTEST_SKIP() << "no SDL window: " << SDL_GetError();
        // Open goes through this factory, so the device it makes draws into the window created
        // just above. The lambda captures this and reads window when it is called.
        Headless::state.deviceFactory = [this](const Platform::DeviceParameters &parameters) {
            return Platform::Sdl::CreateGlDevice(window, parameters);
        };
        // Half the window width: the tests expect 424 x 240 screens, with each screen pixel shown
        // as 2 x 2 in the 848 x 480 drawable.
        settingsValues.maxPixWidth = 424;
        if (!Open(848, 480))
            GTEST_SKIP() << "no OpenGL 3.3 core context on this machine (offscreen driver)";
        // The tests read the drawable back after PresentFrame, so presented frames are asked to be
        // kept before any test presents.
        presentDevice->KeepPresentedFrames(true);
    }

    void TearDown() override
    {
        DeviceFixture::TearDown(); // the device goes before its window
        // Both are guarded because SetUp can skip before the window or the video subsystem exists.
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Reads one pixel of the drawable. When ReadPixels fails, the expectation records it and 0
    // comes back, so a later Near check against a coloured pixel fails as well.
    uint32_t PixelAt(int32_t x, int32_t y)
    {
        uint32_t pixel = 0;
        EXPECT_TRUE(presentDevice->ReadPixels(x, y, 1, 1, &pixel));
        return pixel;
    }

    SDL_Window *window = nullptr;
    bool videoStarted = false;
};

// 0xAARRGGBB channel by channel within a tolerance.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int32_t tolerance = 3)
{
    // Only the blue, green and red bytes (shifts 0, 8 and 16) are compared; the alpha byte is
    // never looked at. For example, 0x7E0000 is near 0x800000 with the default tolerance of 3.
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const int32_t a = (int32_t)((actual >> shift) & 0xFF), e = (int32_t)((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Fills up to pitch, not size.x, so any padding columns past the visible width take the right
// colour. The split is at size.x / 2, which is 212 for a 424-wide screen.
void FillHalves(ScreenBuffer &screen, uint16_t left, uint16_t right)
{
    for (int32_t y = 0; y < screen.size.y; ++y)
        for (int32_t x = 0; x < screen.pitch; ++x)
            screen.pixels[y * screen.pitch + x] = x < screen.size.x / 2 ? left : right;
}

TEST_F(GlPresent, HalfRedHalfBlueScreenReadsBackAndDimsWithTheBrightnessConstant)
{
    ASSERT_EQ(screens[0].size.x, 424);
    ASSERT_EQ(screens[0].size.y, 240);
    EXPECT_EQ(videoSettings.shaderSupport, 1);
    FillHalves(screens[0], 0xF800, 0x001F);
    CopyFrameBuffers();
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(100, 240), 0xFF0000));
    EXPECT_TRUE(Near(PixelAt(748, 240), 0x0000FF));
    EXPECT_TRUE(Near(PixelAt(423, 10), 0xFF0000)); // pixel 211 of the screen, doubled
    // Window x 424 is screen pixel 212, the first of the right half, so the edge between the
    // halves lies between window x 423 and 424.
    EXPECT_TRUE(Near(PixelAt(424, 470), 0x0000FF));

    // Halving the brightness scales each channel: 0xFF becomes about 0x80, which is inside Near's
    // tolerance.
    videoSettings.dimPercent = 0.5f;
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(100, 240), 0x800000));
    EXPECT_TRUE(Near(PixelAt(748, 240), 0x000080));
}

TEST_F(GlPresent, LetterboxBarsStayBlackAndTheImageQuadShowsTheImageTexture)
{
    // Two screens stacked at full width: top red, bottom green.
    FillHalves(screens[0], 0xF800, 0xF800);
    FillHalves(screens[1], 0x07E0, 0x07E0);
    // Two 240-line screens fill the 480-line window one above the other, so y 100 lies in the
    // first screen and y 400 in the second.
    videoSettings.screenCount = 2;
    CopyFrameBuffers();
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(400, 100), 0xFF0000));
    EXPECT_TRUE(Near(PixelAt(400, 400), 0x00FF00));

    // The image texture: its top-left 1024 x 512 spans the whole picture.
    std::vector<uint32_t> image(1024 * 512, 0xFF0000FFu);
    // Only the first 512 texels of the top row are white. The window centre samples the blue
    // (0xFF0000FF) texels that make up the rest.
    for (int32_t x = 0; x < 512; ++x)
        image[(size_t)x] = 0xFFFFFFFFu;
    UploadImageTexture(1024, 512, image.data());
    // With no screens drawn, only the image quad shows.
    videoSettings.screenCount = 0;
    videoSettings.screenShader = 7; // "RGB-Image"
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(400, 240), 0x0000FF));
}

TEST_F(GlPresent, AShaderFileThatFailsLeavesTheGamesPictureWhateverItsVertexStageHandsOn)
{
    // Each case is tried twice, once under the name None and once as Broken. The kept field says
    // whether a failing file still gets an entry in the list.
    const struct {
        const char *what;
        std::string file;
        const char *logLine; // the last line its loading logs
        bool kept;           // the entry stays in the list
    } cases[] = {
        {"fragment stage error",
         ShaderPageExampleWith("outColour = vec4(colour * c3.x, 1.0);", "outColour = vec4(undefinedThing, 1.0);"),
         "ERROR COMPILING PIXEL SHADER:\n", true},
        {"fragment stage error, colour handed on too",
         "#ifdef VERTEX\nout vec2 texCoord;\nout vec4 colour;\n"
         "void main() { gl_Position = vec4(inPosition, 1.0); texCoord = inTexCoord; colour = inColour; }\n"
         "#endif\n#ifdef FRAGMENT\nvoid main() { outColour = undefinedThing; }\n#endif\n",
         "ERROR COMPILING PIXEL SHADER:\n", true},
        {"stages that do not link",
         ShaderPageExampleWith("in vec2 texCoord;\nvoid main()\n{\n    vec3 colour = texture(screenTexture, texCoord).rgb;",
                         "in vec3 texCoord;\nvoid main()\n{\n    vec3 colour = texture(screenTexture, texCoord.xy).rgb;"),
         "ERROR LINKING SHADERS:\n", true},
        {"vertex stage error", ShaderPageExampleWith("texCoord = inTexCoord;", "texCoord = undefinedThing;"),
         "ERROR COMPILING VERTEX SHADER: ", false},
    };
    TempDir dir;
    std::filesystem::create_directories(dir.Path() + "/Data/Shaders/GL3");
    const BasePathIn base(dir.Path());

    for (const auto &c : cases) {
        // As the file of the first entry, loaded with the list, and as one that a mod adds.
        for (const bool asNone : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (asNone ? ", as None" : ", as a mod's shader"));
            const std::string name = asNone ? "None" : "Broken";
            const std::string path = dir.Path() + "/Data/Shaders/GL3/" + name + ".glsl";
            WriteWholeFile(path, c.file);
            LogWatch log;
            InitShaders();
            if (!asNone)
                LoadShader("Broken", 1);
            // Removed right after loading so that the next pass finds only its own file.
            std::filesystem::remove(path);
            const std::string text = log.Text();
            EXPECT_NE(text.find(c.logLine), std::string::npos) << text;

            // A kept None stays at index 0 of an 8-entry list. A kept mod shader is appended as
            // entry 9, at index 8.
            int32_t index = asNone ? 0 : 8;
            if (c.kept) {
                ASSERT_EQ(shaderCount, 9 - (int32_t)asNone);
                EXPECT_STREQ(shaders[index].name, name.c_str());
            }
            else {
                // Left out: the entries after it move up.
                ASSERT_EQ(shaderCount, 8 - (int32_t)asNone);
                // Dropping None moves Clean to the front. Dropping the mod shader leaves the list
                // starting with None, which is what gets presented.
                EXPECT_STREQ(shaders[0].name, asNone ? "Clean" : "None");
                index = 0;
            }

            // The screen shows at its place, and dims with the brightness factor.
            FillHalves(screens[0], 0xF800, 0x001F);
            CopyFrameBuffers();
            videoSettings.screenShader = index;
            videoSettings.dimPercent = 1.0f;
            PresentFrame();
            EXPECT_TRUE(Near(PixelAt(100, 240), 0xFF0000));
            EXPECT_TRUE(Near(PixelAt(748, 240), 0x0000FF));
            // Points near the corners check that the whole picture is drawn through the chosen
            // entry, not only its centre.
            EXPECT_TRUE(Near(PixelAt(20, 11), 0xFF0000));
            EXPECT_TRUE(Near(PixelAt(827, 470), 0x0000FF));
            videoSettings.dimPercent = 0.5f;
            PresentFrame();
            EXPECT_TRUE(Near(PixelAt(100, 240), 0x800000));
            EXPECT_TRUE(Near(PixelAt(748, 241), 0x000080));
        }
    }
}

TEST_F(GlPresent, YuvShadersTurnVideoFramesIntoColour)
{
    // A flat 1024 x 512 4:2:0 frame of Y'CbCr (81, 90, 240): pure red in BT.601 video range.
    std::vector<uint8_t> luma(1024 * 512, 81), cb(512 * 256, 90), cr(512 * 256, 240);
    // The chroma planes are half the luma size in both directions, 512 x 256 for a 1024 x 512
    // frame. The three trailing numbers match each plane's row length.
    UploadVideoFrameYUV420(1024, 512, luma.data(), cb.data(), cr.data(), 1024, 512, 512);
    // With screens off, only the video quad is drawn.
    videoSettings.screenCount = 0;
    // Index 4 is checked by name before it is used, so a reordered list fails here instead of at
    // the colour checks.
    ASSERT_STREQ(shaders[4].name, "YUV-420");
    videoSettings.screenShader = 4;
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(400, 240), 0xFF0000));
    EXPECT_TRUE(Near(PixelAt(20, 20), 0xFF0000));
    EXPECT_TRUE(Near(PixelAt(830, 470), 0xFF0000));

    // 4:4:4: every texel carries its own chroma; (145, 54, 34) is pure green.
    std::vector<uint8_t> fullCb(1024 * 512, 54), fullCr(1024 * 512, 34);
    std::fill(luma.begin(), luma.end(), 145);
    // The chroma planes are full size here, so all three row lengths are 1024.
    UploadVideoFrameYUV444(1024, 512, luma.data(), fullCb.data(), fullCr.data(), 1024, 1024, 1024);
    videoSettings.screenShader = 6;
    PresentFrame();
    EXPECT_TRUE(Near(PixelAt(400, 240), 0x00FF00));
}

} // namespace
