// Generation 4 code the compilers never write, and operands outside the records: each statement
// does nothing or the run ends with a warning, and nothing reads or writes outside the records.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Core/Log.hpp"
#include "Graphics/Palette.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/NativeFunctions.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

using namespace Legacy;
using namespace Legacy::v4;
using Words = std::vector<int32_t>;

// temp1 = 1: what runs after the statement under test.
const Words MarkAfter = {1, 1, 0, 1, 2, 1, 0};

// a is taken by value, so the copy is extended with b and returned, and the caller's vector is
// left unchanged.
Words Join(Words a, const Words &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Never reset, so the native 60 case expecting 0 shows that no run before it reached a filled
// native entry either.
int32_t nativeCallCount = 0;
void CountingNative(void *, void *, void *, void *) { ++nativeCallCount; }

class InterpreterV4Malformed : public LegacyScriptTest {
protected:
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        ClearEntities();
        // Engine values, groups and native entries from an earlier test must not reach this one.
        memset(&scriptEng, 0, sizeof(scriptEng));
        memset(typeGroups, 0, sizeof(typeGroups));
        memset(nativeFunctions, 0, sizeof(nativeFunctions));
        scriptStatementBudget = -1;
        objectEntityPos = 0;
    }
    void TearDown() override
    {
        ClearEntities();
        memset(nativeFunctions, 0, sizeof(nativeFunctions));
        LegacyScriptTest::TearDown();
    }

    // Unlike the generation 3 helper, this one keeps the entity position that SetUp set to 0.
    static void RunWords(const Words &code, const Words &jump = {})
    {
        std::copy(code.begin(), code.end(), scriptCode);
        std::copy(jump.begin(), jump.end(), jumpTable);
        scriptCodePos = (int32_t)code.size();
        jumpTablePos = (int32_t)jump.size();
        InvalidateDecodedScripts(4);
        ProcessScript(0, 0, 0);
    }
};

TEST_F(InterpreterV4Malformed, OutOfRangeOperandsDoNothing)
{
    // warns says whether a generation 4 warning is logged. markRuns says whether the MarkAfter
    // words run. check holds any further expectation.
    struct Case {
        const char *name;
        Words code;
        Words jump;
        bool warns;
        bool markRuns;
        std::function<void()> check;
    };
    // A filled entry at 47 makes a call that lands on a set native countable.
    nativeFunctions[47] = CountingNative;
    Words nested;
    // The same eight words are appended 2000 times, and every level shares the jump table {0,
    // nestedEnd}. The case expects a warning, a run that ends before MarkAfter, and a foreach
    // stack back at 0.
    for (int32_t level = 0; level < 2000; ++level)
        nested = Join(nested, {35, 2, 0, 2, 1, 1, 0, 9});
    const int32_t nestedEnd = (int32_t)nested.size();
    nested = Join(nested, MarkAfter);
    const Case cases[] = {
        {"2000 nested foreach levels", nested, {0, nestedEnd}, true, false,
         [] { EXPECT_EQ(foreachStackPos, 0); }},
        {"foreach over group -1 jumps past next", Join({34, 2, 0, 2, -1, 1, 0, 2, 36}, MarkAfter), {0, 9}, false,
         true, [] { EXPECT_EQ(scriptEng.tempValue[2], 0); }},
        {"foreach over type -1 jumps past next", Join({35, 2, 0, 2, -1, 1, 0, 2, 36}, MarkAfter), {0, 9}, false,
         true, [] { EXPECT_EQ(foreachStack[1], -1); }},
        {"entity slot 5000", Join({135, 1, 0, 2, 2, 0, 2, 5000, 136, 2, 1, 2, 0, 2, 5000, 76, 2, 5000, 2, 1, 2, 0,
                                   2, 0, 2, 0, 77, 2, 0, 2, 5000, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0,
                                   2, 0},
                                  MarkAfter),
         {}, false, true, [] { EXPECT_EQ(scriptEng.tempValue[2], 0); }},
        {"value 48", Join({135, 1, 0, 2, 2, 48, 2, 0, 136, 2, 77, 2, 48, 2, 0}, MarkAfter), {}, false, true,
         [] {
             EXPECT_EQ(scriptEng.tempValue[2], 0);
             EXPECT_EQ(entityList4[0].state, 0) << "the value past the last is the state";
         }},
        {"native 60", Join({131, 2, 60, 132, 2, 60, 2, 0, 2, 0, 133, 2, -13, 2, 0, 2, 0, 2, 0, 2, 0}, MarkAfter), {},
         false, true, [] { EXPECT_EQ(nativeCallCount, 0); }},
        {"CopyObject past the end", Join({137, 2, 1180, 2, 0, 2, 10, 137, 2, 0, 2, 1180, 2, 10, 137, 2, -1, 2, 0,
                                          2, 1},
                                         MarkAfter),
         {}, false, true, [] { EXPECT_EQ(entityList4[1183].type, 0); }},
        {"palette bank 8 and a spill past bank 7", Join({64, 2, 8, 2, 0, 2, 0xFFFFFF, 66, 2, 7, 2, 0, 2, 7, 2, 250,
                                                          2, 100},
                                                         MarkAfter),
         {}, false, true, [] {}},
        {"array position 9 acts as 0", Join({1, 1, 1, 1, 9, 73, 2, 4}, MarkAfter), {}, false, true,
         [] { EXPECT_EQ(entityList4[0].values[0], 4); }},
        {"variable 251", Join({1, 1, 0, 251, 2, 4}, MarkAfter), {}, false, true, [] {}},
        {"stage.entityPos 5000", Join({1, 1, 0, 148, 2, 5000}, MarkAfter), {}, false, true,
         [] { EXPECT_EQ(objectEntityPos, 0); }},
        {"opcode 149", Join({149}, MarkAfter), {}, true, false, [] {}},
        {"text of 20000 characters is cut to the buffer", Join({138, 3, 20000}, {}), {}, false, false,
         [] { EXPECT_LT(strlen(scriptText), (size_t)ScriptTextSize); }},
    };
    // Each case starts from cleared script data and entities, slot 5 typed 1, zeroed engine values
    // and an empty last log line, so nothing from one case reaches the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearScriptData();
        ClearEntities();
        entityList4[5].type = 1;
        memset(&scriptEng, 0, sizeof(scriptEng));
        lastLogLine[0] = 0;
        RunWords(c.code, c.jump);
        // MarkAfter sets temp1 to 1, so temp1 tells whether the run got past the statement under
        // test.
        EXPECT_EQ(scriptEng.tempValue[1], c.markRuns ? 1 : 0);
        EXPECT_EQ(strstr(lastLogLine, "WARNING: Generation 4 script") != nullptr, c.warns) << lastLogLine;
        // Whatever a case does, no block or call may be left on the stacks.
        EXPECT_EQ(jumpTableStackPos, 0);
        EXPECT_EQ(functionStackPos, 0);
        c.check();
    }
}

TEST_F(InterpreterV4Malformed, AFaultIsLoggedOncePerStageThoughTheScriptRewritesItsCode)
{
    // Every frame the event stores a new value over the constant of its first statement (code word
    // 5, translated by then) and calls function 600, which ends the run with a warning. The write
    // drops the translations but not the record of the warning.
    const std::string source =
        "eventObjectUpdate\ntemp1 = 0\ntemp0++\nlocal[5] = temp0\nCallFunction(600)\ntemp2 = 1\nendevent\n";
    // Counts every occurrence of the warning prefix, so a repeated warning in the log counts
    // twice.
    const auto warnings = [](const std::string &text) {
        int32_t count = 0;
        for (size_t at = text.find("WARNING: Generation 4 script"); at != std::string::npos;
             at = text.find("WARNING: Generation 4 script", at + 1))
            ++count;
        return count;
    };
    CompileV4("Fault.txt", source);
    ASSERT_FALSE(ScriptErrorShown());
    const ScriptPtr update = objectScriptList[1].eventUpdate;
    // The event starts at code word 0, so local[5] addresses code word 5, the constant 0 of temp1
    // = 0.
    ASSERT_EQ(update.scriptCodePtr, 0);
    ASSERT_EQ(scriptCode[5], 0);
    LogWatch log;
    // temp0 rises by one each frame and is stored over that constant. From frame 2 on, the first
    // statement sets temp1 to the count of the frame before: 147 after 148 frames. Function 600
    // ends every frame before temp2 = 1 runs, yet the warning must appear once.
    for (int32_t frame = 0; frame < 148; ++frame)
        ProcessScript(update.scriptCodePtr, update.jumpTablePtr, 0);
    EXPECT_EQ(scriptEng.tempValue[0], 148);
    EXPECT_EQ(scriptEng.tempValue[1], 147); // the first statement read as rewritten the frame before
    EXPECT_EQ(scriptEng.tempValue[2], 0);
    EXPECT_EQ(warnings(log.Text()), 1) << log.Text();
    EXPECT_TRUE(log.Has("WARNING: Generation 4 script at code position 19: function 600 is outside the function "
                        "list; the script ends there"))
        << log.Text();

    // The next stage compiles its scripts again: the fault is reported anew, once.
    ClearScriptData();
    CompileV4("Fault.txt", source);
    LogWatch nextStage;
    for (int32_t frame = 0; frame < 3; ++frame)
        ProcessScript(update.scriptCodePtr, update.jumpTablePtr, 0);
    EXPECT_EQ(warnings(nextStage.Text()), 1) << nextStage.Text();
}

TEST_F(InterpreterV4Malformed, StatementBudgetEndsEndlessLoops)
{
    // A while that never fails: loop jumps back forever.
    scriptStatementBudget = 1000;
    RunWords({4, 1, 0, 0, 27, 2, 0, 2, 0, 2, 0, 33}, {0, 12});
    EXPECT_EQ(scriptStatementBudget, 0);
    EXPECT_GT(scriptEng.tempValue[0], 300);
}

} // namespace
