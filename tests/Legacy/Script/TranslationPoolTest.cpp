// Code that reads as statements from many starting words fills the interpreters' translation
// pools: the translations are dropped and made again, the runs end as the code says, and a
// well-formed script run after the next reset gives its value.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTables.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/Objects.hpp"
#include "fixtures/BytecodeWriter.hpp"
#include "support/TempDir.hpp"

namespace {

using namespace Legacy;

// Far more statements than any of these runs takes: a run that spends it never ended.
constexpr int64_t Budget = 4000000;

class TranslationPool : public LegacyScriptTest {
protected:
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        ResetRuns();
    }
    void TearDown() override
    {
        ResetRuns();
        v3::scriptStatementBudget = -1;
        v4::scriptStatementBudget = -1;
        LegacyScriptTest::TearDown();
    }

    static void ResetRuns()
    {
        memset(&v3::scriptEng, 0, sizeof(v3::scriptEng));
        memset(&v4::scriptEng, 0, sizeof(v4::scriptEng));
        v3::objectLoop = 0;
        v4::objectEntityPos = 0;
        v3::ClearScriptData();
        v4::ClearScriptData();
    }

    // Runs from a code position and gives the number of statements run (Budget when the run
    // never ended).
    static int64_t RunV3(const ScriptPtr &entry, uint8_t sub)
    {
        v3::scriptStatementBudget = Budget;
        v3::ProcessScript(entry.scriptCodePtr, entry.jumpTablePtr, sub);
        return Budget - v3::scriptStatementBudget;
    }
    static int64_t RunV4(const ScriptPtr &entry, uint8_t event)
    {
        v4::scriptStatementBudget = Budget;
        v4::ProcessScript(entry.scriptCodePtr, entry.jumpTablePtr, event);
        return Budget - v4::scriptStatementBudget;
    }

    // The pools hold what their counts say, and the index finds each translated statement.
    static void ExpectPoolsWhole(int32_t generation)
    {
        const DecodedScripts &scripts = DecodedScriptsOf(generation);
        ASSERT_LE(scripts.statementCount, scripts.codeSize);
        ASSERT_LE(scripts.operandCount, scripts.codeSize);
        int32_t misplaced = 0;
        for (int32_t s = 0; s < scripts.statementCount; ++s)
            misplaced += scripts.indexOf[scripts.statements[s].rawPos] != s + 1;
        EXPECT_EQ(misplaced, 0);
    }

    // The next stage: a reset, then a short well-formed script compiled from text and run.
    void ExpectNextStageRunsV3()
    {
        v3::ClearScriptData();
        CompileV3("Next.txt", "subObjectMain\nTempValue0 = 3\nTempValue0 += 4\nTempValue0 *= 5\nendsub\n");
        ASSERT_FALSE(ScriptErrorShown());
        v3::scriptEng.tempValue[0] = 0;
        EXPECT_EQ(RunV3(v3::objectScriptList[1].subMain, 0), 4);
        EXPECT_EQ(v3::scriptEng.tempValue[0], 35);
    }
    void ExpectNextStageRunsV4()
    {
        v4::ClearScriptData();
        CompileV4("Next.txt", "eventObjectUpdate\ntemp0 = 3\ntemp0 += 4\ntemp0 *= 5\nendevent\n");
        ASSERT_FALSE(ScriptErrorShown());
        v4::scriptEng.tempValue[0] = 0;
        EXPECT_EQ(RunV4(v4::objectScriptList[1].eventUpdate, 0), 4);
        EXPECT_EQ(v4::scriptEng.tempValue[0], 35);
    }

    // Runs the first three entry points of type 1, twice over, each taking `statements`
    // statements; the pools fill on the way and stay whole.
    static void ExpectThreeStartsRunThrough(int32_t generation, int64_t statements)
    {
        static ScriptPtr v3::ObjectScript::*const subs[3] = {&v3::ObjectScript::subMain,
                                                             &v3::ObjectScript::subPlayerInteraction,
                                                             &v3::ObjectScript::subDraw};
        static ScriptPtr v4::ObjectScript::*const events[3] = {&v4::ObjectScript::eventUpdate,
                                                               &v4::ObjectScript::eventDraw,
                                                               &v4::ObjectScript::eventStartup};
        const uint32_t loaded = DecodedScriptsOf(generation).epoch;
        for (int32_t pass = 0; pass < 2; ++pass) {
            for (uint8_t entry = 0; entry < 3; ++entry) {
                const int64_t run = generation == 3 ? RunV3(v3::objectScriptList[1].*subs[entry], entry)
                                                    : RunV4(v4::objectScriptList[1].*events[entry], entry);
                EXPECT_EQ(run, statements) << "entry " << (int)entry;
            }
        }
        EXPECT_GT(DecodedScriptsOf(generation).epoch, loaded) << "the pools never filled";
        ExpectPoolsWhole(generation);
    }

    // "GlobalCode.bin" of the generation holding `code`, with type 1's entry points at `starts`.
    static void WriteGlobalCode(const char *path, const std::vector<int32_t> &code, const std::vector<int32_t> &starts)
    {
        BytecodeData data;
        data.code = code;
        data.jump = {0};
        std::vector<BytecodeEntry> entries;
        for (int32_t start : starts)
            entries.push_back({(uint32_t)start, 0});
        data.types = {entries};
        WriteWholeFile(path, WriteBytecode(data));
    }
};

TEST_F(TranslationPool, OneStatementReadFromThreeWordsOfALongRange)
{
    // Interpolate with four operands whose type words are outside the format: five words, all of
    // them the opcode, so the runs from words 10, 11 and 12 read the statement in three frames.
    ASSERT_EQ(v4::opcodeList[v4::OpInterpolate].operandCount, 4);
    WriteGlobalCode("Bytecode/GlobalCode.bin", std::vector<int32_t>(262130, v4::OpInterpolate), {10, 11, 12});
    v4::LoadBytecode(1, 1);
    ASSERT_EQ(v4::scriptCodePos, 262130);

    // Each run reads the whole range: one statement every five words, then End.
    ExpectThreeStartsRunThrough(4, 52425);

    ExpectNextStageRunsV4();
}

TEST_F(TranslationPool, GlobalCodeOfAddsReadFromAnyWord)
{
    // Every word 2: Add(2, 2) from whichever word a run starts.
    WriteGlobalCode("Data/Scripts/Bytecode/GlobalCode.bin", std::vector<int32_t>(261000, 2), {0, 1, 3, NoScriptCode});
    v3::LoadBytecode(1, 1);
    ASSERT_EQ(v3::scriptCodePos, 261000);

    ExpectThreeStartsRunThrough(3, 52201);

    ExpectNextStageRunsV3();
}

TEST_F(TranslationPool, ScriptOverwritesItsOwnFunctions)
{
    // The start-up event writes 2 into every word from temp0 (the first function) to near the end
    // of the code, so each function then runs as a chain of Add(2, 2) in its own frame.
    const std::string source = "reservefunction Spin0\nreservefunction Spin1\nreservefunction Spin2\n"
                               "eventObjectStartup\narrayPos0 = temp0\nwhile arrayPos0 < 262100\n"
                               "local[arrayPos0] = 2\narrayPos0++\nloop\nendevent\n"
                               "eventObjectUpdate\nif temp3 == 0\nCallFunction(Spin0)\nendif\n"
                               "if temp3 == 1\nCallFunction(Spin1)\nendif\nif temp3 == 2\nCallFunction(Spin2)\nendif\n"
                               "endevent\n"
                               "publicfunction Spin0\ntemp2 = 10\nendfunction\n"
                               "publicfunction Spin1\ntemp2 = 11\nendfunction\n"
                               "publicfunction Spin2\ntemp2 = 12\nendfunction\n";
    CompileV4("Spin.txt", source);
    ASSERT_FALSE(ScriptErrorShown());
    ASSERT_EQ(v4::scriptFunctionCount, 3);
    const v4::ObjectScript &script = v4::objectScriptList[1];

    // As written, each function sets its value.
    for (int32_t f = 0; f < 3; ++f) {
        v4::scriptEng.tempValue[3] = f;
        EXPECT_LT(RunV4(script.eventUpdate, 0), 20);
        EXPECT_EQ(v4::scriptEng.tempValue[2], 10 + f);
    }

    v4::scriptEng.tempValue[0] = v4::scriptFunctionList[0].scriptCodePtr;
    EXPECT_LT(RunV4(script.eventStartup, 2), Budget);
    EXPECT_EQ(v4::scriptCode[v4::scriptFunctionList[2].scriptCodePtr], 2);

    const uint32_t rewritten = DecodedScriptsOf(4).epoch;
    v4::scriptEng.tempValue[2] = 0;
    for (int32_t f = 0; f < 3; ++f) {
        v4::scriptEng.tempValue[3] = f;
        // The rest of the code after the function, five words to a statement.
        const int64_t rest = (262100 - v4::scriptFunctionList[f].scriptCodePtr) / 5;
        EXPECT_NEAR(RunV4(script.eventUpdate, 0), rest, 12) << "function " << f;
    }
    EXPECT_GT(DecodedScriptsOf(4).epoch, rewritten) << "the pools never filled";
    ExpectPoolsWhole(4);
    EXPECT_EQ(v4::scriptEng.tempValue[2], 0);

    ExpectNextStageRunsV4();
}

TEST_F(TranslationPool, ResetClearsIndexEntriesNoStatementOwns)
{
    // Entries left in the index beyond the counted statements (as a counter overrun leaves them)
    // are gone after the reset: the next script's words are translated as they are.
    for (int32_t generation : {3, 4}) {
        DecodedScripts &scripts = DecodedScriptsOf(generation);
        for (int32_t pos = 0; pos < 16; ++pos)
            scripts.indexOf[pos] = pos + 2;
    }
    ExpectNextStageRunsV3();
    ExpectNextStageRunsV4();
}

} // namespace
