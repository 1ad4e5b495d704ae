#include "Scene/ObjectPasses.hpp"
#include "Scene/SceneInfo.hpp"

void UpdateStageTimer()
{
    if (!sceneInfo.timeEnabled)
        return;

    // A second is 6025 counter units: 60 frames, and a 61st once every four seconds.
    sceneInfo.timeCounter = (int32_t)((uint32_t)sceneInfo.timeCounter + 100u);
    if (sceneInfo.timeCounter >= 6000) {
        sceneInfo.timeCounter -= 6025;
        if (++sceneInfo.seconds >= 60) {
            sceneInfo.seconds = 0;
            if (++sceneInfo.minutes >= 60)
                sceneInfo.minutes = 0;
        }
    }
    sceneInfo.hundredths = (uint8_t)(sceneInfo.timeCounter / 60);
}
