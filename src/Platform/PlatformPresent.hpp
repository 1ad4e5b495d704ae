#pragma once
// The presentation device: what the render device code drives to put the software screens on the
// window. One interface, several devices: OpenGL 3.3 on the game window, SDL's own renderer when no
// such context can be had (no programmable shaders), and the headless recorder of the tests.

#include <cstdint>

namespace Platform {

// A rectangle of the drawable in pixels, top-left origin.
struct DeviceViewport {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// One vertex of the screen quads: position in clip space, colour 0xAARRGGBB, texture coordinate.
struct DeviceVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(DeviceVertex) == 24);

enum DeviceTextureFormat : int32_t {
    TextureRGB565 = 0, // 16-bit screens
    TextureARGB32 = 1, // 0xAARRGGBB words: still images and video frames
};

enum ShaderStage : int32_t {
    ShaderStageVertex = 0,
    ShaderStagePixel = 1,
};

// What the device is created for.
struct DeviceParameters {
    int32_t exclusive = 0;       // exclusive full screen
    int32_t vsync = 1;           // swap with the display's refresh (exclusive full screen only)
    int32_t tripleBuffering = 0; // asked for, not guaranteed
};

class PresentDevice {
public:
    virtual ~PresentDevice() = default;

    // Programmable screen shaders are available.
    virtual bool ShaderSupport() = 0;
    // Size of the drawable in pixels: the full viewport right after creation.
    virtual void GetTargetSize(int32_t *width, int32_t *height) = 0;

    // Textures: an id of 0 or more, -1 when it cannot be created.
    virtual int32_t CreateTexture(int32_t format, int32_t width, int32_t height) = 0;
    // Uploads `rows` rows of `width` pixels (2 or 4 bytes each by format) into the texture's top
    // left, source rows `rowLength` pixels apart. False when the texture cannot take them.
    virtual bool UpdateTexture(int32_t texture, const void *pixels, int32_t rowLength, int32_t width, int32_t rows) = 0;
    // A CPU staging block of the whole texture (`*pitch` pixels a row); null when it cannot be
    // locked. UnlockTexture uploads it.
    virtual void *LockTexture(int32_t texture, int32_t *pitch) = 0;
    virtual void UnlockTexture(int32_t texture) = 0;

    // Screen shaders. A compiled stage is an id above 0; 0 when it failed, with the compiler's
    // messages in log (may be empty). Stage 0 in BindShaders means the built-in passthrough half.
    virtual int32_t CompileShader(int32_t stage, const char *source, char *log, int32_t logSize) = 0;
    // Whether two compiled stages make a program together (what one hands on, the other reads);
    // false, with the linker's messages in log (may be empty), when they do not.
    virtual bool LinkShaders(int32_t vertexShader, int32_t pixelShader, char *log, int32_t logSize) = 0;
    virtual void ReleaseShader(int32_t shader) = 0;
    virtual void BindShaders(int32_t vertexShader, int32_t pixelShader) = 0;
    // The four constant registers c0-c3 of the bound shaders.
    virtual void SetConstants(const float constants[4][4]) = 0;

    virtual void SetViewport(const DeviceViewport &viewport) = 0;
    virtual void Clear(uint32_t colour) = 0;
    virtual void SetFilter(bool linear) = 0;
    // Replaces the vertex buffer's contents.
    virtual void SetVertices(const DeviceVertex *vertices, int32_t count) = 0;
    virtual void BindTexture(int32_t texture) = 0;
    // Triangle list: `triangles` triangles from `firstVertex`, textured with the bound texture.
    virtual void DrawTriangles(int32_t firstVertex, int32_t triangles) = 0;
    // Shows the frame. False when presenting failed.
    virtual bool Present() = 0;

    // Keeps a copy of each presented frame for ReadPixels (costs a read-back per frame).
    virtual void KeepPresentedFrames(bool keep) = 0;
    // Pixels of the last kept frame as 0xAARRGGBB, rows top first; false when none is kept.
    virtual bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t *pixels) = 0;
};

// Creates the device on the game window; null when it cannot be made. Delete it to release it.
PresentDevice *CreatePresentDevice(const DeviceParameters &parameters);

// Displays and their modes.
struct DisplayMode {
    int32_t width;
    int32_t height;
    int32_t refreshRate;
    int32_t format; // bits per pixel
};
static_assert(sizeof(DisplayMode) == 16);

int32_t GetDisplayCount();
// The display showing most of the window (0 without a window).
int32_t GetWindowDisplay();
// Current desktop size of a display; 0 x 0 for an unknown one.
void GetDesktopSize(int32_t display, int32_t *width, int32_t *height);
// The display's rectangle in desktop coordinates.
void GetDisplayBounds(int32_t display, DeviceViewport *bounds);
// A text that names the display's device; it changes when another device is attached.
void GetDisplayIdentifier(int32_t display, char *text, int32_t size);
// The display's full-screen modes, ascending (size, then refresh rate); returns how many there are
// (at most capacity written; modes may be null to count).
int32_t GetDisplayModeList(int32_t display, DisplayMode *modes, int32_t capacity);

} // namespace Platform
