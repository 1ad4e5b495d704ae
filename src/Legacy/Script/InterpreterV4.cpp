// The generation 4 interpreter: its side of the shared run loop (ScriptRunLoop.hpp).

#include "Legacy/Script/InterpreterV4.hpp"

#include "Legacy/Script/ScriptRunLoop.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/VariablesV4.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

namespace v4 {

int64_t scriptStatementBudget = -1;

namespace {

constexpr int32_t StartupEvent = 2;

// The generation 4 side of the shared run loop.
struct GenerationV4 {
    static constexpr int32_t Generation = 4;
    static constexpr int32_t OpcodeCount = v4::OpcodeCount;
    static constexpr int32_t ArrayPosMax = 8;
    static constexpr int32_t TextSize = ScriptTextSize;
    static constexpr bool ResetTextPerStatement = true;
    static constexpr int32_t TypeGroupMax = TYPE_GROUP_COUNT - 1;

    static ScriptEngineState &Engine() { return scriptEng; }
    static int32_t *Code() { return scriptCode; }
    static char *Text() { return scriptText; }
    static const int32_t *JumpTable() { return jumpTable; }
    static int32_t *JumpStack() { return jumpTableStack; }
    static int32_t *FunctionStack() { return functionStack; }
    static int32_t &JumpStackPos() { return jumpTableStackPos; }
    static int32_t &FunctionStackPos() { return functionStackPos; }
    static const ScriptFunction *Functions() { return scriptFunctionList; }
    static int32_t CurrentSlot() { return objectEntityPos; }
    static int64_t &Budget() { return scriptStatementBudget; }
    static int32_t Read(const DecodedOperand &operand, int32_t index)
    {
        if (operand.kind == OperandSpecial)
            return ReadSpecialVariable(operand.variable, index);
        const VariableInfo &info = VariableTable()[operand.variable];
        const uint8_t *field = RecordField(info, index);
        return field ? LoadField(info, field) : 0;
    }
    static void Write(const DecodedOperand &operand, int32_t index, int32_t value)
    {
        if (operand.kind == OperandSpecial) {
            WriteSpecialVariable(operand.variable, index, value);
            return;
        }
        const VariableInfo &info = VariableTable()[operand.variable];
        if (uint8_t *field = RecordField(info, index))
            StoreField(info, field, value);
    }
    static constexpr ::Legacy::ClassifyVariable Classify = ClassifyVariable;
    static void World(int32_t opcode, uint8_t event) { RunWorldStatement(opcode, event); }
    static int32_t OperandCount(int32_t opcode) { return opcodeList[opcode].operandCount; }

    static int32_t &ForeachStackPos() { return foreachStackPos; }
    static int32_t *ForeachStack() { return foreachStack; }

    // The next member of type group `group` from the cursor, or -1 when the cursor is at or past
    // the group's size (a cursor left by a loop abandoned early included).
    static int32_t ForEachActiveStep(int32_t group, int32_t &cursor)
    {
        const TypeGroupList &list = typeGroups[group];
        const int32_t size = list.listSize < TYPE_GROUP_CAPACITY ? list.listSize : TYPE_GROUP_CAPACITY;
        if (cursor < 0 || cursor >= size)
            return -1;
        return list.entityRefs[cursor];
    }

    // The next entity slot of type `type` from the cursor (the cursor moved there), or -1; the
    // start-up event leaves out the temporary slots.
    static int32_t ForEachAllStep(int32_t type, int32_t &cursor, uint8_t event)
    {
        const int32_t end = event == StartupEvent ? TEMPENTITY_START : OBJECT_COUNT;
        for (int32_t slot = cursor < 0 ? 0 : cursor; slot < end; ++slot) {
            if (entityList4[slot].type == type) {
                cursor = slot;
                return slot;
            }
        }
        return -1;
    }

    static constexpr RunHandler Handler(int32_t opcode)
    {
        if (opcode <= OpLoop)
            return SharedHandler(opcode);
        switch (opcode) {
            case OpForEachActive: return RunForEachActive;
            case OpForEachAll: return RunForEachAll;
            case OpNext: return RunNext;
            case OpSwitch: return RunSwitch;
            case OpBreak: return RunBreak;
            case OpEndSwitch: return RunEndSwitch;
            case OpRand: return RunRand;
            case OpSin: return RunSin;
            case OpCos: return RunCos;
            case OpSin256: return RunSin256;
            case OpCos256: return RunCos256;
            case OpATan2: return RunATan2;
            case OpInterpolate: return RunInterpolate;
            case OpInterpolateXY: return RunInterpolateXY;
            case OpNot: return RunNot;
            case OpGetBit: return RunGetBit;
            case OpSetBit: return RunSetBit;
            case OpCallFunction: return RunCallFunction;
            case OpReturn: return RunReturn;
            case OpSetPaletteFade:
            case OpSetPaletteEntry:
            case OpGetPaletteEntry:
            case OpGetTileLayerEntry:
            case OpSetTileLayerEntry:
            case OpGetDrawListEntityRef:
            case OpGet16x16TileInfo:
            case OpSet16x16TileInfo:
            case OpGetAnimationByName:
            case OpGetTextInfo:
            case OpGetTableValue:
            case OpAbs:
            case OpCallNativeFunction2:
            case OpCallNativeFunction4:
            case OpGetObjectValue:
            case OpCopyObject:
            case OpPrint:
            case OpCheckCameraProximity:
            case OpSetScreenCount:
            case OpSetScreenVertices:
            case OpGetInputDeviceID:
            case OpGetFilteredInputDeviceID:
            case OpGetInputDeviceType:
            case OpIsInputDeviceAssigned:
            case OpAssignInputSlotToDevice:
            case OpIsInputSlotAssigned: return RunWorldKeep;
            default: return RunWorld;
        }
    }
};

} // namespace

void ProcessScript(int32_t scriptCodeStart, int32_t jumpTableStart, uint8_t event)
{
    RunScriptLoop<GenerationV4>(scriptCodeStart, jumpTableStart, event);
    // A run that ended inside a block, a loop or a function leaves nothing open for the next one;
    // the foreach cursors stay as the run left them.
    jumpTableStackPos = 0;
    functionStackPos = 0;
    foreachStackPos = 0;
}

} // namespace v4

} // namespace Legacy
