// The generation 4 stage loop: load, run, pause, freeze, two-player and the frame-step forms. The
// steps both generations take live in StageLoopCommon.cpp; here is what generation 4 does its own
// way (start enters frame-step mode, the frozen and two-player states, several screens).

#include "Audio/LegacyAudio.hpp"
#include "Core/EngineCore.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Legacy/World/StageLoopCommon.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace Legacy::v4 {

namespace {

// Screens drawn by the paused and two-player states: the screen count, held to 1-4.
int32_t ScreenCount()
{
    const int32_t count = videoSettings.screenCount;
    return count < 1 ? 1 : count > SCREEN_COUNT ? SCREEN_COUNT : count;
}

// The start button enters frame-step mode (the rest of the frame still runs).
void CheckStartToStep()
{
    if (StartPressed()) {
        stageState += StageStateFrameStepBit;
        PauseChannels();
    }
}

// The start button's way out of a frame-step state.
void LeaveFrameStep()
{
    stageState -= StageStateFrameStepBit;
    ResumeChannels();
}

// One frame step of the frozen form: the frozen pass, the camera and the stage's drawing.
void StepFrozen()
{
    ProcessFrozenObjects();
    UpdateCamera();
    DrawStage();
}

void DrawMainScreen()
{
    currentScreen = &screens[0];
    DrawStage();
}

} // namespace

void ProcessStage()
{
    debugHitboxCount = 0;
    switch (stageState) {
        case STAGE_LOAD: StartStage(false); break;

        case STAGE_RUNNING:
            StagePreamble();
            CheckStartToStep();
            RunStageUpdates(false);
            DrawMainScreen();
            break;

        case STAGE_PAUSED: {
            StagePreamble();
            CheckStartToStep();
            for (int32_t step = 0; step < engineCore.gameSpeed; ++step)
                ProcessPausedObjects();
            const int32_t count = ScreenCount();
            for (int32_t s = 0; s < count; ++s) {
                currentScreen = &screens[s];
                DrawObjectLists(false);
            }
            currentScreen = &screens[0];
            DrawDebugHitboxes();
            break;
        }

        case STAGE_FROZEN:
            StagePreamble();
            CheckStartToStep();
            for (int32_t step = 0; step < engineCore.gameSpeed; ++step) {
                ProcessFrozenObjects();
                UpdateCamera();
            }
            DrawMainScreen();
            break;

        case STAGE_2P_MODE: {
            StagePreamble();
            CheckStartToStep();
            for (int32_t step = 0; step < engineCore.gameSpeed; ++step) {
                UpdateStageTimer();
                Process2PObjects();
                UpdateParallaxScroll();
            }
            const int32_t count = ScreenCount();
            for (int32_t s = 0; s < count; ++s) {
                currentScreen = &screens[s];
                UpdateCamera();
                DrawStage();
            }
            currentScreen = &screens[0];
            break;
        }

        case STAGE_RUNNING + StageStateFrameStepBit:
            if (FrameStepState([] { StepRunningStage(false, ProcessObjects); }))
                LeaveFrameStep();
            break;

        case STAGE_PAUSED + StageStateFrameStepBit:
            if (FrameStepState([] { StepPausedStage(false); }))
                LeaveFrameStep();
            break;

        case STAGE_FROZEN + StageStateFrameStepBit:
            if (FrameStepState(StepFrozen))
                LeaveFrameStep();
            break;

        case STAGE_2P_MODE + StageStateFrameStepBit:
            if (FrameStepState([] { StepRunningStage(false, Process2PObjects); }))
                LeaveFrameStep();
            break;

        default: break;
    }
}

} // namespace Legacy::v4
