#include "Graphics/StillImage.hpp"

#include <cstdio>

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Graphics/ImagePng.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/SceneInfo.hpp"

bool32 LoadImage(const char *name, double displayLength, double fadeSpeed, SkipCallback skipCallback)
{
    if (!name)
        return 0;
    char path[0x100];
    if (snprintf(path, sizeof(path), "Data/Images/%s", name) >= (int32_t)sizeof(path)) {
        PrintLog(LogNormal, "ERROR: image name too long: %.64s...", name);
        return 0;
    }

    ImagePNG image;
    if (!image.Load(path, 0))
        return 0;

    if (image.width == IMAGE_TEXTURE_WIDTH && image.height == IMAGE_TEXTURE_HEIGHT)
        UploadImageTexture(image.width, image.height, (const uint32_t *)image.pixels);
    else
        PrintLog(LogNormal, "ERROR: Images must be 1024x512!");

    // An image started while another one shows takes its place and returns where that one would
    // have: remembering the image state itself would show the picture again for ever.
    if (sceneInfo.state != EngineStateShowImage) {
        engineCore.savedScreenShader = videoSettings.screenShader;
        engineCore.imageSavedState = sceneInfo.state;
    }
    if (fadeSpeed > 0.0) {
        // Faded in from black.
        videoSettings.dimMax = 0.0f;
        engineCore.imageFadeSpeed = fadeSpeed / 60.0;
    }
    else {
        // No fades: full brightness at once, and one step of -1 ends the display in the first
        // frame after its time (from a fade level of 0 the picture would show black).
        videoSettings.dimMax = 1.0f;
        engineCore.imageFadeSpeed = -1.0;
    }
    videoSettings.screenShader = STILL_IMAGE_SHADER;
    videoSettings.screenCount = 0;
    engineCore.imageTimer = displayLength;
    engineCore.imageSkipCallback = skipCallback;
    sceneInfo.state = EngineStateShowImage;
    // The palette goes with the image; the pixel block is left to its pool.
    return 1;
}
