#pragma once
// The legacy stage loop: the stage state machine of both generations, the stage timer, the
// one-frame screen fade, the stage loaders and the seams through which they reach the scripts.

#include <cstdint>

#include "KOBU/Types.hpp"
#include "Legacy/World/LegacyWorld.hpp"

namespace Legacy {

// Stage state values; adding StageStateFrameStepBit gives the frame-step form of each.
enum StageStateValue : int32_t {
    STAGE_LOAD = 0,
    STAGE_RUNNING = 1,
    STAGE_PAUSED = 2,
    STAGE_FROZEN = 3,
    STAGE_2P_MODE = 4,
};

// The stage timer ("Stage.TimeEnabled", "Stage.MilliSeconds", ...) and the start button's pause.
extern int32_t timeEnabled;
extern int32_t stageFrames;       // frames counted in the current second, 0-59
extern int32_t stageMilliseconds; // hundredths of the current second
extern int32_t stageSeconds;
extern int32_t stageMinutes;
extern int32_t pauseEnabled;
// "Stage.DebugMode".
extern int32_t debugMode;
// Sound effects the stage configuration loaded after the global ones.
extern int32_t stageSfxCount;

struct ScreenFade {
    int32_t fadeMode; // frames left to draw the fade
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
extern ScreenFade screenFade;

// The remembered stage folder is stageFolder (LegacyWorld.hpp).

// Resets the layer scroll state: scroll positions and deformation offsets of the nine layers, the
// parallax scroll positions and the four deformation tables.
void ClearStageLayers();
// One frame of the stage timer.
void UpdateStageTimer();

// How the loaders reach the scripts of one generation: clear the script state, compile the text
// script at path for a type, load the global or the stage bytecode with its first type. The
// defaults are the generation's compiler and bytecode reader; tests put recorders in.
struct StageScriptHooks {
    void (*clearScriptData)();
    void (*compileScript)(const char *path, int32_t type);
    void (*loadBytecode)(int32_t firstType, bool32 global);
};

namespace v3 {
extern StageScriptHooks scriptHooks;
// Loads the stage-list entry at the current position (a reload of the same folder keeps scripts,
// palettes, tiles, masks and backgrounds).
void LoadStage();
} // namespace v3

namespace v4 {
extern StageScriptHooks scriptHooks;
void LoadStage();
} // namespace v4

// The four object-type limit: types 0-255 exist.
constexpr int32_t OBJECT_TYPE_LIMIT = 256;

} // namespace Legacy
