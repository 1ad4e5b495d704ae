#pragma once
// What the legacy script targets share: a clean script storage for both generations, names for the
// bracket lookups, and the invariants the storage keeps after any input.

#include <cstring>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

inline void ResetLegacyScripts(int32_t generation)
{
    engineCore.legacyState = 1;
    const bool v3 = generation == 3;
    engineCore.legacyPlatformText = v3 ? "Standard" : "STANDARD";
    engineCore.legacyRendererText = v3 ? "SW_Rendering" : "SW_RENDERING";
    engineCore.legacyHapticsText = v3 ? "No_Haptics" : "NO_F_FEEDBACK";
    engineCore.legacyGameTypeText = v3 ? "Use_Standalone" : "USE_STANDALONE";
    static bool aliasesReady = false;
    if (!aliasesReady) {
        Legacy::v3::InitAliasTable();
        Legacy::v4::InitAliasTable();
        aliasesReady = true;
    }
    if (v3)
        Legacy::v3::ClearScriptData();
    else
        Legacy::v4::ClearScriptData();
    strcpy(Legacy::v3::typeNames[2], "Lamp");
    strcpy(Legacy::v4::typeNames[2], "Lamp");
    strcpy(Legacy::globalVariables[0].name, "Score");
    Legacy::globalVariableCount = 1;
    strcpy(Legacy::playerNames[0], "Tarn");
    strcpy(Legacy::v3::sfxNames[0][1], "Jump");
    strcpy(Legacy::v4::sfxNames[1], "Jump");
}

// After any input: positions inside the arrays, the last code word still End, counts in range.
inline void CheckLegacyStorage(const int32_t *code, int32_t codePos, int32_t jumpPos, int32_t stackPos, int32_t aliasCount,
                        int32_t aliasCapacity, int32_t functionCount)
{
    FuzzCheck(codePos >= 0 && codePos < Legacy::ScriptCodeSize, "code position inside the code array");
    FuzzCheck(code[Legacy::ScriptCodeSize - 1] == 0, "last code word is End");
    FuzzCheck(jumpPos >= 0 && jumpPos <= Legacy::JumpTableSize, "jump position inside the jump table");
    FuzzCheck(stackPos >= 0 && stackPos < Legacy::ScriptStackSize, "block stack inside its array");
    FuzzCheck(aliasCount >= 0 && aliasCount <= aliasCapacity, "alias count inside the alias table");
    FuzzCheck(functionCount >= 0 && functionCount <= Legacy::ScriptFunctionCapacity, "function count");
}

// The interpreter targets' repeat mode: an input whose last byte is RepeatMark is a bytecode file
// followed by that byte. The code the file loads is repeated over the code array (all but its last
// words, which stay End), so its entry points start runs in long code read from different words, as
// large games do, and the translation pools fill.
constexpr uint8_t RepeatMark = 'R';
// Statements per run in repeat mode: enough to read the whole code array one statement at a time.
constexpr int64_t RepeatBudget = 100000;

// True when the input asks for repeat mode; size then leaves out the mark.
inline bool TakeRepeatMark(const uint8_t *data, size_t &size)
{
    if (size == 0 || data[size - 1] != RepeatMark)
        return false;
    --size;
    return true;
}

// Repeats the loaded code words [0, codePos) up to the last 16 words of the code array.
inline void RepeatLoadedCode(int32_t generation, int32_t *code, int32_t &codePos)
{
    const int32_t length = codePos;
    if (length <= 0)
        return;
    const int32_t end = Legacy::ScriptCodeSize - 16;
    for (int32_t pos = length; pos < end; ++pos)
        code[pos] = code[pos - length];
    if (length < end)
        codePos = end;
    Legacy::InvalidateDecodedScripts(generation);
}

// After runs: the translation pools hold what their counts say and the index finds each statement.
inline void CheckDecodedScripts(int32_t generation)
{
    const Legacy::DecodedScripts &scripts = Legacy::DecodedScriptsOf(generation);
    FuzzCheck(scripts.statementCount >= 0 && scripts.statementCount <= scripts.codeSize, "statement pool count");
    FuzzCheck(scripts.operandCount >= 0 && scripts.operandCount <= scripts.codeSize, "operand pool count");
    for (int32_t s = 0; s < scripts.statementCount; ++s)
        FuzzCheck(scripts.indexOf[scripts.statements[s].rawPos] == s + 1, "index entry of a translated statement");
}
