/*
 * Defines the script storage declared in ScriptStorage.hpp: the frame array that both generations
 * share, then one full set per generation namespace. Each set holds the code and jump-table
 * arrays, the stacks, the positions, the entry records, the functions, the aliases and the engine
 * state. Only v4 adds the foreach stack and its position. All arrays have static storage, so they
 * start zeroed. Every counter and position starts at 0, and currentScriptFile starts pointing at a
 * literal.
 */
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

// The frame pool both generations draw from; scriptFrameCount counts the frames in use, so new
// frames go at that index.
ScriptFrame scriptFrames[ScriptFrameCapacity];
int32_t scriptFrameCount = 0;

namespace v3 {
int32_t scriptCode[ScriptCodeSize];
int32_t jumpTable[JumpTableSize];
int32_t jumpTableStack[ScriptStackSize];
int32_t functionStack[ScriptStackSize];
int32_t jumpTableStackPos = 0;
int32_t functionStackPos = 0;
int32_t scriptCodePos = 0;
int32_t scriptCodeOffset = 0;
int32_t jumpTablePos = 0;
int32_t jumpTableOffset = 0;
int32_t lineID = 0;
char scriptText[ScriptTextSize];
ObjectScript objectScriptList[ObjectTypeCount];
ScriptFunction scriptFunctionList[ScriptFunctionCapacity];
int32_t scriptFunctionCount = 0;
AliasInfo aliases[AliasCapacity];
int32_t aliasCount = 0;
const char *currentScriptFile = "";
ScriptEngineState scriptEng;
} // namespace v3

namespace v4 {
int32_t scriptCode[ScriptCodeSize];
int32_t jumpTable[JumpTableSize];
int32_t jumpTableStack[ScriptStackSize];
int32_t functionStack[ScriptStackSize];
// Only the v4 interpreter state has a foreach stack; v3 has no counterpart.
int32_t foreachStack[ScriptStackSize];
int32_t jumpTableStackPos = 0;
int32_t functionStackPos = 0;
int32_t foreachStackPos = 0;
int32_t scriptCodePos = 0;
int32_t scriptCodeOffset = 0;
int32_t jumpTablePos = 0;
int32_t jumpTableOffset = 0;
int32_t lineID = 0;
char scriptText[ScriptTextSize];
ObjectScript objectScriptList[ObjectTypeCount];
ScriptFunction scriptFunctionList[ScriptFunctionCapacity];
int32_t scriptFunctionCount = 0;
AliasInfo aliases[AliasCapacity];
int32_t aliasCount = 0;
const char *currentScriptFile = "";
ScriptEngineState scriptEng;
} // namespace v4

} // namespace Legacy
