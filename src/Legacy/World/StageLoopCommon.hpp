#pragma once
// What the two generations' stage loops share (the loops' own files only). A generation's difference
// (its states, what start does in each, the passes of its own states) lives in StageLoopV3.cpp or
// StageLoopV4.cpp; `v3` picks the generation's passes, camera and drawing.

#include <cstdint>

namespace Legacy {

// State 0: resets the frame, cameras, players and timer, then loads the current stage.
void StartStage(bool v3);
// The frame preamble of the running, paused and stepping states.
void StagePreamble();
// True when a frame step is due: the engine's request (cleared) or a C press on the any-controller
// record (consumed when it serves).
bool StepRequested();
// The start button's press on the any-controller record, with the pause switch on.
bool StartPressed();
// Draws the eight draw lists of the current screen in their order 0-5, 7, 6.
void DrawObjectLists(bool v3);

// The updates of a running frame (the engine's game speed): each the stage timer, the running
// object pass, the camera and the parallax scroll.
void RunStageUpdates(bool v3);
// One frame step of a running form: the stage timer, the object pass `objects`, the camera, the
// stage's drawing and the parallax scroll.
void StepRunningStage(bool v3, void (*objects)());
// One frame step of a paused form: the paused object pass, the object lists and the debug hitboxes.
void StepPausedStage(bool v3);
// The frame of a frame-step state: the preamble, then `step` when a step is due. True when the start
// button asks to leave the frame-step form (the caller picks the state).
bool FrameStepState(void (*step)());

} // namespace Legacy
