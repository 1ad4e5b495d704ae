// The generation 4 script compiler: its dialect (storage, tables, keywords), public and private
// aliases, static values and tables, the three object events, public, private and reserved
// functions, and its name lookups. What it compiles the same way as generation 3 lives in
// ScriptCompiler.cpp and ScriptLookups.cpp.

#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptCompiler.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/ScriptText.hpp"

namespace Legacy::v4 {

namespace {

// Compiles generation 4 scripts through the shared compiler, using a dialect of this generation's
// storage, opcodes and keywords plus the hooks defined here. Aliases, static values and tables all
// take slots of the one alias table. At the start of each file, StartFile compacts that table so
// only the built-in and public entries remain, and it blanks the names of non-public functions.
// ScopelessLine tries each declaration form on a line. A table without a size switches the context
// to ModeTableValues, and TableValueLine then appends numbers until endtable. Static values and
// tables store their data in the code array and record its position in the alias value. The
// exported Parse functions run these declaration steps on the shared step context.
const char *const ArrayPosNames[9] = {"arrayPos0", "arrayPos1", "arrayPos2", "arrayPos3", "arrayPos4",
                                      "arrayPos5", "arrayPos6", "arrayPos7", "tempObjectPos"};
const char *const EventNames[3] = {"eventObjectUpdate", "eventObjectDraw", "eventObjectStartup"};

// Maps an entry index to an event pointer in the order of EventNames, so 0 gives eventUpdate. The
// event must be 0 to 2.
ScriptPtr *EventEntry(int32_t type, int32_t event)
{
    ObjectScript &script = objectScriptList[type];
    ScriptPtr *const events[3] = {&script.eventUpdate, &script.eventDraw, &script.eventStartup};
    return events[event];
}

// Private functions lose their names and private aliases, values and tables are forgotten; the
// public ones stay for the later files of the stage.
void StartFile(CompileContext &)
{
    // Only non-public names are emptied. The slots and scriptFunctionCount stay, so the remaining
    // functions keep their numbers.
    for (int32_t f = 0; f < scriptFunctionCount && f < ScriptFunctionCapacity; ++f) {
        if (scriptFunctionList[f].access != ScriptAccessPublic)
            scriptFunctionList[f].name[0] = 0;
    }
    // Public aliases slide down over the dropped ones in order. For example, with B built-ins and
    // slots B (private), B+1 (public) and B+2 (public), the two public ones move to B and B+1 and
    // aliasCount becomes B+2. The memset then clears every slot from kept up to the capacity,
    // including the copies left behind.
    int32_t kept = BuiltInAliasCount;
    for (int32_t a = BuiltInAliasCount; a < aliasCount && a < AliasCapacity; ++a) {
        if (aliases[a].access != ScriptAccessPublic)
            continue;
        if (a != kept)
            aliases[kept] = aliases[a];
        ++kept;
    }
    aliasCount = kept;
    memset(&aliases[kept], 0, sizeof(AliasInfo) * (size_t)(AliasCapacity - kept));
}

// The declaration keyword of a line: its length and the access it gives, or 0.
int32_t DeclarationPrefix(const char *line, const char *publicWord, const char *privateWord, uint8_t &access)
{
    // The public word is tested first. The returned length lets callers skip the keyword, so
    // "publicalias" gives 11, and 0 marks a line that is not this declaration.
    if (TextBegins(line, publicWord)) {
        access = ScriptAccessPublic;
        return (int32_t)strlen(publicWord);
    }
    if (TextBegins(line, privateWord)) {
        access = ScriptAccessPrivate;
        return (int32_t)strlen(privateWord);
    }
    return 0;
}

// One check serves aliases, static values and tables, because each of them takes an alias slot.
bool AliasTableFull()
{
    if (aliasCount < AliasCapacity)
        return false;
    PrintLog(LogScriptError, "SCRIPT ERROR: Too many aliases, static values, and tables\nFILE: %s", currentScriptFile);
    return true;
}

void WarnUsedName(CompileContext &context, int32_t slot)
{
    // Warns once for each earlier alias of the same name. The walk stops at the first result that
    // is not below slot, and it runs before AddAlias, so the new slot itself is not yet filed.
    for (int32_t a = FindFirstName(context.aliasIndex, aliases[slot].name); a >= 0 && a < slot;
         a = FindFirstName(context.aliasIndex, aliases[slot].name, a + 1))
        PrintLog(LogNormal, "WARNING: Variable Name '%s' has already been used!", aliases[slot].name);
}

void AddAlias(CompileContext &context)
{
    // The count rises before indexing because IndexNewAlias files the alias that was just counted.
    ++aliasCount;
    IndexNewAlias(context);
}

bool DeclareAlias(CompileContext &context, const char *line)
{
    uint8_t access;
    // Returns false for any line without the prefix, so ScopelessLine can offer it every line.
    const int32_t skip = DeclarationPrefix(line, "publicalias", "privatealias", access);
    if (!skip || AliasTableFull())
        return false;
    const char *text = line + skip;
    const char *colon = strchr(text, ':');
    if (!colon) {
        PrintLog(LogNormal, "WARNING: Alias without ':' skipped, on line %d of %s", lineID, currentScriptFile);
        return false;
    }
    const int32_t slot = aliasCount;
    AliasInfo &alias = aliases[slot];
    // The slot is zeroed so its access byte and the text past the copied fields start empty.
    memset(&alias, 0, sizeof(alias));
    CopyField(context, alias.value, text, NameLimit, "Alias value", ':');
    CopyField(context, alias.name, colon + 1, NameLimit, "Alias name");
    alias.access = access;
    WarnUsedName(context, slot);
    AddAlias(context);
    return true;
}

bool DeclareStaticValue(CompileContext &context, const char *line)
{
    uint8_t access;
    const int32_t skip = DeclarationPrefix(line, "publicvalue", "privatevalue", access);
    if (!skip || AliasTableFull())
        return false;
    const char *text = line + skip;
    const char *equals = strchr(text, '=');
    // For example, "SPEED=5" with scriptCodePos 120 writes the word 5 at 120, and SPEED becomes
    // "local[120]". A missing '=' or an unparsable number stores 0. If the code array is full, no
    // alias is added.
    const int32_t position = scriptCodePos;
    int32_t value = 0;
    if (!ParseIntegerText(equals ? equals + 1 : "0", value))
        value = 0;
    if (!EmitCodeWord(context, value))
        return false;

    const int32_t slot = aliasCount;
    AliasInfo &alias = aliases[slot];
    memset(&alias, 0, sizeof(alias));
    // The name stops at '=' and is cut at 31 characters.
    CopyField(context, alias.name, text, NameLimit, "Value name", '=');
    strcpy(alias.value, "local[");
    AppendDecimalText(alias.value, position);
    strcat(alias.value, "]");
    alias.access = access;
    WarnUsedName(context, slot);
    AddAlias(context);
    return true;
}

// True when a value list starts (the table has no size in brackets).
bool DeclareTable(CompileContext &context, const char *line)
{
    uint8_t access;
    const int32_t skip = DeclarationPrefix(line, "publictable", "privatetable", access);
    if (!skip || AliasTableFull())
        return false;
    const char *text = line + skip;
    const int32_t slot = aliasCount;
    AliasInfo &alias = aliases[slot];
    memset(&alias, 0, sizeof(alias));
    // The name runs to the first '[' or ']' and is cut at 31 characters.
    const size_t nameEnd = strcspn(text, "[]");
    const size_t nameKept = nameEnd < (size_t)NameLimit ? nameEnd : (size_t)NameLimit;
    memcpy(alias.name, text, nameKept);
    if (nameEnd > nameKept)
        WarnCut(context, "Table name", NameLimit);
    alias.access = access;

    const int32_t position = scriptCodePos;
    // Without ']' the table's values follow on later lines. A 0 count word is written, and
    // scriptCodeOffset points at it so TableValueLine can raise it for each value. The alias value
    // is the bare decimal position, not a local[] reference.
    if (!strchr(text, ']')) {
        if (!EmitCodeWord(context, 0))
            return false;
        scriptCodeOffset = position;
        AppendDecimalText(alias.value, position);
        AddAlias(context);
        return true;
    }

    char size[IndexLimit + 1] = "";
    if (const char *open = strchr(text, '[')) {
        const size_t sizeEnd = strcspn(open + 1, "[]");
        const size_t sizeKept = sizeEnd < (size_t)IndexLimit ? sizeEnd : (size_t)IndexLimit;
        memcpy(size, open + 1, sizeKept);
        size[sizeKept] = 0;
        if (sizeEnd > sizeKept)
            WarnCut(context, "Table size", IndexLimit);
    }
    // Each pass replaces size with the value of the next alias of that name and then searches for
    // the new text from past that alias. For example, "MAX" with an alias MAX:16 becomes "16", and
    // only then is it parsed.
    for (int32_t from = 0;;) {
        const int32_t a = FindFirstName(context.aliasIndex, size, from);
        if (a < 0)
            break;
        memcpy(size, aliases[a].value, NameLimit);
        size[NameLimit] = 0;
        from = a + 1;
    }
    int32_t count = 0;
    // An unparsable size becomes a one-entry table.
    if (!ParseIntegerText(size, count)) {
        count = 1;
        PrintLog(LogNormal, "WARNING: Unable to parse table size!");
    }
    // The layout is a count word followed by count zeroed words. A count of 0 or less reserves
    // nothing.
    if (!EmitCodeWord(context, count) || (count > 0 && !ReserveCodeWords(context, count)))
        return false;
    AppendDecimalText(alias.value, position);
    AddAlias(context);
    // A sized table has no value lines, so false keeps the mode unchanged.
    return false;
}

// reservefunction NAME: declares the name ahead of its body.
void ReserveFunction(CompileContext &context, const char *text)
{
    char name[NameLimit + 1];
    // DeclareFunction gives -1 both for an existing name and for a full table, and both cases log
    // the same warning. A reserved function is made public so StartFile keeps its name.
    const int32_t f = DeclareFunction(context, text, name);
    if (f < 0)
        PrintLog(LogNormal, "WARNING: Function %s has already been reserved!", name);
    else
        scriptFunctionList[f].access = ScriptAccessPublic;
}

void DefineFunctionWithAccess(CompileContext &context, const char *text, uint8_t access)
{
    const int32_t f = DefineFunction(context, text);
    // -1 means the function is new and the table is full, so there is no slot to mark.
    if (f >= 0)
        scriptFunctionList[f].access = access;
}

void ScopelessLine(CompileContext &context, char *line)
{
    // Both results are ignored. Each call returns at once unless its own prefix matches.
    DeclareAlias(context, line);
    DeclareStaticValue(context, line);
    if (DeclareTable(context, line)) {
        // Only a scopeless context switches to reading values.
        if (context.mode == ModeScopeless)
            context.mode = ModeTableValues;
        return;
    }
    if (StartEntryBody(context, line))
        return;
    // The offsets 15, 14 and 15 are the lengths of the three keywords.
    if (TextBegins(line, "reservefunction"))
        ReserveFunction(context, line + 15);
    else if (TextBegins(line, "publicfunction"))
        DefineFunctionWithAccess(context, line + 14, ScriptAccessPublic);
    else if (TextBegins(line, "privatefunction"))
        DefineFunctionWithAccess(context, line + 15, ScriptAccessPrivate);
}

// A line of a table's value list: numbers separated by commas, each one more entry.
void TableValueLine(CompileContext &context, char *line)
{
    // "endtable" ends the list and returns to lines outside bodies.
    if (TextBegins(line, "endtable")) {
        context.mode = ModeScopeless;
        return;
    }
    const char *cursor = line;
    // The count word at scriptCodeOffset rises before each field is parsed, so an unparsable field
    // still counts and is stored as 0. For example, "1,2,3" adds 3 to the count and writes 1, 2
    // and 3. A trailing comma adds nothing, since the cursor then reaches the end.
    while (*cursor) {
        char value[TableValueLimit + 1];
        CopyField(context, value, cursor, TableValueLimit, "Table value", ',');
        cursor += strcspn(cursor, ",");
        if (scriptCodeOffset >= 0 && scriptCodeOffset < ScriptCodeSize)
            ++scriptCode[scriptCodeOffset];
        int32_t number = 0;
        if (!ParseIntegerText(value, number)) {
            number = 0;
            PrintLog(LogNormal, "WARNING: unable to parse table value \"%s\" as an int, on line %d", value, lineID);
        }
        // When the code array is full, the rest of the line is dropped.
        if (!EmitCodeWord(context, number))
            return;
        if (*cursor == ',')
            ++cursor;
    }
}

bool ResolveLookup(CompileContext &context, char *text, const char *index)
{
    // Unlike generation 3, the first matching type wins, and an unknown name warns with the line
    // number.
    if (NamesEqual(text, "TypeName")) {
        for (int32_t t = 0; t < ObjectTypeCount; ++t) {
            if (NamesEqual(typeNames[t], index)) {
                SetNumberText(text, t);
                return true;
            }
        }
        SetNumberText(text, 0);
        PrintLog(LogNormal, "WARNING: Unknown typename \"%s\", on line %d", index, lineID);
        return true;
    }
    if (NamesEqual(text, "SfxName")) {
        // There is only one bank of 256 sfx names here.
        for (int32_t s = 0; s < 256; ++s) {
            if (NamesEqual(sfxNames[s], index)) {
                SetNumberText(text, s);
                return true;
            }
        }
        SetNumberText(text, 0);
        PrintLog(LogNormal, "WARNING: Unknown sfxName \"%s\", on line %d", index, lineID);
        return true;
    }
    if (NamesEqual(text, "VarName")) {
        // The number is the first global variable of that name, or 0 with a warning.
        const int32_t global = FindFirstName(context.globalIndex, index);
        SetNumberText(text, global < 0 ? 0 : global);
        if (global < 0)
            PrintLog(LogNormal, "WARNING: Unknown varName \"%s\", on line %d", index, lineID);
        return true;
    }
    // Achievement warnings here end with the line number.
    return LookupSharedName(context, text, index, true);
}

// A bracketed label goes through the name lookups (a name that is none of them stays bare); any
// other label takes the value of the first alias of its name.
void ResolveCaseText(CompileContext &context, char *caseText)
{
    if (strchr(caseText, '[')) {
        char index[IndexLimit + 1];
        // For example, "TypeName[Ring]" becomes "TypeName" with the index "Ring", and the lookup
        // then writes the type's number in its place.
        SplitBrackets(context, caseText, index);
        ResolveLookup(context, caseText, index);
        return;
    }
    ResolveCaseAlias(context, caseText);
}

// Unlike generation 3, a ';' ends a line, operands may quote commas and parentheses, index texts
// may name aliases, the foreach opcodes exist, and a function ends with OpReturn.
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
    .entryNames = EventNames,
    .entryCount = 3,
    .objectEntry = EventEntry,
    .semicolonEndsLine = true,
    .quotedOperands = true,
    .indexAliases = true,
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
    .opNext = OpNext,
    .opForEachActive = OpForEachActive,
    .opForEachAll = OpForEachAll,
    .opEndFunction = OpReturn,
    .endBodyKeyword = "endevent",
    .globalName = "global",
    .arrayPosNames = ArrayPosNames,
    .arrayPosCount = 9,
    .fixedTags = {"USE_RENOVA", "USE_MOD_LOADER"},
    .caseCompileWarning = "WARNING: unable to read case string \"%s\" as an int32, on line %d",
    .startFile = StartFile,
    .scopelessLine = ScopelessLine,
    .tableValueLine = TableValueLine,
    .resolveLookup = ResolveLookup,
    .resolveCaseText = ResolveCaseText,
};

} // namespace

void ParseScriptFile(const char *path, int32_t typeIndex)
{
    CompileScriptFile(dialect, path, typeIndex);
    // The decoded generation 4 scripts are invalidated after the whole file is written.
    InvalidateDecodedScripts(4);
}

CompileContext &CompilerSteps() { return StepContext(dialect); }
// These run one declaration outside a file on the step context bound to this dialect. ParseTable
// returns true when value lines should follow.
void ParseAlias(char *text) { DeclareAlias(StepContext(dialect), text); }
void ParseStaticValue(char *text) { DeclareStaticValue(StepContext(dialect), text); }
bool ParseTable(char *text) { return DeclareTable(StepContext(dialect), text); }

} // namespace Legacy::v4
