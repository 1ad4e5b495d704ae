/*
 * Opens and closes the developer menu. Opening saves whichever generation's state is running into
 * devMenu.savedState, replaces it, and passes the paused bit to ChangeChannelState for each
 * channel. Closing restores that saved state and clears the paused bit again. OpenDevMenu must run
 * before CloseDevMenu, so that savedState holds the state to return to.
 */
#include "Dev/DevMenu.hpp"

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Generation.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/SceneInfo.hpp"

// The menu starts on the main screen, so RunDevMenuScreen has a screen to run even before
// OpenDevMenu.
DevMenuState devMenu = [] {
    DevMenuState state{};
    state.screen = DevMenuMain;
    return state;
}();

void OpenDevMenu()
{
    devMenu.screen = DevMenuMain;
    devMenu.selection = 0;
    devMenu.scroll = 0;
    devMenu.repeatTimer = 0;

    if (LegacyGenerationRunning()) {
        // savedState is 8 bits wide, so only a legacy state that fits in a byte survives the round
        // trip to CloseDevMenu.
        devMenu.savedState = (uint8_t)engineCore.legacyState;
        engineCore.legacyState = 0;
    }
    else {
        devMenu.savedState = sceneInfo.state;
        sceneInfo.state = EngineStateDeveloperMenu;
        // The software screen is presented over a paused video until the menu closes.
        if (devMenu.savedState == EngineStateVideo)
            videoSettings.screenCount = 1;
    }
#if KOBU_LEGACY
    devMenu.generationOnOpen = (uint8_t)engineCore.generation;
#endif

    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, 0, ChannelPausedBit);
}

void CloseDevMenu()
{
    if (LegacyGenerationRunning()) {
        engineCore.legacyState = devMenu.savedState;
    }
    else {
        // Undoes the single software screen set on opening over a video, before the video state
        // itself returns.
        if (devMenu.savedState == EngineStateVideo)
            videoSettings.screenCount = 0;
        sceneInfo.state = devMenu.savedState;
    }

    for (ChannelInfo &channel : channels)
        ChangeChannelState(channel, ChannelPausedBit, 0);
}

void RunDevMenuScreen()
{
    currentScreen = &screens[0];
    if (devMenu.screen)
        devMenu.screen();
}
