// Code the compilers never write: every fault ends the run with one warning per site, and nothing
// reads or writes outside the script storage and the records.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/Log.hpp"
#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

using namespace Legacy;
using Words = std::vector<int32_t>;

// TempValue1 = 1: what runs after a statement that should have ended the run.
const Words MarkAfter = {1, 1, 0, 1, 2, 1, 0};

struct MalformedCase {
    const char *name;
    Words code;
    Words jump;
    bool warns;       // a run-time warning is logged
    bool markRuns;    // the statement after it still runs
};

class InterpreterMalformed : public InterpreterV3Test {};

Words Join(Words a, const Words &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(InterpreterMalformed, FaultsEndTheRunCleanly)
{
    const MalformedCase cases[] = {
        {"opcode 999", Join({999}, MarkAfter), {}, true, false},
        {"negative opcode", Join({-3}, MarkAfter), {}, true, false},
        {"jump entry 100000", Join({19, 2, 100000, 2, 0, 2, 1}, MarkAfter), {}, true, false},
        {"jump word far outside the code", Join({19, 2, 0, 2, 0, 2, 1}, MarkAfter), {0x7FFFFFF0, 0}, true, false},
        {"else with nothing open", Join({25}, MarkAfter), {}, true, false},
        {"loop with nothing open", Join({33}, MarkAfter), {}, true, false},
        {"break with nothing open", Join({35}, MarkAfter), {}, true, false},
        {"endif with nothing open", Join({26}, MarkAfter), {}, true, false},
        {"EndFunction without a call", Join({106}, MarkAfter), {}, true, false},
        {"function 600", Join({105, 2, 600}, MarkAfter), {}, true, false},
        {"function -1", Join({105, 2, -1}, MarkAfter), {}, true, false},
        {"Div by 0", Join({7, 1, 0, 0, 2, 0}, MarkAfter), {}, false, true},
        {"ArrayPos number 120", Join({1, 1, 1, 1, 120, 32, 2, 4}, MarkAfter), {}, false, true},
        {"index mode 9", Join({1, 1, 9, 32, 2, 4}, MarkAfter), {}, false, true},
        {"variable 999", Join({1, 1, 0, 999, 2, 4}, MarkAfter), {}, false, true},
        {"operand type 7", Join({1, 7, 2, 4}, MarkAfter), {}, false, true},
        {"text length 100000: its words are skipped", {47, 3, 100000, 0x41424344}, {}, false, false},
        {"text length -5", Join({47, 3, -5, 0}, MarkAfter), {}, false, true},
        {"statement running past the code", {}, {}, true, false},
    };
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.name);
        v3::ClearScriptData();
        Temp(1) = 0;
        lastLogLine[0] = 0;
        Words code = c.code;
        if (code.empty()) {
            // Equal with its operands cut off by the end of the code array.
            code.assign(ScriptCodeSize, 0);
            code[ScriptCodeSize - 2] = 1;
            code[ScriptCodeSize - 1] = 1;
            std::copy(code.begin(), code.end(), v3::scriptCode);
            InvalidateDecodedScripts(3);
            v3::ProcessScript(ScriptCodeSize - 2, 0, 0);
        }
        else {
            RunWords(code, c.jump);
        }
        EXPECT_EQ(Temp(1), c.markRuns ? 1 : 0);
        EXPECT_EQ(strstr(lastLogLine, "WARNING: Generation 3 script") != nullptr, c.warns) << lastLogLine;
        EXPECT_EQ(v3::jumpTableStackPos, 0);
        EXPECT_EQ(v3::functionStackPos, 0);
    }
    EXPECT_EQ(v3::objectList3[0].Value0, 4); // ArrayPos 120 acted as ArrayPos0 (0)
}

TEST_F(InterpreterMalformed, LongTextsAreCutToTheBuffer)
{
    Words code = {47, 3, 300};
    for (int32_t w = 0; w < 300 / 4 + 1; ++w)
        code.push_back(0x41414141);
    RunWords(Join(code, MarkAfter));
    EXPECT_EQ(strlen(v3::scriptText), 255u);
    EXPECT_EQ(Temp(1), 1);
}

TEST_F(InterpreterMalformed, WarningsAreLoggedOncePerSite)
{
    RunWords(Join({25}, MarkAfter));
    EXPECT_NE(strstr(lastLogLine, "a block ends with none open"), nullptr) << lastLogLine;
    lastLogLine[0] = 0;
    v3::ProcessScript(0, 0, 0);
    EXPECT_EQ(lastLogLine[0], 0);
}

TEST_F(InterpreterMalformed, RunawayRecursionAndBlocksStopAtTheirLimits)
{
    // A function that calls itself: the 342nd call ends the run.
    v3::scriptFunctionList[0] = {"Self", 0, 0};
    v3::scriptFunctionCount = 1;
    RunWords({4, 1, 0, 0, 105, 2, 0, 106});
    EXPECT_EQ(Temp(0), 342);
    EXPECT_NE(strstr(lastLogLine, "more than 341 nested calls"), nullptr) << lastLogLine;

    // An if that jumps back to itself: 1023 entries open, then the run ends.
    Temp(0) = 0;
    RunWords({4, 1, 0, 0, 19, 2, 0, 2, 0, 2, 1}, {0, 0});
    EXPECT_EQ(Temp(0), 1024);
    EXPECT_NE(strstr(lastLogLine, "more than 1023 open blocks"), nullptr) << lastLogLine;
}

TEST_F(InterpreterMalformed, StatementBudgetEndsEndlessLoops)
{
    // A while that never fails: loop jumps back forever.
    v3::scriptStatementBudget = 1000;
    RunWords({4, 1, 0, 0, 27, 2, 0, 2, 0, 2, 0, 33}, {0, 12});
    EXPECT_EQ(v3::scriptStatementBudget, 0);
    EXPECT_GT(Temp(0), 300);
    v3::ProcessScript(0, 0, 0); // an exhausted budget ends every run at once
    EXPECT_LT(Temp(0), 400);
}

} // namespace
