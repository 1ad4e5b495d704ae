// The generation 3 stage loop: load, run, pause and the frame-step forms of both. The steps both
// generations take live in StageLoopCommon.cpp; here is what generation 3 does its own way (start
// pauses and resumes instead of entering frame-step mode, the paused state's frame step).

#include "Audio/LegacyAudio.hpp"
#include "Core/EngineCore.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/World/Cameras.hpp"
#include "Legacy/World/LayerDraw.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageLoop.hpp"
#include "Legacy/World/StageLoopCommon.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace Legacy::v3 {

namespace {

// One update step of the running stage.
void UpdateStage()
{
    UpdateStageTimer();
    ProcessObjects();
    UpdateCamera();
}

// The start button's way out of the paused and frame-step states: into `state`, with the sound.
void ResumeIn(int32_t state)
{
    stageState = state;
    ResumeChannels();
}

void DrawFade()
{
    if (screenFade.fadeMode)
        DrawRect(0, 0, screenWidth, SCREEN_LINES, screenFade.red, screenFade.green, screenFade.blue, screenFade.alpha);
}

} // namespace

void ProcessStage()
{
    debugHitboxCount = 0;
    switch (stageState) {
        case STAGE_LOAD: StartStage(true); break;

        case STAGE_RUNNING: {
            if (palettes.fade) {
                palettes.fade = 0;
                for (uint8_t &line : palettes.lines)
                    line = 0;
                palettes.active = palettes.banks[0];
            }
            StagePreamble();
            if (StartPressed()) {
                stageState = STAGE_PAUSED;
                PauseChannels();
            }
            RunStageUpdates(true);
            DrawStage();
            break;
        }

        case STAGE_PAUSED:
            StagePreamble();
            if (StepRequested()) {
                UpdateStage();
                DrawStage();
                DrawFade();
            }
            else {
                ProcessPausedObjects();
                DrawObjectLists(true);
            }
            DrawDebugHitboxes();
            if (StartPressed())
                ResumeIn(STAGE_RUNNING);
            break;

        case STAGE_RUNNING + StageStateFrameStepBit:
            if (FrameStepState([] { StepRunningStage(true, ProcessObjects); }))
                ResumeIn(STAGE_RUNNING);
            break;

        case STAGE_PAUSED + StageStateFrameStepBit:
            if (FrameStepState([] { StepPausedStage(true); }))
                ResumeIn(STAGE_PAUSED);
            break;

        default: break;
    }
}

} // namespace Legacy::v3
