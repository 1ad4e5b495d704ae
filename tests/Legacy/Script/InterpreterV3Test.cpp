// The generation 3 run loop on compiled scripts: control flow, the stacks, write-back and arithmetic.

#include <gtest/gtest.h>

#include <climits>

#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

using namespace Legacy;

// Checks that both the jump-table stack and the function stack are back at 0 after a run, so every
// block and call the script opened was closed again.
class InterpreterV3 : public InterpreterV3Test {
protected:
    void ExpectStacksAtBase()
    {
        EXPECT_EQ(v3::jumpTableStackPos, 0);
        EXPECT_EQ(v3::functionStackPos, 0);
    }
};

TEST_F(InterpreterV3, IfElseTakesOneBranch)
{
    const std::string source = Sub("if TempValue0 == 1\nTempValue1 = 1\nelse\nTempValue1 = 2\nendif\n");
    // Value 1 compiles and runs the sub; value 2 reruns the same compiled code, so one compile
    // covers both branches.
    for (int32_t value : {1, 2}) {
        SCOPED_TRACE(value);
        Temp(0) = value;
        Temp(1) = 0;
        if (value == 1)
            Run(source);
        else
            RunAgain();
        EXPECT_EQ(Temp(1), value);
        ExpectStacksAtBase();
    }
}

TEST_F(InterpreterV3, SwitchJumpsByCaseValue)
{
    Run(Sub("switch TempValue0\ncase 3:\nTempValue0 = 30\nbreak\ncase 5:\nTempValue0 = 50\nbreak\ncase 4:\n"
            "default:\nTempValue0 = 0\nendswitch\n"));
    // Expected TempValue0 for inputs 2 to 6. Inputs 2 and 6 match no case and take default (0).
    // Input 4 matches an empty case and runs on into default. Inputs 3 and 5 take their own cases.
    const int32_t expected[] = {0, 30, 0, 50, 0};
    for (int32_t value = 2; value <= 6; ++value) {
        SCOPED_TRACE(value);
        Temp(0) = value;
        RunAgain();
        EXPECT_EQ(Temp(0), expected[value - 2]);
        ExpectStacksAtBase();
    }
}

TEST_F(InterpreterV3, CaseWithoutBreakRunsOn)
{
    Temp(0) = 1;
    Run(Sub("switch TempValue0\ncase 1:\nTempValue1 += 1\ncase 2:\nTempValue1 += 10\nbreak\ncase 3:\n"
            "TempValue1 += 100\nendswitch\n"));
    // Case 1 runs on into case 2 and stops at its break: 1 + 10 = 11, and case 3's 100 is never
    // added.
    EXPECT_EQ(Temp(1), 11);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, WhileLoopsPushAndPop)
{
    // The body counts its rounds and records the open blocks it sees.
    Run(Sub("while TempValue0 < TempValue2\nTempValue0 += 1\nTempValue1 += 1\nloop\nTempValue3 = 7\n"));
    EXPECT_EQ(Temp(1), 0); // fails at once: the body never runs, nothing stays pushed
    EXPECT_EQ(Temp(3), 7);
    ExpectStacksAtBase();

    // TempValue0 is still 0 from the first run, so with TempValue2 = 3 the loop runs three rounds.
    Temp(2) = 3;
    RunAgain();
    EXPECT_EQ(Temp(0), 3);
    EXPECT_EQ(Temp(1), 3);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, NestedBlocksUnwind)
{
    Run(Sub("while TempValue0 < 4\nTempValue0 += 1\nif TempValue0 == 2\nTempValue1 += 1\nelse\n"
            "switch TempValue0\ncase 3:\nTempValue2 += 1\nbreak\nendswitch\nendif\nloop\n"));
    // TempValue0 goes from 1 to 4. Round 2 takes the if. Round 3 takes the switch's case 3. Rounds
    // 1 and 4 take the else and match no case.
    EXPECT_EQ(Temp(0), 4);
    EXPECT_EQ(Temp(1), 1);
    EXPECT_EQ(Temp(2), 1);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, FunctionsReturn)
{
    Run("function Add2\nTempValue0 += 2\nendfunction\n" + Sub("CallFunction(Add2)\nCallFunction(Add2)\nTempValue2 = 1\n"));
    // Each of the two calls adds 2 to a TempValue0 that SetUp zeroed.
    EXPECT_EQ(Temp(0), 4);
    EXPECT_EQ(Temp(2), 1);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, EndInAFunctionEndsTheRun)
{
    // The compilers never write End inside a body; bytecode may.
    v3::scriptFunctionList[0] = {"Stop", 20, 0};
    v3::scriptFunctionCount = 1;
    std::vector<int32_t> code = {105, 2, 0, /* TempValue2 = 1 */ 1, 1, 0, 2, 2, 1, 0};
    code.resize(20, 0);
    const std::vector<int32_t> function = {/* TempValue1 = 5 */ 1, 1, 0, 1, 2, 5, 0, /* TempValue1 = 6 */ 1, 1, 0, 1,
                                           2, 6, 106};
    code.insert(code.end(), function.begin(), function.end());
    RunWords(code);
    // TempValue1 is 5, not 6, and TempValue2 stays 0: the run stops inside the function and never
    // comes back to the caller's TempValue2 = 1.
    EXPECT_EQ(Temp(1), 5);
    EXPECT_EQ(Temp(2), 0);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, FunctionEndingInsideABlockLeavesNothingForTheCaller)
{
    // The function returns from inside its if: the caller's else and loop still find their own entries.
    Run("function Inner\nif TempValue0 >= 0\nTempValue1 += 1\nEndFunction()\nendif\nTempValue1 = 99\nendfunction\n" +
        Sub("while TempValue2 < 3\nTempValue2 += 1\nif TempValue2 == 2\nCallFunction(Inner)\nelse\nTempValue3 += 1\n"
            "endif\nloop\n"));
    // Inner runs only in round 2 and returns before TempValue1 = 99. Rounds 1 and 3 take the else,
    // so TempValue3 is 2.
    EXPECT_EQ(Temp(1), 1);
    EXPECT_EQ(Temp(2), 3);
    EXPECT_EQ(Temp(3), 2);
    ExpectStacksAtBase();
}

TEST_F(InterpreterV3, WriteBackRecomputesIndexesInOrder)
{
    v3::objectList3[5].Value0 = 9;
    v3::scriptEng.arrayPos[0] = 5;
    // The source index is read as 5 and fetches 9. ArrayPos0 then becomes 9. Storing the source
    // operand back uses the new index, so object 9's Value0 also becomes 9 while object 5 keeps
    // its 9.
    Run(Sub("ArrayPos0 = Object.Value0[ArrayPos0]\n"));
    EXPECT_EQ(v3::scriptEng.arrayPos[0], 9);
    EXPECT_EQ(v3::objectList3[9].Value0, 9);
    EXPECT_EQ(v3::objectList3[5].Value0, 9);

    // Every variable operand is stored back, the second too: iXPos clears the fraction.
    v3::objectList3[0].XPos = 0x18000;
    // 0x18000 is 1.5 in 16.16. The read gives 1, and storing the operand back leaves 0x10000.
    Run(Sub("TempValue0 = Object.iXPos\n"));
    EXPECT_EQ(Temp(0), 1);
    EXPECT_EQ(v3::objectList3[0].XPos, 0x10000);
}

TEST_F(InterpreterV3, IndexModes)
{
    v3::objectList3[3].Value1 = 30;
    v3::objectList3[7].Value1 = 70;
    v3::scriptEng.arrayPos[1] = 4;
    // Run for object 3. [+4] reads slot 3 + 4 = 7 (70). [-ArrayPos1] gives 3 - 4 = -1. [3] is slot
    // 3 itself. [ArrayPos1] writes slot 4. EntityNo[+ArrayPos1] is 3 + 4 = 7.
    Run(Sub("TempValue0 = Object.Value1[+4]\nTempValue1 = Object.Value1[-ArrayPos1]\nTempValue2 = Object.Value1[3]\n"
            "Object.Value2[ArrayPos1] = 44\nTempValue3 = Object.EntityNo[+ArrayPos1]\n"),
        3);
    EXPECT_EQ(Temp(0), 70);
    EXPECT_EQ(Temp(1), 0);     // slot 3 - 4 lies outside the objects: reads 0
    EXPECT_EQ(Temp(2), 30);
    EXPECT_EQ(v3::objectList3[4].Value2, 44);
    EXPECT_EQ(Temp(3), 7);
}

struct ArithmeticCase {
    const char *statement;
    int32_t a;
    int32_t b;
    int32_t result;
};

TEST_F(InterpreterV3, ArithmeticWrapsAndGuardsDivision)
{
    // Each case sets TempValue0 to a and TempValue1 to b, runs one statement and compares
    // TempValue0. A shift of 33 acts like 1. Division rounds toward zero. A zero divisor gives 0,
    // and INT_MIN / -1 stays INT_MIN. Overflowing sums and products wrap (0x10000 * 0x10000 gives
    // 0). SetBit at 35 clears bit 3 of 15, giving 7. An angle of 128 + 512 reads like 128.
    const ArithmeticCase cases[] = {
        {"TempValue0 >>= TempValue1", -8, 1, -4},
        {"TempValue0 <<= TempValue1", 1, 33, 2},
        {"TempValue0 /= TempValue1", -7, 2, -3},
        {"TempValue0 %= TempValue1", -7, 2, -1},
        {"TempValue0 /= TempValue1", 5, 0, 0},
        {"TempValue0 %= TempValue1", 5, 0, 0},
        {"TempValue0 /= TempValue1", INT_MIN, -1, INT_MIN},
        {"TempValue0 %= TempValue1", INT_MIN, -1, 0},
        {"TempValue0 += TempValue1", INT_MAX, 1, INT_MIN},
        {"TempValue0 *= TempValue1", 0x10000, 0x10000, 0},
        {"GetBit(TempValue0, TempValue1, 31)", 0, -1, -1},
        {"GetBit(TempValue0, TempValue1, 1)", 0, 2, 1},
        {"SetBit(TempValue0, 3, TempValue1)", 0, 1, 8},
        {"SetBit(TempValue0, 35, TempValue1)", 15, 0, 7},
        {"Rand(TempValue0, TempValue1)", 5, 0, 0},
        {"FlipSign(TempValue0)", INT_MIN, 0, INT_MIN},
        {"Not(TempValue0)", 0, 0, -1},
        {"Interpolate(TempValue0, 100, 200, TempValue1)", 0, 0, 200},
        {"Interpolate(TempValue0, 100, 200, TempValue1)", 0, 256, 100},
        {"Sin(TempValue0, TempValue1)", 0, 128 + 512, 512},
        {"Cos256(TempValue0, TempValue1)", 0, 0, 256},
        {"SinChange(TempValue0, 128, 1, 10, TempValue1)", 0, 4, 262},
    };
    for (const ArithmeticCase &c : cases) {
        SCOPED_TRACE(c.statement);
        Temp(0) = c.a;
        Temp(1) = c.b;
        // Every case compiles a fresh source, so each case runs only its own statement.
        Run(Sub(std::string(c.statement) + "\n"));
        EXPECT_EQ(Temp(0), c.result);
    }
}

TEST_F(InterpreterV3, ChecksSetTheCheckResultOnly)
{
    Temp(0) = 3;
    // The first check leaves 1 (3 > 2), which is copied to TempValue1. The second check leaves 0.
    // Neither writes TempValue0.
    Run(Sub("CheckGreater(TempValue0, 2)\nTempValue1 = CheckResult\nCheckEqual(TempValue0, 2)\n"));
    EXPECT_EQ(Temp(1), 1);
    EXPECT_EQ(v3::scriptEng.checkResult, 0);
    EXPECT_EQ(Temp(0), 3);
}

TEST_F(InterpreterV3, InterpolateXYWritesBothOperands)
{
    // Weight 64 of 256 goes to the first value: 100 * 64 / 256 + 300 * 192 / 256 = 25 + 225 = 250,
    // and 512 * 64 / 256 + 1024 * 192 / 256 = 128 + 768 = 896.
    Run(Sub("InterpolateXY(TempValue0, TempValue1, 100, 300, 512, 1024, 64)\n"));
    EXPECT_EQ(Temp(0), 250);
    EXPECT_EQ(Temp(1), 896);
}

TEST_F(InterpreterV3, EntryWithoutCodeStopsAtOnce)
{
    // An entry point with no code returns at once and leaves the jump-table stack at its base.
    v3::ProcessScript(NoScriptCode, NoJumpTable, 0);
    EXPECT_EQ(v3::jumpTableStackPos, 0);
}

} // namespace
