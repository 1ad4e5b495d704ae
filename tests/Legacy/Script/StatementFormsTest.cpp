// The frequent statements on plain values (temporary variables, constants) and on fields of the
// current object run in forms of their own: they give what the same statements give when they take
// the general way through the operand slots, and a script's write over a form's constant is read on
// the next pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

using namespace Legacy;

class StatementForms : public InterpreterV3Test {
protected:
    // Runs body for object 0 with every "X" as TempValue0 (a form), as Object.Value0 (a field form)
    // and as Object.Value0[+0] (the same field the general way), each from the same values; gives
    // the three results.
    static std::vector<int32_t> RunThreeWays(const std::string &body, int32_t x, int32_t temp1)
    {
        const char *const names[3] = {"TempValue0", "Object.Value0", "Object.Value0[+0]"};
        std::vector<int32_t> results;
        for (const char *name : names) {
            std::string text = body;
            for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + strlen(name)))
                text.replace(at, 1, name);
            const bool temp = name == names[0];
            Temp(0) = temp ? x : 0;
            v3::objectList3[0].Value0 = temp ? 0 : x;
            Temp(1) = temp1;
            Run(Sub(text));
            results.push_back(temp ? Temp(0) : v3::objectList3[0].Value0);
        }
        return results;
    }
};

struct FormCase {
    const char *body;
    int32_t x;
    int32_t temp1;
    int32_t result;
};

TEST_F(StatementForms, FormsGiveWhatTheGeneralWayGives)
{
    const FormCase cases[] = {
        {"X = TempValue1\n", 5, 9, 9},
        {"X = -3\n", 5, 0, -3},
        {"X += 7\n", INT_MAX, 0, INT_MIN + 6},
        {"X -= TempValue1\n", INT_MIN, 1, INT_MAX},
        {"X *= 65536\n", 0x10000, 0, 0},
        {"X >>= TempValue1\n", -8, 33, -4},
        {"X <<= 3\n", 3, 0, 24},
        {"X &= 12\n", 10, 0, 8},
        {"X |= TempValue1\n", 10, 5, 15},
        {"X ^= 85\n", 0xFF, 0, 0xAA},
        {"X++\n", INT_MAX, 0, INT_MIN},
        {"X--\n", 0, 0, -1},
        {"FlipSign(X)\n", 7, 0, -7},
        // The same variable on both sides: the operand stored last is the value as read.
        {"X += X\n", 6, 0, 6},
        {"if X > TempValue1\nX = 1\nelse\nX = 2\nendif\n", 4, 3, 1},
        {"if X >= 5\nX = 1\nelse\nX = 2\nendif\n", 4, 0, 2},
        {"if 4 == X\nX = 1\nendif\n", 4, 0, 1},
        {"if X != TempValue1\nX = 1\nendif\n", 4, 4, 4},
        {"if X <= -1\nX = 1\nendif\n", -1, 0, 1},
        {"while X < 10\nX += 3\nloop\n", 0, 0, 12},
        {"while X != TempValue1\nX++\nloop\n", -2, 2, 2},
        {"while X >= 4\nX -= 4\nloop\n", 10, 0, 2},
        {"CheckGreater(X, 3)\nX = CheckResult\n", 4, 0, 1},
        {"CheckEqual(TempValue1, X)\nX = CheckResult\n", 4, 5, 0},
        {"TempValue1 += X\nX = TempValue1\n", 4, 3, 7},
        {"TempValue1 = X\nX = 9\nX -= TempValue1\n", 4, 0, 5},
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(RunThreeWays(c.body, c.x, c.temp1), std::vector<int32_t>(3, c.result));
        EXPECT_EQ(v3::jumpTableStackPos, 0);
    }
}

TEST_F(StatementForms, FieldsOfASlotOutsideTheObjectsReadZeroAndKeepNothing)
{
    // Past the last object the current object's fields name nothing.
    Temp(0) = 7;
    Temp(1) = 7;
    Run(Sub("TempValue0 = Object.Value0\nObject.Value0 += 5\nObject.Value0++\nTempValue1 = Object.Value0\n"
            "if Object.Value0 == 0\nTempValue2 = 1\nendif\n"),
        Legacy::OBJECT_COUNT);
    EXPECT_EQ(Temp(0), 0);
    EXPECT_EQ(Temp(1), 0);
    EXPECT_EQ(Temp(2), 1);
}

TEST_F(StatementForms, StatementBudgetCountsEveryForm)
{
    Run(Sub("TempValue0 = 0\nwhile TempValue0 < 3\nTempValue0++\nloop\n"));
    ASSERT_EQ(Temp(0), 3);
    // One set, then three passes of while, ++ and loop, and the last while.
    v3::scriptStatementBudget = 6;
    RunAgain();
    EXPECT_EQ(Temp(0), 2);
    EXPECT_EQ(v3::scriptStatementBudget, 0);
    v3::scriptStatementBudget = -1;
}

TEST_F(StatementForms, AWriteOverAFormsConstantIsReadOnTheNextPass)
{
    using namespace Legacy::v4;
    memset(&scriptEng, 0, sizeof(scriptEng));
    // temp0 += 12345 runs twice; between the passes the script writes 7 over its constant.
    CompileV4("Rewrite.txt", "eventObjectUpdate\ntemp1 = 0\nwhile temp1 < 2\ntemp0 += 12345\n"
                             "local[arrayPos0] = 7\ntemp1++\nloop\nendevent\n");
    ASSERT_FALSE(ScriptErrorShown());
    const int32_t *word = std::find(scriptCode, scriptCode + scriptCodePos, 12345);
    ASSERT_NE(word, scriptCode + scriptCodePos);
    scriptEng.arrayPos[0] = (int32_t)(word - scriptCode);
    const uint32_t before = DecodedScriptsOf(4).epoch;
    objectEntityPos = 0;
    ProcessScript(objectScriptList[1].eventUpdate.scriptCodePtr, objectScriptList[1].eventUpdate.jumpTablePtr, 0);
    EXPECT_EQ(scriptEng.tempValue[0], 12345 + 7);
    EXPECT_GT(DecodedScriptsOf(4).epoch, before);
    ClearScriptData();
}

} // namespace
