#pragma once
// The mod function table handed to mods (and game logic) through EngineInfo: 75 operations in a
// fixed slot order.

// Writes all 75 slots of modFunctions (Core/FunctionTables.hpp); InitModAPI runs it before every
// mod load.
void FillModFunctionTable();
