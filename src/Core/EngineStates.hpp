#pragma once
// The generation 5 frame step: one frame of work by the engine state (SceneInfo.state), and the
// operations game logic changes the state with.

#include <cstdint>

#include "KOBU/Types.hpp"

// Added to states 0-3 in frame-step mode: a frame advances only on a frame-step request.
constexpr uint8_t FrameStepBit = 4;

// Whether a state word takes and loses its generation's frame-step bit (the developer keys and
// the controller debugging toggle it). Generation 5: the scene states 0-7 only; the developer
// menu, video, image, error bars and the no-scenes and halted states keep their value. Legacy
// stage states: every one but 13.
constexpr bool StateTakesFrameStep(int32_t state, bool legacy)
{
    return legacy ? state != 13 : state >= 0 && state < 8;
}

// One frame of generation 5, by SceneInfo.state.
void StepEngineFrame();

// Engine table operations.
void SetEngineState(uint8_t state);          // keeps frame-step mode when it was on
void SetHardResetFlag(int32_t value);
bool32 CheckValidScene();                    // listPos inside the active category
bool32 CheckSceneFolder(const char *folder); // folder of scene listPos equals the text
void RequestSceneLoad();                     // state 0, or 4 in frame-step mode
#if KOBU_LEGACY
void HaltEngine();                           // state 14: nothing runs until the state changes
#endif

