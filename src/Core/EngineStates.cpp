/*
 * Advances the generation 5 engine one frame by sceneInfo.state: scene load, the running, paused
 * and frozen passes, developer menu, video, still image and error bars. States below the developer
 * menu may carry FrameStepBit; they then advance one pass only when engineCore.frameStepRequest is
 * set, and clear it. The setters keep the bit when it was on.
 */
#include "Core/EngineStates.hpp"

#include <cstdio>
#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Log.hpp"
#include "Core/MainLoop.hpp"
#include "Dev/DebugValues.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Video.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevices.hpp"
#include "Mods/ModCallbacks.hpp"
#include "Scene/BuiltInClasses.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/DrawPass.hpp"
#include "Scene/LayerScroll.hpp"
#include "Scene/ObjectPasses.hpp"
#include "Scene/Scene.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/Achievements.hpp"
#include "User/UserCore.hpp"
#include "User/RequestOrigin.hpp"

namespace {

// Steps 1 to 6 of a scene load; false when there is no scene list (the state is then 13).
bool LoadCurrentScene()
{
    if (!sceneInfo.listData) {
        sceneInfo.state = EngineStateNoScenes;
        return false;
    }
    // Mod files are refreshed before the scene is read; reloadPending is not cleared here.
    if (devMenu.reloadPending)
        RefreshModFiles(false, true);

    LoadScene();
    LoadSceneFile();
    StartObjects();

    // Registered again on every scene load, after StartObjects.
    AddDebugValue("Show Hitboxes", &showHitboxes, 1, 0, 1);
    AddDebugValue("Show Palettes", &engineCore.showPalettes, 1, 0, 1);
    AddDebugValue("Show Obj Range", &engineCore.showObjectRange, 2, 0, 2);
    AddDebugValue("Show Obj Info", &engineCore.showObjectInfo, 2, 0, 2);
    if (userCore)
        userCore->StageLoad();
    for (int32_t g = 0; g < 16; ++g) {
        char name[16];
        // Sixteen bytes fit "Draw Group 15" and its terminator.
        snprintf(name, sizeof(name), "Draw Group %d", g);
        AddDebugValue(name, &engineCore.drawGroupVisible[g], 1, 0, 1);
    }
    return true;
}

// Runs pass (with its repetitions while the state stays as it is), then the achievements and the
// draw pass.
void RunRepeatedPass(uint8_t state, void (*pass)())
{
    ProcessInputDevices();
    int32_t repetitions = 0;
    // The pass runs at least once. With gameSpeed 8 it runs up to 8 times, stopping early when a
    // pass changes the state.
    do {
        pass();
        ++repetitions;
    } while (repetitions < engineCore.gameSpeed && sceneInfo.state == state);
    // Achievements and drawing run once per frame, however many passes ran.
    ProcessAchievements();
    DrawObjectGroups();
}

void RunningPass()
{
    UpdateStageTimer();
    ProcessObjects();
    UpdateLayerScroll();
}

void StepStillImage()
{
    ProcessInputDevices();
    // References, so the writes below go straight to the shared values.
    float &fade = videoSettings.dimMax;
    double &speed = engineCore.imageFadeSpeed;

    // Fade in, hold, fade out. Example: from fade 0 at speed 0.05, fade reaches 1 after 20 frames
    // and speed turns to -0.05. The timer then runs down, and fade falls back to 0 over another 20
    // frames.
    if (speed > 0.0 && fade < 1.0f) {
        fade = (float)((double)fade + speed);
        if (fade >= 1.0f) {
            speed = -speed;
            fade = 1.0f;
        }
        return;
    }
    if (engineCore.imageTimer > 0.0) {
        // A fixed 1/60 per frame, whatever the refresh rate.
        engineCore.imageTimer -= 1.0 / 60.0;
        RunModCallbacks(OnVideoSkipCheck, (void *)engineCore.imageSkipCallback);
        // A skip zeroes the timer, so the fade-out starts next frame.
        if (engineCore.imageSkipCallback && CallHandedCode(engineCore.imageSkipCallback))
            engineCore.imageTimer = 0.0;
        return;
    }
    // A speed that starts at 0 or below skips the fade-in; a speed of 0 never leaves this step.
    fade = (float)((double)fade + speed);
    if (fade > 0.0f)
        return;
    // Returns to the image's own saved state and shader with one screen, and resets fade to 1.
    videoSettings.screenShader = engineCore.savedScreenShader;
    sceneInfo.state = engineCore.imageSavedState;
    videoSettings.screenCount = 1;
    fade = 1.0f;
}

// The error bar across the middle of screen 0 with the last log line.
void DrawErrorBar(uint32_t colour)
{
    currentScreen = &screens[0];
    const int32_t height = GetDevOutputHeight(lastLogLine);
    // Centred vertically: a centre of 120 and a height of 24 give top 108.
    const int32_t top = currentScreen->center.y - (height >> 1);
    DrawRect(0, top, currentScreen->size.x, height, colour, 255, 0, 1);
    DrawDevText(lastLogLine, 8, top + 8, DevTextLeft, 0xF0F0F0);
}

void StepErrorBar(uint8_t state)
{
    ProcessInputDevices();
    // Start on controller 0 returns a recoverable error to savedState and ends the frame loop on a
    // fatal one.
    if (controllers[0].keyStart.down) {
        if (state == EngineStateError)
            sceneInfo.state = engineCore.savedState;
        else
            engineRunning = 0;
    }
    DrawErrorBar(state == EngineStateError ? 0x000080 : 0xF00000);
}

} // namespace

void StepEngineFrame()
{
    const uint8_t state = sceneInfo.state;
    switch (state) {
        case EngineStateLoadScene:
            if (!LoadCurrentScene())
                break;
            // Scales with the refresh rate: 60 Hz gives 18000.
            videoSettings.dimLimit = (uint32_t)(videoSettings.refreshRate * 300);
            ProcessInputDevices();
            ProcessObjects();
            LoadAchievementAssets();
            break;

        case EngineStateRunScene: RunRepeatedPass(state, RunningPass); break;
        case EngineStatePaused: RunRepeatedPass(state, ProcessPausedObjects); break;
        case EngineStateFrozen: RunRepeatedPass(state, ProcessFrozenObjects); break;

        case EngineStateLoadScene | FrameStepBit:
            if (!LoadCurrentScene())
                break;
            ProcessInputDevices();
            ProcessObjects();
            // Unlike the plain load, this sets the stepping run state itself, so the next frame
            // waits for a request.
            sceneInfo.state = EngineStateRunScene | FrameStepBit;
            LoadAchievementAssets();
            break;

        case EngineStateRunScene | FrameStepBit:
        case EngineStatePaused | FrameStepBit:
        case EngineStateFrozen | FrameStepBit:
            ProcessInputDevices();
            // Without a request only input is read, and nothing is processed or drawn.
            if (!engineCore.frameStepRequest)
                break;
            if (state == (EngineStateRunScene | FrameStepBit))
                RunningPass();
            else if (state == (EngineStatePaused | FrameStepBit))
                ProcessPausedObjects();
            else
                ProcessFrozenObjects();
            ProcessAchievements();
            DrawObjectGroups();
            // Consumed, so each request advances exactly one pass.
            engineCore.frameStepRequest = 0;
            break;

        case EngineStateDeveloperMenu:
            ProcessInputDevices();
            RunDevMenuScreen();
            break;

        case EngineStateVideo:
            ProcessInputDevices();
            ProcessVideo();
            break;

        case EngineStateShowImage: StepStillImage(); break;

        case EngineStateError:
        case EngineStateFatalError: StepErrorBar(state); break;

        default: break;
    }
}

void SetEngineState(uint8_t state)
{
    // Frame-step mode is a bit of the scene states 0-7 only; the higher states never take it.
    const bool stepping = (sceneInfo.state & FrameStepBit) && sceneInfo.state < EngineStateDeveloperMenu;
    // Example: while in the stepping run state, SetEngineState(EngineStatePaused) gives the
    // stepping paused state, while EngineStateDeveloperMenu is stored plain.
    sceneInfo.state = stepping && state < EngineStateDeveloperMenu ? (uint8_t)(state | FrameStepBit) : state;
}

void SetHardResetFlag(int32_t value)
{
    hardResetFlag = value;
}

bool32 CheckValidScene()
{
    // An active category past categoryCount counts as invalid.
    if (!sceneInfo.listCategory || sceneInfo.activeCategory >= sceneInfo.categoryCount)
        return 0;
    const SceneListCategory &category = sceneInfo.listCategory[sceneInfo.activeCategory];
    // Both ends of the category's range are inclusive.
    return sceneInfo.listPos >= category.sceneOffsetStart && sceneInfo.listPos <= category.sceneOffsetEnd;
}

bool32 CheckSceneFolder(const char *folder)
{
    if (!folder || !sceneInfo.listData || sceneInfo.listPos >= sceneList.size())
        return 0;
    const SceneListEntry &entry = sceneInfo.listData[sceneInfo.listPos];
    // Text as long as the field or longer is rejected even when its start matches.
    return strncmp(entry.folder, folder, sizeof(entry.folder)) == 0 && strlen(folder) < sizeof(entry.folder);
}

void RequestSceneLoad()
{
    const bool stepping = (sceneInfo.state & FrameStepBit) && sceneInfo.state < EngineStateDeveloperMenu;
    // FrameStepBit alone is load state 0 with the step bit.
    sceneInfo.state = stepping ? FrameStepBit : (uint8_t)EngineStateLoadScene;
}

#if KOBU_LEGACY
void HaltEngine()
{
    // StepEngineFrame has no case for this state, so each frame does nothing until the state
    // changes.
    sceneInfo.state = EngineStateHalted;
}
#endif
