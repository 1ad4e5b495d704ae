#pragma once
// The program's spine: start-up, one iteration of the frame loop, and shutdown, in the engine's
// fixed order. RunMainLoop runs all three; tests drive frames one at a time.

#include <cstdint>

#include "KOBU/Types.hpp"

// The start-up steps. False when the platform core is not initialised: the run function then
// returns at once, without the loop or the shutdown. When the pools or the window cannot be
// created, engineRunning stays 0 (the loop does not run) and the shutdown follows as usual.
bool StartEngine(const char *commandLine);

// One iteration of the frame loop: the events, then, when the next frame is due, one frame.
// False once engineRunning is 0.
bool RunEngineFrame();

// The shutdown steps, in order.
void ShutdownEngine();

// Start-up, the frame loop while engineRunning is set, and shutdown. Returns 0.
int32_t RunMainLoop(const char *commandLine);

// Frames run since start-up (each one that was due, whatever it did).
extern uint32_t engineFrameCount;

// Set when InitStorage succeeded at start-up.
extern bool32 engineStorageReady;

// Sets the window caption to the game title.
void ApplyWindowTitle();

// Sorts the mods, then rescans each active mod: only its game configuration file when configOnly
// is set, else its whole folder.
void RefreshModFiles(bool32 configOnly, bool32 drawProgress);

// The engine reload after the mod list changed: runs when devMenu.reloadPending is set and the
// developer menu is not showing.
void ReloadEngineIfRequested();

// The focus pause of the frame loop: pauses every playing channel while the platform core
// reports focus lost and resumes them when it returns.
void UpdateFocusPause();

// Developer controls on controller 1 (developer menu, frame step, fast forward), while the
// developer menu and "Game:enableControllerDebugging" are both on.
void ProcessControllerDebugging();

// One frame of a legacy generation (3 or 4), by engineCore.legacyState.
#if KOBU_LEGACY
void ProcessLegacyFrame();
#endif
