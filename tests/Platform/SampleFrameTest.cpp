// The sample game run by the whole engine on a real presentation device under SDL's offscreen
// video driver: the presented frame, read back from the drawable, is the software screen scaled
// into the picture area, with black bars around it when the window's shape differs from the
// picture's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "Core/EngineCore.hpp"
#include "Core/MainLoop.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"
#include "Scene/SceneInfo.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

const std::string sampleGameDir = KOBU_SAMPLE_GAME_DIR;

enum class DeviceKind { OpenGL, Renderer };

struct FrameCase {
    const char *name;
    DeviceKind kind;
    int32_t width, height; // the window's client area
};

// 0xRRGGBB of an RGB565 screen pixel as an 8-bit-a-channel display shows it.
uint32_t Expand(uint16_t pixel)
{
    const uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

bool Near(uint32_t a, uint32_t b)
{
    for (int32_t shift = 0; shift < 24; shift += 8)
        if (std::abs((int32_t)((a >> shift) & 0xFF) - (int32_t)((b >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

class SampleFrame : public EngineRunTest, public testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override
    {
        EngineRunTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoStarted = true;
        const FrameCase &c = GetParam();
        window = SDL_CreateWindow("SampleFrame", 0, 0, c.width, c.height,
                                  (c.kind == DeviceKind::OpenGL ? SDL_WINDOW_OPENGL : 0) | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Headless::state.deviceFactory = [this, kind = c.kind](const Platform::DeviceParameters &parameters) {
            return kind == DeviceKind::OpenGL ? Platform::Sdl::CreateGlDevice(window, parameters)
                                              : Platform::Sdl::CreateRendererDevice(window, parameters);
        };
        fs::copy(sampleGameDir, ".", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        ShutdownEngine(); // the device goes before its window
        EngineRunTest::TearDown();
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    TempDir dir{"sampleframe"};
    SDL_Window *window = nullptr;
    bool videoStarted = false;
};

TEST_P(SampleFrame, ThePresentedFrameIsTheScreenScaledIntoThePicture)
{
    const FrameCase &c = GetParam();
    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_NE(presentDevice, nullptr);
    presentDevice->KeepPresentedFrames(true);
    EXPECT_EQ(videoSettings.shaderSupport, c.kind == DeviceKind::OpenGL ? 1 : 0);

    // Past the start picture, then a few frames of the scene.
    int32_t frames = 0, sceneFrames = 0;
    while (sceneFrames < 10 && frames < 600 && RunEngineFrame()) {
        ++frames;
        if (sceneInfo.state == EngineStateRunScene)
            ++sceneFrames;
    }
    ASSERT_EQ(sceneFrames, 10) << "the scene did not run after " << frames << " frames";
    ASSERT_EQ(videoSettings.screenCount, 1);

    const ScreenBuffer &screen = screens[0];
    const Platform::DeviceViewport picture = displayViewport;
    const bool bars = c.width * screen.size.y != c.height * screen.size.x;
    if (bars) {
        EXPECT_TRUE(picture.x > 0 || picture.y > 0);
        uint32_t pixel = 0xFFFFFFFF;
        ASSERT_TRUE(presentDevice->ReadPixels(picture.x / 2, picture.y / 2, 1, 1, &pixel));
        EXPECT_EQ(pixel & 0xFFFFFF, 0u) << "the bars are black";
    }

    // Every screen pixel whose neighbours share its colour shows that colour at its place.
    std::set<uint32_t> colours;
    int32_t compared = 0;
    for (int32_t sy = 1; sy < screen.size.y - 1; sy += 3) {
        for (int32_t sx = 1; sx < screen.size.x - 1; sx += 3) {
            const uint16_t centre = screen.pixels[sy * screen.pitch + sx];
            bool uniform = true;
            for (int32_t dy = -1; dy <= 1 && uniform; ++dy)
                for (int32_t dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = screen.pixels[(sy + dy) * screen.pitch + sx + dx] == centre;
            if (!uniform)
                continue;
            const int32_t x = picture.x + (int32_t)((sx + 0.5) * picture.width / screen.size.x);
            const int32_t y = picture.y + (int32_t)((sy + 0.5) * picture.height / screen.size.y);
            uint32_t shown = 0;
            ASSERT_TRUE(presentDevice->ReadPixels(x, y, 1, 1, &shown));
            EXPECT_TRUE(Near(shown & 0xFFFFFF, Expand(centre)))
                << std::hex << "screen (" << std::dec << sx << ", " << sy << ") 0x" << std::hex << Expand(centre)
                << " shown at (" << std::dec << x << ", " << y << ") as 0x" << std::hex << (shown & 0xFFFFFF);
            colours.insert(Expand(centre));
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000);
    // The backdrop, the ticker, the orbiters, the title and the walker's colours.
    EXPECT_GE(colours.size(), 5u);
}

const FrameCase frameCases[] = {
    {"OpenGL", DeviceKind::OpenGL, 848, 480},
    {"OpenGLPillarboxed", DeviceKind::OpenGL, 1200, 600},
    {"RendererLetterboxed", DeviceKind::Renderer, 800, 700},
};

INSTANTIATE_TEST_SUITE_P(Devices, SampleFrame, testing::ValuesIn(frameCases),
                         [](const testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

} // namespace
