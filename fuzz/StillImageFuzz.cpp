// Fuzz target: any bytes as a still picture through LoadImage: the PNG decoder, the size check
// and the start of the still-image state (no render device: the texture upload is skipped).

#include <cstddef>
#include <cstdint>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Graphics/StillImage.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/SceneInfo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    sceneInfo.state = EngineStateRunScene;
    videoSettings.screenShader = 0;
    videoSettings.screenCount = 1;
    FuzzDataFile("Data/Images/Fuzz.png", data, size);
    const bool32 shown = LoadImage("Fuzz.png", 1.0, 30.0, nullptr);
    FuzzCheck(shown ? sceneInfo.state == EngineStateShowImage && videoSettings.screenCount == 0
                    : sceneInfo.state == EngineStateRunScene && videoSettings.screenCount == 1,
              "LoadImage changes the state exactly when it reads a picture");
    if (shown) {
        FuzzCheck(engineCore.imageSavedState == EngineStateRunScene, "the image returns to the running scene");
        // Back to the scene for the next run.
        sceneInfo.state = EngineStateRunScene;
    }
    return 0;
}
