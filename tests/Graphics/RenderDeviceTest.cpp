/*
 * Drives the render device layer against the headless platform, whose recorded state in
 * Headless::state the tests read and set: textures, vertices, presented frames and failure
 * switches. Open sizes the game screens and screen textures from the window and places the picture
 * in displayViewport. PresentFrame clears the target, sets two viewports and the shader constants,
 * then draws the quads picked by videoSettings.screenCount. ProcessEvents applies window resizes,
 * CopyFrameBuffers uploads screen pixels and UpdateScreenDimming steps the idle dim, while the
 * failure switches drive the device-loss countdown and creation failures.
 */
#include <cmath>
#include <vector>

#include "Graphics/DeviceFixture.hpp"
#include "Graphics/Screens.hpp"

namespace {

namespace Headless = Platform::Headless;

using RenderDevice = DeviceFixture;

TEST_F(RenderDevice, ScreensAreSizedToTheDisplayAspectWithPillarAndLetterbox)
{
    struct Case {
        int32_t winWidth, winHeight, maxPixWidth;
        int32_t width;
        float textureWidth;
        Platform::DeviceViewport viewport;
    };
    // In the capped case the picture is 1080 * 400 / 240 = 1800 wide, centred at (1920 - 1800) / 2
    // = 60. The 4:3 picture is 1024 * 240 / 424 = 579.6 high, and the very wide one is 1000 * 1024
    // / 240 = 4266.7 wide.
    const Case cases[] = {
        {1920, 1080, 0, 428, 512.0f, {0, 0, 1920, 1080}},  // 16:9: trunc(1.777 * 240 + 3) & ~3
        {1920, 1080, 400, 400, 512.0f, {60, 0, 1800, 1080}}, // capped: narrower picture, pillarboxed
        {1024, 768, 0, 424, 512.0f, {0, 94, 1024, 579}},    // 4:3: the minimum width, letterboxed; 384 - 289.8
        {3840, 1080, 0, 856, 1024.0f, {0, 0, 3840, 1080}},  // wide: the large textures
        {8000, 1000, 0, 1024, 1024.0f, {1866, 0, 4266, 1000}}, // very wide: held to the texture width; 4000 - 2133.3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.winWidth << "x" << c.winHeight << " max " << c.maxPixWidth);
        settingsValues.maxPixWidth = c.maxPixWidth;
        ASSERT_TRUE(Open(c.winWidth, c.winHeight));
        for (const ScreenBuffer &screen : screens) {
            EXPECT_EQ(screen.size.x, c.width);
            EXPECT_EQ(screen.size.y, 240);
            // Pitch rounds the width up to a multiple of 16, so 428 gives 432.
            EXPECT_EQ(screen.pitch, (c.width + 15) & ~15);
            EXPECT_LE(screen.pitch * screen.size.y, SCREEN_PIXEL_CAPACITY);
        }
        // The texture is 512 wide while the screen fits in it and 1024 above that, with the height
        // half the width in every case.
        EXPECT_EQ(screenTextureSize.width, c.textureWidth);
        EXPECT_EQ(screenTextureSize.height, c.textureWidth / 2);
        EXPECT_EQ(displayViewport.x, c.viewport.x);
        EXPECT_EQ(displayViewport.y, c.viewport.y);
        EXPECT_EQ(displayViewport.width, c.viewport.width);
        EXPECT_EQ(displayViewport.height, c.viewport.height);
        EXPECT_FLOAT_EQ(videoSettings.viewOffsetX, (float)c.viewport.x);
        EXPECT_FLOAT_EQ(videoSettings.viewScaleX, 1.0f / viewSize.width);

        // Texture coordinates reach the screen's right and bottom edges in the texture.
        const std::vector<Platform::DeviceVertex> &vertices = Headless::state.device.vertices;
        // Sixty vertices make ten six-vertex quads. Vertex 2 carries the far texture corner, so
        // its u is 428 / 512 in the first case, and vertex 56 lies in the image quad that starts
        // at 54.
        ASSERT_EQ(vertices.size(), 60u);
        EXPECT_FLOAT_EQ(vertices[2].u, (float)c.width / c.textureWidth);
        EXPECT_FLOAT_EQ(vertices[2].v, 240.0f / (c.textureWidth / 2));
        EXPECT_EQ(vertices[0].u, 0.0f);
        EXPECT_EQ(vertices[0].x, -1.0f);
        EXPECT_EQ(vertices[0].y, 1.0f);
        EXPECT_EQ(vertices[56].u, 1.0f); // the image quad keeps its template
        EXPECT_EQ(vertices[56].v, 1.0f);
        ASSERT_GE(Headless::state.device.textures.size(), 5u);
        EXPECT_EQ(Headless::state.device.textures[4].width, IMAGE_TEXTURE_WIDTH);
        // The device is released before the next case reopens it at another size.
        ReleaseRenderDevice(true);
    }
}

TEST_F(RenderDevice, LayoutsDrawEachScreenAtItsQuad)
{
    ASSERT_TRUE(Open(1920, 1080));
    struct Draw {
        int32_t texture, firstVertex;
    };
    const int32_t image = imageTexture;
    // Counts 1 to 4 draw one quad per screen from the quad set for that count, and counts 0 and 5
    // fall back to the image quad at 54. Each quad is two triangles.
    const std::vector<std::vector<Draw>> expected = {
        {{image, 54}},
        {{screenTextures[0], 0}},
        {{screenTextures[0], 18}, {screenTextures[1], 24}},
        {{screenTextures[0], 30}, {screenTextures[1], 36}, {screenTextures[2], 12}},
        {{screenTextures[0], 30}, {screenTextures[1], 36}, {screenTextures[2], 42}, {screenTextures[3], 48}},
        {{image, 54}},
    };
    for (int32_t count = 0; count <= 5; ++count) {
        SCOPED_TRACE(testing::Message() << "screen count " << count);
        videoSettings.screenCount = count;
        PresentFrame();
        const Headless::RecordedFrame *frame = Headless::PresentedFrameBack();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->draws.size(), expected[(size_t)count].size());
        for (size_t d = 0; d < frame->draws.size(); ++d) {
            EXPECT_EQ(frame->draws[d].texture, expected[(size_t)count][d].texture);
            EXPECT_EQ(frame->draws[d].firstVertex, expected[(size_t)count][d].firstVertex);
            EXPECT_EQ(frame->draws[d].triangles, 2);
        }
        // The whole target is cleared to black first, then the picture area is set.
        EXPECT_TRUE(frame->cleared);
        EXPECT_EQ(frame->clearColour, 0xFF000000u);
        // The first viewport is the whole 1920-wide target for the clear, and the second is the
        // picture.
        ASSERT_EQ(frame->viewports.size(), 2u);
        EXPECT_EQ(frame->viewports[0].width, 1920);
    }

    // Layout starts set by game logic; one past the image quad is not drawn.
    SetScreenVertices(0, 6, 60, 36, 12);
    videoSettings.screenCount = 3;
    PresentFrame();
    ASSERT_EQ(Headless::PresentedFrameBack()->draws.size(), 2u);
    EXPECT_EQ(Headless::PresentedFrameBack()->draws[0].firstVertex, 36);
}

TEST_F(RenderDevice, AResizedWindowShowsTheWholePictureLetterboxed)
{
    // At 848x480 the aspect width is trunc(1.767 * 240 + 3) & ~3 = 424, equal to the cap, so the
    // picture starts out filling the window.
    settingsValues.maxPixWidth = 424;
    ASSERT_TRUE(Open(848, 480));
    // The presenter count is recorded so the resizes can be shown not to create a new presenter.
    const int32_t devices = Headless::state.presentersCreated;
    struct Case {
        int32_t width, height;
        Platform::DeviceViewport picture;
    };
    const Case cases[] = {
        {1200, 600, {70, 0, 1060, 600}},   // wider than the picture: bars left and right
        {800, 800, {0, 173, 800, 452}},    // taller: bars above and below (400 - 226.4)
        {1920, 1080, {0, 0, 1920, 1080}},  // within the tolerance of the picture's aspect
        {848, 480, {0, 0, 848, 480}},
    };
    // The wide case keeps height 600 and takes width 600 * 424 / 240 = 1060, centred at 70. The
    // tall case keeps width 800 and takes height 800 * 240 / 424 = 452.8.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Headless::ResizeWindow(c.width, c.height);
        ProcessEvents();
        EXPECT_EQ(displayViewport.x, c.picture.x);
        EXPECT_EQ(displayViewport.y, c.picture.y);
        EXPECT_EQ(displayViewport.width, c.picture.width);
        EXPECT_EQ(displayViewport.height, c.picture.height);
        EXPECT_FLOAT_EQ(videoSettings.viewOffsetX, (float)c.picture.x);
        EXPECT_FLOAT_EQ(videoSettings.viewOffsetY, (float)c.picture.y);

        PresentFrame();
        const Headless::RecordedFrame *frame = Headless::PresentedFrameBack();
        ASSERT_TRUE(frame);
        // The frame clears the whole drawable black, then draws in the picture area.
        const size_t count = frame->viewports.size();
        ASSERT_GE(count, 2u);
        // Viewport count - 2 is the clear over the whole drawable, and count - 1 is the picture
        // area.
        EXPECT_EQ(frame->viewports[count - 2].width, c.width);
        EXPECT_EQ(frame->viewports[count - 2].height, c.height);
        EXPECT_EQ(frame->viewports[count - 1].x, c.picture.x);
        EXPECT_EQ(frame->viewports[count - 1].width, c.picture.width);
        EXPECT_FLOAT_EQ(frame->constants[2][0], (float)c.picture.width); // c2: the picture on the display
        // The game's screens and the device stay as they were.
        EXPECT_EQ(screens[0].size.x, 424);
        EXPECT_EQ(Headless::state.presentersCreated, devices);
    }

    // While the device is rebuilt a resize waits for the new device.
    videoSettings.windowState = WindowStateUninitialised;
    Headless::ResizeWindow(1200, 600);
    ProcessEvents();
    EXPECT_EQ(displayViewport.width, 848);
}

TEST_F(RenderDevice, CopiesUploadAtMostFourScreensWithThePitchRemoved)
{
    ASSERT_TRUE(Open(1920, 1080));
    screens[0].pixels[0] = 0xF800;
    screens[0].pixels[screens[0].pitch] = 0x001F; // first pixel of the second row
    screens[3].pixels[5] = 0x07E0;
    videoSettings.screenCount = 9;
    CopyFrameBuffers();
    for (int32_t s = 0; s < 4; ++s)
        EXPECT_EQ(Headless::state.device.textures[(size_t)screenTextures[s]].uploads, 1);
    const Headless::RecordedTexture &first = Headless::state.device.textures[(size_t)screenTextures[0]];
    // RGB565 pixels become opaque 32-bit colours: 0xF800 red becomes 0xFFFF0000 and 0x001F blue
    // becomes 0xFF0000FF.
    EXPECT_EQ(first.pixels[0], 0xFFFF0000u);
    // In the texture, row 1 starts at first.width rather than at the pitch.
    EXPECT_EQ(first.pixels[(size_t)first.width], 0xFF0000FFu);
    EXPECT_EQ(Headless::state.device.textures[(size_t)screenTextures[3]].pixels[5], 0xFF00FF00u);

    // A refused upload skips the frame's screens without harm.
    Headless::state.failures.textureLock = true;
    CopyFrameBuffers();
    // The failed lock leaves the upload count at 1.
    EXPECT_EQ(first.uploads, 1);

    // Still images go to the top left of the image texture.
    Headless::state.failures.textureLock = false;
    const uint32_t picture[6] = {1, 2, 3, 4, 5, 6};
    UploadImageTexture(3, 2, picture);
    const Headless::RecordedTexture &image = Headless::state.device.textures[(size_t)imageTexture];
    EXPECT_EQ(image.pixels[2], 3u);
    // The 3-pixel rows land IMAGE_TEXTURE_WIDTH apart, so picture[3] starts the second row.
    EXPECT_EQ(image.pixels[(size_t)IMAGE_TEXTURE_WIDTH], 4u);
}

TEST_F(RenderDevice, ConstantsShaderBindingAndFilterFollowTheSelectedEntry)
{
    ASSERT_TRUE(Open(1920, 1080));
    videoSettings.dimPercent = 0.5f;
    videoSettings.dimMax = 0.8f;
    PresentFrame();
    const Headless::RecordedFrame *frame = Headless::PresentedFrameBack();
    ASSERT_EQ(frame->draws.size(), 1u);
    const Headless::RecordedDraw &draw = frame->draws[0];
    // c0 holds the screen size 428x240 and the screen texture size 512x256, and c2 holds the
    // display size.
    EXPECT_EQ(draw.constants[0][0], 428.0f);
    EXPECT_EQ(draw.constants[0][1], 240.0f);
    EXPECT_EQ(draw.constants[0][2], 512.0f);
    EXPECT_EQ(draw.constants[0][3], 256.0f);
    EXPECT_EQ(draw.constants[1][0], 512.0f);
    EXPECT_EQ(draw.constants[2][0], 1920.0f);
    EXPECT_EQ(draw.constants[2][1], 1080.0f);
    // This is dimPercent times dimMax: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(draw.constants[3][0], 0.4f);
    EXPECT_EQ(draw.vertexShader, shaders[0].vertexShader);
    EXPECT_EQ(draw.pixelShader, shaders[0].pixelShader);
    EXPECT_FALSE(draw.linear); // "None" samples points
    // The first frame after Open binds the shader once.
    EXPECT_EQ(frame->shaderBinds, 1);

    // Rebinding only when the choice changes; "Clean" filters linearly.
    PresentFrame();
    // The shader is the same as in the last frame, so no bind happens.
    EXPECT_EQ(Headless::PresentedFrameBack()->shaderBinds, 0);
    videoSettings.screenShader = 1;
    PresentFrame();
    EXPECT_EQ(Headless::PresentedFrameBack()->draws[0].pixelShader, shaders[1].pixelShader);
    EXPECT_TRUE(Headless::PresentedFrameBack()->draws[0].linear);

    // A choice outside the table binds the first entry.
    videoSettings.screenShader = 40;
    PresentFrame();
    EXPECT_EQ(Headless::PresentedFrameBack()->draws[0].pixelShader, shaders[0].pixelShader);
    videoSettings.screenShader = -3;
    PresentFrame();
    EXPECT_EQ(Headless::PresentedFrameBack()->draws[0].pixelShader, shaders[0].pixelShader);
}

TEST_F(RenderDevice, IdlePictureDimsToAboutAQuarterAndInputBringsItBack)
{
    videoSettings.dimLimit = 600;
    videoSettings.dimTimer = 600;
    // dimTimer equal to dimLimit counts as idle, so each call steps dimPercent down until it is
    // below 0.25 and then leaves it there.
    for (int32_t frame = 0; frame < 14; ++frame)
        UpdateScreenDimming();
    EXPECT_NEAR(videoSettings.dimPercent, 0.229f, 0.001f);
    UpdateScreenDimming();
    EXPECT_NEAR(videoSettings.dimPercent, 0.229f, 0.001f); // below 0.25: it stays

    videoSettings.dimTimer = 0;
    // A timer of 0, as after input, raises dimPercent by 0.05 a call, from 0.229 to 0.279, and it
    // is held at 1.0.
    UpdateScreenDimming();
    EXPECT_NEAR(videoSettings.dimPercent, 0.279f, 0.001f);
    for (int32_t frame = 0; frame < 20; ++frame)
        UpdateScreenDimming();
    EXPECT_EQ(videoSettings.dimPercent, 1.0f);
}

TEST_F(RenderDevice, FailedPresentWaitsEightFramesThenRebuildsTheDeviceOnce)
{
    ASSERT_TRUE(Open(1920, 1080));
    const int32_t created = Headless::state.presentersCreated;
    Headless::state.failures.present = true;
    PresentFrame();
    // deviceLostTimer counts the frames left before the rebuild.
    EXPECT_EQ(deviceLostTimer, 8);
    Headless::state.failures.present = false;

    const int32_t calls = Headless::state.device.presentCalls;
    for (int32_t frame = 1; frame <= 7; ++frame) {
        PresentFrame();
        // While the countdown runs, presents are skipped and no presenter is created.
        EXPECT_EQ(Headless::state.device.presentCalls, calls);
        EXPECT_EQ(Headless::state.presentersCreated, created);
    }
    PresentFrame(); // the eighth: the window and device are rebuilt, nothing drawn yet
    EXPECT_EQ(Headless::state.presentersCreated, created + 1);
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
    EXPECT_EQ(deviceLostTimer, 0);
    // The rebuilding frame records nothing, and the next frame presents normally.
    EXPECT_TRUE(Headless::state.device.frames.empty());

    PresentFrame();
    EXPECT_EQ(Headless::state.presentersCreated, created + 1);
    ASSERT_TRUE(Headless::PresentedFrameBack());
    EXPECT_TRUE(Headless::PresentedFrameBack()->presented);
}

TEST_F(RenderDevice, FailedDeviceOrTextureCreationFailsAndReleasesCleanly)
{
    Headless::state.failures.textureCreate = true;
    // A failed texture creation makes Open fail, and the release after it must still succeed. A
    // failed presenter leaves presentDevice null.
    EXPECT_FALSE(Open(1920, 1080));
    ReleaseRenderDevice(true);
    Headless::state.failures.textureCreate = false;
    Headless::state.failures.presenter = true;
    EXPECT_FALSE(Open(1920, 1080));
    EXPECT_EQ(presentDevice, nullptr);
    PresentFrame(); // nothing to draw with: nothing happens
}

} // namespace
