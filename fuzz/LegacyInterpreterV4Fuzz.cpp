// Fuzz target: any bytes as a generation 4 bytecode file, then every entry point it gives (the three
// events of its first object types) run for an entity of that type under a statement budget, with
// a native registered in the first slot and a few type groups filled. An input ending in RepeatMark
// repeats the file's code over the whole code array first (repeat mode, LegacyScriptFuzzHelpers.hpp).
// An input ending in ExtremeMark makes the code's constants extreme and draws with sheets, frames,
// animations and a font in place (extreme-operand mode, LegacyScriptFuzzHelpers.hpp and
// LegacyDrawFuzzHelpers.hpp); nothing may be drawn outside the legacy frame.
// Every input stops after a few seconds of CPU time (RunBudget, LegacyScriptFuzzHelpers.hpp), and
// after a few dozen file accesses (LimitFileAccesses: data files, music streams, save files).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "LegacyDrawFuzzHelpers.hpp"
#include "LegacyScriptFuzzHelpers.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/Objects.hpp"
#include "Mods/ModServices.hpp"

namespace {
// Writes through both numeric arguments it may get, as natives do.
void TouchingNative(void *first, void *, void *third, void *fourth)
{
    *(int32_t *)first += 1;
    *(int32_t *)third += 1;
    *(int32_t *)fourth += 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Legacy;
    FuzzResetEngine();
    // WriteSaveRAM in a loop would make each run thousands of durable file writes: saves go to a
    // folder that does not exist and fail at once.
    snprintf(modSaveFolder, sizeof(modSaveFolder), "%s", "/nonexistent-kobu-fuzz-saves/");
    ResetLegacyScripts(4);
    const bool extreme = TakeExtremeMark(data, size);
    const bool repeat = !extreme && TakeRepeatMark(data, size);
    FuzzDataFile("Bytecode/GlobalCode.bin", data, size);
    v4::LoadBytecode(1, 1);
    if (repeat)
        RepeatLoadedCode(4, v4::scriptCode, v4::scriptCodePos);
    if (extreme) {
        MakeOperandsExtreme(4, v4::scriptCode, v4::scriptCodePos, v4::opcodeList,
                            {v4::OpSwitch, v4::OpForEachActive, v4::OpForEachAll, v4::OpCallFunction});
        PrepareScriptDrawing(ScriptScreenWidth);
        for (int32_t type = 1; type <= 4; ++type)
            UseScriptDrawing(v4::objectScriptList[type], type);
    }
    else {
        PrepareLegacyDrawing(ScriptScreenWidth);
    }
    LimitFileAccesses(v4::scriptStatementBudget);
    StartRunClock(v4::scriptStatementBudget);

    v4::ClearEntities();
    memset(&v4::scriptEng, 0, sizeof(v4::scriptEng));
    memset(nativeFunctions, 0, sizeof(nativeFunctions));
    nativeFunctions[0] = TouchingNative;
    for (int32_t group = 0; group < 4; ++group) {
        v4::typeGroups[group].listSize = group;
        for (int32_t member = 0; member < group; ++member)
            v4::typeGroups[group].entityRefs[member] = member * 7 + group;
    }
    for (int32_t type = 1; type <= 4; ++type) {
        const v4::ObjectScript &script = v4::objectScriptList[type];
        const ScriptPtr entries[3] = {script.eventUpdate, script.eventDraw, script.eventStartup};
        for (uint8_t event = 0; event < 3; ++event) {
            v4::entityList4[type].type = (uint8_t)type;
            v4::objectEntityPos = type;
            v4::scriptStatementBudget = RunBudget(extreme ? ExtremeBudget : repeat ? RepeatBudget : 5000);
            v4::ProcessScript(entries[event].scriptCodePtr, entries[event].jumpTablePtr, event);
            FuzzCheck(v4::jumpTableStackPos == 0 && v4::functionStackPos == 0 && v4::foreachStackPos == 0,
                      "stacks at their base after a run");
            FuzzCheck(v4::objectEntityPos >= 0 && v4::objectEntityPos < OBJECT_COUNT, "the current entity is a slot");
        }
    }
    StopRunClock();
    v4::scriptStatementBudget = -1;
    EndFileAccessLimit();
    if (extreme)
        CheckOutsideFrame();
    CheckDecodedScripts(4);
    modSaveFolder[0] = 0;
    memset(nativeFunctions, 0, sizeof(nativeFunctions));
    CheckLegacyStorage(v4::scriptCode, v4::scriptCodePos, v4::jumpTablePos, 0, v4::aliasCount, v4::AliasCapacity,
                       v4::scriptFunctionCount);
    return 0;
}
