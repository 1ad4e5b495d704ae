#pragma once
// The engine's instances of the function tables handed to game logic and mods.

#include "KOBU/FunctionTables.hpp"

extern EngineFunctionTable engineFunctions;
extern APIFunctionTable apiFunctions;
// Filled by the mod layer before every mod load.
extern ModFunctionTable modFunctions;

// Slot names in slot order, as the tables lay them out.
extern const char *const engineFunctionNames[ENGINE_FUNCTION_COUNT];
extern const char *const apiFunctionNames[API_FUNCTION_COUNT];

// Fills both tables on the first call of the process (the math tables are built with them); later
// calls, at every engine reload, leave them as they are. Every call then loads the mods.
void LinkEngineTables();

// Does nothing: the empty hook of the engine table and an empty callback elsewhere.
void EmptyHook();
