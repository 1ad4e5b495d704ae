/*
 * Sets up the generation 3 interpreter tests. Each test starts and ends with objects, players,
 * script-engine values, scroll, boundaries, draw lists and cameras zeroed, and trig tables are
 * built after the base set-up. Run compiles a source under a new file name for type 1, expects no
 * script error, and hands over to RunAgain. RunAgain picks one of the type's four entry points and
 * runs it for the chosen object. RunWords skips the compiler: it copies raw words into the code
 * and jump arrays, drops decoded copies and runs from position 0.
 */
#include "Legacy/Script/InterpreterTestSupport.hpp"

#include <cstring>

#include "Core/MathTables.hpp"
#include "Legacy/Script/InterpreterSeams.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/Script/ScriptRunner.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/StageGlobals.hpp"

namespace {

void ResetWorld()
{
    using namespace Legacy;
    v3::ClearObjects();
    memset(v3::playerList3, 0, sizeof(v3::playerList3));
    v3::ResetPlayerBindings();
    v3::activePlayer = 0;
    v3::objectLoop = 0;
    memset(&v3::scriptEng, 0, sizeof(v3::scriptEng));
    // Every test starts from a budget of -1; a test that wants a statement count sets its own.
    v3::scriptStatementBudget = -1;
    xScrollOffset = yScrollOffset = 0;
    curXBoundary1 = curXBoundary2 = curYBoundary1 = curYBoundary2 = 0;
    newXBoundary1 = newXBoundary2 = newYBoundary1 = newYBoundary2 = 0;
    memset(drawLists, 0, sizeof(drawLists));
    // The pointer is set before the array is cleared; the memset zeroes the camera it points at,
    // not the pointer.
    currentCamera = &cameras[0];
    memset(cameras, 0, sizeof(cameras));
}

} // namespace

void InterpreterV3Test::SetUp()
{
    LegacyScriptTest::SetUp();
    BuildTrigTables();
    ResetWorld();
}

void InterpreterV3Test::TearDown()
{
    ResetWorld();
    LegacyScriptTest::TearDown();
}

std::string InterpreterV3Test::Sub(const std::string &body, const char *name)
{
    return std::string("sub") + name + "\n" + body + "endsub\n";
}

void InterpreterV3Test::RunAgain(int32_t slot, uint8_t sub)
{
    using namespace Legacy::v3;
    const ObjectScript &script = objectScriptList[1];
    // The order is main, player interaction, draw, start-up, so `sub` must be 0 to 3.
    const Legacy::ScriptPtr entries[4] = {script.subMain, script.subPlayerInteraction, script.subDraw,
                                          script.subStartup};
    objectLoop = slot;
    ProcessScript(entries[sub].scriptCodePtr, entries[sub].jumpTablePtr, sub);
}

void InterpreterV3Test::Run(const std::string &source, int32_t slot, uint8_t sub)
{
    // The counter gives each compile its own file name within the test run, for example Run0.txt
    // and then Run1.txt.
    static int32_t file = 0;
    CompileV3("Run" + std::to_string(file++) + ".txt", source, 1);
    EXPECT_FALSE(ScriptErrorShown()) << source;
    RunAgain(slot, sub);
}

void InterpreterV3Test::RunWords(const std::vector<int32_t> &code, const std::vector<int32_t> &jump, int32_t slot)
{
    using namespace Legacy::v3;
    std::copy(code.begin(), code.end(), scriptCode);
    std::copy(jump.begin(), jump.end(), jumpTable);
    scriptCodePos = (int32_t)code.size();
    jumpTablePos = (int32_t)jump.size();
    // Dropping the generation 3 decoded copies makes the newly copied words the ones that run.
    Legacy::InvalidateDecodedScripts(3);
    objectLoop = slot;
    ProcessScript(0, 0, 0);
}

int32_t &InterpreterV3Test::Temp(int32_t n) { return Legacy::v3::scriptEng.tempValue[n]; }
