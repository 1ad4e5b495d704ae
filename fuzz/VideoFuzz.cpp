// Fuzz target: any bytes as an Ogg Theora video, through LoadVideo, then stepped frame by frame to
// its end with the clock far ahead, so every packet is decoded and uploaded into a recorded image
// texture.

#include <cstddef>
#include <cstdint>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Video.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/PlatformWindow.hpp"
#include "Scene/SceneInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Video/Fuzz.ogv", data, size);

    // One recording device (on the headless window) for the whole run: its image texture takes the
    // uploads.
    static Platform::PresentDevice *device = []() {
        Platform::WindowDescription window;
        window.width = 848;
        window.height = 480;
        return Platform::CreateWindow(window) ? Platform::CreatePresentDevice(Platform::DeviceParameters()) : nullptr;
    }();
    static const int32_t texture =
        device ? device->CreateTexture(Platform::TextureARGB32, IMAGE_TEXTURE_WIDTH, IMAGE_TEXTURE_HEIGHT) : -1;
    presentDevice = device;
    imageTexture = texture;
    videoSettings.shaderSupport = size % 3 != 0;

    sceneInfo.state = EngineStateRunScene;
    if (!LoadVideo("Fuzz.ogv", 0.0, nullptr)) {
        FuzzCheck(!VideoPlaying() && sceneInfo.state == EngineStateRunScene, "a refused video leaves no state");
        presentDevice = nullptr;
        return 0;
    }
    // Without a music stream the clock goes on from engineCore.imageTimer: far ahead, every step
    // decodes a frame.
    for (int32_t step = 0; step < 4096 && sceneInfo.state == EngineStateVideo; ++step) {
        engineCore.imageTimer = 1e9;
        ProcessVideo();
    }
    FuzzCheck(sceneInfo.state == EngineStateRunScene || VideoPlaying(), "the video ends in the saved state");
    while (VideoPlaying()) {
        engineCore.imageTimer = 1e9;
        ProcessVideo();
    }
    presentDevice = nullptr;
    return 0;
}
