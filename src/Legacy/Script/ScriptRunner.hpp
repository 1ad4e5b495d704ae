#pragma once
// What the two legacy interpreters share: the translated form of compiled code, the operand and
// index decoding, the stacks with their limits, and the warnings that end a run.
//
// The stored code (scriptCode, as the compilers and bytecode files write it) never changes form.
// Before a statement first runs it is translated once into a DecodedStatement: its opcode, its
// operands already split into kinds (constant, a fixed variable cell, a record field with its index
// mode, a variable with behaviour of its own, a text, nothing), the form the loop runs it in
// (StatementForm) and the code position after it. The run loops then dispatch on the translated
// statements. Translation happens statement by statement,
// at the position the run reaches, so a jump into the middle of a statement reads the words from
// there exactly as the stored form would. The translations are dropped whenever the stored code
// changes (the script reset, every compile and every bytecode load, a script's write over
// translated words) and whenever a pool fills (DecodedScripts).

#include <cstdint>

namespace Legacy {

// How an operand is read before the statement and stored after it.
enum OperandKind : uint8_t {
    OperandNone = 0,  // a type word outside the format: the slot is neither read nor stored
    OperandText,      // a text: copied to the text buffer when fetched; the slot is neither read nor stored
    OperandConstant,  // the value
    OperandCell,      // a variable that is one fixed int32 whatever the index: *cell
    OperandField,     // a record field selected by the index (the variable table)
    OperandSpecial,   // a variable with behaviour of its own (computed reads, side effects)
    OperandCodeWord,  // a code word at a fixed position (generation 4 `local`): read and written
                      // through cell; a write over translated code drops the translations
    OperandRecord,    // a 32-bit field of `bound` records `stride` bytes apart, the record selected by
                      // the index: cell is the field of the first record; an index outside the
                      // records reads 0 and stores nothing
};

// Index modes of variable operands, normalised at translation.
enum IndexMode : uint8_t {
    IndexCurrent = 0, // the current object's slot
    IndexValue,       // a number, or an array position
    IndexPlus,        // current slot + number or array position
    IndexMinus,       // current slot - number or array position
    IndexZero,        // modes the compilers never write: index 0
};

// What the loop does for an opcode.
enum RunHandler : uint8_t {
    RunEnd,
    RunEqual, RunAdd, RunSub, RunInc, RunDec, RunMul, RunDiv, RunShR, RunShL, RunAnd, RunOr, RunXor, RunMod,
    RunFlipSign, RunCheckEqual, RunCheckGreater, RunCheckLower, RunCheckNotEqual,
    RunIfEqual, RunIfGreater, RunIfGreaterOrEqual, RunIfLower, RunIfLowerOrEqual, RunIfNotEqual,
    RunElse, RunEndIf,
    RunWEqual, RunWGreater, RunWGreaterOrEqual, RunWLower, RunWLowerOrEqual, RunWNotEqual, RunLoop,
    RunSwitch, RunBreak, RunEndSwitch,
    RunRand, RunSin, RunCos, RunSin256, RunCos256, RunSinChange, RunCosChange, RunATan2, RunInterpolate,
    RunInterpolateXY, RunNot, RunGetBit, RunSetBit,
    RunCallFunction, RunEndFunction, RunReturn,
    RunForEachActive, RunForEachAll, RunNext,
    RunWorld,     // a world statement; no write-back
    RunWorldKeep, // a world statement whose operands are stored back
    RunHandlerCount
};

// Opcodes 0-33 are the same in both generations and map to the handlers of the same order.
constexpr RunHandler SharedHandler(int32_t opcode) { return (RunHandler)opcode; }
static_assert(RunLoop == 33);

// How the run loop runs a translated statement. Most statements take the general way: every
// operand fetched by its kind into the operand slots, the opcode's handler, then every variable
// operand stored back. The frequent statements whose operands are all plain values (constants,
// fixed variable cells, code words read) are given a form of their own at translation, which reads
// its values straight through the operands' cell pointers (or the current slot's field) and stores
// only what it changes.
// Every form also fills the operand slots as the general way would.
enum StatementForm : uint8_t {
    FormGeneral = 0,
    FormBare,     // no operands: straight to the opcode's handler
    // cell op= value (operand 0 a cell, operand 1 a value)
    FormSet, FormAdd, FormSub, FormMul, FormShR, FormShL, FormAnd, FormOr, FormXor,
    // cell op (operand 0 a cell)
    FormInc, FormDec, FormFlipSign,
    // two values compared into the check result
    FormCheckEqual, FormCheckGreater, FormCheckLower, FormCheckNotEqual,
    // entry, two values compared: the if and while statements
    FormIfEqual, FormIfGreater, FormIfGreaterOrEqual, FormIfLower, FormIfLowerOrEqual, FormIfNotEqual,
    FormWEqual, FormWGreater, FormWGreaterOrEqual, FormWLower, FormWLowerOrEqual, FormWNotEqual,
    // the forms from FormSet to FormFlipSign, and the comparisons, with a 32-bit field of the
    // current slot's record (OperandRecord, IndexCurrent) among their operands
    FormFieldSet, FormFieldAdd, FormFieldSub, FormFieldMul, FormFieldShR, FormFieldShL, FormFieldAnd, FormFieldOr,
    FormFieldXor, FormFieldInc, FormFieldDec, FormFieldFlipSign, FormFieldCompare,
    FormCount
};

struct DecodedOperand {
    uint8_t kind;       // OperandKind
    uint8_t mode;       // IndexMode
    uint8_t fromArray;  // the index value is an array position number (0-2 in generation 3)
    uint8_t unused;
    int16_t variable;   // variable number
    int16_t stride;     // OperandRecord
    int32_t value;      // constant, index number or array position number; for texts the code
                        // position of the length word
    uint32_t bound;     // OperandRecord
    int32_t *cell;      // OperandCell, OperandCodeWord, OperandRecord; a constant a statement form
                        // reads: value
};
static_assert(sizeof(DecodedOperand) == 24);

// The field an OperandRecord names for an index, or null outside the records.
inline int32_t *RecordCell(const DecodedOperand &operand, int32_t index)
{
    if ((uint32_t)index >= operand.bound)
        return nullptr;
    return (int32_t *)((uint8_t *)operand.cell + (intptr_t)index * operand.stride);
}

struct DecodedStatement {
    int32_t opcode;       // the code word; opcodes outside the table fault when run
    int32_t rawPos;       // code position of the opcode word
    int32_t nextPos;      // code position after the operands
    int32_t next;         // translated index of the statement at nextPos, 0 while unknown (+1 based)
    int32_t firstOperand; // index into the operand pool
    uint8_t operandCount;
    uint8_t writes;       // some operand is a variable: the write-back has work to do
    uint8_t overrun;      // the operands run past the code array
    uint8_t text;         // some operand is a text
    uint8_t form;         // StatementForm
};

// The warnings that end a run as End would; each is logged once per code position.
enum ScriptFault : int32_t {
    FaultCodePosition = 0,  // a code position outside the code array
    FaultOpcode,            // an opcode word outside the table
    FaultJumpEntry,         // a jump-table word outside the table
    FaultJumpStackFull,     // a push past 1023 open blocks
    FaultJumpStackEmpty,    // a pop of an empty jump-table stack
    FaultFunctionNumber,    // a function number outside 0-511
    FaultCallDepth,         // more than 341 nested calls
    FaultNoPendingCall,     // EndFunction with no pending call
    FaultForeachDepth,      // a foreach level past 1023
    FaultCount
};

// Logs the warning of a fault at a code position unless it was already logged there since the
// scripts were last compiled, loaded or reset (once per place and stage; a script's own writes to
// its code do not count). generation is 3 or 4 (named in the line).
void ReportScriptFault(int32_t generation, ScriptFault fault, int32_t codePos, int32_t detail);

// Most operands a statement can have (the larger generation's operand slots).
constexpr int32_t MaxStatementOperands = 16;

// Translation of one generation's code array. The pools hold codeSize entries each. Code run from
// different starting words (entry points or jumps inside a statement, code a script rewrote) is
// translated once per starting word, so the same words can be read into many statements and
// operands; when a pool has no room for one more statement, every translation is dropped
// (DropTranslations) and translation starts again from the statement asked for.
struct DecodedScripts {
    const int32_t *code;
    int32_t codeSize;
    int32_t statementCount;
    int32_t operandCount;
    int32_t *indexOf;               // codeSize entries: translated index + 1, or 0
    DecodedStatement *statements;   // codeSize entries
    DecodedOperand *operands;       // codeSize entries
    uint8_t *covered;               // codeSize bits: the word belongs to a translated statement
    uint32_t epoch;                 // grows whenever the translations are dropped
};

// Drops every translation of the code array (the index entries of the translated statements, the
// pools and the covered words); the epoch grows. The record of reported faults stays.
void DropTranslations(DecodedScripts &scripts);

// True when code word pos belongs to a translated statement.
inline bool CoversCode(const DecodedScripts &scripts, int32_t pos)
{
    return (uint32_t)pos < (uint32_t)scripts.codeSize && (scripts.covered[pos >> 3] >> (pos & 7) & 1);
}

// Translates a variable operand's variable number into an operand of the generation's own kinds
// (the generation fills kind, and cell for OperandCell).
typedef void (*ClassifyVariable)(DecodedOperand &operand);

// The translated statement at code position pos (which must lie inside the code array),
// translating it first when needed; a full pool drops every translation first, so a caller that
// holds other statements compares the epoch before and after. opcodeOperands gives the operand count of an opcode inside the
// table, opcodeCount the table size; array positions above arrayPosMax act as position 0.
DecodedStatement *DecodeStatementAt(DecodedScripts &scripts, int32_t pos, const int32_t *opcodeOperands,
                                          int32_t opcodeCount, int32_t arrayPosMax, ClassifyVariable classify);

// Drops every translation of the generation (3 or 4) and the record of reported faults: every
// compile and every bytecode load.
void InvalidateDecodedScripts(int32_t generation);
// The script reset: as InvalidateDecodedScripts, and the whole index is cleared, not only the
// entries of the statements counted, so nothing translated before can be found again.
void ResetDecodedScripts(int32_t generation);
// A script wrote code word pos of the generation's code array: when a translated statement holds
// that word, every translation is dropped, so the statement is read again from the words as they
// are now when it next runs. The record of reported faults stays.
void NoteScriptCodeWrite(int32_t generation, int32_t pos);
// The translation of a generation's code array (3 or 4).
DecodedScripts &DecodedScriptsOf(int32_t generation);

// Copies text operand characters (packed four to a word, the first in the high byte) from the length
// word at code position pos into buffer (bufferSize bytes, NUL-terminated, cut to fit). Words past
// the code array read as 0.
void UnpackScriptText(const int32_t *code, int32_t codeSize, int32_t pos, char *buffer, int32_t bufferSize);

} // namespace Legacy
