#pragma once
// What the legacy script targets share: a clean script storage for both generations, names for the
// bracket lookups, and the invariants the storage keeps after any input.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <sys/time.h>

#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "User/UserFiles.hpp"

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

// The interpreter targets' extreme-operand mode: an input whose last byte is ExtremeMark is a
// bytecode file followed by that byte. Every constant operand of the loaded code becomes entry
// (constant modulo the entry count) of ExtremeValues, but for the jump-table entry or function
// number a block statement or call starts with, so the positions, sizes, scales, pivots and
// offsets of the statements reach the ends of 32 bits together: the build's -fwrapv keeps wraps
// of such sums from the sanitizers, and only where they lead shows them. Small constants stay
// small (0-3 are themselves), so frame, sheet and menu numbers still name something.
constexpr uint8_t ExtremeMark = 'X';
constexpr int32_t ExtremeValues[] = {0,          1,         2,         3,         -1,         8,
                                     16,         100,       240,       512,       -512,       65536,
                                     -65536,     2000000000, -2000000000, INT32_MAX, INT32_MIN};
constexpr int32_t ExtremeValueCount = (int32_t)(sizeof(ExtremeValues) / sizeof(ExtremeValues[0]));

// The legacy screen width of every input, whatever its mode, so no input depends on the one before:
// narrow, as extreme-mode inputs draw for real.
constexpr int32_t ScriptScreenWidth = 64;
// Statements an entry point in extreme mode: its inputs are about values, not long loops.
constexpr int64_t ExtremeBudget = 2000;

// Some statements are slow: a save statement, or a sheet, animation or text load, opens a file (or
// fails to) and logs its lines; an extreme-mode script may draw thousands of frame-sized sprites.
// Repeated over the budgets of the runs they could take minutes. So an input stops after
// RunCpuSeconds of CPU time: a profiling timer then sets the statement budget to 0, which ends the
// run at its next statement, and the input's later runs get none (RunBudget). The timer goes on
// firing every 10 ms of CPU time until the runs end: the run loop may have been about to store its
// own count over the 0.
constexpr int32_t RunCpuSeconds = 4;
inline volatile sig_atomic_t runTimeUp = 0;
inline int64_t *runClockBudget = nullptr;

inline void RunTimeUp(int)
{
    runTimeUp = 1;
    if (runClockBudget)
        *runClockBudget = 0;
}

// Starts the clock of an input against the interpreter's statement budget.
inline void StartRunClock(int64_t &budget)
{
    runTimeUp = 0;
    runClockBudget = &budget;
    struct sigaction action = {};
    action.sa_handler = RunTimeUp;
    sigaction(SIGPROF, &action, nullptr);
    const itimerval clock = {{0, 10000}, {RunCpuSeconds, 0}};
    setitimer(ITIMER_PROF, &clock, nullptr);
}

inline void StopRunClock()
{
    const itimerval off = {};
    setitimer(ITIMER_PROF, &off, nullptr);
    runClockBudget = nullptr;
}

// The budget of the next run: none once the input's time is up.
inline int64_t RunBudget(int64_t budget) { return runTimeUp ? 0 : budget; }

// True when the input asks for extreme-operand mode; size then leaves out the mark.
inline bool TakeExtremeMark(const uint8_t *data, size_t &size)
{
    if (size == 0 || data[size - 1] != ExtremeMark)
        return false;
    --size;
    return true;
}

// Walks the statements of code words [0, codePos) as the interpreters read them (opcode, then per
// operand a type word: 1 a variable of 2 or 4 more words, 2 a constant, 3 a text of a length word
// and its characters) and makes the constants extreme. The first operand of the if and while
// statements (numbered alike in both generations) and of the generation's other block and call
// statements (blockStarts) is a jump-table entry or a function number, and is left as it is.
template <typename OpcodeInfo, size_t OpcodeCount>
void MakeOperandsExtreme(int32_t generation, int32_t *code, int32_t codePos, const OpcodeInfo (&opcodes)[OpcodeCount],
                         std::initializer_list<int32_t> blockStarts)
{
    using namespace Legacy::v3;
    static_assert((int32_t)Legacy::v4::OpIfEqual == OpIfEqual && (int32_t)Legacy::v4::OpWNotEqual == OpWNotEqual);
    const auto keepsFirst = [blockStarts](int32_t opcode) {
        return (opcode >= OpIfEqual && opcode <= OpIfNotEqual) || (opcode >= OpWEqual && opcode <= OpWNotEqual) ||
               std::find(blockStarts.begin(), blockStarts.end(), opcode) != blockStarts.end();
    };
    int32_t pos = 0;
    const auto next = [&]() -> int32_t * { return pos < codePos ? &code[pos++] : nullptr; };
    while (pos < codePos) {
        const int32_t opcode = *next();
        const int32_t count = opcode >= 0 && opcode < (int32_t)OpcodeCount ? opcodes[opcode].operandCount : 0;
        for (int32_t o = 0; o < count && pos < codePos; ++o) {
            const int32_t type = *next();
            if (type == 1) {
                const int32_t *mode = next();
                if (mode && *mode >= 1 && *mode <= 3) {
                    next();
                    next();
                }
                next();
            }
            else if (type == 2) {
                int32_t *value = next();
                if (value && !(o == 0 && keepsFirst(opcode)))
                    *value = ExtremeValues[(uint32_t)*value % ExtremeValueCount];
            }
            else if (type == 3) {
                const int32_t *length = next();
                if (length)
                    pos = (int32_t)std::min<int64_t>(codePos, (int64_t)pos + std::max(*length, 0) / 4 + 1);
            }
        }
    }
    Legacy::InvalidateDecodedScripts(generation);
}

// Seeds of extreme-operand mode, written as code words: an operand is SeedFar(value), the constant
// the mode turns into value; SeedVar(variable), a variable of the current object (or a plain one);
// SeedVarAt(variable, index), entry index of a table variable; or SeedText(text).
inline std::vector<int32_t> SeedFar(int32_t value)
{
    for (int32_t k = 0; k < ExtremeValueCount; ++k) {
        if (ExtremeValues[k] == value)
            return {2, k};
    }
    abort(); // a seed asks for a value extreme mode cannot give
}
inline std::vector<int32_t> SeedVar(int32_t variable) { return {1, 0, variable}; }
inline std::vector<int32_t> SeedVarAt(int32_t variable, int32_t index) { return {1, 1, 0, index, variable}; }
inline std::vector<int32_t> SeedText(const char *text)
{
    const int32_t length = (int32_t)strlen(text);
    std::vector<int32_t> words = {3, length};
    for (int32_t w = 0; w <= length / 4; ++w) {
        uint32_t word = 0;
        for (int32_t c = 0; c < 4; ++c)
            word |= (uint32_t)(uint8_t)(w * 4 + c < length ? text[w * 4 + c] : 0) << (24 - 8 * c);
        words.push_back((int32_t)word);
    }
    return words;
}

// Appends a statement: the opcode, then its operands.
inline void SeedStatement(std::vector<int32_t> &code, int32_t opcode,
                          std::initializer_list<std::vector<int32_t>> operands)
{
    code.push_back(opcode);
    for (const std::vector<int32_t> &operand : operands)
        code.insert(code.end(), operand.begin(), operand.end());
}

// File accesses the runs of one input may make before they are ended. A statement that opens a
// file opens it, or fails to, and logs its lines each time it runs, so code of nothing but such
// statements repeated over the code array makes tens of thousands of file system calls on one
// input: seconds on a quiet machine, past the timeout on a loaded one. Counted, on the thread that
// runs the input:
// - user files: ReadSaveRAM and WriteSaveRAM, through the user-file hook;
// - data files: LoadTextFile, LoadSpriteSheet, LoadAnimation and LoadPalette of both generations,
//   LoadTextFont and LoadVideo of generation 3; each opens its file through OpenFile;
// - music: PlayMusic, and SwapMusicTrack of generation 4; each PlayStream starts a loader thread
//   that opens the track (that thread's own OpenFile is not counted again).
// The data-file and music counts come from LegacyFileAccessWrap.cpp, which the two interpreter
// targets link in place of the engine's OpenFile and PlayStream (fuzz/CMakeLists.txt); the engine
// itself is built as the programs have it. Past the limit the statement budget becomes 0, which ends
// the run at its next statement; every later access of the input ends its run the same way.
constexpr int32_t FileAccessLimit = 64;
inline int64_t *fileAccessBudget = nullptr;
inline int32_t fileAccesses = 0;
// Set on the thread that runs the input while its accesses are counted; loader threads never are.
inline thread_local bool countingFileAccesses = false;

inline void CountFileAccess()
{
    if (!countingFileAccesses)
        return;
    if (++fileAccesses > FileAccessLimit && fileAccessBudget)
        *fileAccessBudget = 0;
}

// Counts the file accesses of one input against the interpreter's statement budget.
inline void LimitFileAccesses(int64_t &budget)
{
    fileAccessBudget = &budget;
    fileAccesses = 0;
    countingFileAccesses = true;
    userFileBeforeHook = CountFileAccess;
}

inline void EndFileAccessLimit()
{
    userFileBeforeHook = nullptr;
    countingFileAccesses = false;
    fileAccessBudget = nullptr;
}
