#pragma once
// The link with the game-logic library: EngineInfo, loading the library and calling its link function.

#include <string>

#include "KOBU/EngineInfo.hpp"
#include "Platform/Library.hpp"

// The revision a game-logic library's optional KOBURevision export must carry.
constexpr int32_t ENGINE_REVISION = KOBU_REVISION;

// A game-logic name must be shorter than this to be loaded.
constexpr int32_t GAME_LOGIC_NAME_LIMIT = 256;

// The loaded game-logic library; null until it loads. Kept across engine reloads.
extern Platform::LibraryHandle gameLogicLibrary;

// The game's global-variable block and its initialiser, as the game registered them; null when none.
extern void *globalVariables;
extern GlobalVariablesInit globalVariablesInit;

// The 48 bytes of EngineInfo that the engine itself never reads or writes.
extern uint8_t engineInfoReservedBlock[48];

// Engine table slot 0: the game's pointer variable receives a zeroed block of size bytes in the
// stage pool and becomes its owner.
#if KOBU_LEGACY
void RegisterGlobalVariables(void **globals, int32_t size, GlobalVariablesInit init);
#else
void RegisterGlobalVariables(void **globals, int32_t size);
#endif

// The file a logic library name stands for: a trailing ".dll" (any letter case) is dropped, so a
// name written for Windows names the library built here, and ".so" is appended unless the name
// already ends in it.
std::string LibraryFileName(const char *name);

// Opens a logic library by name (the file LibraryFileName gives); a name without a folder is
// looked up in the working directory. Null on failure (the reason is in GetLastErrorText()).
// The mod loader loads mod logic through it too.
Platform::LibraryHandle LoadLibraryByName(const char *name);

// The reason of the last failed library open or look-up, copied into textBuffer; empty when none.
const char *GetLastErrorText();

// Fills info with the addresses of the engine's tables and shared records.
void BuildEngineInfo(EngineInfo *info);

// Builds EngineInfo and links the game logic named by gameLogicName: loads the library on the
// first call, checks its revision and calls its LinkGameLogicDLL. Failures are logged and the
// engine goes on without game logic. Runs at every generation 5 initialisation.
void BindGameLogic();

// Releases the game-logic library (shutdown).
void UnloadGameLogic();
