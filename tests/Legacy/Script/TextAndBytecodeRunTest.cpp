// One script run from its text and from the bytecode file written from the same compiled words:
// both runs leave the same values.

#include <gtest/gtest.h>

#include <cstring>

#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Objects.hpp"
#include "fixtures/BytecodeWriter.hpp"

namespace {

using namespace Legacy;
using namespace Legacy::v3;

// Fixture whose helpers share one shape: four object slots, eight temps and eight values per slot.
class TextAndBytecode : public InterpreterV3Test {
protected:
    // The two runs are compared with memcmp over the whole struct. It holds only int32_t arrays,
    // so there is no padding whose bytes could differ.
    struct Result {
        int32_t temps[8];
        int32_t values[4][8];
    };

    // Copies the first eight temps, then Value0..Value7 of objects 0-3 one row per slot, into a
    // local value the caller keeps across the reload.
    static Result Snapshot()
    {
        Result result;
        memcpy(result.temps, scriptEng.tempValue, sizeof(result.temps));
        for (int32_t slot = 0; slot < 4; ++slot) {
            const Object &o = objectList3[slot];
            const int32_t values[8] = {o.Value0, o.Value1, o.Value2, o.Value3, o.Value4, o.Value5, o.Value6, o.Value7};
            memcpy(result.values[slot], values, sizeof(values));
        }
        return result;
    }

    // Both runs start from this state. Every temp is zeroed, and objects 0-3 are cleared and given
    // Type 1, the type whose script the test compiles and later saves. Value7 becomes 0, 3, 6, 9,
    // so the while loop in the script turns a different number of times in each slot.
    static void ResetValues()
    {
        memset(scriptEng.tempValue, 0, sizeof(scriptEng.tempValue));
        for (int32_t slot = 0; slot < 4; ++slot) {
            objectList3[slot] = {};
            objectList3[slot].Type = 1;
            objectList3[slot].Value7 = slot * 3;
        }
    }

    static void RunAllObjects()
    {
        for (int32_t slot = 0; slot < 4; ++slot)
            RunAgain(slot);
    }
};

TEST_F(TextAndBytecode, BothFormsRunAlike)
{
    // Covers a function call inside a while loop, a switch whose case 2 has no break before
    // default, and an if/else with an indexed write.
    const std::string source =
        "function Twice\nTempValue2 *= 2\nendfunction\n" +
        Sub("TempValue0 = Object.Value7\nwhile TempValue0 > 0\nTempValue0--\nTempValue2 += 3\nCallFunction(Twice)\n"
            "loop\nswitch Object.EntityNo\ncase 0:\nObject.Value1 = 10\nbreak\ncase 2:\nObject.Value1 = 12\n"
            "default:\nObject.Value2 = TempValue2\nendswitch\nif Object.Value1 >= 10\nObject.Value3[+1] = 1\nelse\n"
            "Object.Value4 = -1\nendif\n");
    ResetValues();
    // Run compiles and runs for object 0; slots 1-3 reuse that compiled script through RunAgain.
    Run(source, 0);
    for (int32_t slot = 1; slot < 4; ++slot)
        RunAgain(slot);
    const Result fromText = Snapshot();
    EXPECT_EQ(fromText.values[2][1], 12);

    // Saves the compiled words as they stand: the whole code and jump arrays, type 1's four entry
    // positions in a fixed order, and each function's positions.
    BytecodeData data;
    data.code = CodeV3();
    data.jump = JumpV3();
    const ObjectScript &script = objectScriptList[1];
    std::vector<BytecodeEntry> entries;
    for (const ScriptPtr &entry : {script.subMain, script.subPlayerInteraction, script.subDraw, script.subStartup})
        entries.push_back({(uint32_t)entry.scriptCodePtr, (uint32_t)entry.jumpTablePtr});
    data.types = {entries};
    for (int32_t f = 0; f < scriptFunctionCount; ++f)
        data.functions.push_back({(uint32_t)scriptFunctionList[f].scriptCodePtr,
                                  (uint32_t)scriptFunctionList[f].jumpTablePtr});
    WriteWholeFile("Data/Scripts/Bytecode/GlobalCode.bin", WriteBytecode(data));

    // Clears the compiled script first, so the second run can only come from the loaded file.
    ClearScriptData();
    LoadBytecode(1, 1);
    ResetValues();
    RunAllObjects();
    const Result fromBytecode = Snapshot();
    // Every temp and every value of all four slots must match byte for byte.
    EXPECT_EQ(memcmp(&fromText, &fromBytecode, sizeof(Result)), 0);
}

} // namespace
