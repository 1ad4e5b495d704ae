#pragma once
// What the two interpreters' records for the shared run loop (ScriptRunLoop.hpp) have alike,
// written once: the storage each generation keeps under the same names in its own namespace,
// variable reads and writes, the world statements, and the loop handlers of the opcodes both
// generations have. Where a generation differs stays in its record (InterpreterV3.cpp,
// InterpreterV4.cpp): its numbers, its current slot, its field lookup, its foreach steps and the
// handlers only it has, looked up before these.
//
// Included only by the two interpreters' own files.

#include "Legacy/Script/ScriptRunLoop.hpp"

// The members of a run-loop record that read the same in both generations, expanded inside the
// record in the generation's namespace (fieldOf: the generation's field lookup).
#define KOBU_SCRIPT_RECORD_STORAGE(fieldOf)                                                                         \
    using enum Opcode;                                                                                              \
    static constexpr int32_t TextSize = ScriptTextSize;                                                             \
    static ScriptEngineState &Engine() { return scriptEng; }                                                        \
    static int32_t *Code() { return scriptCode; }                                                                   \
    static char *Text() { return scriptText; }                                                                      \
    static const int32_t *JumpTable() { return jumpTable; }                                                         \
    static int32_t *JumpStack() { return jumpTableStack; }                                                          \
    static int32_t *FunctionStack() { return functionStack; }                                                       \
    static int32_t &JumpStackPos() { return jumpTableStackPos; }                                                    \
    static int32_t &FunctionStackPos() { return functionStackPos; }                                                 \
    static const ScriptFunction *Functions() { return scriptFunctionList; }                                         \
    static int64_t &Budget() { return scriptStatementBudget; }                                                      \
    static int32_t Read(const DecodedOperand &operand, int32_t index)                                               \
    {                                                                                                               \
        if (operand.kind == OperandSpecial)                                                                         \
            return ReadSpecialVariable(operand.variable, index);                                                    \
        const VariableInfo &info = VariableTable()[operand.variable];                                               \
        const uint8_t *field = fieldOf(info, index);                                                                \
        return field ? LoadField(info, field) : 0;                                                                  \
    }                                                                                                               \
    static void Write(const DecodedOperand &operand, int32_t index, int32_t value)                                  \
    {                                                                                                               \
        if (operand.kind == OperandSpecial) {                                                                       \
            WriteSpecialVariable(operand.variable, index, value);                                                   \
            return;                                                                                                 \
        }                                                                                                           \
        const VariableInfo &info = VariableTable()[operand.variable];                                               \
        if (uint8_t *field = fieldOf(info, index))                                                                  \
            StoreField(info, field, value);                                                                         \
    }                                                                                                               \
    static constexpr ::Legacy::ClassifyVariable Classify = ClassifyVariable;                                        \
    static void World(int32_t opcode, uint8_t sub) { RunWorldStatement(opcode, sub); }                              \
    static int32_t OperandCount(int32_t opcode) { return opcodeList[opcode].operandCount; }

namespace Legacy {

// The loop handler of an opcode both generations have; RunWorld for the world statements, and
// RunWorldKeep for those whose operands are stored back.
template <class G>
constexpr RunHandler CommonHandler(int32_t opcode)
{
    if (opcode <= G::OpLoop)
        return SharedHandler(opcode);
    switch (opcode) {
        case G::OpSwitch: return RunSwitch;
        case G::OpBreak: return RunBreak;
        case G::OpEndSwitch: return RunEndSwitch;
        case G::OpRand: return RunRand;
        case G::OpSin: return RunSin;
        case G::OpCos: return RunCos;
        case G::OpSin256: return RunSin256;
        case G::OpCos256: return RunCos256;
        case G::OpATan2: return RunATan2;
        case G::OpInterpolate: return RunInterpolate;
        case G::OpInterpolateXY: return RunInterpolateXY;
        case G::OpNot: return RunNot;
        case G::OpGetBit: return RunGetBit;
        case G::OpSetBit: return RunSetBit;
        case G::OpCallFunction: return RunCallFunction;
        case G::OpGetTileLayerEntry:
        case G::OpSetTileLayerEntry:
        case G::OpGetDrawListEntityRef:
        case G::OpGet16x16TileInfo:
        case G::OpSet16x16TileInfo:
        case G::OpGetAnimationByName:
        case G::OpGetTextInfo: return RunWorldKeep;
        default: return RunWorld;
    }
}

// Runs the loop from a code position; a run that ended inside a block, a loop or a function leaves
// nothing open for the next one (the foreach cursors stay as the run left them).
template <class G>
void RunScriptOf(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t sub)
{
    RunScriptLoop<G>(scriptCodeStart, jumpTableStart, sub);
    G::JumpStackPos() = 0;
    G::FunctionStackPos() = 0;
    G::ForeachStackPos() = 0;
}

} // namespace Legacy
