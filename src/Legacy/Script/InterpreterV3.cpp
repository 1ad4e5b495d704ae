// The generation 3 run loop: fetch, operands, write-back, control flow and arithmetic, dispatched
// through a table of label addresses over the translated statements (ScriptRunner.hpp).

#include "Legacy/Script/InterpreterV3.hpp"

#include <climits>

#include "Core/MathTables.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/VariablesV3.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

namespace v3 {

int64_t scriptStatementBudget = -1;

namespace {

constexpr int32_t MaxCallDepth = ScriptStackSize / 3; // 341 calls of three words
constexpr int32_t MaxOpenBlocks = ScriptStackSize - 1; // slot 0 of the jump-table stack stays unused

struct OperandCounts {
    int32_t counts[OpcodeCount];
    OperandCounts()
    {
        for (int32_t o = 0; o < OpcodeCount; ++o)
            counts[o] = opcodeList[o].operandCount;
    }
};

const int32_t *OpcodeOperandCounts()
{
    static const OperandCounts table;
    return table.counts;
}

// The jump-table stack position each pending call saw, restored by EndFunction.
int32_t callJumpStackPos[MaxCallDepth + 1];

inline int32_t OperandIndex(const DecodedOperand &operand)
{
    int32_t value = operand.fromArray ? scriptEng.arrayPos[operand.value] : operand.value;
    switch (operand.mode) {
        case IndexCurrent: return objectLoop;
        case IndexValue: return value;
        case IndexPlus: return (int32_t)((uint32_t)objectLoop + (uint32_t)value);
        case IndexMinus: return (int32_t)((uint32_t)objectLoop - (uint32_t)value);
        default: return 0;
    }
}

inline int32_t ReadOperand(const VariableInfo *table, const DecodedOperand &operand)
{
    const VariableInfo &info = table[operand.variable];
    const int32_t index = OperandIndex(operand);
    if (operand.kind == OperandSpecial)
        return ReadSpecialVariable(operand.variable, index);
    const uint8_t *field = VariableField(info, index);
    return field ? LoadField(info, field) : 0;
}

inline void WriteOperand(const VariableInfo *table, const DecodedOperand &operand, int32_t value)
{
    const VariableInfo &info = table[operand.variable];
    const int32_t index = OperandIndex(operand);
    if (operand.kind == OperandSpecial) {
        WriteSpecialVariable(operand.variable, index, value);
        return;
    }
    uint8_t *field = VariableField(info, index);
    if (field)
        StoreField(info, field, value);
}

inline int32_t Wrap(int64_t value) { return (int32_t)(uint32_t)(uint64_t)value; }

void RunScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub)
{
    static const void *const Labels[OpcodeCount] = {
        &&DoEnd,
        &&DoEqual, &&DoAdd, &&DoSub, &&DoInc, &&DoDec, &&DoMul, &&DoDiv, &&DoShR, &&DoShL, &&DoAnd, &&DoOr,
        &&DoXor, &&DoMod, &&DoFlipSign, &&DoCheckEqual, &&DoCheckGreater, &&DoCheckLower, &&DoCheckNotEqual,
        &&DoIfEqual, &&DoIfGreater, &&DoIfGreaterOrEqual, &&DoIfLower, &&DoIfLowerOrEqual, &&DoIfNotEqual,
        &&DoElse, &&DoEndIf,
        &&DoWEqual, &&DoWGreater, &&DoWGreaterOrEqual, &&DoWLower, &&DoWLowerOrEqual, &&DoWNotEqual, &&DoLoop,
        &&DoSwitch, &&DoBreak, &&DoEndSwitch,
        &&DoRand, &&DoSin, &&DoCos, &&DoSin256, &&DoCos256, &&DoSinChange, &&DoCosChange, &&DoATan2,
        &&DoInterpolate, &&DoInterpolateXY,
        // 47-93: world statements
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld, &&DoWorld,
        &&DoNot,
        // 95-104: the 3D scene
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
        &&DoWorld,
        &&DoCallFunction, &&DoEndFunction,
        // 107-110: deformation, touch, tile layer entries
        &&DoWorld, &&DoWorld, &&DoWorldKeep, &&DoWorldKeep,
        &&DoGetBit, &&DoSetBit,
        // 113-134
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorldKeep, &&DoWorld, &&DoWorldKeep, &&DoWorld,
        &&DoWorldKeep, &&DoWorldKeep, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorldKeep,
        &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld, &&DoWorld,
    };
    static_assert(sizeof(Labels) / sizeof(Labels[0]) == OpcodeCount);
    static_assert(OpNot == 94 && OpCallFunction == 105 && OpGetBit == 111 && OpGetDrawListEntityRef == 117);
    static_assert(OpGet16x16TileInfo == 119 && OpSet16x16TileInfo == 121 && OpGetAnimationByName == 122);
    static_assert(OpGetTextInfo == 128 && OpGetTileLayerEntry == 109 && OpSetTileLayerEntry == 110);

    DecodedScripts &scripts = DecodedScriptsOf(3);
    const int32_t *const counts = OpcodeOperandCounts();
    const VariableInfo *const variables = VariableTable();
    int32_t *const op = scriptEng.operands;
    int32_t codeBase = scriptCodeStart;
    int32_t jumpBase = jumpTableStart;
    int32_t entry = 0;
    int32_t target = 0;
    int32_t faultPos = 0;
    DecodedStatement *s = nullptr;

    jumpTableStackPos = 0;
    functionStackPos = 0;

// The statement at code position `pos` (a fault when it lies outside the code).
#define GO_TO(pos)                                                                                                 \
    do {                                                                                                           \
        target = (pos);                                                                                            \
        goto Enter;                                                                                                \
    } while (0)
// The jump-table word k of the current entry into dest (a fault when the word lies outside the
// table); JUMP_WORD makes it a code position in `target`.
#define READ_WORD(k, dest)                                                                                         \
    do {                                                                                                           \
        const int64_t at = (int64_t)jumpBase + entry + (k);                                                        \
        if (at < 0 || at >= JumpTableSize) {                                                                       \
            ReportScriptFault(3, FaultJumpEntry, s->rawPos, (int32_t)at);                                          \
            return;                                                                                                \
        }                                                                                                          \
        dest = jumpTable[at];                                                                                      \
    } while (0)
#define JUMP_WORD(k)                                                                                               \
    do {                                                                                                           \
        READ_WORD(k, target);                                                                                      \
        target = (int32_t)((uint32_t)codeBase + (uint32_t)target);                                                 \
    } while (0)
#define PUSH_ENTRY()                                                                                               \
    do {                                                                                                           \
        if (jumpTableStackPos >= MaxOpenBlocks) {                                                                  \
            ReportScriptFault(3, FaultJumpStackFull, s->rawPos, jumpTableStackPos);                                \
            return;                                                                                                \
        }                                                                                                          \
        jumpTableStack[++jumpTableStackPos] = entry;                                                               \
    } while (0)
#define TOP_ENTRY()                                                                                                \
    do {                                                                                                           \
        if (jumpTableStackPos <= 0) {                                                                              \
            ReportScriptFault(3, FaultJumpStackEmpty, s->rawPos, jumpTableStackPos);                               \
            return;                                                                                                \
        }                                                                                                          \
        entry = jumpTableStack[jumpTableStackPos];                                                                 \
    } while (0)
#define WRITE_BACK() goto WriteBack
#define NEXT() goto Next

    target = scriptCodeStart;

Enter:
    if ((uint32_t)target >= (uint32_t)ScriptCodeSize) {
        faultPos = s ? s->rawPos : target;
        ReportScriptFault(3, FaultCodePosition, faultPos, target);
        return;
    }
    s = DecodeStatementAt(scripts, target, counts, OpcodeCount, 2, ClassifyVariable);

Run:
    if (scriptStatementBudget >= 0) {
        if (scriptStatementBudget == 0)
            return;
        --scriptStatementBudget;
    }
    if ((uint32_t)s->opcode >= (uint32_t)OpcodeCount) {
        ReportScriptFault(3, FaultOpcode, s->rawPos, s->opcode);
        return;
    }
    if (s->overrun) {
        ReportScriptFault(3, FaultCodePosition, s->rawPos, s->nextPos);
        return;
    }
    {
        const DecodedOperand *operand = &scripts.operands[s->firstOperand];
        for (int32_t i = 0, n = s->operandCount; i < n; ++i, ++operand) {
            switch (operand->kind) {
                case OperandConstant: op[i] = operand->value; break;
                case OperandCell: op[i] = *operand->cell; break;
                case OperandField:
                case OperandSpecial: op[i] = ReadOperand(variables, *operand); break;
                case OperandText:
                    UnpackScriptText(scriptCode, ScriptCodeSize, operand->value, scriptText, ScriptTextSize);
                    break;
                default: break;
            }
        }
    }
    goto *Labels[s->opcode];

WriteBack:
    if (s->writes) {
        const DecodedOperand *operand = &scripts.operands[s->firstOperand];
        for (int32_t i = 0, n = s->operandCount; i < n; ++i, ++operand) {
            if (operand->kind == OperandCell)
                *operand->cell = op[i];
            else if (operand->kind >= OperandField)
                WriteOperand(variables, *operand, op[i]);
        }
    }
Next:
    if (s->next) {
        s = &scripts.statements[s->next - 1];
        goto Run;
    }
    if ((uint32_t)s->nextPos >= (uint32_t)ScriptCodeSize) {
        ReportScriptFault(3, FaultCodePosition, s->rawPos, s->nextPos);
        return;
    }
    {
        DecodedStatement *previous = s;
        s = DecodeStatementAt(scripts, previous->nextPos, counts, OpcodeCount, 2, ClassifyVariable);
        previous->next = (int32_t)(s - scripts.statements) + 1;
    }
    goto Run;

DoEnd:
    return;

DoEqual: op[0] = op[1]; WRITE_BACK();
DoAdd: op[0] = Wrap((int64_t)op[0] + op[1]); WRITE_BACK();
DoSub: op[0] = Wrap((int64_t)op[0] - op[1]); WRITE_BACK();
DoInc: op[0] = Wrap((int64_t)op[0] + 1); WRITE_BACK();
DoDec: op[0] = Wrap((int64_t)op[0] - 1); WRITE_BACK();
DoMul: op[0] = (int32_t)((uint32_t)op[0] * (uint32_t)op[1]); WRITE_BACK();
DoDiv:
    if (op[1] == 0)
        op[0] = 0;
    else if (!(op[0] == INT_MIN && op[1] == -1))
        op[0] /= op[1];
    WRITE_BACK();
DoShR: op[0] >>= (op[1] & 31); WRITE_BACK();
DoShL: op[0] = (int32_t)((uint32_t)op[0] << (op[1] & 31)); WRITE_BACK();
DoAnd: op[0] &= op[1]; WRITE_BACK();
DoOr: op[0] |= op[1]; WRITE_BACK();
DoXor: op[0] ^= op[1]; WRITE_BACK();
DoMod:
    if (op[1] == 0 || (op[0] == INT_MIN && op[1] == -1))
        op[0] = 0;
    else
        op[0] %= op[1];
    WRITE_BACK();
DoFlipSign: op[0] = (int32_t)(0u - (uint32_t)op[0]); WRITE_BACK();
DoCheckEqual: scriptEng.checkResult = op[0] == op[1]; NEXT();
DoCheckGreater: scriptEng.checkResult = op[0] > op[1]; NEXT();
DoCheckLower: scriptEng.checkResult = op[0] < op[1]; NEXT();
DoCheckNotEqual: scriptEng.checkResult = op[0] != op[1]; NEXT();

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
DoIfEqual: IF_STATEMENT(op[1] == op[2])
DoIfGreater: IF_STATEMENT(op[1] > op[2])
DoIfGreaterOrEqual: IF_STATEMENT(op[1] >= op[2])
DoIfLower: IF_STATEMENT(op[1] < op[2])
DoIfLowerOrEqual: IF_STATEMENT(op[1] <= op[2])
DoIfNotEqual: IF_STATEMENT(op[1] != op[2])

DoElse:
    TOP_ENTRY();
    JUMP_WORD(1);
    --jumpTableStackPos;
    GO_TO(target);
DoEndIf:
DoEndSwitch:
    TOP_ENTRY();
    --jumpTableStackPos;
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
DoWEqual: WHILE_STATEMENT(op[1] == op[2])
DoWGreater: WHILE_STATEMENT(op[1] > op[2])
DoWGreaterOrEqual: WHILE_STATEMENT(op[1] >= op[2])
DoWLower: WHILE_STATEMENT(op[1] < op[2])
DoWLowerOrEqual: WHILE_STATEMENT(op[1] <= op[2])
DoWNotEqual: WHILE_STATEMENT(op[1] != op[2])

DoLoop:
    TOP_ENTRY();
    JUMP_WORD(0);
    --jumpTableStackPos;
    GO_TO(target);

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
    TOP_ENTRY();
    JUMP_WORD(3);
    --jumpTableStackPos;
    GO_TO(target);

DoRand: op[0] = op[1] == 0 ? 0 : EngineRand() % op[1]; WRITE_BACK();
DoSin: op[0] = sin512[op[1] & 511]; WRITE_BACK();
DoCos: op[0] = cos512[op[1] & 511]; WRITE_BACK();
DoSin256: op[0] = sin256[op[1] & 255]; WRITE_BACK();
DoCos256: op[0] = cos256[op[1] & 255]; WRITE_BACK();
DoSinChange: op[0] = Wrap((int64_t)(sin512[op[1] & 511] >> (op[2] & 31)) + op[3] - op[4]); WRITE_BACK();
DoCosChange: op[0] = Wrap((int64_t)(cos512[op[1] & 511] >> (op[2] & 31)) + op[3] - op[4]); WRITE_BACK();
DoATan2: op[0] = ATan2(op[1], op[2]); WRITE_BACK();
DoInterpolate:
    op[0] = (int32_t)((uint32_t)(256 - op[3]) * (uint32_t)op[2] + (uint32_t)op[3] * (uint32_t)op[1]) >> 8;
    WRITE_BACK();
DoInterpolateXY: {
    const uint32_t w = (uint32_t)op[6];
    const uint32_t rest = 256u - w;
    op[0] = Wrap((int64_t)((int32_t)(rest * (uint32_t)op[3]) >> 8) + ((int32_t)(w * (uint32_t)op[2]) >> 8));
    op[1] = Wrap((int64_t)((int32_t)(rest * (uint32_t)op[5]) >> 8) + ((int32_t)(w * (uint32_t)op[4]) >> 8));
    WRITE_BACK();
}
DoNot: op[0] = ~op[0]; WRITE_BACK();
DoGetBit: {
    const int32_t shift = op[2] & 31;
    op[0] = (op[1] & (int32_t)(1u << shift)) >> shift;
    WRITE_BACK();
}
DoSetBit:
    if (op[2] < 1)
        op[0] &= ~(int32_t)(1u << (op[1] & 31));
    else
        op[0] |= (int32_t)(1u << (op[1] & 31));
    WRITE_BACK();

DoCallFunction: {
    const int32_t function = op[0];
    if ((uint32_t)function >= (uint32_t)ScriptFunctionCapacity) {
        ReportScriptFault(3, FaultFunctionNumber, s->rawPos, function);
        return;
    }
    const int32_t depth = functionStackPos / 3;
    if (depth >= MaxCallDepth) {
        ReportScriptFault(3, FaultCallDepth, s->rawPos, depth + 1);
        return;
    }
    callJumpStackPos[depth] = jumpTableStackPos;
    functionStack[functionStackPos++] = s->nextPos;
    functionStack[functionStackPos++] = jumpBase;
    functionStack[functionStackPos++] = codeBase;
    codeBase = scriptFunctionList[function].scriptCodePtr;
    jumpBase = scriptFunctionList[function].jumpTablePtr;
    GO_TO(codeBase);
}
DoEndFunction: {
    if (functionStackPos < 3) {
        ReportScriptFault(3, FaultNoPendingCall, s->rawPos, functionStackPos);
        return;
    }
    codeBase = functionStack[--functionStackPos];
    jumpBase = functionStack[--functionStackPos];
    const int32_t position = functionStack[--functionStackPos];
    jumpTableStackPos = callJumpStackPos[functionStackPos / 3];
    GO_TO(position);
}

DoWorld:
    RunWorldStatement(s->opcode, scriptSub);
    NEXT();
DoWorldKeep:
    RunWorldStatement(s->opcode, scriptSub);
    WRITE_BACK();

#undef GO_TO
#undef READ_WORD
#undef JUMP_WORD
#undef PUSH_ENTRY
#undef TOP_ENTRY
#undef WRITE_BACK
#undef NEXT
#undef IF_STATEMENT
#undef WHILE_STATEMENT
}

} // namespace

void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub)
{
    RunScript(scriptCodeStart, jumpTableStart, scriptSub);
    // A run that ended inside a block or a function leaves nothing open for the next one.
    jumpTableStackPos = 0;
    functionStackPos = 0;
}

} // namespace v3

} // namespace Legacy
