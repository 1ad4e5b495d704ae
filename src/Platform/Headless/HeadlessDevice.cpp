// The headless presentation device: records every call of a frame and keeps CPU copies of the
// textures, so the render device code is tested without a display.

#include <cstdio>
#include <cstring>

#include "Platform/Headless/HeadlessPlatform.hpp"

namespace Platform {

using Headless::state;

namespace {

// At most this many presented frames are kept; past that the oldest one is dropped.
constexpr size_t KeptFrames = 64;

// Expands 5-6-5 channels to 8 bits by copying their top bits into the low ones, so full channels
// stay full. For example, r = 31 gives 31<<3 | 31>>2 = 248 | 7 = 255, and 0 stays 0. Alpha is
// always opaque.
uint32_t WidenRGB565(uint16_t pixel)
{
    const uint32_t r = (pixel >> 11) & 0x1F, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Everything recorded lives in Headless::state, so tests can still read it after the device is
// destroyed. The device object itself keeps only the current viewport and the bound texture.
class HeadlessDevice final : public PresentDevice {
public:
    // Marking the device closed lets CreatePresentDevice make a new one.
    ~HeadlessDevice() override { state.device.open = false; }

    bool ShaderSupport() override { return state.device.shaderSupport; }

    void GetTargetSize(int32_t *width, int32_t *height) override
    {
        *width = state.device.targetWidth;
        *height = state.device.targetHeight;
    }

    // Texture ids are 0-based indices into state.device.textures and are never reused; new pixels
    // start at zero. A switched-on failure or a non-positive size returns -1.
    int32_t CreateTexture(int32_t format, int32_t width, int32_t height) override
    {
        if (state.failures.textureCreate || width <= 0 || height <= 0)
            return -1;
        Headless::RecordedTexture texture;
        texture.format = format;
        texture.width = width;
        texture.height = height;
        texture.pixels.assign((size_t)width * (size_t)height, 0);
        state.device.textures.push_back(std::move(texture));
        return (int32_t)state.device.textures.size() - 1;
    }

    // Copies a width by rows region into the texture's top-left corner, with rowLength as the
    // source stride in pixels. RGB565 sources are widened to 32 bits, and other formats are copied
    // as 32-bit values. A region larger than the texture, a stride shorter than the width or a
    // switched-on lock failure rejects the whole upload.
    bool UpdateTexture(int32_t id, const void *pixels, int32_t rowLength, int32_t width, int32_t rows) override
    {
        Headless::RecordedTexture *texture = Texture(id);
        if (!texture || state.failures.textureLock || !pixels || width > texture->width || rows > texture->height
            || rowLength < width)
            return false;
        for (int32_t y = 0; y < rows; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const size_t from = (size_t)y * rowLength + x;
                texture->pixels[(size_t)y * texture->width + x] = texture->format == TextureRGB565
                                                                      ? WidenRGB565(((const uint16_t *)pixels)[from])
                                                                      : ((const uint32_t *)pixels)[from];
            }
        }
        texture->uploads++;
        return true;
    }

    // Hands out a zeroed staging buffer for the full texture, in 32-bit words rounded up from the
    // byte size. For example, a 3 by 1 RGB565 texture needs 6 bytes, so 2 words. The pitch
    // reported is the texture's width.
    void *LockTexture(int32_t id, int32_t *pitch) override
    {
        Headless::RecordedTexture *texture = Texture(id);
        if (!texture || state.failures.textureLock)
            return nullptr;
        const size_t bytes = (size_t)texture->width * texture->height * (texture->format == TextureRGB565 ? 2 : 4);
        texture->staging.assign((bytes + 3) / 4, 0);
        *pitch = texture->width;
        return texture->staging.data();
    }

    // The staging buffer is moved out first, so a second unlock finds it empty and does nothing.
    // The upload then covers the whole texture, with its width as the stride.
    void UnlockTexture(int32_t id) override
    {
        Headless::RecordedTexture *texture = Texture(id);
        if (!texture || texture->staging.empty())
            return;
        std::vector<uint32_t> staging = std::move(texture->staging);
        texture->staging.clear();
        UpdateTexture(id, staging.data(), texture->width, texture->width, texture->height);
    }

    // Shader ids are 1-based positions in state.device.shaders, so 0 means the compile failed. The
    // source is kept as text for inspection.
    int32_t CompileShader(int32_t stage, const char *source, char *log, int32_t logSize) override
    {
        if (log && logSize > 0)
            log[0] = 0;
        const bool fails = stage == ShaderStageVertex ? state.failures.vertexShader : state.failures.pixelShader;
        if (fails) {
            if (log && logSize > 0)
                snprintf(log, (size_t)logSize, "%s", "headless: compile failure switched on");
            return 0;
        }
        state.device.shaders.push_back({stage, source ? source : "", false});
        return (int32_t)state.device.shaders.size();
    }

    // After the switched-on failure, linking checks only that both ids name compiled shaders that
    // have not been released.
    bool LinkShaders(int32_t vertexShader, int32_t pixelShader, char *log, int32_t logSize) override
    {
        if (log && logSize > 0)
            log[0] = 0;
        const auto compiled = [](int32_t id) {
            return id > 0 && id <= (int32_t)state.device.shaders.size() && !state.device.shaders[(size_t)id - 1].released;
        };
        const char *problem = state.failures.linkShaders                          ? "headless: link failure switched on"
                              : !compiled(vertexShader) || !compiled(pixelShader) ? "headless: a stage is not compiled"
                                                                                  : nullptr;
        if (problem && log && logSize > 0)
            snprintf(log, (size_t)logSize, "%s", problem);
        return !problem;
    }

    // Release only marks the record, so ids stay stable and later links that use it fail.
    void ReleaseShader(int32_t shader) override
    {
        if (shader > 0 && shader <= (int32_t)state.device.shaders.size())
            state.device.shaders[shader - 1].released = true;
    }

    void BindShaders(int32_t vertexShader, int32_t pixelShader) override
    {
        state.device.frame.shaderBinds++;
        state.device.frame.vertexShader = vertexShader;
        state.device.frame.pixelShader = pixelShader;
    }

    void SetConstants(const float constants[4][4]) override
    {
        memcpy(state.device.frame.constants, constants, sizeof(state.device.frame.constants));
    }

    // The viewport is kept for the draws that follow, and every one set is also recorded in the
    // frame.
    void SetViewport(const DeviceViewport &viewport) override
    {
        current = viewport;
        state.device.frame.viewports.push_back(viewport);
    }

    void Clear(uint32_t colour) override
    {
        state.device.frame.cleared = true;
        state.device.frame.clearColour = colour;
    }

    void SetFilter(bool linear) override { state.device.frame.linear = linear; }

    // Only the last vertex upload is kept, and a negative count stores none.
    void SetVertices(const DeviceVertex *vertices, int32_t count) override
    {
        state.device.vertices.assign(vertices, vertices + (count > 0 ? count : 0));
        state.device.vertexUploads++;
    }

    void BindTexture(int32_t texture) override { boundTexture = texture; }

    // Each draw copies the bound texture, shaders, filter, constants and viewport as they are at
    // the call, so later changes do not alter draws already recorded.
    void DrawTriangles(int32_t firstVertex, int32_t triangles) override
    {
        Headless::RecordedDraw draw;
        Headless::RecordedFrame &frame = state.device.frame;
        draw.texture = boundTexture;
        draw.firstVertex = firstVertex;
        draw.triangles = triangles;
        draw.vertexShader = frame.vertexShader;
        draw.pixelShader = frame.pixelShader;
        draw.linear = frame.linear;
        memcpy(draw.constants, frame.constants, sizeof(draw.constants));
        draw.viewport = current;
        frame.draws.push_back(draw);
    }

    // The frame is recorded even when the switched-on failure makes the present fail, but
    // presentCount counts only the successful ones. Draws, viewports and the clear start empty in
    // the next frame.
    bool Present() override
    {
        state.device.presentCalls++;
        Headless::RecordedFrame &frame = state.device.frame;
        frame.presented = !state.failures.present;
        if (frame.presented)
            state.presentCount++;
        // Dropping the front keeps the newest frames, with the newest at the back.
        if (state.device.frames.size() >= KeptFrames)
            state.device.frames.erase(state.device.frames.begin());
        state.device.frames.push_back(frame);
        // The bound state carries over into the next frame, as on a real device.
        Headless::RecordedFrame next;
        next.vertexShader = frame.vertexShader;
        next.pixelShader = frame.pixelShader;
        next.linear = frame.linear;
        memcpy(next.constants, frame.constants, sizeof(next.constants));
        frame = next;
        return !state.failures.present;
    }

    void KeepPresentedFrames(bool) override {}
    // Reading pixels back always fails on this device.
    bool ReadPixels(int32_t, int32_t, int32_t, int32_t, uint32_t *) override { return false; }

private:
    // Null for any id outside the recorded textures, including the -1 returned by a failed create.
    Headless::RecordedTexture *Texture(int32_t id)
    {
        if (id < 0 || id >= (int32_t)state.device.textures.size())
            return nullptr;
        return &state.device.textures[(size_t)id];
    }

    DeviceViewport current;
    // -1 until BindTexture is called; each draw records whatever is bound at the time.
    int32_t boundTexture = -1;
};

} // namespace

namespace Headless {

// n counts back from the newest presented frame, so 0 is the latest and 1 the one before it. An n
// past the kept frames gives null.
const RecordedFrame *PresentedFrameBack(int32_t n)
{
    if (n < 0 || n >= (int32_t)state.device.frames.size())
        return nullptr;
    return &state.device.frames[state.device.frames.size() - 1 - (size_t)n];
}

} // namespace Headless

// Fails with the switched-on failure, without an open window, or while a device is already open. A
// factory set by a test takes over when present. Otherwise the whole device record is reset except
// the shader-support setting, and the target takes the window's client size.
PresentDevice *CreatePresentDevice(const DeviceParameters &parameters)
{
    if (state.failures.presenter || !state.windowOpen || state.device.open)
        return nullptr;
    if (state.deviceFactory) {
        PresentDevice *device = state.deviceFactory(parameters);
        if (device)
            state.presentersCreated++;
        return device;
    }
    const bool shaderSupport = state.device.shaderSupport;
    state.device = Headless::DeviceRecord();
    state.device.shaderSupport = shaderSupport;
    state.device.open = true;
    state.device.parameters = parameters;
    state.device.targetWidth = state.clientWidth;
    state.device.targetHeight = state.clientHeight;
    state.presentersCreated++;
    return new HeadlessDevice();
}

// Displays

int32_t GetDisplayCount()
{
    return (int32_t)state.displays.size();
}

int32_t GetWindowDisplay()
{
    // The window is always reported on the first display.
    return 0;
}

void GetDesktopSize(int32_t display, int32_t *width, int32_t *height)
{
    // An unknown display reports a size of 0 by 0.
    const bool known = display >= 0 && display < (int32_t)state.displays.size();
    *width = known ? state.displays[(size_t)display].width : 0;
    *height = known ? state.displays[(size_t)display].height : 0;
}

void GetDisplayBounds(int32_t display, DeviceViewport *bounds)
{
    *bounds = DeviceViewport();
    GetDesktopSize(display, &bounds->width, &bounds->height);
    // Displays are laid out side by side from left to right, so x is the sum of the widths before
    // this one and y stays 0. For example, widths 1920 and 1280 put display 1 at x 1920.
    for (int32_t d = 0; d < display && d < (int32_t)state.displays.size(); ++d)
        bounds->x += state.displays[(size_t)d].width;
}

void GetDisplayIdentifier(int32_t display, char *text, int32_t size)
{
    if (!text || size <= 0)
        return;
    const bool known = display >= 0 && display < (int32_t)state.displays.size();
    // An unknown display gives the empty text, and the text is cut to fit size.
    snprintf(text, (size_t)size, "%s", known ? state.displays[(size_t)display].identifier.c_str() : "");
}

int32_t GetDisplayModeList(int32_t display, DisplayMode *modes, int32_t capacity)
{
    if (display < 0 || display >= (int32_t)state.displays.size())
        return 0;
    const std::vector<DisplayMode> &list = state.displays[(size_t)display].modes;
    // Copies at most capacity modes but returns the full count, so a caller may pass null modes to
    // learn the size first.
    for (int32_t m = 0; modes && m < capacity && m < (int32_t)list.size(); ++m)
        modes[m] = list[(size_t)m];
    return (int32_t)list.size();
}

} // namespace Platform
