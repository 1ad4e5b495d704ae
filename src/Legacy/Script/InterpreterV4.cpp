// The generation 4 interpreter: its record for the shared run loop (ScriptRunLoop.hpp). What it has
// alike with generation 3 is written once in InterpreterShared.hpp; what differs is here: its
// numbers, the current entity, its variable field lookup, the foreach steps, and its own handlers.

#include "Legacy/Script/InterpreterV4.hpp"

#include "Legacy/Script/InterpreterShared.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsV4.hpp"
#include "Legacy/Script/VariablesV4.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

namespace v4 {

int64_t scriptStatementBudget = -1;

namespace {

constexpr int32_t StartupEvent = 2;

// The generation 4 side of the shared run loop.
struct GenerationV4 {
    KOBU_SCRIPT_RECORD_STORAGE(RecordField)
    static constexpr int32_t Generation = 4;
    static constexpr int32_t ArrayPosMax = 8;
    static constexpr bool ResetTextPerStatement = true;
    static constexpr int32_t TypeGroupMax = TYPE_GROUP_COUNT - 1;
    static int32_t CurrentSlot() { return objectEntityPos; }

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

    // Generation 4's own handlers; the rest as both generations have them.
    static constexpr RunHandler Handler(int32_t opcode)
    {
        switch (opcode) {
            case OpForEachActive: return RunForEachActive;
            case OpForEachAll: return RunForEachAll;
            case OpNext: return RunNext;
            case OpReturn: return RunReturn;
            case OpSetPaletteFade:
            case OpSetPaletteEntry:
            case OpGetPaletteEntry:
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
            default: return CommonHandler<GenerationV4>(opcode);
        }
    }
};

} // namespace

void ProcessScript(int32_t code, int32_t jumps, uint8_t sub) { RunScriptOf<GenerationV4>(code, jumps, sub); }

} // namespace v4

} // namespace Legacy
