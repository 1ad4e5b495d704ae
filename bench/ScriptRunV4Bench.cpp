// Run speed of the generation 4 interpreter against Lua 5.4 on the loop of the generation 3
// benchmark written as a generation 4 script: its masks come from a static table and its step is a
// public function. The checksum of both sides is compared before timing.
//
//   BM_LegacyScriptV4LoopLocals/Ours, /Peer    the script, and Lua with local variables
//   BM_LegacyScriptV4LoopGlobals/Ours, /Peer   the script, and Lua with global variables

#include <benchmark/benchmark.h>

#include "Core/EngineCore.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Objects.hpp"
#include "ScriptRunShared.hpp"

namespace {

using namespace ScriptRunShared;

// Multiplied with LoopIterations for the statements/s counter: one run counts 13 × 100,000 =
// 1,300,000 statements.
constexpr int32_t StatementsPerIteration = 13; // while, 7 in the body, loop; 3 in the function, return

// Entities 0-1023 hold the array; temp3 the running sum the function keeps.
const char *const LoopScript = "publictable Masks\n"
                               "65535,1048575\n"
                               "endtable\n"
                               "publicfunction Step\n"
                               "GetTableValue(temp4,1,Masks)\n"
                               "temp3 += temp1\n"
                               "temp3 &= temp4\n"
                               "endfunction\n"
                               "eventObjectUpdate\n"
                               "temp0 = 0\n"
                               "temp1 = 0\n"
                               "temp3 = 0\n"
                               "GetTableValue(temp5,0,Masks)\n"
                               "while temp0 < 100000\n"
                               "temp1 += temp0\n"
                               "temp1 &= temp5\n"
                               "temp1 ^= 85\n"
                               "arrayPos0 = temp0\n"
                               "arrayPos0 &= 1023\n"
                               "object.value0[arrayPos0] += temp1\n"
                               "CallFunction(Step)\n"
                               "temp0++\n"
                               "loop\n"
                               "endevent\n";

// Returns false exactly when parsing leaves legacyState at 4. The script goes into script slot 1,
// the slot RunLoopScript runs.
bool CompileLoop()
{
    WriteScript("LoopV4.txt", LoopScript);
    engineCore.legacyState = 1;
    engineCore.legacyPlatformText = "STANDARD";
    Legacy::v4::InitAliasTable();
    Legacy::v4::ClearScriptData();
    // Called on every LoopOurs run, so the script is compiled afresh for each benchmark that uses
    // it.
    Legacy::v4::ParseScriptFile("LoopV4.txt", 1);
    return engineCore.legacyState != 4;
}

void RunLoopScript()
{
    using namespace Legacy::v4;
    // The script only adds to these values, so without this zeroing each run would start from the
    // previous totals and the checksum would stop matching Lua's run, which resets its array the
    // same way.
    for (int32_t slot = 0; slot < 1024; ++slot)
        entityList4[slot].values[0] = 0;
    objectEntityPos = 0;
    ProcessScript(objectScriptList[1].eventUpdate.scriptCodePtr, objectScriptList[1].eventUpdate.jumpTablePtr, 0);
}

uint32_t ScriptChecksum()
{
    using namespace Legacy::v4;
    // Same sum that run returns in Lua: t3 plus all 1024 array values, wrapping modulo 2^32.
    uint32_t sum = (uint32_t)scriptEng.tempValue[3];
    for (int32_t slot = 0; slot < 1024; ++slot)
        sum += (uint32_t)entityList4[slot].values[0];
    return sum;
}

void LoopOurs(benchmark::State &state, double goal)
{
    state.counters["goal"] = goal;
    if (!CompileLoop()) {
        state.SkipWithError("the loop script did not compile");
        return;
    }
    // Entities are cleared once before the checking run; later runs rely on RunLoopScript's own
    // zeroing.
    Legacy::v4::ClearEntities();
    RunLoopScript();
    const uint32_t ours = ScriptChecksum();
    lua_State *lua = luaL_newstate();
    luaL_openlibs(lua);
    // The locals and globals Lua scripts compute the same sum, so one peer check serves both
    // variants.
    luaL_dostring(lua, LuaLocals);
    const uint32_t peer = LuaRun(lua);
    lua_close(lua);
    // A mismatch skips timing, so a wrong result never reports a rate.
    if (ours != peer) {
        state.SkipWithError("the script and Lua disagree on the checksum");
        return;
    }
    for (auto _ : state) {
        RunLoopScript();
        // Keeps t3's final value observable so the run cannot be dropped as dead work.
        benchmark::DoNotOptimize(Legacy::v4::scriptEng.tempValue[3]);
    }
    state.SetItemsProcessed(state.iterations() * LoopIterations);
    // kIsRate divides by elapsed time: 10 iterations in 0.5 s report 10 × 100,000 × 13 / 0.5 =
    // 26,000,000 statements a second.
    state.counters["statements/s"] = benchmark::Counter((double)state.iterations() * LoopIterations *
                                                            StatementsPerIteration,
                                                        benchmark::Counter::kIsRate);
}

// Both Ours variants run the identical script; besides their names they differ only in the goal
// counter, 0.5 for locals and 1.5 for globals.
void LoopLocalsOurs(benchmark::State &state) { LoopOurs(state, 0.5); }
void LoopGlobalsOurs(benchmark::State &state) { LoopOurs(state, 1.5); }
void LoopLocalsPeer(benchmark::State &state) { LoopPeer(state, LuaLocals); }
void LoopGlobalsPeer(benchmark::State &state) { LoopPeer(state, LuaGlobals); }

// Each Ours is registered right before its Peer, and all four report milliseconds.
BENCHMARK(LoopLocalsOurs)->Name("BM_LegacyScriptV4LoopLocals/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopLocalsPeer)->Name("BM_LegacyScriptV4LoopLocals/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopGlobalsOurs)->Name("BM_LegacyScriptV4LoopGlobals/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopGlobalsPeer)->Name("BM_LegacyScriptV4LoopGlobals/Peer")->Unit(benchmark::kMillisecond);

} // namespace
