#include "Dev/DevMenu.hpp"

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/SceneInfo.hpp"

void (*DevMenuState)() = nullptr;
int32_t reloadRequested = 0;

namespace {

// What the menu returns to.
int32_t devMenuSavedState = 0;
EngineGeneration devMenuGeneration = 5;

int32_t devMenuSelection = 0;

} // namespace

// The menu's screens are not drawn yet; the main screen does nothing.
void DevMenuMain() {}

void OpenDevMenu()
{
    DevMenuState = DevMenuMain;
    devMenuSelection = 0;
    (void)devMenuSelection;

    devMenuGeneration = engineCore.generation;
#if KOBU_LEGACY
    if (engineCore.generation == 3 || engineCore.generation == 4) {
        devMenuSavedState = engineCore.legacyState;
        engineCore.legacyState = 0;
    }
    else
#endif
    {
        devMenuSavedState = sceneInfo.state;
        sceneInfo.state = EngineStateDeveloperMenu;
        if (devMenuSavedState == EngineStateVideo)
            videoSettings.screenCount = 1;
    }

    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, 0, ChannelPausedBit);
}

void CloseDevMenu()
{
#if KOBU_LEGACY
    if (devMenuGeneration == 3 || devMenuGeneration == 4) {
        engineCore.legacyState = devMenuSavedState;
    }
    else
#endif
    {
        if (sceneInfo.state == EngineStateVideo)
            videoSettings.screenCount = 0;
        sceneInfo.state = (uint8_t)devMenuSavedState;
    }

    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, ChannelPausedBit, 0);
}
