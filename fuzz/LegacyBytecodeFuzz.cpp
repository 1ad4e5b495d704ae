// Fuzz target: any bytes as a legacy bytecode file, loaded by both generations (the generation 3
// file twice, as the global file and then appended after it).

#include <cstddef>
#include <cstdint>

#include "LegacyScriptFuzzHelpers.hpp"

namespace {

// An entry point counts as valid when both its code offset and its jump-table offset fall inside
// their arrays; negative offsets fail as well.
bool EntryValid(const Legacy::ScriptPtr &entry)
{
    return entry.scriptCodePtr >= 0 && entry.scriptCodePtr < Legacy::ScriptCodeSize && entry.jumpTablePtr >= 0
           && entry.jumpTablePtr < Legacy::JumpTableSize;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Legacy;
    FuzzResetEngine();
    // Both generations' script storage is emptied first, so the positions and counts checked below
    // come from this input alone.
    ResetLegacyScripts(3);
    ResetLegacyScripts(4);
    FuzzDataFile("Data/Scripts/Bytecode/GlobalCode.bin", data, size);
    v3::LoadBytecode(1, 1);
    // The same file is loaded again with 200 as its first argument and lands after the first copy.
    v3::LoadBytecode(200, 1);
    // Generation 4 reads the same bytes from its own path.
    FuzzDataFile("Bytecode/GlobalCode.bin", data, size);
    v4::LoadBytecode(1, 1);

    CheckLegacyStorage(v3::scriptCode, v3::scriptCodePos, v3::jumpTablePos, 0,
                                                             v3::aliasCount, v3::AliasCapacity, v3::scriptFunctionCount);
    CheckLegacyStorage(v4::scriptCode, v4::scriptCodePos, v4::jumpTablePos, 0,
                                                             v4::aliasCount, v4::AliasCapacity, v4::scriptFunctionCount);
    // Every object script slot is checked, not only the ones the file filled.
    for (const v3::ObjectScript &type : v3::objectScriptList) {
        for (const ScriptPtr &entry : {type.subMain, type.subPlayerInteraction, type.subDraw, type.subStartup})
            FuzzCheck(EntryValid(entry), "generation 3 entry point inside the arrays");
    }
    for (const v4::ObjectScript &type : v4::objectScriptList) {
        for (const ScriptPtr &entry : {type.eventUpdate, type.eventDraw, type.eventStartup})
            FuzzCheck(EntryValid(entry), "generation 4 entry point inside the arrays");
    }
    // Only the first scriptFunctionCount functions are checked.
    for (int32_t f = 0; f < v3::scriptFunctionCount; ++f)
        FuzzCheck(EntryValid({v3::scriptFunctionList[f].scriptCodePtr, v3::scriptFunctionList[f].jumpTablePtr}),
                  "function entry point inside the arrays");
    return 0;
}
