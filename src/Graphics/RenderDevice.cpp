/*
 * Presents the software screens through a platform presentation device. CreateRenderDevice picks
 * the view size from the display mode and widens the screens toward that aspect ratio. It then
 * letterboxes the viewport, makes one RGB565 texture per screen and an ARGB32 image texture, and
 * fills the 60-vertex buffer from a template of ten quads. Each frame, CopyFrameBuffers uploads
 * the screens; PresentFrame then clears, rebinds the shader only when its index changed, sets the
 * shader constants and draws the quads that the screen count selects by their first vertex. A
 * failed present starts a countdown that ends in RecreateWindow, and ResizePresentation refits the
 * viewport without resizing the screens.
 */
#include "Graphics/RenderDevice.hpp"

#include <cmath>
#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Core/Settings.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Platform/PlatformWindow.hpp"

#if KOBU_LEGACY
#include "Legacy/World/ScreenValues.hpp"
#endif

Platform::PresentDevice *presentDevice = nullptr;
// A handle of -1 means there is no texture; ReleaseRenderDevice sets every handle back to it.
int32_t screenTextures[4] = {-1, -1, -1, -1};
int32_t imageTexture = -1;
Platform::DeviceVertex screenVertices[SCREEN_VERTEX_COUNT];

// ChooseViewSize overwrites this and Letterbox then narrows it, so after creation it holds the
// letterboxed picture size in display pixels.
FloatSize viewSize = {424.0f, 240.0f};
FloatSize screenPixelSize = {424.0f, 240.0f};
FloatSize screenTextureSize = {512.0f, 256.0f};
Platform::DeviceViewport fullViewport;
Platform::DeviceViewport displayViewport;
int32_t lastShaderID = -1;
// This is an alias, not a copy: writing through either name changes the same value.
int32_t &lastPresentedShader = lastShaderID;
// Each quad is six vertices, so a first vertex divided by 6 names a template quad. 18 and 24 are
// quads 3 and 4 (the top and bottom halves); 30, 36 and 12 are quads 5 and 6 (the top quarters)
// and quad 2 (the bottom half at half width).
uint8_t twoScreenVertexStart[2] = {18, 24};
uint8_t threeScreenVertexStart[3] = {30, 36, 12};
// A failed present sets this to 8, and PresentFrame counts it down.
int32_t deviceLostTimer = 0;

namespace {

// Rows uploaded from each screen: the per-line tables of the screens have this many.
constexpr int32_t ScreenUploadRows = 240;
// The image quad's first vertex; a layout that names a later one would read past the buffer.
constexpr int32_t ImageQuadVertex = 54;

// Holds the extents in clip space and the texture coordinates of the right and lower edges; the
// left and upper edges always take 0.
struct Quad {
    float left, right, bottom, top, u, v;
};

// The template: nine screen quads (texture coordinates set for the screen size later) and the
// image quad. Clip space, y upwards.
const Quad TemplateQuads[10] = {
    {-1.0f, 1.0f, -1.0f, 1.0f, 0.625f, 0.9375f}, // one screen
    {-0.5f, 0.5f, 0.0f, 1.0f, 0.625f, 0.9375f},  // top half, half width
    {-0.5f, 0.5f, -1.0f, 0.0f, 0.625f, 0.9375f}, // bottom half, half width
    {-1.0f, 1.0f, 0.0f, 1.0f, 0.625f, 0.9375f},  // top half
    {-1.0f, 1.0f, -1.0f, 0.0f, 0.625f, 0.9375f}, // bottom half
    {-1.0f, 0.0f, 0.0f, 1.0f, 0.625f, 0.9375f},  // top-left quarter
    {0.0f, 1.0f, 0.0f, 1.0f, 0.625f, 0.9375f},   // top-right quarter
    {-1.0f, 0.0f, -1.0f, 0.0f, 0.625f, 0.9375f}, // bottom-left quarter
    {0.0f, 1.0f, -1.0f, 0.0f, 0.625f, 0.9375f},  // bottom-right quarter
    {-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 1.0f},      // the image texture
};

// Writes ten quads of six vertices, 60 in all, so the target must hold SCREEN_VERTEX_COUNT. Each
// quad is two triangles sharing (left, top) and (right, bottom), at depth 1.0 in opaque white.
void FillTemplate(Platform::DeviceVertex *vertices)
{
    for (int32_t q = 0; q < 10; ++q) {
        const Quad &quad = TemplateQuads[q];
        // (left, top), (left, bottom), (right, bottom), (left, top), (right, top), (right, bottom)
        const float xs[6] = {quad.left, quad.left, quad.right, quad.left, quad.right, quad.right};
        const float ys[6] = {quad.top, quad.bottom, quad.bottom, quad.top, quad.top, quad.bottom};
        // Texture coordinates are 0 only on the left and top edges; BuildScreenVertices relies on
        // this to replace only the nonzero ones.
        const float us[6] = {0.0f, 0.0f, quad.u, 0.0f, quad.u, quad.u};
        const float vs[6] = {0.0f, quad.v, quad.v, 0.0f, 0.0f, quad.v};
        for (int32_t v = 0; v < 6; ++v)
            vertices[q * 6 + v] = {xs[v], ys[v], 1.0f, 0xFFFFFFFFu, us[v], vs[v]};
    }
}

// The size the picture has on the display before letterboxing.
FloatSize ChooseViewSize(bool exclusive)
{
    int32_t desktopWidth = 0, desktopHeight = 0;
    GetDisplaySize(&desktopWidth, &desktopHeight);
    FloatSize size = {0.0f, 0.0f};
    if (exclusive) {
        // A configured full-screen mode is used only when both of its sides are set; otherwise the
        // desktop size is used.
        const bool chosen = videoSettings.fsWidth > 0 && videoSettings.fsHeight > 0;
        size = {(float)(chosen ? videoSettings.fsWidth : desktopWidth), (float)(chosen ? videoSettings.fsHeight : desktopHeight)};
    }
    else if (videoSettings.windowed) {
        // The window's client area as it is: winWidth x winHeight when the window was made or
        // reshaped, whatever a user or the window manager made of it since.
        size = {(float)fullViewport.width, (float)fullViewport.height};
        if (size.width <= 0.0f || size.height <= 0.0f)
            size = {(float)videoSettings.winWidth, (float)videoSettings.winHeight};
    }
    else {
        size = {(float)desktopWidth, (float)desktopHeight};
    }
    // A zero size (no display information) takes the drawable's.
    if (size.width <= 0.0f || size.height <= 0.0f)
        size = {(float)fullViewport.width, (float)fullViewport.height};
    // The fallback chain ends in 424 x 240, so the result never has a zero side; ChooseScreenWidth
    // and Letterbox both divide by its height.
    if (size.width <= 0.0f || size.height <= 0.0f)
        size = {424.0f, 240.0f};
    return size;
}

// The screens' width for the view's aspect ratio, within the limits the screens and textures hold.
int32_t ChooseScreenWidth()
{
    const float aspect = viewSize.width / viewSize.height;
    // Rounds the ideal width to a multiple of 4. For 1920 x 1080 and a pixHeight of 240: 1.7778 *
    // 240 = 426.67, adding 3 and truncating gives 429, and clearing the low two bits gives 428.
    int32_t width = (int32_t)(aspect * (float)videoSettings.pixHeight + 3.0f) & ~3;
    // The width is never narrower than the configured pixWidth, and never wider than maxPixWidth
    // when that is nonzero.
    if (width < videoSettings.pixWidth)
        width = videoSettings.pixWidth;
    if (settingsValues.maxPixWidth && width > settingsValues.maxPixWidth)
        width = settingsValues.maxPixWidth;
    // A very wide display must not make screens wider than their texture.
    return width < 1 ? 1 : width > SCREEN_MAX_WIDTH ? SCREEN_MAX_WIDTH : width;
}

void SizeScreens(int32_t width)
{
    for (ScreenBuffer &screen : screens) {
        // Every screen is cleared and given the same width and pixHeight.
        memset(screen.pixels, 0, sizeof(screen.pixels));
        SetScreenDimensions(&screen, width, videoSettings.pixHeight);
    }
    // The picture size follows screen 0 as SetScreenDimensions left it, not the requested width.
    screenPixelSize = {(float)screens[0].size.x, (float)screens[0].size.y};
#if KOBU_LEGACY
    Legacy::SetScreenValues(screens[0].size.x);
#endif
}

// Writes only one axis of displayViewport, so callers reset it to fullViewport first; otherwise an
// old offset on the other axis would remain.
void Letterbox()
{
    // Compares aspect ratios with a tolerance of 0.1. A 428 x 240 picture (1.783) on 1920 x 1080
    // (1.778) falls within it and keeps the full view. A 400 x 240 picture (1.667) is narrower, so
    // the width becomes 1.667 * 1080 = 1800 and x becomes 960 - 900 = 60.
    const double picture = (double)screenPixelSize.width / (double)(screenPixelSize.height > 0 ? screenPixelSize.height : 1);
    const double view = (double)viewSize.width / (double)viewSize.height;
    if (picture + 0.1 < view) {
        viewSize.width = (float)(picture * viewSize.height);
        displayViewport.x = (int32_t)((float)(fullViewport.width >> 1) - viewSize.width * 0.5f);
        displayViewport.width = (int32_t)viewSize.width;
    }
    else if (picture - 0.1 > view) {
        viewSize.height = (screenPixelSize.height / screenPixelSize.width) * viewSize.width;
        displayViewport.y = (int32_t)((float)(fullViewport.height >> 1) - viewSize.height * 0.5f);
        displayViewport.height = (int32_t)viewSize.height;
    }
    else {
        // Within the tolerance the device viewport is not set here; displayViewport keeps the full
        // viewport the caller copied in, and PresentFrame sets it every frame.
        return;
    }
    presentDevice->SetViewport(displayViewport);
}

// What the keyboard device needs to turn mouse positions into positions across the picture.
void SetMouseMapping()
{
    // Uses the letterboxed size, so this must run after Letterbox; a position of viewOffsetX +
    // viewSize.width is then the picture's right edge.
    videoSettings.viewScaleX = 1.0f / viewSize.width;
    videoSettings.viewScaleY = 1.0f / viewSize.height;
    videoSettings.viewOffsetX = (float)displayViewport.x;
    videoSettings.viewOffsetY = (float)displayViewport.y;
}

void DrawQuad(int32_t texture, int32_t firstVertex)
{
    // 54 is the last quad start that still has six vertices in the 60-vertex buffer. Layout starts
    // are uint8_t values that SetScreenVertices stores unchecked, so any start above 54 is
    // skipped.
    if (firstVertex > ImageQuadVertex)
        return;
    presentDevice->BindTexture(texture);
    presentDevice->DrawTriangles(firstVertex, 2);
}

} // namespace

bool CreateRenderDevice()
{
    Platform::DeviceParameters parameters;
    // Exclusive full screen applies only when not windowed; ResizePresentation uses the same
    // expression to choose the view size.
    parameters.exclusive = !videoSettings.windowed && videoSettings.exclusiveFS;
    parameters.vsync = videoSettings.vsync;
    parameters.tripleBuffering = videoSettings.tripleBuffering;
    presentDevice = Platform::CreatePresentDevice(parameters);
    if (!presentDevice) {
        PrintLog(LogNormal, "Unable to create the render device");
        return false;
    }
    // PresentFrame reads this to decide whether to bind shaders and set constants.
    videoSettings.shaderSupport = presentDevice->ShaderSupport() ? 1 : 0;

    int32_t targetWidth = 0, targetHeight = 0;
    presentDevice->GetTargetSize(&targetWidth, &targetHeight);
    // fullViewport must hold the target size before ChooseViewSize runs, because it reads it in
    // windowed mode and as a fallback.
    fullViewport = {0, 0, targetWidth, targetHeight};
    viewSize = ChooseViewSize(parameters.exclusive);

    // Order matters from here: the screen width needs viewSize, Letterbox needs screenPixelSize,
    // the texture size needs the screen width, and the vertices need both sizes.
    SizeScreens(ChooseScreenWidth());

    displayViewport = fullViewport;
    Letterbox();

    // Screens up to 512 wide and 256 high fit the small textures. A 428 x 240 screen gets 512 x
    // 256, and a 640-wide one gets 1024 x 512.
    const bool large = screenPixelSize.width > 512.0f || videoSettings.pixHeight > 256;
    screenTextureSize = large ? FloatSize{1024.0f, 512.0f} : FloatSize{512.0f, 256.0f};
    for (int32_t &texture : screenTextures) {
        texture = presentDevice->CreateTexture(Platform::TextureRGB565, (int32_t)screenTextureSize.width,
                                               (int32_t)screenTextureSize.height);
        if (texture < 0) {
            PrintLog(LogNormal, "Unable to create the screen textures");
            return false;
        }
    }
    imageTexture = presentDevice->CreateTexture(Platform::TextureARGB32, IMAGE_TEXTURE_WIDTH, IMAGE_TEXTURE_HEIGHT);
    if (imageTexture < 0) {
        PrintLog(LogNormal, "Unable to create the image texture");
        return false;
    }

    // A new device has no shader bound, so -1 forces the first PresentFrame to bind one.
    lastShaderID = -1;
    BuildScreenVertices();
    engineCore.deviceCreated = 1;
    SetMouseMapping();
    return true;
}

void ResizePresentation()
{
    // Does nothing before CreateRenderDevice or after a release.
    if (!presentDevice)
        return;
    int32_t width = 0, height = 0;
    presentDevice->GetTargetSize(&width, &height);
    if (width <= 0 || height <= 0)
        return; // minimised: nothing is presented
    fullViewport = {0, 0, width, height};
    viewSize = ChooseViewSize(!videoSettings.windowed && videoSettings.exclusiveFS);
    displayViewport = fullViewport;
    Letterbox();
    SetMouseMapping();
}

void ReleaseRenderDevice(bool full)
{
    ReleaseShaders();
    delete presentDevice;
    presentDevice = nullptr;
    for (int32_t &texture : screenTextures)
        texture = -1;
    imageTexture = -1;
    engineCore.deviceCreated = 0;
    if (full) {
        ReleaseDisplayModes();
        // A full release also marks the window state as uninitialised before the window is
        // destroyed.
        videoSettings.windowState = WindowStateUninitialised;
        Platform::DestroyWindow();
    }
}

void BuildScreenVertices()
{
    FillTemplate(screenVertices);
    // No half-pixel offset: GL samples pixel centres where Direct3D 9 needed the shift.
    const float u = screenPixelSize.width / screenTextureSize.width;
    // Each nonzero coordinate becomes the fraction of the texture that screen 0 fills, for example
    // 428 / 512 = 0.836 and 240 / 256 = 0.9375.
    const float v = screenPixelSize.height / screenTextureSize.height;
    // Only the 54 screen-quad vertices change; the image quad keeps 1.0 and spans the whole image
    // texture.
    for (int32_t i = 0; i < ImageQuadVertex; ++i) {
        if (screenVertices[i].u != 0.0f)
            screenVertices[i].u = u;
        if (screenVertices[i].v != 0.0f)
            screenVertices[i].v = v;
    }
    // Without a device only the array is filled; CreateRenderDevice calls this again once the
    // device exists.
    if (presentDevice)
        presentDevice->SetVertices(screenVertices, SCREEN_VERTEX_COUNT);
}

void CopyFrameBuffers()
{
    if (!presentDevice)
        return;
    presentDevice->BindTexture(-1);
    // The screen count is clamped to 0..4, so a count of 0 or below uploads nothing.
    const int32_t count = videoSettings.screenCount < 0 ? 0 : videoSettings.screenCount > 4 ? 4 : videoSettings.screenCount;
    // With textures at least 256 high, this is always 240 rows.
    const int32_t rows = ScreenUploadRows < (int32_t)screenTextureSize.height ? ScreenUploadRows : (int32_t)screenTextureSize.height;
    for (int32_t s = 0; s < count; ++s) {
        const ScreenBuffer &screen = screens[s];
        // A pitch wider than the texture is cut to the texture width, but the source stride stays
        // the full pitch.
        int32_t width = screen.pitch > (int32_t)screenTextureSize.width ? (int32_t)screenTextureSize.width : screen.pitch;
        // Skips any screen whose rows would reach past its pixel buffer.
        if (width <= 0 || (size_t)screen.pitch * rows > SCREEN_PIXEL_CAPACITY)
            continue;
        // A failed upload skips this screen for the frame.
        presentDevice->UpdateTexture(screenTextures[s], screen.pixels, screen.pitch, width, rows);
    }
}

void UploadImageTexture(int32_t width, int32_t height, const uint32_t *pixels)
{
    if (!presentDevice || !pixels || width <= 0 || height <= 0)
        return;
    presentDevice->BindTexture(-1);
    // The pitch is counted in pixels here, since block is uint32_t and row y starts at y * pitch.
    int32_t pitch = 0;
    uint32_t *block = (uint32_t *)presentDevice->LockTexture(imageTexture, &pitch);
    if (!block)
        return;
    // Rows beyond the texture and columns beyond the locked pitch are dropped; texels outside the
    // copied block keep their earlier contents.
    const int32_t rows = height > IMAGE_TEXTURE_HEIGHT ? IMAGE_TEXTURE_HEIGHT : height;
    const int32_t columns = width > pitch ? pitch : width;
    for (int32_t y = 0; y < rows; ++y)
        memcpy(block + (size_t)y * pitch, pixels + (size_t)y * width, (size_t)columns * 4);
    presentDevice->UnlockTexture(imageTexture);
}

void PresentFrame()
{
    // After a failed present, eight calls draw nothing while they count 8 down to 0; the eighth
    // rebuilds the window instead of drawing.
    if (deviceLostTimer > 0) {
        if (--deviceLostTimer == 0)
            RecreateWindow();
        return;
    }
    if (!presentDevice)
        return;

    // The whole target is cleared to opaque black, which makes the letterbox bars black, before
    // drawing is limited to the picture area.
    presentDevice->SetViewport(fullViewport);
    presentDevice->Clear(0xFF000000u);
    presentDevice->SetViewport(displayViewport);

    if (videoSettings.screenShader != lastShaderID) {
        // lastShaderID keeps the requested value even when it is out of range, so a bad index
        // binds entry 0 once rather than every frame.
        lastShaderID = videoSettings.screenShader;
        // A shader index outside the table binds the first entry.
        const int32_t index = lastShaderID >= 0 && lastShaderID < shaderCount ? lastShaderID : 0;
        const ShaderEntry &entry = shaders[index];
        presentDevice->SetFilter(entry.linear != 0);
        // Without shader support the table's filter still applies, but zero shader ids are bound.
        if (videoSettings.shaderSupport)
            presentDevice->BindShaders(entry.vertexShader, entry.pixelShader);
        else
            presentDevice->BindShaders(0, 0);
    }

    if (videoSettings.shaderSupport) {
        // Four registers of four floats: the screen and texture sizes, the texture size again, the
        // letterboxed view size, and the dimming factor dimPercent * dimMax in the first lane.
        const float constants[4][4] = {
            {screenPixelSize.width, screenPixelSize.height, screenTextureSize.width, screenTextureSize.height},
            {screenTextureSize.width, screenTextureSize.height, 0.0f, 0.0f},
            {viewSize.width, viewSize.height, 0.0f, 0.0f},
            {videoSettings.dimPercent * videoSettings.dimMax, 0.0f, 0.0f, 0.0f},
        };
        presentDevice->SetConstants(constants);
    }

    switch (videoSettings.screenCount) {
        case 1: DrawQuad(screenTextures[0], 0); break;
        case 2:
            DrawQuad(screenTextures[0], twoScreenVertexStart[0]);
            DrawQuad(screenTextures[1], twoScreenVertexStart[1]);
            break;
        case 3:
            for (int32_t s = 0; s < 3; ++s)
                DrawQuad(screenTextures[s], threeScreenVertexStart[s]);
            break;
        case 4:
            for (int32_t s = 0; s < 4; ++s)
                DrawQuad(screenTextures[s], 30 + 6 * s);
            break;
        // A screen count of 0, or any count outside 1..4, shows the image texture on the full-view
        // quad.
        default: DrawQuad(imageTexture, ImageQuadVertex); break;
    }

    // The countdown starts here, and RecreateWindow runs when it ends.
    if (!presentDevice->Present())
        deviceLostTimer = 8;
}

void UpdateScreenDimming()
{
    // While dimTimer is below dimLimit, the factor rises by 0.05 per call up to 1.0. Past the
    // limit it falls by 10% per call while above 0.25. From 1.0 it stops after 14 calls at about
    // 0.229, because 0.9^13 is 0.254 and still above 0.25.
    if (videoSettings.dimTimer < videoSettings.dimLimit) {
        if (videoSettings.dimPercent < 1.0f) {
            videoSettings.dimPercent += 0.05f;
            if (videoSettings.dimPercent > 1.0f)
                videoSettings.dimPercent = 1.0f;
        }
    }
    else if (videoSettings.dimPercent > 0.25f) {
        videoSettings.dimPercent *= 0.9f;
    }
}

void SetScreenVertices(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e)
{
    // The values are stored unchecked; DrawQuad skips any start above 54 at draw time.
    twoScreenVertexStart[0] = a;
    twoScreenVertexStart[1] = b;
    threeScreenVertexStart[0] = c;
    threeScreenVertexStart[1] = d;
    threeScreenVertexStart[2] = e;
}
