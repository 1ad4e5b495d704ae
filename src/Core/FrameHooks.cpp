// The frame loop's per-frame steps around the game frame: the focus pause and the developer
// controls on controller 1.

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/Generation.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Settings.hpp"
#include "Dev/DevMenu.hpp"
#include "Input/Controllers.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/UserCore.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

// Pauses the audio channels while the window has lost focus and resumes them when focus comes
// back. Only channels this function paused are resumed: channelFocusPaused records each channel
// that was playing when focus went, so a channel the game paused itself stays paused. Bit 0 of
// focusPaused makes the pausing happen once per loss of focus rather than every frame.
void UpdateFocusPause()
{
    if (settingsValues.disableFocusPause) {
        engineCore.focusPaused = 0;
        return;
    }
    // Without a user core, focus is treated as kept.
    const bool focusLost = userCore && userCore->CheckFocusLost();
    if (focusLost) {
        if (engineCore.focusPaused & 1)
            return;
        engineCore.focusPaused = 1;
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
            engineCore.channelFocusPaused[c] = 0;
            if (!(ChannelStateOf(channels[c]) & ChannelPausedBit)) {
                ChangeChannelState(channels[c], 0, ChannelPausedBit);
                engineCore.channelFocusPaused[c] = 1;
            }
        }
    }
    else if (engineCore.focusPaused) {
        engineCore.focusPaused = 0;
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
            if (engineCore.channelFocusPaused[c])
                ChangeChannelState(channels[c], ChannelPausedBit, 0);
            engineCore.channelFocusPaused[c] = 0;
        }
    }
}

// Developer controls on controller 1, active only with the developer menu enabled and controller
// debugging set. Select opens or closes the developer menu. Holding the left bumper lets the
// triggers switch frame stepping or pick the game speed.
void ProcessControllerDebugging()
{
    if (!engineCore.devMenu || !settingsValues.enableControllerDebugging)
        return;

    if (controllers[1].keySelect.press) {
#if KOBU_LEGACY
        // In legacy builds a legacyState of 0 also counts as the menu showing, so Select closes
        // it.
        const bool menuShowing = sceneInfo.state == EngineStateDeveloperMenu || engineCore.legacyState == 0;
#else
        const bool menuShowing = sceneInfo.state == EngineStateDeveloperMenu;
#endif
        if (!menuShowing)
            OpenDevMenu();
        else
            CloseDevMenu();
    }

#if KOBU_LEGACY
    const bool legacy = LegacyGenerationRunning();
    const int32_t stepBit = legacy ? Legacy::StageStateFrameStepBit : FrameStepBit;
    int32_t state = legacy ? Legacy::stageState : sceneInfo.state;
#else
    const bool legacy = false;
    const int32_t stepBit = FrameStepBit;
    int32_t state = sceneInfo.state;
#endif
    // States that do not take the frame-step bit keep their value; the game speed still follows
    // the bumpers and triggers in every state.
    const bool takesBit = StateTakesFrameStep(state, legacy);

    auto pulled = [](const TriggerState &trigger) {
        return trigger.keyTrigger.down || trigger.triggerDelta >= 0.3f;
    };

    // Example: bumper held, left trigger at 0.5 and right bumper pressed in a state that takes the
    // bit gives the step bit set and frameStepRequest 1. With the left trigger released instead,
    // the bit clears and the right trigger picks speed 8 or 1.
    if (triggerL[1].keyBumper.down) {
        if (takesBit) {
            if (pulled(triggerL[1]))
                state |= stepBit;
            else
                state &= ~stepBit;
        }
        if (takesBit && (state & stepBit)) {
            if (triggerR[1].keyBumper.press)
                engineCore.frameStepRequest = 1;
        }
        else {
            engineCore.gameSpeed = pulled(triggerR[1]) ? 8 : 1;
        }
    }
    else {
        // Letting go of the bumper turns only speed 8 back to 1, so a speed set by other code is
        // kept.
        if (engineCore.gameSpeed == 8)
            engineCore.gameSpeed = 1;
        if (takesBit)
            state &= ~stepBit;
    }

    // States that do not take the bit are never written back, so the code above cannot change
    // them.
    if (!takesBit)
        return;
#if KOBU_LEGACY
    if (legacy) {
        Legacy::stageState = state;
        return;
    }
#endif
    // The state is stored as 8 bits here, while the legacy stage state keeps its full int32.
    sceneInfo.state = (uint8_t)state;
}
