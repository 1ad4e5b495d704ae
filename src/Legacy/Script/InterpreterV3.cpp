// The generation 3 interpreter: its record for the shared run loop (ScriptRunLoop.hpp). What it has
// alike with generation 4 is written once in InterpreterShared.hpp; what differs is here: its
// numbers, the current object, its variable field lookup, no foreach, and its own handlers.

#include "Legacy/Script/InterpreterV3.hpp"

#include "Legacy/Script/InterpreterShared.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/StatementsV3.hpp"
#include "Legacy/Script/VariablesV3.hpp"
#include "Legacy/World/Objects.hpp"

namespace Legacy {

namespace v3 {

int64_t scriptStatementBudget = -1;

namespace {

// The generation 3 side of the shared run loop.
struct GenerationV3 {
    KOBU_SCRIPT_RECORD_STORAGE(VariableField)
    static constexpr int32_t Generation = 3;
    static constexpr int32_t ArrayPosMax = 2;
    static constexpr bool ResetTextPerStatement = false;
    static constexpr int32_t TypeGroupMax = 0;
    static int32_t CurrentSlot() { return objectLoop; }

    // Generation 3 has no foreach: the loop never steps, and the run's end clears the function stack
    // position once more.
    static int32_t &ForeachStackPos() { return functionStackPos; }
    static int32_t *ForeachStack() { return functionStack; }
    static int32_t ForEachActiveStep(int32_t, int32_t &) { return -1; }
    static int32_t ForEachAllStep(int32_t, int32_t &, uint8_t) { return -1; }

    // Generation 3's own handlers; the rest as both generations have them.
    static constexpr RunHandler Handler(int32_t opcode)
    {
        switch (opcode) {
            case OpSinChange: return RunSinChange;
            case OpCosChange: return RunCosChange;
            case OpEndFunction: return RunEndFunction;
            default: return CommonHandler<GenerationV3>(opcode);
        }
    }
};

} // namespace

void ProcessScript(int32_t code, int32_t jumps, uint8_t sub) { RunScriptOf<GenerationV3>(code, jumps, sub); }

} // namespace v3

} // namespace Legacy
