// Translation of stored script code and the run-time warnings of both legacy interpreters.

#include "Legacy/Script/ScriptRunner.hpp"

#include <cstdio>
#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

namespace {

// Backing storage for one generation's DecodedScripts: the position index, the statement and
// operand pools and the covered bits, each sized to the code array, plus the record of faults
// already logged; InvalidateDecodedScripts points the DecodedScripts pointers at these arrays.
struct GenerationScripts {
    int32_t indexOf[ScriptCodeSize];
    DecodedStatement statements[ScriptCodeSize];
    DecodedOperand operands[ScriptCodeSize];
    uint8_t covered[ScriptCodeSize / 8];
    // One bit per code position and fault: the warning was logged there.
    uint8_t reported[FaultCount][ScriptCodeSize / 8];
    // Faults at positions outside the code array, one flag per fault.
    uint8_t reportedOutside[FaultCount];
    DecodedScripts scripts;
};

GenerationScripts generation3;
GenerationScripts generation4;

// Any generation other than 4 selects generation 3's storage.
GenerationScripts &Generation(int32_t generation) { return generation == 4 ? generation4 : generation3; }

const char *const FaultTexts[FaultCount] = {
    "code position %d is outside the code",
    "opcode %d is outside the opcode table",
    "jump-table word %d is outside the jump table",
    "more than 1023 open blocks (%d)",
    "a block ends with none open (%d)",
    "function %d is outside the function list",
    "more than 341 nested calls (%d)",
    "EndFunction with no call to return to (%d)",
    "more than 1023 open foreach loops (%d)",
};

// Reads code words for the translation; a word past the array reads 0 and marks the overrun.
struct WordReader {
    const int32_t *code;
    int32_t size;
    int32_t pos;
    bool overrun;

    // A read outside the code still advances pos, so nextPos counts every word the statement would
    // take. For example, with size 10 and pos 10 it returns 0, marks the overrun and leaves pos at
    // 11.
    int32_t Next()
    {
        if (pos < 0 || pos >= size) {
            overrun = true;
            ++pos;
            return 0;
        }
        return code[pos++];
    }
};

// The type word picks the layout: 1 is a variable with a mode word, then flag and index words for
// modes 1-3 only, then the variable word; 2 is a constant word; 3 is a text; any other type is
// OperandNone with no further words read. For example, mode 2, flag 1 and index 5 with arrayPosMax
// 2 keeps the array flag but uses position 0.
void DecodeOperand(WordReader &reader, DecodedOperand &operand, int32_t arrayPosMax, ClassifyVariable classify,
                   bool &text)
{
    memset(&operand, 0, sizeof(operand));
    const int32_t type = reader.Next();
    switch (type) {
        case 1: {
            const int32_t mode = reader.Next();
            if (mode >= 1 && mode <= 3) {
                const int32_t flag = reader.Next();
                int32_t value = reader.Next();
                operand.fromArray = flag == 1;
                if (operand.fromArray && (value < 0 || value > arrayPosMax))
                    value = 0;
                operand.value = value;
                operand.mode = (uint8_t)mode;
            }
            else {
                // Modes outside 1-3 read no flag or index words: mode 0 is the current slot, and
                // any other mode indexes 0.
                operand.mode = mode == 0 ? IndexCurrent : IndexZero;
            }
            const int32_t variable = reader.Next();
            // A variable number that does not fit the int16_t field is never classified and acts
            // as the constant 0.
            if (variable < 0 || variable > 0x7FFF) {
                operand.variable = -1;
                operand.kind = OperandConstant; // reads 0, stores nothing
                operand.value = 0;
                return;
            }
            operand.variable = (int16_t)variable;
            // The generation sets kind, and cell for OperandCell; the rest stays as memset left
            // it.
            classify(operand);
            break;
        }
        case 2:
            operand.kind = OperandConstant;
            operand.value = reader.Next();
            break;
        case 3: {
            operand.kind = OperandText;
            // The length word's position is kept so UnpackScriptText can find the characters when
            // the text is fetched.
            operand.value = reader.pos;
            int32_t length = reader.Next();
            if (length < 0)
                length = 0;
            // The characters take length / 4 + 1 words whatever the length.
            const int64_t end = (int64_t)reader.pos + length / 4 + 1;
            // A text that runs past the code stops the reader at the code's end and marks the
            // overrun.
            if (end > reader.size) {
                reader.overrun = true;
                reader.pos = reader.size;
            }
            else {
                reader.pos = (int32_t)end;
            }
            text = true;
            break;
        }
        default: operand.kind = OperandNone; break;
    }
}

// How a statement form can take an operand.
enum FormUse { UseNone, UsePlain, UseField };

// A form reads constants (their cell pointed at their own value), cells, code words and 32-bit
// fields of the current slot's record; it stores into cells and such fields only.
FormUse FormOperand(DecodedOperand &operand, bool stored)
{
    // stored is true only for operand 0 of a storing form, so constants and code words can be read
    // but never be a store target. OperandField, OperandSpecial, texts, none, and records indexed
    // by anything other than the current slot force the general way.
    switch (operand.kind) {
        case OperandConstant:
            operand.cell = &operand.value;
            return stored ? UseNone : UsePlain;
        case OperandCodeWord: return stored ? UseNone : UsePlain;
        case OperandCell: return UsePlain;
        case OperandRecord: return operand.mode == IndexCurrent ? UseField : UseNone;
        default: return UseNone;
    }
}

// The form a statement of a valid opcode runs in (StatementForm).
uint8_t ChooseForm(const DecodedStatement &statement, DecodedOperand *operands)
{
    // Overruns go general, and statements with no operands go bare. Otherwise the handler chooses
    // a form by its offset inside a run of handlers. For example, RunAdd with a cell and a
    // constant gives FormAdd. RunDiv and RunMod map to the 0 entries and so go general.
    const int32_t count = statement.operandCount;
    if (statement.overrun)
        return FormGeneral;
    if (count == 0)
        return FormBare;
    // Only opcodes 0-33 share a handler in both generations; higher opcodes are looked up by the
    // generation itself.
    if (statement.opcode > RunLoop)
        return FormGeneral;
    static const uint8_t Arithmetic[] = {FormSet, FormAdd, FormSub, FormInc, FormDec, FormMul, 0, FormShR, FormShL,
                                         FormAnd, FormOr, FormXor, 0, FormFlipSign};
    const RunHandler handler = SharedHandler(statement.opcode);
    uint8_t form = 0;
    if (handler >= RunEqual && handler <= RunFlipSign)
        form = Arithmetic[handler - RunEqual];
    else if (handler >= RunCheckEqual && handler <= RunCheckNotEqual)
        form = (uint8_t)(FormCheckEqual + (handler - RunCheckEqual));
    else if (handler >= RunIfEqual && handler <= RunIfNotEqual)
        form = (uint8_t)(FormIfEqual + (handler - RunIfEqual));
    else if (handler >= RunWEqual && handler <= RunWNotEqual)
        form = (uint8_t)(FormWEqual + (handler - RunWEqual));
    const bool stores = form >= FormSet && form <= FormFlipSign;
    // Inc, Dec and FlipSign take one operand, the if and while forms take three (the entry and two
    // values), and every other form takes two.
    const int32_t arity = form == FormInc || form == FormDec || form == FormFlipSign ? 1
                          : form >= FormIfEqual                                      ? 3
                                                                                     : 2;
    if (!form || count != arity)
        return FormGeneral;
    bool field = false;
    for (int32_t o = 0; o < count; ++o) {
        const FormUse use = FormOperand(operands[o], stores && o == 0);
        if (use == UseNone)
            return FormGeneral;
        field = field || use == UseField;
    }
    // FormFieldSet to FormFieldFlipSign follow the same order as FormSet to FormFlipSign, so the
    // offset carries over; every comparison with a field shares FormFieldCompare.
    if (field)
        return stores ? (uint8_t)(FormFieldSet + (form - FormSet)) : (uint8_t)FormFieldCompare;
    // The general way stores operand 1 back after operand 0: the same cell twice keeps the value read.
    // (The field forms look for this as they run.)
    if (stores && count == 2 && operands[0].cell == operands[1].cell)
        return FormGeneral;
    return form;
}

void ForgetReportedFaults(GenerationScripts &owner)
{
    memset(owner.reported, 0, sizeof(owner.reported));
    memset(owner.reportedOutside, 0, sizeof(owner.reportedOutside));
}

} // namespace

// Each fault keeps one bit per code position; all positions outside the code share one flag per
// fault. For example, codePos 13 uses byte 1, bit 32. The message is cut to fit the 96-byte
// buffer.
void ReportScriptFault(int32_t generation, ScriptFault fault, int32_t codePos, int32_t detail)
{
    GenerationScripts &scripts = Generation(generation);
    if (codePos >= 0 && codePos < ScriptCodeSize) {
        uint8_t &bits = scripts.reported[fault][codePos >> 3];
        const uint8_t bit = (uint8_t)(1 << (codePos & 7));
        if (bits & bit)
            return;
        bits |= bit;
    }
    else {
        if (scripts.reportedOutside[fault])
            return;
        scripts.reportedOutside[fault] = 1;
    }
    char what[96];
    snprintf(what, sizeof(what), FaultTexts[fault], detail);
    PrintLog(LogNormal, "WARNING: Generation %d script at code position %d: %s; the script ends there", generation,
             codePos, what);
}

DecodedStatement *DecodeStatementAt(DecodedScripts &scripts, int32_t pos, const int32_t *opcodeOperands,
                                    int32_t opcodeCount, int32_t arrayPosMax, ClassifyVariable classify)
{
    // indexOf holds the statement index plus 1, so 0 means not yet translated, even at position 0.
    const int32_t known = scripts.indexOf[pos];
    if (known)
        return &scripts.statements[known - 1];

    // Statements translated from different starting words of the same code share words, so the
    // pools can fill; then every translation goes and this one starts them afresh.
    if (scripts.statementCount >= scripts.codeSize || scripts.operandCount > scripts.codeSize - MaxStatementOperands)
        DropTranslations(scripts);

    // This slot is taken after any drop, so its index comes from the fresh pool. The operand check
    // leaves room for the largest statement, 16 operands.
    DecodedStatement &statement = scripts.statements[scripts.statementCount];
    // The index entry is set before decoding, so DropTranslations can always clear it through
    // rawPos.
    scripts.indexOf[pos] = ++scripts.statementCount;
    memset(&statement, 0, sizeof(statement));
    WordReader reader{scripts.code, scripts.codeSize, pos, false};
    statement.rawPos = pos;
    statement.opcode = reader.Next();
    statement.firstOperand = scripts.operandCount;
    // An opcode outside the table reads no operands. It keeps nextPos at pos + 1 and FormGeneral,
    // and it faults when run.
    if (statement.opcode >= 0 && statement.opcode < opcodeCount) {
        int32_t count = opcodeOperands[statement.opcode];
        if (count > MaxStatementOperands)
            count = MaxStatementOperands;
        statement.operandCount = (uint8_t)count;
        bool text = false;
        for (int32_t o = 0; o < count; ++o) {
            DecodedOperand &operand = scripts.operands[scripts.operandCount++];
            DecodeOperand(reader, operand, arrayPosMax, classify, text);
            // Cells, fields, specials, code words and records are stored back after the statement;
            // constants, texts and none are not.
            if (operand.kind >= OperandCell)
                statement.writes = 1;
        }
        statement.text = text;
    }
    statement.overrun = reader.overrun;
    if (statement.opcode >= 0 && statement.opcode < opcodeCount)
        statement.form = ChooseForm(statement, &scripts.operands[statement.firstOperand]);
    statement.nextPos = reader.pos;
    // The words from pos up to nextPos are marked, clamped to the code array. For example, a
    // statement of 5 words at position 10 marks words 10-14.
    const int32_t end = reader.pos < scripts.codeSize ? reader.pos : scripts.codeSize;
    for (int32_t word = pos; word < end; ++word)
        scripts.covered[word >> 3] |= (uint8_t)(1 << (word & 7));
    return &statement;
}

// Only the index entries of the counted statements are cleared, which is cheaper than clearing the
// whole index. The epoch lets callers that hold statement pointers see that the pools were reused.
void DropTranslations(DecodedScripts &scripts)
{
    for (int32_t s = 0; s < scripts.statementCount; ++s)
        scripts.indexOf[scripts.statements[s].rawPos] = 0;
    scripts.statementCount = 0;
    scripts.operandCount = 0;
    ++scripts.epoch;
    // Rounded up to whole bytes, so the last partial byte of bits is cleared too.
    memset(scripts.covered, 0, (size_t)(scripts.codeSize + 7) / 8);
}

void InvalidateDecodedScripts(int32_t generation)
{
    GenerationScripts &owner = Generation(generation);
    DecodedScripts &scripts = owner.scripts;
    // On first use the generation's code array and backing storage are wired in; later calls keep
    // them.
    if (!scripts.code) {
        scripts.code = generation == 4 ? v4::scriptCode : v3::scriptCode;
        scripts.codeSize = ScriptCodeSize;
        scripts.indexOf = owner.indexOf;
        scripts.statements = owner.statements;
        scripts.operands = owner.operands;
        scripts.covered = owner.covered;
    }
    DropTranslations(scripts);
    ForgetReportedFaults(owner);
}

void ResetDecodedScripts(int32_t generation)
{
    GenerationScripts &owner = Generation(generation);
    // statementCount is zeroed after the full clear, so the DropTranslations that follows has no
    // entries to walk and only resets the pools, the epoch and the covered bits.
    memset(owner.indexOf, 0, sizeof(owner.indexOf));
    owner.scripts.statementCount = 0;
    InvalidateDecodedScripts(generation);
}

void NoteScriptCodeWrite(int32_t generation, int32_t pos)
{
    // The faults already reported stay reported: a script that rewrites its code every frame would
    // otherwise log the same warning every frame.
    DecodedScripts &scripts = DecodedScriptsOf(generation);
    // A write to a word that no translated statement holds leaves every translation in place.
    if (CoversCode(scripts, pos))
        DropTranslations(scripts);
}

DecodedScripts &DecodedScriptsOf(int32_t generation)
{
    DecodedScripts &scripts = Generation(generation).scripts;
    // Wires the storage lazily on first access.
    if (!scripts.code)
        InvalidateDecodedScripts(generation);
    return scripts;
}

void UnpackScriptText(const int32_t *code, int32_t codeSize, int32_t pos, char *buffer, int32_t bufferSize)
{
    int32_t length = pos >= 0 && pos < codeSize ? code[pos] : 0;
    if (length < 0)
        length = 0;
    // One byte is kept for the terminator; a negative length counts as 0.
    int32_t kept = length < bufferSize - 1 ? length : bufferSize - 1;
    int32_t c = 0;
    for (; c < kept; ++c) {
        // Character c is byte c & 3 of word pos + 1 + c / 4, taken from the high byte down. For
        // example, c = 5 reads word pos + 2, shifted right by 16.
        const int32_t wordPos = pos + 1 + c / 4;
        if (wordPos >= codeSize)
            break;
        const uint32_t word = (uint32_t)code[wordPos];
        buffer[c] = (char)(word >> (24 - 8 * (c & 3)));
    }
    buffer[c] = 0;
}

} // namespace Legacy
