// The generation 3 script compiler: its dialect (storage, tables, keywords), #alias lines, the
// four object subs, function and #function lines, and its name lookups. What it compiles the same
// way as generation 4 lives in ScriptCompiler.cpp and ScriptLookups.cpp.

#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptCompiler.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/ScriptText.hpp"

namespace Legacy::v3 {

namespace {

// Compiles generation 3 scripts by filling a ScriptDialect with this generation's storage, opcode
// tables and keywords and passing it to CompileScriptFile, which calls back into the hooks defined
// here. StartFile trims the alias table back to its built-ins, ScopelessLine handles #alias lines,
// the four sub names and function headers found outside bodies, and ResolveLookup turns TypeName
// and SfxName brackets into numbers before falling back to the shared lookups. ParseScriptFile
// compiles a file and then invalidates the decoded generation 3 scripts, and CompilerSteps exposes
// the step context bound to this dialect.
const char *const ArrayPosNames[3] = {"ArrayPos0", "ArrayPos1", "TempObjectPos"};
const char *const SubNames[4] = {"subObjectMain", "subObjectPlayerInteraction", "subObjectDraw", "subObjectStartup"};

// Maps an entry index to a sub pointer in the order of SubNames, so entry 0 ("subObjectMain")
// gives subMain. The type must index objectScriptList, and sub must be 0 to 3.
ScriptPtr *SubEntry(int32_t type, int32_t sub)
{
    ObjectScript &script = objectScriptList[type];
    ScriptPtr *const subs[4] = {&script.subMain, &script.subPlayerInteraction, &script.subDraw, &script.subStartup};
    return subs[sub];
}

// Aliases belong to one file: only the built-ins remain.
void StartFile(CompileContext &)
{
    // Slots below BuiltInAliasCount are kept. Every later slot gets an empty name and value, so
    // none of the previous file's aliases stay in the table.
    aliasCount = BuiltInAliasCount;
    for (int32_t a = BuiltInAliasCount; a < AliasCapacity; ++a) {
        aliases[a].name[0] = 0;
        aliases[a].value[0] = 0;
    }
}

// #alias VALUE:NAME
void DeclareAlias(CompileContext &context, const char *text)
{
    // With the table full, the alias is dropped and only a script error is logged.
    if (aliasCount >= AliasCapacity) {
        PrintLog(LogScriptError, "SCRIPT ERROR: Too many aliases\nFILE: %s", currentScriptFile);
        return;
    }
    const char *colon = strchr(text, ':');
    if (!colon) {
        PrintLog(LogNormal, "WARNING: Alias without ':' skipped, on line %d of %s", lineID, currentScriptFile);
        return;
    }
    AliasInfo &alias = aliases[aliasCount];
    // The value is the text before the colon and the name is the text after it, so "5:MAX" gives
    // value "5" and name "MAX". Each part is cut at 31 characters with a warning.
    CopyField(context, alias.value, text, NameLimit, "Alias value", ':');
    CopyField(context, alias.name, colon + 1, NameLimit, "Alias name");
    // The count goes up first because IndexNewAlias files the newest counted alias.
    ++aliasCount;
    IndexNewAlias(context);
}

void ScopelessLine(CompileContext &context, char *line)
{
    // The checks run in order: #alias first, then the sub names, then function headers. The
    // "function" branch skips the 8 keyword characters, and the second branch, where the token is
    // found at 1 as in the #function form, declares the name ahead of its body and skips 9.
    if (TextBegins(line, "#alias")) {
        DeclareAlias(context, line + 6);
        return;
    }
    if (StartEntryBody(context, line))
        return;
    if (TextBegins(line, "function"))
        DefineFunction(context, line + 8);
    else if (FindStringToken(line, "function", 1) == 1) {
        char name[NameLimit + 1];
        DeclareFunction(context, line + 9, name);
    }
}

// TypeName scans every type and keeps the last match, so an unknown name gives 0 with no warning.
// SfxName searches bank 0, then bank 1, and returns the slot within its bank, so bank 1 slot 4 and
// bank 0 slot 4 both give 4. An unknown sfx gives 0 with a warning. The shared lookups then run
// with achievement warnings that carry no line number.
bool ResolveLookup(CompileContext &context, char *text, const char *index)
{
    if (NamesEqual(text, "TypeName")) {
        int32_t found = 0;
        for (int32_t t = 0; t < ObjectTypeCount; ++t) {
            if (NamesEqual(typeNames[t], index))
                found = t;
        }
        SetNumberText(text, found);
        return true;
    }
    if (NamesEqual(text, "SfxName")) {
        for (int32_t bank = 0; bank < 2; ++bank) {
            for (int32_t s = 0; s < 256; ++s) {
                if (NamesEqual(sfxNames[bank][s], index)) {
                    SetNumberText(text, s);
                    return true;
                }
            }
        }
        SetNumberText(text, 0);
        PrintLog(LogNormal, "WARNING: Unknown SfxName \"%s\"", index);
        return true;
    }
    return LookupSharedName(context, text, index, false);
}

// Unlike generation 4, a ';' here is dropped rather than ending a line, there are no foreach
// opcodes (-1), no table value hook, and case labels resolve only through aliases.
const ScriptDialect dialect = {
    .scriptCode = scriptCode,
    .jumpTable = jumpTable,
    .jumpTableStack = jumpTableStack,
    .scriptCodePos = &scriptCodePos,
    .scriptCodeOffset = &scriptCodeOffset,
    .jumpTablePos = &jumpTablePos,
    .jumpTableOffset = &jumpTableOffset,
    .jumpTableStackPos = &jumpTableStackPos,
    .lineID = &lineID,
    .scriptText = scriptText,
    .lineLimit = ScriptTextSize - 1,
    .currentScriptFile = &currentScriptFile,
    .aliasNames = aliases[0].name,
    .aliasStride = sizeof(AliasInfo),
    .aliasValueOffset = offsetof(AliasInfo, value) - offsetof(AliasInfo, name),
    .aliasCount = &aliasCount,
    .aliasCapacity = AliasCapacity,
    .functionNames = scriptFunctionList[0].name,
    .functionStride = sizeof(ScriptFunction),
    .functionCodeOffset = offsetof(ScriptFunction, scriptCodePtr) - offsetof(ScriptFunction, name),
    .functionCount = &scriptFunctionCount,
    .entryNames = SubNames,
    .entryCount = 4,
    .objectEntry = SubEntry,
    .semicolonEndsLine = false,
    .quotedOperands = false,
    .indexAliases = false,
    .opcodeName = [](int32_t opcode) -> const char * { return opcodeList[opcode].name; },
    .operandCount = [](int32_t opcode) { return opcodeList[opcode].operandCount; },
    .opcodeIndex = OpcodeNameIndex,
    .variableIndex = VariableNameIndex,
    .opIf = {OpIfEqual, OpIfGreater, OpIfGreaterOrEqual, OpIfLower, OpIfLowerOrEqual, OpIfNotEqual},
    .opWhile = {OpWEqual, OpWGreater, OpWGreaterOrEqual, OpWLower, OpWLowerOrEqual, OpWNotEqual},
    .opAssign = {OpEqual, OpAdd, OpSub, OpInc, OpDec, OpMul, OpDiv, OpShR, OpShL, OpAnd, OpOr, OpXor, OpMod},
    .opElse = OpElse,
    .opEndIf = OpEndIf,
    .opLoop = OpLoop,
    .opEndSwitch = OpEndSwitch,
    .opBreak = OpBreak,
    .opNext = -1,
    .opForEachActive = -1,
    .opForEachAll = -1,
    .opEndFunction = OpEndFunction,
    .endBodyKeyword = "endsub",
    .globalName = "Global",
    .arrayPosNames = ArrayPosNames,
    .arrayPosCount = 3,
    .fixedTags = {"Use_Renova", "Use_Mod_Loader"},
    .caseCompileWarning = nullptr,
    .startFile = StartFile,
    .scopelessLine = ScopelessLine,
    .tableValueLine = nullptr,
    .resolveLookup = ResolveLookup,
    .resolveCaseText = ResolveCaseAlias,
};

} // namespace

// The decoded generation 3 scripts are invalidated after the whole file is written.
void ParseScriptFile(const char *path, int32_t typeIndex)
{
    CompileScriptFile(dialect, path, typeIndex);
    InvalidateDecodedScripts(3);
}

CompileContext &CompilerSteps() { return StepContext(dialect); }

} // namespace Legacy::v3
