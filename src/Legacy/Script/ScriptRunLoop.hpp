/*
 * Runs one legacy script from a code position until End, a Return with no pending call, a fault,
 * or a spent statement budget. Control passes through Enter, which bounds-checks the position and
 * finds or translates the statement, then through Run, which charges the budget and dispatches by
 * form. The general way loads operands into eng.operands and jumps to the opcode's handler. Each
 * handler ends at WriteBack, which stores operands to their places, or at Next, which follows or
 * makes the link to the next statement. Block statements take code positions from jump-table words
 * relative to jumpBase, and the open blocks sit on the jump stack. The label tables and
 * callJumpStackPos are static and shared by every run of the same G.
 */
#pragma once
// The run loop of both legacy interpreters: fetch, operands, write-back, control flow, the stacks
// and arithmetic, dispatched through tables of label addresses over the translated statements
// (ScriptRunner.hpp): first by the statement's form, then, on the general way, by its opcode. A
// generation describes itself to the loop with a record G:
//
//   Generation, OpcodeCount, ArrayPosMax, TextSize     numbers of the generation
//   ResetTextPerStatement                              the text buffer is emptied before each fetch
//   Engine()                                           its ScriptEngineState
//   Code(), Text(), JumpTable(), JumpStack(), FunctionStack(), the stack positions
//   Functions()                                        the script function list
//   CurrentSlot()                                      the slot of the object or entity whose script runs
//   Read(operand, index), Write(operand, index, value) a field or special variable
//   Classify                                           the translation's classifier
//   Handler(opcode)                                    the loop handler of an opcode (RunHandler)
//   Budget()                                           the statement budget test hook
//   World(opcode, sub)                                 the world statements
//   generation 4 also: ForeachStack(), ForeachStackPos(), ForEachActiveStep, ForEachAllStep
//
// Included only by the two interpreters' own files.

#include <climits>
#include <cstdint>

#include "Core/MathTables.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"

namespace Legacy {

template <typename G>
void RunScriptLoop(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub)
{
    // ByHandler is indexed by the RunHandler value. Its order must follow that enumeration, and
    // the static_assert below checks only the count.
    static const void *const ByHandler[RunHandlerCount] = {
        &&DoEnd,
        &&DoEqual, &&DoAdd, &&DoSub, &&DoInc, &&DoDec, &&DoMul, &&DoDiv, &&DoShR, &&DoShL, &&DoAnd, &&DoOr,
        &&DoXor, &&DoMod, &&DoFlipSign, &&DoCheckEqual, &&DoCheckGreater, &&DoCheckLower, &&DoCheckNotEqual,
        &&DoIfEqual, &&DoIfGreater, &&DoIfGreaterOrEqual, &&DoIfLower, &&DoIfLowerOrEqual, &&DoIfNotEqual,
        &&DoElse, &&DoEndIf,
        &&DoWEqual, &&DoWGreater, &&DoWGreaterOrEqual, &&DoWLower, &&DoWLowerOrEqual, &&DoWNotEqual, &&DoLoop,
        &&DoSwitch, &&DoBreak, &&DoEndSwitch,
        &&DoRand, &&DoSin, &&DoCos, &&DoSin256, &&DoCos256, &&DoSinChange, &&DoCosChange, &&DoATan2,
        &&DoInterpolate, &&DoInterpolateXY, &&DoNot, &&DoGetBit, &&DoSetBit,
        &&DoCallFunction, &&DoEndFunction, &&DoReturn,
        &&DoForEachActive, &&DoForEachAll, &&DoNext,
        &&DoWorld, &&DoWorldKeep,
    };
    static_assert(sizeof(ByHandler) / sizeof(ByHandler[0]) == RunHandlerCount);
    // ByForm is indexed by StatementForm, with General and Bare first and the fast forms after
    // them; as with ByHandler, only the count is checked.
    static const void *const ByForm[FormCount] = {
        &&General, &&Bare,
        &&FormSet, &&FormAdd, &&FormSub, &&FormMul, &&FormShR, &&FormShL, &&FormAnd, &&FormOr, &&FormXor,
        &&FormInc, &&FormDec, &&FormFlipSign,
        &&FormCheckEqual, &&FormCheckGreater, &&FormCheckLower, &&FormCheckNotEqual,
        &&FormIfEqual, &&FormIfGreater, &&FormIfGreaterOrEqual, &&FormIfLower, &&FormIfLowerOrEqual,
        &&FormIfNotEqual,
        &&FormWEqual, &&FormWGreater, &&FormWGreaterOrEqual, &&FormWLower, &&FormWLowerOrEqual,
        &&FormWNotEqual,
        &&FormFieldSet, &&FormFieldAdd, &&FormFieldSub, &&FormFieldMul, &&FormFieldShR, &&FormFieldShL,
        &&FormFieldAnd, &&FormFieldOr, &&FormFieldXor, &&FormFieldInc, &&FormFieldDec, &&FormFieldFlipSign,
        &&FormFieldCompare,
    };
    static_assert(sizeof(ByForm) / sizeof(ByForm[0]) == FormCount);

    // The label of each opcode, made on the first run.
    static const void *labels[G::OpcodeCount];
    // operandCounts is handed to DecodeStatementAt so it knows how many operands each opcode
    // takes.
    static int32_t operandCounts[G::OpcodeCount];
    static bool tablesMade = false;
    // Both per-opcode tables are filled once, on the first run of this G, and reused by later
    // runs.
    if (!tablesMade) {
        for (int32_t o = 0; o < G::OpcodeCount; ++o) {
            labels[o] = ByHandler[G::Handler(o)];
            operandCounts[o] = G::OperandCount(o);
        }
        tablesMade = true;
    }

    constexpr int32_t Generation = G::Generation;
    constexpr int32_t MaxCallDepth = ScriptStackSize / 3; // 341 calls of three words
    constexpr int32_t MaxOpenBlocks = ScriptStackSize - 1; // slot 0 of each stack stays unused
    // The jump-table stack position each pending call saw, restored on return, so a function that
    // returns from inside its blocks leaves the caller's blocks as they were. The foreach level is
    // not put back: a loop the function left early keeps its level and cursor.
    static int32_t callJumpStackPos[MaxCallDepth + 1];

    DecodedScripts &scripts = DecodedScriptsOf(Generation);
    auto &eng = G::Engine();
    int32_t *const op = eng.operands;
    int32_t *const code = G::Code();
    const int32_t *const jumpTable = G::JumpTable();
    int32_t *const jumpStack = G::JumpStack();
    int32_t *const functionStack = G::FunctionStack();
    int32_t &jumpStackPos = G::JumpStackPos();
    int32_t &functionStackPos = G::FunctionStackPos();
    int64_t &budget = G::Budget();
    int32_t codeBase = scriptCodeStart;
    int32_t jumpBase = jumpTableStart;
    int32_t entry = 0;
    int32_t target = 0;
    // The translation epoch is saved so that, in generation 4, Next notices a code write that
    // dropped the translations.
    uint32_t epoch = scripts.epoch;
    DecodedStatement *s = nullptr;

    // Each run starts with empty stacks. The jump stack and foreach stack are pushed by
    // pre-increment from 0, while the function stack fills from index 0.
    jumpStackPos = 0;
    functionStackPos = 0;
    if constexpr (Generation == 4)
        G::ForeachStackPos() = 0;

    // The index a variable operand selects, with the array positions and current slot as they are now.
    auto operandIndex = [&eng](const DecodedOperand &operand) -> int32_t {
        // With fromArray set, value names an arrayPos register whose current value is used.
        // IndexPlus and IndexMinus wrap through unsigned arithmetic; for example, slot 5 minus 7
        // gives -2. An unknown mode gives 0.
        const int32_t value = operand.fromArray ? eng.arrayPos[operand.value] : operand.value;
        switch (operand.mode) {
            case IndexCurrent: return G::CurrentSlot();
            case IndexValue: return value;
            case IndexPlus: return (int32_t)((uint32_t)G::CurrentSlot() + (uint32_t)value);
            case IndexMinus: return (int32_t)((uint32_t)G::CurrentSlot() - (uint32_t)value);
            default: return 0;
        }
    };

// The statement at code position `pos` (a fault when it lies outside the code).
#define GO_TO(pos)                                                                                                 \
    do {                                                                                                           \
        target = (pos);                                                                                            \
        goto Enter;                                                                                                \
    } while (0)
// The fault is reported at the current statement's raw position and ends the run, so s must
// already be set; every use comes after Enter.
#define FAULT(kind, detail)                                                                                        \
    do {                                                                                                           \
        ReportScriptFault(Generation, kind, s->rawPos, (int32_t)(detail));                                         \
        return;                                                                                                    \
    } while (0)
// The jump-table word k of the current entry into dest (a fault when the word lies outside the
// table); JUMP_WORD makes it a code position in `target`.
#define READ_WORD(k, dest)                                                                                         \
    do {                                                                                                           \
        const int64_t at = (int64_t)jumpBase + entry + (k);                                                        \
        if (at < 0 || at >= JumpTableSize)                                                                         \
            FAULT(FaultJumpEntry, at);                                                                             \
        dest = jumpTable[at];                                                                                      \
    } while (0)
// The word is an offset from codeBase, added with wrapping. For example, codeBase 1000 and word 25
// give target 1025, which Enter then bounds-checks.
#define JUMP_WORD(k)                                                                                               \
    do {                                                                                                           \
        READ_WORD(k, target);                                                                                      \
        target = (int32_t)((uint32_t)codeBase + (uint32_t)target);                                                 \
    } while (0)
// The first entry lands in jumpStack[1]. The push faults instead of going past MaxOpenBlocks.
#define PUSH_ENTRY()                                                                                               \
    do {                                                                                                           \
        if (jumpStackPos >= MaxOpenBlocks)                                                                         \
            FAULT(FaultJumpStackFull, jumpStackPos);                                                               \
        jumpStack[++jumpStackPos] = entry;                                                                         \
    } while (0)
// TOP_ENTRY reads the top without popping it; each handler lowers jumpStackPos itself once its
// jump word is read.
#define TOP_ENTRY()                                                                                                \
    do {                                                                                                           \
        if (jumpStackPos <= 0)                                                                                     \
            FAULT(FaultJumpStackEmpty, jumpStackPos);                                                              \
        entry = jumpStack[jumpStackPos];                                                                           \
    } while (0)
#define WRITE_BACK() goto WriteBack
#define NEXT() goto Next

    target = scriptCodeStart;

Enter:
    // The unsigned compare rejects negative positions as well as positions past the code. On the
    // first statement s is still null, so the target is reported as the position.
    if ((uint32_t)target >= (uint32_t)ScriptCodeSize) {
        ReportScriptFault(Generation, FaultCodePosition, s ? s->rawPos : target, target);
        return;
    }
    // indexOf holds a statement index plus one, with 0 meaning not yet translated; an untranslated
    // position is decoded and cached here.
    if (const int32_t known = scripts.indexOf[target])
        s = &scripts.statements[known - 1];
    else
        s = DecodeStatementAt(scripts, target, operandCounts, G::OpcodeCount, G::ArrayPosMax, G::Classify);

Run:
    // A negative budget means no limit. Otherwise each statement costs one and the run returns
    // quietly at 0; for example, a budget of 3 runs three statements and returns before the
    // fourth.
    if (budget >= 0) {
        if (budget == 0)
            return;
        --budget;
    }
    goto *ByForm[s->form];

General:
    // Bad opcodes and operands that run past the code fault only here, when the statement is
    // actually run, not when it is decoded.
    if ((uint32_t)s->opcode >= (uint32_t)G::OpcodeCount)
        FAULT(FaultOpcode, s->opcode);
    if (s->overrun)
        FAULT(FaultCodePosition, s->nextPos);
    if constexpr (G::ResetTextPerStatement)
        G::Text()[0] = 0;
    {
        // Operands are loaded in order into op[0] onward. A text operand is unpacked into the text
        // buffer instead and leaves its op slot as it was.
        const DecodedOperand *operand = &scripts.operands[s->firstOperand];
        for (int32_t i = 0, n = s->operandCount; i < n; ++i, ++operand) {
            switch (operand->kind) {
                case OperandConstant: op[i] = operand->value; break;
                case OperandCell:
                case OperandCodeWord: op[i] = *operand->cell; break;
                case OperandRecord: {
                    const int32_t *field = RecordCell(*operand, operandIndex(*operand));
                    // A record operand whose slot lies outside the records reads as 0.
                    op[i] = field ? *field : 0;
                    break;
                }
                case OperandField:
                case OperandSpecial: op[i] = G::Read(*operand, operandIndex(*operand)); break;
                case OperandText: UnpackScriptText(code, ScriptCodeSize, operand->value, G::Text(), G::TextSize); break;
                default: break;
            }
        }
    }
    // Handlers work on op alone; nothing reaches a variable until WriteBack.
    goto *labels[s->opcode];

WriteBack:
    // Statements that write nothing go straight on. Operands are stored in order, so when two name
    // the same place the last one wins.
    if (s->writes) {
        const DecodedOperand *operand = &scripts.operands[s->firstOperand];
        for (int32_t i = 0, n = s->operandCount; i < n; ++i, ++operand) {
            switch (operand->kind) {
                case OperandCell: *operand->cell = op[i]; break;
                case OperandField:
                case OperandSpecial: G::Write(*operand, operandIndex(*operand), op[i]); break;
                case OperandRecord:
                    if (int32_t *field = RecordCell(*operand, operandIndex(*operand)))
                        *field = op[i];
                    break;
                case OperandCodeWord:
                    // Only a code word whose value changes is stored and reported, with its word
                    // offset from the start of the code.
                    if (*operand->cell != op[i]) {
                        *operand->cell = op[i];
                        NoteScriptCodeWrite(Generation, (int32_t)(operand->cell - code));
                    }
                    break;
                default: break;
            }
        }
    }
Next:
    if constexpr (Generation == 4) {
        // A script wrote over translated code: the next statement is read from the words again.
        if (scripts.epoch != epoch) {
            epoch = scripts.epoch;
            // Going back through Enter looks the statement up again rather than following a link
            // from before the write.
            GO_TO(s->nextPos);
        }
    }
    // next holds a statement index plus one, with 0 meaning not linked yet.
    if (s->next) {
        s = &scripts.statements[s->next - 1];
        goto Run;
    }
    if ((uint32_t)s->nextPos >= (uint32_t)ScriptCodeSize)
        FAULT(FaultCodePosition, s->nextPos);
    {
        DecodedStatement *previous = s;
        const uint32_t translated = scripts.epoch;
        s = DecodeStatementAt(scripts, previous->nextPos, operandCounts, G::OpcodeCount, G::ArrayPosMax,
                              G::Classify);
        // A full pool dropped the translations, previous with them: its slot may now hold s.
        if (scripts.epoch == translated)
            previous->next = (int32_t)(s - scripts.statements) + 1;
    }
    goto Run;

// A Bare statement has no operands to load, or FormFieldCompare has already loaded them, so it
// goes straight to its handler.
Bare:
    if constexpr (G::ResetTextPerStatement)
        G::Text()[0] = 0;
    goto *labels[s->opcode];

// The statement forms (StatementForm): the operands are constants, cells and code words, read and
// stored through their cell pointers, or, in the field forms, fields of the current slot's record.
// A field form whose slot lies outside the records, or that stores into the field it reads (the
// general way stores the value read last), goes the general way instead.
// A form changes no code, so the next statement, once linked, follows without the checks of Next.
#define FORM_NEXT()                                                                                                \
    do {                                                                                                           \
        if constexpr (G::ResetTextPerStatement)                                                                    \
            G::Text()[0] = 0;                                                                                      \
        if (s->next) {                                                                                             \
            s = &scripts.statements[s->next - 1];                                                                  \
            goto Run;                                                                                              \
        }                                                                                                          \
        goto Next;                                                                                                 \
    } while (0)
// The cell an operand of a form names: in a field form (field true) a field of the current slot's
// record is looked up, null outside the records.
#define FORM_CELL(field, operand)                                                                                  \
    ((field) && (operand).kind == OperandRecord ? RecordCell(operand, G::CurrentSlot()) : (operand).cell)
// a is the target's old value and b the source's, both as unsigned so the result wraps. The result
// goes into the target and op[0], and op[1] gets b, leaving op as the general way would. For
// example, FormAdd with target 7 and source -2 stores 5.
#define FORM_ASSIGN_IN(field, result)                                                                              \
    {                                                                                                              \
        const DecodedOperand *o = &scripts.operands[s->firstOperand];                                              \
        int32_t *const into = FORM_CELL(field, o[0]);                                                              \
        const int32_t *const from = FORM_CELL(field, o[1]);                                                        \
        if ((field) && (!into || !from || into == from))                                                           \
            goto General;                                                                                          \
        const uint32_t a = (uint32_t)*into;                                                                        \
        const uint32_t b = (uint32_t)*from;                                                                        \
        op[1] = (int32_t)b;                                                                                        \
        op[0] = *into = (int32_t)(result);                                                                         \
        (void)a;                                                                                                   \
        FORM_NEXT();                                                                                               \
    }
// This takes a single operand, the target. For example, FormDec on 0 wraps to -1 and FormFlipSign
// on 3 gives -3.
#define FORM_STEP_IN(field, result)                                                                                \
    {                                                                                                              \
        int32_t *const into = FORM_CELL(field, scripts.operands[s->firstOperand]);                                 \
        if ((field) && !into)                                                                                      \
            goto General;                                                                                          \
        const uint32_t a = (uint32_t)*into;                                                                        \
        op[0] = *into = (int32_t)(result);                                                                         \
        FORM_NEXT();                                                                                               \
    }
#define FORM_ASSIGN(result) FORM_ASSIGN_IN(false, result)
#define FORM_STEP(result) FORM_STEP_IN(false, result)
// The comparisons: the values into the operand slots, then the opcode's own handler, which stores
// nothing back.
#define FORM_VALUES(count, handler)                                                                                \
    {                                                                                                              \
        const DecodedOperand *o = &scripts.operands[s->firstOperand];                                              \
        for (int32_t i = 0; i < (count); ++i)                                                                      \
            op[i] = *o[i].cell;                                                                                    \
        if constexpr (G::ResetTextPerStatement)                                                                    \
            G::Text()[0] = 0;                                                                                      \
        goto handler;                                                                                              \
    }
// Shift counts are masked to 0–31 as in DoShR and DoShL, and the right shifts turn a back into a
// signed value so the sign is kept. The field variants behave the same but take cells from the
// current slot's record.
FormSet: FORM_ASSIGN(b)
FormAdd: FORM_ASSIGN(a + b)
FormSub: FORM_ASSIGN(a - b)
FormMul: FORM_ASSIGN(a * b)
FormShR: FORM_ASSIGN((int32_t)a >> (b & 31))
FormShL: FORM_ASSIGN(a << (b & 31))
FormAnd: FORM_ASSIGN(a & b)
FormOr: FORM_ASSIGN(a | b)
FormXor: FORM_ASSIGN(a ^ b)
FormInc: FORM_STEP(a + 1u)
FormDec: FORM_STEP(a - 1u)
FormFlipSign: FORM_STEP(0u - a)
FormCheckEqual: FORM_VALUES(2, DoCheckEqual)
FormCheckGreater: FORM_VALUES(2, DoCheckGreater)
FormCheckLower: FORM_VALUES(2, DoCheckLower)
FormCheckNotEqual: FORM_VALUES(2, DoCheckNotEqual)
FormIfEqual: FORM_VALUES(3, DoIfEqual)
FormIfGreater: FORM_VALUES(3, DoIfGreater)
FormIfGreaterOrEqual: FORM_VALUES(3, DoIfGreaterOrEqual)
FormIfLower: FORM_VALUES(3, DoIfLower)
FormIfLowerOrEqual: FORM_VALUES(3, DoIfLowerOrEqual)
FormIfNotEqual: FORM_VALUES(3, DoIfNotEqual)
FormWEqual: FORM_VALUES(3, DoWEqual)
FormWGreater: FORM_VALUES(3, DoWGreater)
FormWGreaterOrEqual: FORM_VALUES(3, DoWGreaterOrEqual)
FormWLower: FORM_VALUES(3, DoWLower)
FormWLowerOrEqual: FORM_VALUES(3, DoWLowerOrEqual)
FormWNotEqual: FORM_VALUES(3, DoWNotEqual)
FormFieldSet: FORM_ASSIGN_IN(true, b)
FormFieldAdd: FORM_ASSIGN_IN(true, a + b)
FormFieldSub: FORM_ASSIGN_IN(true, a - b)
FormFieldMul: FORM_ASSIGN_IN(true, a * b)
FormFieldShR: FORM_ASSIGN_IN(true, (int32_t)a >> (b & 31))
FormFieldShL: FORM_ASSIGN_IN(true, a << (b & 31))
FormFieldAnd: FORM_ASSIGN_IN(true, a & b)
FormFieldOr: FORM_ASSIGN_IN(true, a | b)
FormFieldXor: FORM_ASSIGN_IN(true, a ^ b)
FormFieldInc: FORM_STEP_IN(true, a + 1u)
FormFieldDec: FORM_STEP_IN(true, a - 1u)
FormFieldFlipSign: FORM_STEP_IN(true, 0u - a)
FormFieldCompare: {
    // Every operand is read; a field whose slot lies outside the records reads 0. The statement
    // then continues through Bare to the comparison handler.
    const DecodedOperand *o = &scripts.operands[s->firstOperand];
    for (int32_t i = 0, n = s->operandCount; i < n; ++i) {
        const int32_t *from = FORM_CELL(true, o[i]);
        op[i] = from ? *from : 0;
    }
    goto Bare;
}

DoEnd:
    return;

DoEqual: op[0] = op[1]; WRITE_BACK();
// Adding, subtracting and multiplying through uint32_t wraps on overflow; for example, INT_MAX
// plus 1 gives INT_MIN.
DoAdd: op[0] = (int32_t)((uint32_t)op[0] + (uint32_t)op[1]); WRITE_BACK();
DoSub: op[0] = (int32_t)((uint32_t)op[0] - (uint32_t)op[1]); WRITE_BACK();
DoInc: op[0] = (int32_t)((uint32_t)op[0] + 1u); WRITE_BACK();
DoDec: op[0] = (int32_t)((uint32_t)op[0] - 1u); WRITE_BACK();
DoMul: op[0] = (int32_t)((uint32_t)op[0] * (uint32_t)op[1]); WRITE_BACK();
// Dividing by zero gives 0, and INT_MIN divided by -1 leaves op[0] at INT_MIN.
DoDiv:
    if (op[1] == 0)
        op[0] = 0;
    else if (!(op[0] == INT_MIN && op[1] == -1))
        op[0] /= op[1];
    WRITE_BACK();
// This is a signed shift, so negative values keep their sign; the count is masked to 0–31.
DoShR: op[0] >>= (op[1] & 31); WRITE_BACK();
DoShL: op[0] = (int32_t)((uint32_t)op[0] << (op[1] & 31)); WRITE_BACK();
DoAnd: op[0] &= op[1]; WRITE_BACK();
DoOr: op[0] |= op[1]; WRITE_BACK();
DoXor: op[0] ^= op[1]; WRITE_BACK();
DoMod:
    // A zero divisor and INT_MIN modulo -1 both give 0.
    if (op[1] == 0 || (op[0] == INT_MIN && op[1] == -1))
        op[0] = 0;
    else
        op[0] %= op[1];
    WRITE_BACK();
DoFlipSign: op[0] = (int32_t)(0u - (uint32_t)op[0]); WRITE_BACK();
// The checks only set checkResult and store no operand.
DoCheckEqual: eng.checkResult = op[0] == op[1]; NEXT();
DoCheckGreater: eng.checkResult = op[0] > op[1]; NEXT();
DoCheckLower: eng.checkResult = op[0] < op[1]; NEXT();
DoCheckNotEqual: eng.checkResult = op[0] != op[1]; NEXT();

// if: a failing comparison goes to the false branch; the entry is pushed either way.
#define IF_STATEMENT(holds)                                                                                        \
    entry = op[0];                                                                                                 \
    if (!(holds)) {                                                                                                \
        JUMP_WORD(0);                                                                                              \
        PUSH_ENTRY();                                                                                              \
        GO_TO(target);                                                                                             \
    }                                                                                                              \
    PUSH_ENTRY();                                                                                                  \
    NEXT();
// op[0] is this block's jump-table entry, and word 0 of the entry is the position of the false
// branch. The entry is pushed on both paths so that the matching Else or EndIf can pop it.
DoIfEqual: IF_STATEMENT(op[1] == op[2])
DoIfGreater: IF_STATEMENT(op[1] > op[2])
DoIfGreaterOrEqual: IF_STATEMENT(op[1] >= op[2])
DoIfLower: IF_STATEMENT(op[1] < op[2])
DoIfLowerOrEqual: IF_STATEMENT(op[1] <= op[2])
DoIfNotEqual: IF_STATEMENT(op[1] != op[2])

DoElse:
    // Else is reached only at the end of the true branch. Word 1 skips the false branch and closes
    // the block.
    TOP_ENTRY();
    JUMP_WORD(1);
    --jumpStackPos;
    GO_TO(target);
DoEndIf:
DoEndSwitch:
    // EndIf and EndSwitch only close the innermost block.
    TOP_ENTRY();
    --jumpStackPos;
    NEXT();

// while: a holding comparison pushes and goes on; a failing one leaves past the loop.
#define WHILE_STATEMENT(holds)                                                                                     \
    entry = op[0];                                                                                                 \
    if (holds) {                                                                                                   \
        PUSH_ENTRY();                                                                                              \
        NEXT();                                                                                                    \
    }                                                                                                              \
    JUMP_WORD(1);                                                                                                  \
    GO_TO(target);
// Word 1 of the entry lies past the loop. A failing comparison pushes nothing, so there is nothing
// to pop on leaving.
DoWEqual: WHILE_STATEMENT(op[1] == op[2])
DoWGreater: WHILE_STATEMENT(op[1] > op[2])
DoWGreaterOrEqual: WHILE_STATEMENT(op[1] >= op[2])
DoWLower: WHILE_STATEMENT(op[1] < op[2])
DoWLowerOrEqual: WHILE_STATEMENT(op[1] <= op[2])
DoWNotEqual: WHILE_STATEMENT(op[1] != op[2])

DoLoop:
    // Word 0 is the while head. The head runs its comparison again and pushes again, so popping
    // here keeps the stack depth level on every pass.
    TOP_ENTRY();
    JUMP_WORD(0);
    --jumpStackPos;
    GO_TO(target);

// The entry's words are: 0 the lowest case value, 1 the highest, 2 the default position, 3 the
// break position, and from 4 on one position per value starting at the lowest. For example, lowest
// 2, highest 5 and value 4 read word 6, while value 9 reads word 2. The int64_t keeps op[1] -
// lowest from overflowing.
DoSwitch: {
    entry = op[0];
    PUSH_ENTRY();
    int32_t lowest = 0;
    int32_t highest = 0;
    READ_WORD(0, lowest);
    READ_WORD(1, highest);
    if (op[1] < lowest || op[1] > highest)
        JUMP_WORD(2);
    else
        JUMP_WORD(4 + ((int64_t)op[1] - lowest));
    GO_TO(target);
}
DoBreak:
    // Break reads word 3 of whatever entry is on top of the jump stack and closes that block.
    TOP_ENTRY();
    JUMP_WORD(3);
    --jumpStackPos;
    GO_TO(target);

// A range of 0 gives 0; otherwise the result is EngineRand() modulo op[1].
DoRand: op[0] = op[1] == 0 ? 0 : EngineRand() % op[1]; WRITE_BACK();
// Angles wrap by masking, at 512 steps for the 512 tables and 256 for the 256 tables. For example,
// angle 600 reads sin512 entry 88.
DoSin: op[0] = sin512[op[1] & 511]; WRITE_BACK();
DoCos: op[0] = cos512[op[1] & 511]; WRITE_BACK();
DoSin256: op[0] = sin256[op[1] & 255]; WRITE_BACK();
DoCos256: op[0] = cos256[op[1] & 255]; WRITE_BACK();
DoSinChange:
    // The table value is shifted right by op[2] & 31, then op[3] is added and op[4] subtracted,
    // all with wrapping.
    op[0] = (int32_t)((uint32_t)(sin512[op[1] & 511] >> (op[2] & 31)) + (uint32_t)op[3] - (uint32_t)op[4]);
    WRITE_BACK();
DoCosChange:
    op[0] = (int32_t)((uint32_t)(cos512[op[1] & 511] >> (op[2] & 31)) + (uint32_t)op[3] - (uint32_t)op[4]);
    WRITE_BACK();
DoATan2: op[0] = ATan2(op[1], op[2]); WRITE_BACK();
DoInterpolate:
    // op[3] is the weight out of 256 given to op[1], and the rest goes to op[2]. For example,
    // op[1] 100, op[2] 0 and op[3] 64 give (192·0 + 64·100) >> 8 = 25.
    op[0] = (int32_t)((uint32_t)(256 - op[3]) * (uint32_t)op[2] + (uint32_t)op[3] * (uint32_t)op[1]) >> 8;
    WRITE_BACK();
DoInterpolateXY: {
    const uint32_t w = (uint32_t)op[6];
    const uint32_t rest = 256u - w;
    // op[6] weights op[2] and op[4], and the rest goes to op[3] and op[5]; X lands in op[0] and Y
    // in op[1]. Each product is shifted before the sum, so with w 128 and both inputs 3 the result
    // is 1 + 1 = 2 rather than 3.
    op[0] = (int32_t)((uint32_t)((int32_t)(rest * (uint32_t)op[3]) >> 8) + (uint32_t)((int32_t)(w * (uint32_t)op[2]) >> 8));
    op[1] = (int32_t)((uint32_t)((int32_t)(rest * (uint32_t)op[5]) >> 8) + (uint32_t)((int32_t)(w * (uint32_t)op[4]) >> 8));
    WRITE_BACK();
}
DoNot: op[0] = ~op[0]; WRITE_BACK();
DoGetBit: {
    const int32_t shift = op[2] & 31;
    // This gives bit op[2] of op[1]; for example, op[1] 6 and op[2] 1 give 1.
    op[0] = (op[1] & (int32_t)(1u << shift)) >> shift;
    WRITE_BACK();
}
DoSetBit:
    // op[2] below 1 clears bit op[1] of op[0], and any other value sets it. For example, op[0] 0,
    // op[1] 3 and op[2] 1 give 8.
    if (op[2] < 1)
        op[0] &= ~(int32_t)(1u << (op[1] & 31));
    else
        op[0] |= (int32_t)(1u << (op[1] & 31));
    WRITE_BACK();

DoCallFunction: {
    const int32_t function = op[0];
    // The function number is bounds-checked only against ScriptFunctionCapacity.
    if ((uint32_t)function >= (uint32_t)ScriptFunctionCapacity)
        FAULT(FaultFunctionNumber, function);
    // Each pending call takes three words: the return position, the caller's jumpBase and the
    // caller's codeBase. Return pops them in reverse order.
    const int32_t depth = functionStackPos / 3;
    if (depth >= MaxCallDepth)
        FAULT(FaultCallDepth, depth + 1);
    callJumpStackPos[depth] = jumpStackPos;
    functionStack[functionStackPos++] = s->nextPos;
    functionStack[functionStackPos++] = jumpBase;
    functionStack[functionStackPos++] = codeBase;
    // The callee's code and jump table become the bases for its jump words until it returns.
    codeBase = G::Functions()[function].scriptCodePtr;
    jumpBase = G::Functions()[function].jumpTablePtr;
    GO_TO(codeBase);
}
// EndFunction faults without a pending call; return ends the run there as End does.
DoEndFunction:
    if (functionStackPos < 3)
        FAULT(FaultNoPendingCall, functionStackPos);
    goto Return;
DoReturn:
    if (functionStackPos < 3)
        return;
Return: {
    // After the three pops, functionStackPos / 3 is the depth saved at the call. For example, with
    // one pending call, functionStackPos goes from 3 to 0 and callJumpStackPos[0] is restored.
    codeBase = functionStack[--functionStackPos];
    jumpBase = functionStack[--functionStackPos];
    const int32_t position = functionStack[--functionStackPos];
    jumpStackPos = callJumpStackPos[functionStackPos / 3];
    GO_TO(position);
}

// foreach: each loop head opens a level and moves its cursor on; a loop that finds nothing more
// closes the level (the cursor back at -1) and leaves past `next`.
DoForEachActive:
DoForEachAll:
    // Only generation 4 runs foreach; in any other generation these opcodes, like Next, end the
    // run.
    if constexpr (Generation == 4) {
        entry = op[0];
        const bool all = G::Handler(s->opcode) == RunForEachAll;
        // op[1] selects what is walked: ForEachAll accepts up to 255 and ForEachActive up to
        // G::TypeGroupMax. An out-of-range value skips the loop through word 1 without opening a
        // level.
        if ((uint32_t)op[1] > (all ? 255u : (uint32_t)G::TypeGroupMax)) {
            JUMP_WORD(1);
            GO_TO(target);
        }
        int32_t &level = G::ForeachStackPos();
        if (level >= MaxOpenBlocks)
            FAULT(FaultForeachDepth, level + 1);
        // The cursor keeps its value in ForeachStack between passes and is -1 after a closed loop,
        // so the first step after a close asks for 0.
        int32_t &cursor = G::ForeachStack()[++level];
        ++cursor;
        // A negative slot means nothing is left. Only the all-step receives scriptSub.
        const int32_t slot = all ? G::ForEachAllStep(op[1], cursor, scriptSub) : G::ForEachActiveStep(op[1], cursor);
        if (slot < 0) {
            cursor = -1;
            --level;
            JUMP_WORD(1);
            GO_TO(target);
        }
        PUSH_ENTRY();
        // The found slot reaches the loop variable through WriteBack.
        op[2] = slot;
        WRITE_BACK();
    }
    return;
DoNext:
    if constexpr (Generation == 4) {
        // Word 0 leads back to the loop head, which loads its operands again and moves the cursor
        // on. The level is lowered here and raised again by the head, so each pass uses the same
        // level.
        TOP_ENTRY();
        JUMP_WORD(0);
        --jumpStackPos;
        if (G::ForeachStackPos() > 0)
            --G::ForeachStackPos();
        GO_TO(target);
    }
    return;

DoWorld:
    // DoWorld stores nothing back, while DoWorldKeep writes op back after G::World has worked on
    // it.
    G::World(s->opcode, scriptSub);
    NEXT();
DoWorldKeep:
    G::World(s->opcode, scriptSub);
    WRITE_BACK();

#undef GO_TO
#undef FAULT
#undef READ_WORD
#undef JUMP_WORD
#undef PUSH_ENTRY
#undef TOP_ENTRY
#undef WRITE_BACK
#undef NEXT
#undef IF_STATEMENT
#undef WHILE_STATEMENT
#undef FORM_NEXT
#undef FORM_CELL
#undef FORM_ASSIGN_IN
#undef FORM_STEP_IN
#undef FORM_ASSIGN
#undef FORM_STEP
#undef FORM_VALUES
}

} // namespace Legacy
