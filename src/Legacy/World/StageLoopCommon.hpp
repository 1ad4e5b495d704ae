#pragma once
// What the two generations' stage loops share (the loops' own files only).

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

} // namespace Legacy
