// The frequent statements on plain values (temporary variables, constants) run in forms of their
// own: they give what the same statements give on record fields, which take the general way
// through the operand slots, and a script's write over a form's constant is read on the next pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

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
    // Runs body with every "X" as TempValue0 (a form) and as Object.Value0 (the general way) from the
    // same values; gives the two results.
    static std::pair<int32_t, int32_t> RunBothWays(const std::string &body, int32_t x, int32_t temp1)
    {
        int32_t results[2];
        for (int32_t way = 0; way < 2; ++way) {
            std::string text = body;
            const std::string name = way == 0 ? "TempValue0" : "Object.Value0";
            for (size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + name.size()))
                text.replace(at, 1, name);
            Temp(0) = way == 0 ? x : 0;
            v3::objectList3[0].Value0 = way == 1 ? x : 0;
            Temp(1) = temp1;
            Run(Sub(text));
            results[way] = way == 0 ? Temp(0) : v3::objectList3[0].Value0;
        }
        return {results[0], results[1]};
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
    };
    for (const FormCase &c : cases) {
        SCOPED_TRACE(c.body);
        const auto [form, general] = RunBothWays(c.body, c.x, c.temp1);
        EXPECT_EQ(form, c.result);
        EXPECT_EQ(general, c.result);
        EXPECT_EQ(v3::jumpTableStackPos, 0);
    }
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
