#pragma once
// The legacy world (generations 3 and 4).

#include <cstdint>

namespace Legacy {

// Stage folder of the last legacy stage load; a first character of 0 makes the next load read the
// whole stage.
extern char stageFolder[16];

// The legacy stage state ("Stage.State"): 0 load the stage, 1 running, 2 paused, 3 frozen,
// 4 two-player; bit 8 is added while the developer frame step holds.
extern int32_t stageState;
constexpr int32_t StageStateFrameStepBit = 8;

namespace v3 {
void ResetStage();
// One frame of the stage loop, by the stage state.
void ProcessStage();
} // namespace v3

namespace v4 {
void ResetStage();
void ProcessStage();
} // namespace v4

} // namespace Legacy
