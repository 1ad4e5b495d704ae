// The mouse of a real SDL window in an X server of the test's own: touch point 0 follows a pointer
// that moves without raw device motion, as remote desktops and automation tools move it.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Input/InputFixture.hpp"
#include "Platform/SdlCore/SdlInput.hpp"
#include "support/VirtualDisplay.hpp"

namespace {

namespace Headless = Platform::Headless;

// An environment variable set for a while and put back as it was.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::string &value) : name(name)
    {
        const char *old = getenv(name);
        had = old != nullptr;
        if (had)
            previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (had)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char *name;
    std::string previous;
    bool had = false;
};

class SdlMouse : public InputFixture {
protected:
    static constexpr int32_t WindowX = 100, WindowY = 50, Width = 848, Height = 480;

    void SetUp() override
    {
        InputFixture::SetUp();
        const std::string missing = MissingWindowTool(false);
        if (!missing.empty())
            GTEST_SKIP() << missing << " is not installed (./dev.sh installs it): no real X server to test the mouse in";
        ASSERT_TRUE(display.Start()) << display.problem;
        ScopedVariable driver("SDL_VIDEODRIVER", "x11"), name("DISPLAY", display.Name());
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoStarted = true;
        window = SDL_CreateWindow("SdlMouse", WindowX, WindowY, Width, Height, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Headless::state.mouseSource = [this](int32_t *x, int32_t *y) {
            return Platform::Sdl::WindowMousePosition(window, x, y);
        };
        // The picture fills the window.
        videoSettings.viewScaleX = 1.0f / Width;
        videoSettings.viewScaleY = 1.0f / Height;
    }

    void TearDown() override
    {
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        InputFixture::TearDown();
    }

    // Moves the pointer as automation does (no raw device motion) to a point of the client area,
    // then lets SDL take in the window's events until the window has seen it there.
    void MovePointer(int32_t x, int32_t y)
    {
        ASSERT_EQ(display.Run({"xdotool", "mousemove", std::to_string(WindowX + x), std::to_string(WindowY + y)}), 0);
        for (int32_t tries = 0; tries < 500; ++tries) {
            SDL_PumpEvents();
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            int seenX = -1, seenY = -1;
            SDL_GetMouseState(&seenX, &seenY);
            if (SDL_GetMouseFocus() == window && seenX == x && seenY == y)
                return;
            usleep(10000);
        }
    }

    VirtualDisplay display;
    SDL_Window *window = nullptr;
    bool videoStarted = false;
};

TEST_F(SdlMouse, TouchPointZeroFollowsAPointerMovedWithoutDeviceMotion)
{
    const struct {
        int32_t x, y;
    } points[] = {{212, 120}, {84, 80}, {636, 360}}; // the first reads (0.25, 0.25)
    for (const auto &point : points) {
        MovePointer(point.x, point.y);
        int32_t x = -1, y = -1;
        ASSERT_TRUE(Platform::Sdl::WindowMousePosition(window, &x, &y));
        EXPECT_EQ(x, point.x);
        EXPECT_EQ(y, point.y);
        Frame();
        EXPECT_FLOAT_EQ(touchStates.x[0], (float)point.x / Width);
        EXPECT_FLOAT_EQ(touchStates.y[0], (float)point.y / Height);
    }
}

} // namespace
