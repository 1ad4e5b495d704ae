// The generation 3 interpreter: its side of the shared run loop (ScriptRunLoop.hpp).

#include "Legacy/Script/InterpreterV3.hpp"

#include "Legacy/Script/ScriptRunLoop.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/VariablesV3.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

namespace v3 {

int64_t scriptStatementBudget = -1;

namespace {

inline int32_t ReadOperand(const VariableInfo *table, const DecodedOperand &operand, int32_t index)
{
    if (operand.kind == OperandSpecial)
        return ReadSpecialVariable(operand.variable, index);
    const VariableInfo &info = table[operand.variable];
    const uint8_t *field = VariableField(info, index);
    return field ? LoadField(info, field) : 0;
}

inline void WriteOperand(const VariableInfo *table, const DecodedOperand &operand, int32_t index, int32_t value)
{
    if (operand.kind == OperandSpecial) {
        WriteSpecialVariable(operand.variable, index, value);
        return;
    }
    const VariableInfo &info = table[operand.variable];
    uint8_t *field = VariableField(info, index);
    if (field)
        StoreField(info, field, value);
}

// The generation 3 side of the shared run loop.
struct GenerationV3 {
    static constexpr int32_t Generation = 3;
    static constexpr int32_t OpcodeCount = v3::OpcodeCount;
    static constexpr int32_t ArrayPosMax = 2;
    static constexpr int32_t TextSize = ScriptTextSize;
    static constexpr bool ResetTextPerStatement = false;
    static constexpr int32_t TypeGroupMax = 0;

    static ScriptEngineState &Engine() { return scriptEng; }
    static int32_t *Code() { return scriptCode; }
    static char *Text() { return scriptText; }
    static const int32_t *JumpTable() { return jumpTable; }
    static int32_t *JumpStack() { return jumpTableStack; }
    static int32_t *FunctionStack() { return functionStack; }
    static int32_t &JumpStackPos() { return jumpTableStackPos; }
    static int32_t &FunctionStackPos() { return functionStackPos; }
    static const ScriptFunction *Functions() { return scriptFunctionList; }
    static int32_t CurrentSlot() { return objectLoop; }
    static int64_t &Budget() { return scriptStatementBudget; }
    static int32_t Read(const DecodedOperand &operand, int32_t index)
    {
        return ReadOperand(VariableTable(), operand, index);
    }
    static void Write(const DecodedOperand &operand, int32_t index, int32_t value)
    {
        WriteOperand(VariableTable(), operand, index, value);
    }
    static constexpr ::Legacy::ClassifyVariable Classify = ClassifyVariable;
    static void World(int32_t opcode, uint8_t scriptSub) { RunWorldStatement(opcode, scriptSub); }
    static int32_t OperandCount(int32_t opcode) { return opcodeList[opcode].operandCount; }

    // Unused by generation 3 (it has no foreach).
    static int32_t &ForeachStackPos() { return functionStackPos; }
    static int32_t *ForeachStack() { return functionStack; }
    static int32_t ForEachActiveStep(int32_t, int32_t &) { return -1; }
    static int32_t ForEachAllStep(int32_t, int32_t &, uint8_t) { return -1; }

    static constexpr RunHandler Handler(int32_t opcode)
    {
        if (opcode <= OpLoop)
            return SharedHandler(opcode);
        switch (opcode) {
            case OpSwitch: return RunSwitch;
            case OpBreak: return RunBreak;
            case OpEndSwitch: return RunEndSwitch;
            case OpRand: return RunRand;
            case OpSin: return RunSin;
            case OpCos: return RunCos;
            case OpSin256: return RunSin256;
            case OpCos256: return RunCos256;
            case OpSinChange: return RunSinChange;
            case OpCosChange: return RunCosChange;
            case OpATan2: return RunATan2;
            case OpInterpolate: return RunInterpolate;
            case OpInterpolateXY: return RunInterpolateXY;
            case OpNot: return RunNot;
            case OpGetBit: return RunGetBit;
            case OpSetBit: return RunSetBit;
            case OpCallFunction: return RunCallFunction;
            case OpEndFunction: return RunEndFunction;
            case OpGetTileLayerEntry:
            case OpSetTileLayerEntry:
            case OpGetDrawListEntityRef:
            case OpGet16x16TileInfo:
            case OpSet16x16TileInfo:
            case OpGetAnimationByName:
            case OpGetTextInfo: return RunWorldKeep;
            default: return RunWorld;
        }
    }
};

} // namespace

void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t scriptSub)
{
    RunScriptLoop<GenerationV3>(scriptCodeStart, jumpTableStart, scriptSub);
    // A run that ended inside a block or a function leaves nothing open for the next one.
    jumpTableStackPos = 0;
    functionStackPos = 0;
}

} // namespace v3

} // namespace Legacy
