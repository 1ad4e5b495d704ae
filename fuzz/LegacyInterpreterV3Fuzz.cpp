// Fuzz target: any bytes as a generation 3 bytecode file, then every entry point it gives (the four
// subs of its first object types) run for an object of that type under a statement budget. An input
// ending in RepeatMark repeats the file's code over the whole code array first (repeat mode,
// LegacyScriptFuzzHelpers.hpp), with a budget that reads all of it. An input ending in ExtremeMark
// makes the code's constants extreme and draws with sheets, frames, animations and a font in place
// (extreme-operand mode, LegacyScriptFuzzHelpers.hpp and LegacyDrawFuzzHelpers.hpp); nothing may be
// drawn outside the legacy frame.
// Every input stops after a few seconds of CPU time (RunBudget, LegacyScriptFuzzHelpers.hpp), and
// after a few dozen file accesses (LimitFileAccesses: data files, music streams, save files).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "LegacyDrawFuzzHelpers.hpp"
#include "LegacyScriptFuzzHelpers.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/World/Objects.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Legacy;
    FuzzResetEngine();
    ResetLegacyScripts(3);
    const bool extreme = TakeExtremeMark(data, size);
    const bool repeat = !extreme && TakeRepeatMark(data, size);
    FuzzDataFile("Data/Scripts/Bytecode/GlobalCode.bin", data, size);
    v3::LoadBytecode(1, 1);
    if (repeat)
        RepeatLoadedCode(3, v3::scriptCode, v3::scriptCodePos);
    if (extreme) {
        MakeOperandsExtreme(3, v3::scriptCode, v3::scriptCodePos, v3::opcodeList, {v3::OpSwitch, v3::OpCallFunction});
        PrepareScriptDrawing(ScriptScreenWidth);
        for (int32_t type = 1; type <= 4; ++type)
            UseScriptDrawing(v3::objectScriptList[type], type);
    }
    else {
        PrepareLegacyDrawing(ScriptScreenWidth);
    }
    LimitFileAccesses(v3::scriptStatementBudget);
    StartRunClock(v3::scriptStatementBudget);

    v3::ClearObjects();
    memset(&v3::scriptEng, 0, sizeof(v3::scriptEng));
    for (int32_t type = 1; type <= 4; ++type) {
        const v3::ObjectScript &script = v3::objectScriptList[type];
        const ScriptPtr entries[4] = {script.subMain, script.subPlayerInteraction, script.subDraw, script.subStartup};
        for (uint8_t sub = 0; sub < 4; ++sub) {
            v3::objectList3[type].Type = (uint8_t)type;
            v3::objectLoop = type;
            v3::scriptStatementBudget = RunBudget(extreme ? ExtremeBudget : repeat ? RepeatBudget : 20000);
            v3::ProcessScript(entries[sub].scriptCodePtr, entries[sub].jumpTablePtr, sub);
            FuzzCheck(v3::jumpTableStackPos == 0 && v3::functionStackPos == 0, "stacks at their base after a run");
        }
    }
    StopRunClock();
    v3::scriptStatementBudget = -1;
    EndFileAccessLimit();
    if (extreme)
        CheckOutsideFrame();
    CheckDecodedScripts(3);
    CheckLegacyStorage(v3::scriptCode, v3::scriptCodePos, v3::jumpTablePos, 0, v3::aliasCount, v3::AliasCapacity,
                       v3::scriptFunctionCount);
    return 0;
}
