#pragma once
// The mod callback lists: functions mods registered for engine events (ModCallbackEvent, in
// KOBU/ModLogic.hpp).

#include <cstdint>

#include "KOBU/ModLogic.hpp"

// A function a mod registered for an event; it gets one pointer-sized value.
using ModCallback = ModCallbackPointer;

// Mod table slot 12: adds a plain function to an event's list (a null one is stored empty).
// Ids outside 0 to 10 are ignored.
void AddModCallback(int32_t event, ModCallbackPointer callback);

// Mod table slot 13: adds a copy of the function object to an event's list (ids 0 to 10).
void AddModCallbackFunction(int32_t event, ModCallbackFunction callback);

// Calls every function present in the event's list when the run starts, in the order added, each
// with the data value; empty ones are skipped, ones added during the run wait for the next run.
// The current mod is left as it is.
void RunModCallbacks(int32_t event, void *data);

// Empties every event's list.
void ClearModCallbacks();

// Number of functions registered for an event (0 for ids outside 0 to 10).
int32_t ModCallbackCount(int32_t event);
