#pragma once
// The legacy script state (generations 3 and 4): storage, reset, compilers and bytecode readers.

#include <cstdint>

#include "KOBU/Types.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

struct CompileContext;

// Script values the engine sets: "engine.deviceType", "Engine.Language" / "engine.language".
extern int32_t deviceType;
extern int32_t language;

namespace v3 {
// "Engine.PlatformID".
extern int32_t platformID;
// "KeyPress.AnyStart": 1 when the last input step saw a first-frame press of A, B, C, X, Y, Z,
// start or select on controller 0.
extern int32_t keyPressAnyStart;

// Writes the 32 built-in aliases and empties the other slots; once, at program start.
void InitAliasTable();
// Empties the script storage before a stage's scripts are compiled or loaded.
void ClearScriptData();

// The sub types of an object script.
enum ScriptSubType : uint8_t {
    SubMain = 0,
    SubPlayerInteraction = 1,
    SubDraw = 2,
    SubStartup = 3,
};
// Runs compiled code from scriptCode[codeStart] with the jump table from jumpTable[jumpStart] for
// the current object (objectLoop), as a sub of subType.
void ProcessScript(int32_t codeStart, int32_t jumpStart, uint8_t subType);
using ScriptRunner = void (*)(int32_t codeStart, int32_t jumpStart, uint8_t subType);
// What the legacy world runs object scripts through: ProcessScript, unless a test records the calls.
extern ScriptRunner runScript;

// Compiles "Data/Scripts/" + path into the storage, for object type typeIndex.
void ParseScriptFile(const char *path, int32_t typeIndex);
// Loads "Data/Scripts/Bytecode/GlobalCode.bin" (isGlobal) or the current stage's bytecode file,
// its first object entry being type firstType.
void LoadBytecode(int32_t firstType, bool32 isGlobal);

// The compiler's state for its statement steps (ScriptCompiler.hpp), which rewrite a line in place
// (room for 260 bytes).
CompileContext &CompilerSteps();
} // namespace v3

namespace v4 {
// Writes the 34 built-in aliases (all public) and empties the other slots; once, at program start.
void InitAliasTable();
void ClearScriptData();

// The events of an object script.
enum ScriptEvent : uint8_t {
    EventUpdate = 0,
    EventDraw = 1,
    EventStartup = 2,
};
// Runs compiled code for the current entity (objectEntityPos) as event `event`.
void ProcessScript(int32_t codeStart, int32_t jumpStart, uint8_t event);
using ScriptRunner = void (*)(int32_t codeStart, int32_t jumpStart, uint8_t event);
extern ScriptRunner runScript;

void ParseScriptFile(const char *path, int32_t typeIndex);
// Loads "Bytecode/GlobalCode.bin" (isGlobal) or the current stage's bytecode file.
void LoadBytecode(int32_t firstType, bool32 isGlobal);

CompileContext &CompilerSteps();
void ParseAlias(char *text);
void ParseStaticValue(char *text);
// True when a table's value list starts.
bool ParseTable(char *text);
} // namespace v4

} // namespace Legacy
