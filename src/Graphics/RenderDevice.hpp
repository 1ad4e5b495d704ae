#pragma once
// Presentation of the software screens through the platform's presentation device: screen sizing
// to the display's aspect ratio, one texture per screen and one for still images, the five
// layouts, letterboxing, idle dimming and recovery from a failed present.

#include <cstdint>

#include "Graphics/Shaders.hpp" // InitShaders follows every device creation
#include "Platform/PlatformPresent.hpp"

constexpr int32_t SCREEN_VERTEX_COUNT = 60;
constexpr int32_t IMAGE_TEXTURE_WIDTH = 1024;
constexpr int32_t IMAGE_TEXTURE_HEIGHT = 512;

struct FloatSize {
    float width;
    float height;
};

// The device; null while there is none.
extern Platform::PresentDevice *presentDevice;
// Device textures of the four screens and of still images and video frames; -1 without a device.
extern int32_t screenTextures[4];
extern int32_t imageTexture;
// The vertex buffer's contents: nine screen quads and the image quad, six vertices each.
extern Platform::DeviceVertex screenVertices[SCREEN_VERTEX_COUNT];

extern FloatSize viewSize;          // picture area on the display, in pixels
extern FloatSize screenPixelSize;   // size of screen 0
extern FloatSize screenTextureSize; // size of the screen textures
extern Platform::DeviceViewport fullViewport;
extern Platform::DeviceViewport displayViewport; // the letterboxed picture area
// The shader whose states are bound; -1 forces a rebind.
extern int32_t lastShaderID;
extern int32_t &lastPresentedShader;
// First vertices of the two-screen and three-screen layouts (SetScreenVertices).
extern uint8_t twoScreenVertexStart[2];
extern uint8_t threeScreenVertexStart[3];
// Frames until the device is rebuilt after a failed present; 0 while it is fine.
extern int32_t deviceLostTimer;

// Creates the device and its textures and sizes the screens. False when any of it fails (what
// was made stays until ReleaseRenderDevice).
bool CreateRenderDevice();

// The drawable changed size (a window resized or maximised by the user or the window manager):
// the picture is fitted to it again, letterboxed, as at device creation. The screens keep the
// size the device was created with; a device rebuild (RecreateWindow) sizes them anew.
void ResizePresentation();

// Releases the device, its textures and the shaders. Full (shutdown) also drops the display-mode
// list and the window.
void ReleaseRenderDevice(bool full);

// Fills the vertex buffer from the template for the current sizes.
void BuildScreenVertices();

// Uploads screens 0 to screenCount - 1 (at most 4) into their textures.
void CopyFrameBuffers();

// Copies `height` rows of `width` 0xAARRGGBB pixels (rows packed) into the image texture's top left.
void UploadImageTexture(int32_t width, int32_t height, const uint32_t *pixels);

// Draws and presents one frame.
void PresentFrame();

// Moves the brightness factor one step: up while input keeps coming, down once the idle limit passed.
void UpdateScreenDimming();

// First vertices of the two-screen layout (a, b) and of the three-screen layout (c, d, e).
void SetScreenVertices(uint8_t a, uint8_t b, uint8_t c, uint8_t d, uint8_t e);
