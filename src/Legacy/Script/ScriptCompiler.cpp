// The text-script compiler core: reading lines, the modes of a file, the statement pipeline
// (conditions, switches, operators, case labels), the encoding of statements into code words and the
// steps on lines outside bodies both generations take. A generation's difference lives in its
// ScriptDialect and hooks (ScriptCompilerV3.cpp, ScriptCompilerV4.cpp).

#include "Legacy/Script/ScriptCompiler.hpp"

#include <cstdio>
#include <cstring>

#include "Core/EngineCore.hpp"
#include "Core/Log.hpp"
#include "Legacy/Script/ScriptSeams.hpp"
#include "Legacy/Script/ScriptText.hpp"

namespace Legacy {

namespace {

CompileContext compileContext;

constexpr int32_t LegacyStateScriptError = 4;
// The last code word stays End, so an entry without code stops at once.
constexpr int32_t CodeWordLimit = ScriptCodeSize - 1;

const char *const ComparisonTexts[6] = {"==", ">", ">=", "<", "<=", "!="};
const char *const AssignmentTexts[13] = {"=", "+=", "-=", "++", "--", "*=", "/=", ">>=", "<<=", "&=", "|=", "^=", "%="};

// The last of `count` operator texts that text holds (a later one wins: ">=" over ">"), with where
// it stands in `at`; -1 when it holds none.
int32_t LastOperatorFound(const char *text, const char *const *operators, int32_t count, int32_t &at)
{
    int32_t chosen = -1;
    for (int32_t c = 0; c < count; ++c) {
        if (const char *found = strstr(text, operators[c])) {
            chosen = c;
            at = (int32_t)(found - text);
        }
    }
    return chosen;
}

// Appends characters to a fixed field, cutting at its limit.
struct TextBuilder {
    char *out;
    int32_t limit;
    int32_t length = 0;
    bool cut = false;

    void Put(char c)
    {
        if (length < limit)
            out[length++] = c;
        else
            cut = true;
    }
    void Put(const char *text)
    {
        while (*text)
            Put(*text++);
    }
    void PutNumber(int32_t value)
    {
        char digits[16] = "";
        AppendDecimalText(digits, value);
        Put(digits);
    }
    void Finish(CompileContext &context, const char *what)
    {
        out[length] = 0;
        if (cut)
            WarnCut(context, what, limit);
    }
};

// Puts a built statement back into the caller's text.
void ReplaceText(char *text, const char *built) { memcpy(text, built, strlen(built) + 1); }

inline int32_t RelativeCodePos(const ScriptDialect &d) { return *d.scriptCodePos - *d.scriptCodeOffset; }

// The jump-table entry on top of the stack, or null when no block is open (or, with kind, when the
// top block is not of that kind).
int32_t *TopEntry(CompileContext &context, int32_t kind = -1)
{
    const ScriptDialect &d = *context.dialect;
    const int32_t stackPos = *d.jumpTableStackPos;
    if (stackPos <= 0 || stackPos >= ScriptStackSize)
        return nullptr;
    if (kind >= 0 && context.blockKinds[stackPos] != kind)
        return nullptr;
    const int32_t entry = d.jumpTableStack[stackPos];
    const int32_t words = context.blockKinds[stackPos] == BlockSwitch ? 4 : 2;
    if (entry < 0 || entry > JumpTableSize - words)
        return nullptr;
    return &d.jumpTable[entry];
}

void PopEntry(CompileContext &context) { --*context.dialect->jumpTableStackPos; }

// Words of a switch entry's case table: one per value from the lowest case to the highest, none
// when no case converted (the range is still empty).
int64_t CaseWordCount(const int32_t *entry)
{
    return entry[0] <= entry[1] ? (int64_t)entry[1] - entry[0] + 1 : 0;
}

bool CaseWordsFit(const CompileContext &context, const int32_t *entry, int64_t count)
{
    return (entry - context.dialect->jumpTable) + 4 + count <= JumpTableSize;
}

// Opens a block: pushes a new jump-table entry of the given number of words.
int32_t *PushEntry(CompileContext &context, int32_t words, BlockKind kind)
{
    const ScriptDialect &d = *context.dialect;
    if (context.halted)
        return nullptr;
    int32_t &stackPos = *d.jumpTableStackPos;
    int32_t &jumpPos = *d.jumpTablePos;
    if (stackPos < 0 || stackPos + 1 >= ScriptStackSize || jumpPos < 0 || jumpPos > JumpTableSize - words) {
        ReportScriptTooLarge(context);
        return nullptr;
    }
    ++stackPos;
    d.jumpTableStack[stackPos] = jumpPos;
    context.blockKinds[stackPos] = kind;
    int32_t *entry = &d.jumpTable[jumpPos];
    jumpPos += words;
    return entry;
}

void WarnNoBlock(CompileContext &context, const char *word, const char *block)
{
    const ScriptDialect &d = *context.dialect;
    PrintLog(LogNormal, "WARNING: %s without an open %s, on line %d of %s", word, block, *d.lineID,
             *d.currentScriptFile);
}

// The case text of a label: the text after "case" without its ':' characters.
void MakeCaseText(CompileContext &context, const char *label, char *caseText)
{
    TextBuilder built{caseText, IndexLimit};
    for (const char *c = label; *c; ++c) {
        if (*c != ':')
            built.Put(*c);
    }
    built.Finish(context, "Case text");
}

bool HasAcceptedTag(const ScriptDialect &d, const char *line)
{
    const char *tags[6] = {engineCore.legacyPlatformText, engineCore.legacyRendererText, engineCore.legacyHapticsText,
                           engineCore.legacyGameTypeText, d.fixedTags[0], d.fixedTags[1]};
    for (const char *tag : tags) {
        if (tag && *tag && strstr(line, tag))
            return true;
    }
    return false;
}

// Reads the next line into the line buffer: blanks, tabs and carriage returns outside quotes, and
// ';' (generation 3), are dropped; "//" starts a comment; a newline, the end of the file or
// (generation 4) a ';' outside quotes ends the line.
void ReadScriptLine(CompileContext &context)
{
    const ScriptDialect &d = *context.dialect;
    char *line = d.scriptText;
    const int32_t limit = d.lineLimit;
    int32_t length = 0;
    bool quoted = false;
    bool comment = false;
    bool cut = false;
    int32_t previous = 0;
    context.semicolonLine = false;
    const int32_t lineNumber = context.physicalLine + 1;

    for (;;) {
        const int32_t c = NextScriptByte(context.reader);
        if (c < 0)
            break;
        if (c == '\n') {
            ++context.physicalLine;
            break;
        }
        if (c == ';' && d.semicolonEndsLine && (comment || !quoted)) {
            context.semicolonLine = true;
            break;
        }
        if (comment) {
            previous = c;
            continue;
        }
        bool store = true;
        switch (c) {
            case ' ': store = quoted; break;
            case '\t':
            case '\r':
            case ';': store = false; break;
            case '/':
                if (length > 0 && previous == '/') {
                    if (line[length - 1] == '/')
                        --length;
                    comment = true;
                    store = false;
                }
                break;
            case '"': quoted = !quoted; break;
            default: break;
        }
        if (store) {
            if (length < limit)
                line[length++] = (char)c;
            else
                cut = true;
        }
        previous = c;
    }
    line[length] = 0;
    if (cut)
        PrintLog(LogNormal, "WARNING: Line cut to %d characters, on line %d of %s", limit, lineNumber,
                 *d.currentScriptFile);
}

// Splits one operand of a statement at cursor into its text and its index text (the characters in
// square brackets). Returns the cursor after the operand's ',' or ')'.
const char *SplitOperand(CompileContext &context, const char *cursor, char *operand, char *index)
{
    const bool quotedOperands = context.dialect->quotedOperands;
    TextBuilder text{operand, OperandLimit};
    TextBuilder indexText{index, IndexLimit};
    bool bracket = false;
    bool quoted = false;
    for (; *cursor; ++cursor) {
        const char c = *cursor;
        if (quoted) {
            text.Put(c);
            if (c == '"')
                quoted = false;
            continue;
        }
        if (c == ',' || c == ')') {
            ++cursor;
            break;
        }
        if (c == '"' && quotedOperands) {
            text.Put(c);
            quoted = true;
        }
        else if (c == '[') {
            bracket = true;
        }
        else if (c == ']') {
            bracket = false;
        }
        else if (bracket) {
            indexText.Put(c);
        }
        else {
            text.Put(c);
        }
    }
    text.Finish(context, "Operand");
    indexText.Finish(context, "Index");
    return cursor;
}

// The operand takes an alias value: its text outside brackets, and its bracketed part (if any) as
// the index text.
void ApplyAliasValue(CompileContext &context, const char *value, char *operand, char *index)
{
    char text[NameLimit + 1];
    char bracketed[IndexLimit + 1];
    memcpy(text, value, NameLimit);
    text[NameLimit] = 0;
    const bool hasIndex = strchr(text, '[') != nullptr;
    SplitBrackets(context, text, bracketed);
    strcpy(operand, text);
    if (hasIndex)
        strcpy(index, bracketed);
}

// Aliases (chained in table order), the index through aliases (generation 4), global variables,
// script functions and the name lookups in brackets.
void ResolveOperand(CompileContext &context, char *operand, char *index)
{
    const ScriptDialect &d = *context.dialect;
    for (int32_t from = 0;;) {
        const int32_t alias = FindFirstName(context.aliasIndex, operand, from);
        if (alias < 0)
            break;
        ApplyAliasValue(context, AliasValue(d, alias), operand, index);
        from = alias + 1;
    }

    if (d.indexAliases && index[0]) {
        const bool signed_ = index[0] == '+' || index[0] == '-';
        const int32_t alias = FindLastName(context.aliasIndex, index + (signed_ ? 1 : 0));
        if (alias >= 0) {
            char value[NameLimit + 1];
            char bracketed[IndexLimit + 1];
            memcpy(value, AliasValue(d, alias), NameLimit);
            value[NameLimit] = 0;
            SplitBrackets(context, value, bracketed);
            TextBuilder built{index + (signed_ ? 1 : 0), IndexLimit - (signed_ ? 1 : 0)};
            built.Put(value);
            built.Finish(context, "Index");
        }
    }

    const int32_t global = FindFirstName(context.globalIndex, operand);
    if (global >= 0) {
        strcpy(operand, d.globalName);
        index[0] = 0;
        AppendDecimalText(index, global);
    }

    const int32_t function = FindFirstName(context.functionIndex, operand);
    if (function >= 0) {
        operand[0] = 0;
        AppendDecimalText(operand, function);
    }

    d.resolveLookup(context, operand, index);
}

// A quoted text: its length, then its characters four to a word (the first in the top byte),
// closed by the quote; the packing stops after the first quote following the opening one.
void EmitTextOperand(CompileContext &context, const char *operand)
{
    int32_t length = (int32_t)strlen(operand) - 2;
    if (length < 0)
        length = 0;
    if (!EmitCodeWord(context, 3) || !EmitCodeWord(context, length))
        return;
    const char *c = operand + 1;
    bool done = false;
    for (int32_t w = 0; w < length / 4 + 1; ++w) {
        uint32_t word = 0;
        for (int32_t k = 0; k < 4; ++k) {
            uint8_t byte = 0;
            if (!done && *c) {
                byte = (uint8_t)*c;
                done = *c == '"';
                ++c;
            }
            else {
                done = true;
            }
            word |= (uint32_t)byte << (24 - 8 * k);
        }
        if (!EmitCodeWord(context, (int32_t)word))
            return;
    }
}

void EmitVariableOperand(CompileContext &context, const char *operand, const char *index)
{
    const ScriptDialect &d = *context.dialect;
    const int32_t found = operand[0] ? FindLastName(d.variableIndex(), operand) : -1;
    int32_t id = found;
    if (found < 0) {
        if (!ScriptErrorPending())
            PrintLog(LogScriptError, "SCRIPT ERROR: Operand not found\nOPERAND: %s\nLINE: %d\nFILE: %s", operand,
                     *d.lineID, *d.currentScriptFile);
        id = 0;
    }
    if (!EmitCodeWord(context, 1))
        return;
    if (!index[0]) {
        EmitCodeWord(context, 0) && EmitCodeWord(context, id);
        return;
    }

    int32_t mode = 1;
    const char *rest = index;
    if (*rest == '+') {
        mode = 2;
        ++rest;
    }
    else if (*rest == '-') {
        mode = 3;
        ++rest;
    }
    int32_t flag = 0;
    int32_t value = 0;
    if (!ParseIntegerText(rest, value)) {
        // An array-position name, or else whatever the conversion left (0 for a name).
        flag = 1;
        for (int32_t a = 0; a < d.arrayPosCount; ++a) {
            if (NamesEqual(d.arrayPosNames[a], rest)) {
                value = a;
                break;
            }
        }
    }
    EmitCodeWord(context, mode) && EmitCodeWord(context, flag) && EmitCodeWord(context, value)
        && EmitCodeWord(context, id);
}

void EncodeOperand(CompileContext &context, const char *operand, const char *index)
{
    int32_t value;
    if (ParseIntegerText(operand, value)) {
        EmitCodeWord(context, 2) && EmitCodeWord(context, value);
        return;
    }
    if (operand[0] == '"') {
        EmitTextOperand(context, operand);
        return;
    }
    EmitVariableOperand(context, operand, index);
}

// The kind of block a block word closes (else and endif an if, loop a while, next a foreach,
// endswitch and break a switch), or -1 for any other opcode.
int32_t ClosedBlockKind(const ScriptDialect &d, int32_t opcode)
{
    if (opcode == d.opElse || opcode == d.opEndIf)
        return BlockIf;
    if (opcode == d.opLoop)
        return BlockWhile;
    if (d.opNext >= 0 && opcode == d.opNext)
        return BlockForEach;
    if (opcode == d.opEndSwitch || opcode == d.opBreak)
        return BlockSwitch;
    return -1;
}

// The script error of a word that would close (or leave) the block on top of the stack, which is
// of another kind, or that ends what holds the block (its body, its file) with the block still open.
void ReportOpenBlock(CompileContext &context, const char *word)
{
    const ScriptDialect &d = *context.dialect;
    const char *const blockNames[] = {"if", "while", "foreach", "switch"};
    PrintLog(LogScriptError, "SCRIPT ERROR: %s cannot close the open %s\nLINE: %d\nFILE: %s", word,
             blockNames[context.blockKinds[*d.jumpTableStackPos]], *d.lineID, *d.currentScriptFile);
}

// The file ended while the case scan still looked for the endswitch of the switch on top of the
// stack: nothing after the switch would be compiled, and at run time the switch would jump to
// case words that were never written. The scan counts no lines, so the line is the switch's own.
// With nested switches the last endswitch closes the innermost one, so the outer one is named.
void ReportUnclosedSwitch(CompileContext &context)
{
    ReportOpenBlock(context, "end of file");
    context.mode = ModeStopped;
}

// The block words work on the entry on top of the stack. False when the word cannot: with no block
// open it is skipped with a warning; a block of another kind on top is a script error, since
// filling that entry (or, for break, leaving through its word 3) would send the code to the wrong
// places at run time. Nothing is written then. A break with no block open is written as it stands
// (it fills nothing; the run ends at it with the interpreter's warning).
bool CheckBlockWord(CompileContext &context, int32_t opcode, const char *name)
{
    const ScriptDialect &d = *context.dialect;
    const int32_t kind = ClosedBlockKind(d, opcode);
    if (kind < 0 || TopEntry(context, kind))
        return true;
    if (!TopEntry(context)) {
        if (opcode == d.opBreak)
            return true;
        WarnNoBlock(context, name, kind == BlockSwitch ? "switch" : "block");
        return false;
    }
    ReportOpenBlock(context, name);
    return false;
}

void CloseBlockWord(CompileContext &context, int32_t opcode)
{
    const ScriptDialect &d = *context.dialect;
    const int32_t p = RelativeCodePos(d);
    if (opcode == d.opElse) {
        TopEntry(context)[0] = p;
    }
    else if (opcode == d.opEndIf) {
        int32_t *entry = TopEntry(context);
        entry[1] = p;
        if (entry[0] == -1)
            entry[0] = p - 1;
        PopEntry(context);
    }
    else if (opcode == d.opEndSwitch) {
        int32_t *entry = TopEntry(context, BlockSwitch);
        entry[3] = p;
        if (entry[2] == -1) {
            entry[2] = p - 1;
            const int64_t count = CaseWordCount(entry);
            for (int64_t k = 0; k < count && CaseWordsFit(context, entry, k + 1); ++k) {
                if (entry[4 + k] < 0)
                    entry[4 + k] = p - 1;
            }
        }
        PopEntry(context);
    }
    else if (opcode == d.opLoop || (d.opNext >= 0 && opcode == d.opNext)) {
        TopEntry(context)[1] = p;
        PopEntry(context);
    }
}

// Rewrites an if or while line: OPCODE(entry,left,right) with the comparison's opcode.
void RewriteComparison(CompileContext &context, char *text, int32_t skip, const int32_t *opcodes, bool loop)
{
    const ScriptDialect &d = *context.dialect;
    int32_t at = -1;
    const int32_t chosen = LastOperatorFound(text, ComparisonTexts, 6, at);
    if (chosen < 0)
        return;
    text[at] = ',';

    char out[StatementLimit + 1];
    TextBuilder built{out, StatementLimit};
    built.Put(d.opcodeName(opcodes[chosen]));
    built.Put('(');
    built.PutNumber(*d.jumpTablePos - *d.jumpTableOffset);
    built.Put(',');
    for (const char *c = text + skip; *c; ++c) {
        if (*c != '=' && *c != '(' && *c != ')')
            built.Put(*c);
    }
    built.Put(')');
    built.Finish(context, "Statement");
    ReplaceText(text, out);

    if (int32_t *entry = PushEntry(context, 2, loop ? BlockWhile : BlockIf)) {
        entry[0] = loop ? RelativeCodePos(d) : -1;
        entry[1] = 0;
    }
}

// Rewrites a foreach line: ForEachActive or ForEachAll(entry,group,variable).
void RewriteForEach(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    const int32_t second = FindStringToken(text, ",", 2);
    if (second < 0)
        return;
    const bool active = text[second + 1] && text[second + 2] == 'C';

    char out[StatementLimit + 1];
    TextBuilder built{out, StatementLimit};
    built.Put(d.opcodeName(active ? d.opForEachActive : d.opForEachAll));
    built.Put('(');
    built.PutNumber(*d.jumpTablePos - *d.jumpTableOffset);
    built.Put(',');
    for (int32_t c = 7; c < second; ++c) {
        if (text[c] != '(' && text[c] != ')')
            built.Put(text[c]);
    }
    built.Put(')');
    built.Finish(context, "Statement");
    ReplaceText(text, out);

    if (int32_t *entry = PushEntry(context, 2, BlockForEach)) {
        entry[0] = RelativeCodePos(d);
        entry[1] = 0;
    }
}

// A statement line in a body: the rewrites, then a case label or an opcode statement.
void CompileStatementLine(CompileContext &context, char *line)
{
    const ScriptDialect &d = *context.dialect;
    char *text = line;
    if (d.lineLimit < StatementLimit) {
        memcpy(context.statement, line, strlen(line) + 1);
        text = context.statement;
    }
    RewriteConditionStep(context, text);
    // A switch the storage has no room for has stopped the file: there is nothing to scan for.
    if (OpenSwitchStep(context, text) && !context.halted) {
        context.mode = ModeSwitchScan;
        context.scanReturn = ScriptReaderPosition(context.reader);
        context.scanDepth = 0;
        context.scanLine = context.physicalLine;
    }
    if (context.halted)
        return;
    RewriteOperatorStep(context, text);
    if (!CompileCaseStep(context, text))
        ParseStatementStep(context, text);
    if (ScriptErrorPending())
        context.mode = ModeStopped;
}

void HandleBodyLine(CompileContext &context, char *line)
{
    const ScriptDialect &d = *context.dialect;
    if (!line[0])
        return;
    const bool endsEntry = NamesEqual(line, d.endBodyKeyword);
    if (endsEntry || NamesEqual(line, "endfunction")) {
        // A block still open here would be closed by the words of the next body.
        if (*d.jumpTableStackPos > 0) {
            ReportOpenBlock(context, line);
            context.mode = ModeStopped;
            return;
        }
        EmitCodeWord(context, endsEntry ? 0 : d.opEndFunction);
        if (context.mode == ModeBody)
            context.mode = ModeScopeless;
        return;
    }
    if (TextBegins(line, "#platform:")) {
        if (!HasAcceptedTag(d, line))
            context.mode = ModePlatformSkip;
        return;
    }
    if (strstr(line, "#endplatform"))
        return;
    CompileStatementLine(context, line);
}

void HandleScanLine(CompileContext &context, char *line)
{
    const ScriptDialect &d = *context.dialect;
    if (TextBegins(line, "switch")) {
        ++context.scanDepth;
        return;
    }
    if (context.scanDepth > 0) {
        if (TextBegins(line, "endswitch"))
            --context.scanDepth;
        return;
    }
    if (!TextBegins(line, "endswitch")) {
        ScanCaseStep(context, line);
        return;
    }

    // The end of the switch: back to the line after it, with one case word per value of its range.
    SeekScriptReader(context.reader, context.scanReturn);
    context.physicalLine = context.scanLine;
    context.mode = ModeBody;
    int32_t *entry = TopEntry(context, BlockSwitch);
    if (!entry)
        return;
    const int64_t count = CaseWordCount(entry);
    int32_t &jumpPos = *d.jumpTablePos;
    if (jumpPos < 0 || jumpPos + count > JumpTableSize || !CaseWordsFit(context, entry, count)) {
        ReportScriptTooLarge(context);
        return;
    }
    for (int64_t k = 0; k < count; ++k)
        d.jumpTable[jumpPos++] = -1;
}

void HandleLine(CompileContext &context)
{
    const ScriptDialect &d = *context.dialect;
    char *line = d.scriptText;
    const bool advance = !context.semicolonLine;
    switch (context.mode) {
        case ModeScopeless:
            *d.lineID += advance;
            d.scopelessLine(context, line);
            break;
        case ModePlatformSkip:
            *d.lineID += advance;
            if (TextBegins(line, "#endplatform"))
                context.mode = ModeBody;
            break;
        case ModeBody:
            *d.lineID += advance;
            HandleBodyLine(context, line);
            break;
        case ModeSwitchScan: HandleScanLine(context, line); break;
        case ModeTableValues:
            *d.lineID += advance;
            if (d.tableValueLine)
                d.tableValueLine(context, line);
            break;
        default: break;
    }
}

} // namespace

bool ScriptErrorPending() { return engineCore.legacyState == LegacyStateScriptError; }

void StartBody(CompileContext &context, ScriptPtr *entry)
{
    const ScriptDialect &d = *context.dialect;
    *d.scriptCodeOffset = *d.scriptCodePos;
    *d.jumpTableOffset = *d.jumpTablePos;
    if (entry)
        *entry = {*d.scriptCodePos, *d.jumpTablePos};
    context.mode = ModeBody;
}

bool StartEntryBody(CompileContext &context, const char *line)
{
    const ScriptDialect &d = *context.dialect;
    for (int32_t e = 0; e < d.entryCount; ++e) {
        if (NamesEqual(line, d.entryNames[e])) {
            const bool typed = context.typeIndex >= 0 && context.typeIndex < ObjectTypeCount;
            StartBody(context, typed ? d.objectEntry(context.typeIndex, e) : nullptr);
            return true;
        }
    }
    return false;
}

int32_t DefineFunction(CompileContext &context, const char *text)
{
    const ScriptDialect &d = *context.dialect;
    char name[NameLimit + 1];
    CopyField(context, name, text, NameLimit, "Function name");
    int32_t f = FindLastName(context.functionIndex, name);
    if (f < 0 && *d.functionCount >= ScriptFunctionCapacity)
        return -1;
    const bool added = f < 0;
    if (added)
        f = (*d.functionCount)++;
    strcpy(FunctionName(d, f), name);
    if (added)
        IndexNewFunction(context);
    int32_t *code = (int32_t *)(FunctionName(d, f) + d.functionCodeOffset);
    code[0] = *d.scriptCodePos;
    code[1] = *d.jumpTablePos;
    StartBody(context, nullptr);
    return f;
}

int32_t DeclareFunction(CompileContext &context, const char *text, char *name)
{
    const ScriptDialect &d = *context.dialect;
    CopyField(context, name, text, NameLimit, "Function name");
    if (FindLastName(context.functionIndex, name) >= 0 || *d.functionCount >= ScriptFunctionCapacity)
        return -1;
    const int32_t f = (*d.functionCount)++;
    strcpy(FunctionName(d, f), name);
    IndexNewFunction(context);
    return f;
}

void ResolveCaseAlias(CompileContext &context, char *caseText)
{
    const int32_t alias = FindFirstName(context.aliasIndex, caseText);
    if (alias >= 0) {
        memcpy(caseText, AliasValue(*context.dialect, alias), NameLimit);
        caseText[NameLimit] = 0;
    }
}

CompileContext &StepContext(const ScriptDialect &dialect)
{
    CompileContext &context = ScriptCompileContext(dialect);
    RebuildCompileIndexes(context);
    context.halted = false;
    context.mode = ModeBody;
    return context;
}

CompileContext &ScriptCompileContext(const ScriptDialect &dialect)
{
    compileContext.dialect = &dialect;
    return compileContext;
}

void RebuildCompileIndexes(CompileContext &context)
{
    const ScriptDialect &d = *context.dialect;
    auto clamp = [](int32_t count, int32_t capacity) { return count < 0 ? 0 : (count > capacity ? capacity : count); };
    BuildNameIndex(context.aliasIndex, d.aliasNames, d.aliasStride, d.aliasCapacity, context.aliasLinks,
                   clamp(*d.aliasCount, d.aliasCapacity));
    BuildNameIndex(context.functionIndex, d.functionNames, d.functionStride, ScriptFunctionCapacity,
                   context.functionLinks, clamp(*d.functionCount, ScriptFunctionCapacity));
    BuildNameIndex(context.globalIndex, globalVariables[0].name, sizeof(GlobalVariable), 256, context.globalLinks,
                   clamp(globalVariableCount, 256));
}

void IndexNewAlias(CompileContext &context)
{
    while (context.aliasIndex.count < *context.dialect->aliasCount
           && context.aliasIndex.count < context.aliasIndex.capacity)
        AppendNameIndex(context.aliasIndex);
}

void IndexNewFunction(CompileContext &context)
{
    while (context.functionIndex.count < *context.dialect->functionCount
           && context.functionIndex.count < context.functionIndex.capacity)
        AppendNameIndex(context.functionIndex);
}

void WarnCut(CompileContext &context, const char *what, int32_t limit)
{
    const ScriptDialect &d = *context.dialect;
    PrintLog(LogNormal, "WARNING: %s cut to %d characters, on line %d of %s", what, limit, *d.lineID,
             *d.currentScriptFile);
}

int32_t CopyField(CompileContext &context, char *destination, const char *source, int32_t limit, const char *what,
                  char stop)
{
    int32_t length = 0;
    bool cut = false;
    for (const char *c = source; *c && (!stop || *c != stop); ++c) {
        if (length < limit)
            destination[length++] = *c;
        else
            cut = true;
    }
    destination[length] = 0;
    if (cut)
        WarnCut(context, what, limit);
    return length;
}

void ReportScriptTooLarge(CompileContext &context)
{
    context.mode = ModeStopped;
    if (context.halted)
        return;
    context.halted = true;
    PrintLog(LogScriptError, "SCRIPT ERROR: Script too large\nFILE: %s", *context.dialect->currentScriptFile);
}

bool EmitCodeWord(CompileContext &context, int32_t word)
{
    const ScriptDialect &d = *context.dialect;
    if (context.halted)
        return false;
    int32_t &pos = *d.scriptCodePos;
    if (pos < 0 || pos >= CodeWordLimit) {
        ReportScriptTooLarge(context);
        return false;
    }
    d.scriptCode[pos++] = word;
    return true;
}

bool ReserveCodeWords(CompileContext &context, int64_t count)
{
    const ScriptDialect &d = *context.dialect;
    if (context.halted)
        return false;
    int32_t &pos = *d.scriptCodePos;
    if (pos < 0 || pos + count > CodeWordLimit) {
        ReportScriptTooLarge(context);
        return false;
    }
    memset(&d.scriptCode[pos], 0, (size_t)count * sizeof(int32_t));
    pos += (int32_t)count;
    return true;
}

void SplitBrackets(CompileContext &context, char *text, char *index)
{
    TextBuilder indexText{index, IndexLimit};
    char *kept = text;
    bool bracket = false;
    for (const char *c = text; *c; ++c) {
        if (*c == '[')
            bracket = true;
        else if (*c == ']')
            bracket = false;
        else if (bracket)
            indexText.Put(*c);
        else
            *kept++ = *c;
    }
    *kept = 0;
    indexText.Finish(context, "Index");
}

void RewriteConditionStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    if (TextBegins(text, "if"))
        RewriteComparison(context, text, 2, d.opIf, false);
    else if (TextBegins(text, "while"))
        RewriteComparison(context, text, 5, d.opWhile, true);
    else if (d.opForEachAll >= 0 && TextBegins(text, "foreach"))
        RewriteForEach(context, text);
}

bool OpenSwitchStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    if (!TextBegins(text, "switch"))
        return false;
    char out[StatementLimit + 1];
    TextBuilder built{out, StatementLimit};
    built.Put("switch(");
    built.PutNumber(*d.jumpTablePos - *d.jumpTableOffset);
    built.Put(',');
    for (const char *c = text + 6; *c; ++c) {
        if (*c != '=' && *c != '(' && *c != ')')
            built.Put(*c);
    }
    built.Put(')');
    built.Finish(context, "Statement");
    ReplaceText(text, out);

    if (int32_t *entry = PushEntry(context, 4, BlockSwitch)) {
        entry[0] = 65536;
        entry[1] = -65536;
        entry[2] = -1;
        entry[3] = 0;
    }
    return true;
}

void RewriteOperatorStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    // Every operator text holds '=', '+' or '-'.
    if (!strpbrk(text, "=+-"))
        return;
    int32_t at = -1;
    const int32_t chosen = LastOperatorFound(text, AssignmentTexts, 13, at);
    if (chosen < 0)
        return;
    const int32_t opcode = d.opAssign[chosen];

    char out[StatementLimit + 1];
    TextBuilder built{out, StatementLimit};
    built.Put(d.opcodeName(opcode));
    built.Put('(');
    for (int32_t c = 0; c < at; ++c)
        built.Put(text[c]);
    if (d.operandCount(opcode) > 1) {
        built.Put(',');
        built.Put(text + at + strlen(AssignmentTexts[chosen]));
    }
    built.Put(')');
    built.Finish(context, "Statement");
    ReplaceText(text, out);
}

bool CompileCaseStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    if (TextBegins(text, "case")) {
        char caseText[IndexLimit + 1];
        MakeCaseText(context, text + 4, caseText);
        d.resolveCaseText(context, caseText);
        int32_t value;
        if (!ParseIntegerText(caseText, value)) {
            if (d.caseCompileWarning)
                PrintLog(LogNormal, d.caseCompileWarning, caseText, *d.lineID);
            return true;
        }
        int32_t *entry = TopEntry(context, BlockSwitch);
        if (!entry) {
            WarnNoBlock(context, "case", "switch");
            return true;
        }
        const int64_t slot = (int64_t)value - entry[0];
        if (slot >= 0 && slot < CaseWordCount(entry) && CaseWordsFit(context, entry, slot + 1))
            entry[4 + slot] = RelativeCodePos(d);
        return true;
    }
    if (TextBegins(text, "default")) {
        int32_t *entry = TopEntry(context, BlockSwitch);
        if (!entry) {
            WarnNoBlock(context, "default", "switch");
            return true;
        }
        const int32_t p = RelativeCodePos(d);
        entry[2] = p;
        const int64_t count = CaseWordCount(entry);
        for (int64_t k = 0; k < count && CaseWordsFit(context, entry, k + 1); ++k) {
            if (entry[4 + k] < 0)
                entry[4 + k] = p;
        }
        return true;
    }
    return false;
}

void ScanCaseStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    if (!TextBegins(text, "case"))
        return;
    char caseText[IndexLimit + 1];
    MakeCaseText(context, text + 4, caseText);
    d.resolveCaseText(context, caseText);
    int32_t value;
    if (!ParseIntegerText(caseText, value)) {
        PrintLog(LogNormal, "WARNING: unable to convert case string \"%s\" to int32, on line %d", caseText, *d.lineID);
        return;
    }
    if (int32_t *entry = TopEntry(context, BlockSwitch)) {
        if (value < entry[0])
            entry[0] = value;
        if (value > entry[1])
            entry[1] = value;
    }
}

void ParseStatementStep(CompileContext &context, char *text)
{
    const ScriptDialect &d = *context.dialect;
    char name[OperandLimit + 1];
    CopyField(context, name, text, OperandLimit, "Opcode name", '(');
    const int32_t opcode = FindFirstName(d.opcodeIndex(), name);
    if (opcode <= 0) {
        PrintLog(LogScriptError, "SCRIPT ERROR: Opcode not found\nOPCODE: %s\nLINE: %d\nFILE: %s", name, *d.lineID,
                 *d.currentScriptFile);
        return;
    }
    if (!CheckBlockWord(context, opcode, name))
        return;
    if (!EmitCodeWord(context, opcode))
        return;
    CloseBlockWord(context, opcode);

    const char *paren = strchr(text, '(');
    const char *cursor = paren ? paren + 1 : text + strlen(text);
    const int32_t operands = d.operandCount(opcode);
    for (int32_t i = 0; i < operands && !context.halted; ++i) {
        char operand[OperandLimit + 1];
        char index[IndexLimit + 1];
        cursor = SplitOperand(context, cursor, operand, index);
        ResolveOperand(context, operand, index);
        EncodeOperand(context, operand, index);
    }
}

void CompileScriptFile(const ScriptDialect &d, const char *path, int32_t typeIndex)
{
    CompileContext &context = ScriptCompileContext(d);
    snprintf(context.fileName, sizeof(context.fileName), "%s", path ? path : "");
    *d.currentScriptFile = context.fileName;
    *d.jumpTableStackPos = 0;
    *d.lineID = 0;
    d.startFile(context);
    RebuildCompileIndexes(context);

    char fullPath[0x400];
    if ((size_t)snprintf(fullPath, sizeof(fullPath), "Data/Scripts/%s", context.fileName) >= sizeof(fullPath)) {
        PrintLog(LogNormal, "File not found: Data/Scripts/%s", context.fileName);
        return;
    }
    context.file = {};
    if (!OpenFile(&context.file, fullPath, FileModeRead))
        return;

    context.mode = ModeScopeless;
    context.typeIndex = typeIndex;
    context.halted = false;
    context.physicalLine = 0;
    context.scanDepth = 0;
    StartScriptReader(context.reader, &context.file);
    while (context.mode != ModeStopped && !ScriptReaderAtEnd(context.reader)) {
        ReadScriptLine(context);
        HandleLine(context);
    }
    if (context.mode == ModeSwitchScan)
        ReportUnclosedSwitch(context);
    CloseFile(&context.file);
}

} // namespace Legacy
