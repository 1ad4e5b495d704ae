#pragma once
// State hooks: code mods attach before and after a game-logic state function, run when a mod runs
// that state through the engine (mod table slots 36 to 39).

#include "KOBU/FunctionTables.hpp"

// Slot 37: appends {state, hook, priority}; a null state registers nothing, a null hook is stored
// and skipped. Any non-zero priority makes a priority hook, run before the state.
void RegisterStateHook(ModStateFunction state, ModStateHook hook, bool priority);

// Slot 36: the state's priority hooks in order (each gets the skip value so far, which it may
// only turn on), then the state unless skipped, then its plain hooks with the final skip value.
void StateMachineRun(ModStateFunction state);

// Slot 38: the priority hooks alone; the final skip value.
bool HandleRunState_HighPriority(ModStateFunction state);

// Slot 39: the plain hooks alone, each with skipped.
void HandleRunState_LowPriority(ModStateFunction state, bool skipped);

// Drops every hook (the mods that registered them are unloaded).
void ClearStateHooks();
