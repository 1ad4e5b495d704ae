#pragma once
// What the legacy script targets share: a clean script storage for both generations, names for the
// bracket lookups, and the invariants the storage keeps after any input.

#include <cstring>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptSeams.hpp"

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
