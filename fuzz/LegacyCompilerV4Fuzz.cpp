// Fuzz target: any bytes as a generation 4 text script, compiled twice (the second time as the next
// file of the stage, so public names, tables and functions of the first file stay known).

#include <cstddef>
#include <cstdint>

#include "LegacyScriptFuzzHelpers.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Legacy::v4;
    FuzzResetEngine();
    ResetLegacyScripts(4);
    FuzzDataFile("Data/Scripts/Fuzz.txt", data, size);
    ParseScriptFile("Fuzz.txt", 1);
    engineCore.legacyState = 1;
    ParseScriptFile("Fuzz.txt", 255);
    CheckLegacyStorage(scriptCode, scriptCodePos, jumpTablePos, jumpTableStackPos,
                                                     aliasCount, AliasCapacity, scriptFunctionCount);
    return 0;
}
