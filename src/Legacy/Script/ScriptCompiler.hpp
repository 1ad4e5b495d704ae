#pragma once
// The text-script compiler core shared by both legacy generations. A generation is described by a
// ScriptDialect: where its storage lives, its tables and keywords, the limits of its texts, and the
// hooks for the parts of the language that differ (the lines outside bodies, the start of a file,
// case labels and the name lookups in brackets).

#include <cstdint>

#include "Legacy/Script/NameIndex.hpp"
#include "Legacy/Script/ScriptReader.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

// Fixed text fields of the compilers (characters, without the terminator).
constexpr int32_t NameLimit = 31;         // alias, static value, table and function names and values
constexpr int32_t OperandLimit = 131;     // opcode names and operand texts
constexpr int32_t IndexLimit = 127;       // index texts and case texts
constexpr int32_t StatementLimit = 259;   // a statement after a rewrite
constexpr int32_t TableValueLimit = 255;  // one value of a table's value list
constexpr int32_t LookupNameLimit = 63;   // a name compared by a bracket lookup, blanks removed

enum CompileMode : int32_t {
    ModeScopeless,    // outside any body: directives and headers
    ModePlatformSkip, // inside a #platform: block whose tags do not match
    ModeBody,         // inside a sub, event or function
    ModeSwitchScan,   // pre-scanning a switch body for its case values
    ModeTableValues,  // the value lines of a table (generation 4)
    ModeStopped,      // a script error: the rest of the file is ignored
};

// Kinds of the open blocks on the jump-table stack.
enum BlockKind : uint8_t {
    BlockIf,
    BlockWhile,
    BlockForEach,
    BlockSwitch,
};

struct CompileContext;

struct ScriptDialect {
    // Storage.
    int32_t *scriptCode;
    int32_t *jumpTable;
    int32_t *jumpTableStack;
    int32_t *scriptCodePos;
    int32_t *scriptCodeOffset;
    int32_t *jumpTablePos;
    int32_t *jumpTableOffset;
    int32_t *jumpTableStackPos;
    int32_t *lineID;
    char *scriptText;
    int32_t lineLimit; // characters a line may hold
    const char **currentScriptFile;
    char *aliasNames;  // name of alias 0; value at aliasValueOffset from it
    int32_t aliasStride;
    int32_t aliasValueOffset;
    int32_t *aliasCount;
    int32_t aliasCapacity;
    char *functionNames; // name of function 0
    int32_t functionStride;
    int32_t functionCodeOffset; // from a function's name to its code position (its jump position follows)
    int32_t *functionCount;
    const char *const *entryNames; // the object script's entry points: sub or event names
    int32_t entryCount;
    // Entry point `entry` of object type `type` (a type within ObjectTypeCount).
    ScriptPtr *(*objectEntry)(int32_t type, int32_t entry);

    // Language.
    bool semicolonEndsLine;   // ';' outside quotes ends a line (else it is dropped)
    bool quotedOperands;      // operands may hold quoted commas and parentheses
    bool indexAliases;        // an index text may name an alias
    const char *(*opcodeName)(int32_t opcode);
    int32_t (*operandCount)(int32_t opcode);
    const NameIndex &(*opcodeIndex)();
    const NameIndex &(*variableIndex)();
    int32_t opIf[6];    // ==, >, >=, <, <=, !=
    int32_t opWhile[6];
    int32_t opAssign[13]; // =, +=, -=, ++, --, *=, /=, >>=, <<=, &=, |=, ^=, %=
    int32_t opElse, opEndIf, opLoop, opEndSwitch, opBreak;
    int32_t opNext;          // -1 without foreach
    int32_t opForEachActive; // -1 without foreach
    int32_t opForEachAll;
    int32_t opEndFunction;
    const char *endBodyKeyword; // "endsub" or "endevent"
    const char *globalName;     // "Global" or "global"
    const char *const *arrayPosNames;
    int32_t arrayPosCount;
    const char *fixedTags[2];
    const char *caseCompileWarning; // null: no message while compiling

    // Hooks.
    void (*startFile)(CompileContext &context);
    void (*scopelessLine)(CompileContext &context, char *line);
    void (*tableValueLine)(CompileContext &context, char *line);
    // Resolves TypeName[...] and the other bracket lookups: true (text replaced by a number) when
    // text is one of the lookup words.
    bool (*resolveLookup)(CompileContext &context, char *text, const char *indexText);
    // Makes the number text of a case label in place.
    void (*resolveCaseText)(CompileContext &context, char *caseText);
};

struct CompileContext {
    const ScriptDialect *dialect = nullptr;
    OpenFileState file = {};
    ScriptReader reader;
    int32_t mode = ModeScopeless;
    int32_t typeIndex = 0;
    int32_t scanDepth = 0;
    int32_t scanReturn = 0;   // file position of the line after the switch being scanned
    int32_t scanLine = 0;     // physicalLine there
    int32_t physicalLine = 0; // newlines read, for the line-length warning
    bool semicolonLine = false; // the line being handled ended at a ';'
    bool halted = false;        // storage ran out: nothing more is written
    uint8_t blockKinds[ScriptStackSize];
    char fileName[512];
    NameIndex aliasIndex;
    int16_t aliasLinks[v4::AliasCapacity];
    NameIndex functionIndex;
    int16_t functionLinks[ScriptFunctionCapacity];
    NameIndex globalIndex;
    int16_t globalLinks[256];
    char statement[StatementLimit + 1]; // generation 3 statements (its line buffer is shorter)
};

// The one compile context (compiling runs on the main thread, one file at a time).
CompileContext &ScriptCompileContext(const ScriptDialect &dialect);

// Compiles "Data/Scripts/" + path for object type typeIndex.
void CompileScriptFile(const ScriptDialect &dialect, const char *path, int32_t typeIndex);

// Re-files the alias, function and global-variable names after they were changed in bulk.
void RebuildCompileIndexes(CompileContext &context);
// Files the newest alias or function (the one just counted).
void IndexNewAlias(CompileContext &context);
void IndexNewFunction(CompileContext &context);

inline char *AliasName(const ScriptDialect &d, int32_t a) { return d.aliasNames + (intptr_t)a * d.aliasStride; }
inline char *AliasValue(const ScriptDialect &d, int32_t a) { return AliasName(d, a) + d.aliasValueOffset; }
inline char *FunctionName(const ScriptDialect &d, int32_t f) { return d.functionNames + (intptr_t)f * d.functionStride; }

// Copies at most limit characters of source (up to its end or to stop, when stop is not 0) into
// destination; a longer text is cut with a warning naming what was cut. Returns the length copied.
int32_t CopyField(CompileContext &context, char *destination, const char *source, int32_t limit,
                  const char *what, char stop = 0);
// The warning of a text cut to its field.
void WarnCut(CompileContext &context, const char *what, int32_t limit);

// Writes one code word; false (with the "too large" script error) when the code array is full.
bool EmitCodeWord(CompileContext &context, int32_t word);
// Reserves count code words from scriptCodePos (zeroed); false when they do not fit.
bool ReserveCodeWords(CompileContext &context, int64_t count);
void ReportScriptTooLarge(CompileContext &context);

// The statement steps, in place on text (which must have room for StatementLimit + 1 bytes).
void RewriteConditionStep(CompileContext &context, char *text);
bool OpenSwitchStep(CompileContext &context, char *text);
void RewriteOperatorStep(CompileContext &context, char *text);
bool CompileCaseStep(CompileContext &context, char *text);
void ParseStatementStep(CompileContext &context, char *text);
void ScanCaseStep(CompileContext &context, char *text);

// Splits text into the characters outside square brackets (kept in text) and those inside (into
// index, at most IndexLimit). Used for alias values and bracketed case labels.
void SplitBrackets(CompileContext &context, char *text, char *index);

// The legacy engine state holds the script error.
bool ScriptErrorPending();

// The steps on the lines outside bodies that both generations take.

// Starts a body: the code and jump offsets move to the current positions, which `entry` (when not
// null) takes as its start.
void StartBody(CompileContext &context, ScriptPtr *entry);
// A line that is one of the object script's entry-point names starts that entry's body (of the
// type being compiled; outside the types, a body no entry point names). True when it did.
bool StartEntryBody(CompileContext &context, const char *line);
// A function header: the named function (added when new) gets a body from here. Its number, or -1
// when it is new and the function table is full.
int32_t DefineFunction(CompileContext &context, const char *text);
// A function declared ahead of its body (name: room for NameLimit + 1, the name as cut). Its
// number, or -1 when the name exists or the function table is full.
int32_t DeclareFunction(CompileContext &context, const char *text, char *name);
// A case label that names an alias takes the value of the first alias of its name.
void ResolveCaseAlias(CompileContext &context, char *caseText);
// Writes value as decimal text.
void SetNumberText(char *text, int32_t value);
// The context of the statement steps as the compiler runs them, for one line outside a file.
CompileContext &StepContext(const ScriptDialect &dialect);

// Name lookups in brackets shared by both generations. Each writes the decimal result into text,
// or "0" with its warning (withLine: the warning ends with the line number).
void LookupAchievementName(CompileContext &context, char *text, const char *name, bool withLine);
void LookupPlayerName(CompileContext &context, char *text, const char *name);
void LookupStageName(CompileContext &context, char *text, const char *name);
// The three above by their lookup word ("AchievementName", "PlayerName", "StageName"): false when
// text is none of them.
bool LookupSharedName(CompileContext &context, char *text, const char *name, bool achievementWithLine);

} // namespace Legacy
