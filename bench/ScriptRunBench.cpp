// Run speed of the generation 3 interpreter against Lua 5.4 on one loop of 100,000 iterations:
// arithmetic, an update of an indexed array element and a function call per iteration. The checksum
// of both sides is compared before timing. Both report loop iterations per second; the Ours side
// also reports statements per second.
//
//   BM_LegacyScriptLoopLocals/Ours, /Peer    the script, and Lua with local variables
//   BM_LegacyScriptLoopGlobals/Ours, /Peer   the script, and Lua with global variables
//   BM_LegacyScriptFrame/Ours                1184 objects running a 30-statement main sub once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Objects.hpp"
#include "ScriptRunShared.hpp"

namespace {

using namespace ScriptRunShared;

constexpr int32_t StatementsPerIteration = 11; // while, 7 in the body, loop; 2 in the function

// Objects 0-1023 hold the array; TempValue3 the running sum the function keeps.
const char *const LoopScript = "function Step\n"
                               "TempValue3 += TempValue1\n"
                               "TempValue3 &= 1048575\n"
                               "endfunction\n"
                               "subObjectMain\n"
                               "TempValue0 = 0\n"
                               "TempValue1 = 0\n"
                               "TempValue3 = 0\n"
                               "while TempValue0 < 100000\n"
                               "TempValue1 += TempValue0\n"
                               "TempValue1 &= 65535\n"
                               "TempValue1 ^= 85\n"
                               "ArrayPos0 = TempValue0\n"
                               "ArrayPos0 &= 1023\n"
                               "Object.Value0[ArrayPos0] += TempValue1\n"
                               "CallFunction(Step)\n"
                               "TempValue0++\n"
                               "loop\n"
                               "endsub\n";

// Ten statements, repeated three times: the frame benchmark's main sub.
const char *const FrameBlock = "TempValue0 = Object.XPos\n"
                               "TempValue0 >>= 16\n"
                               "Object.Value1 += 1\n"
                               "if Object.Value1 > 60\n"
                               "Object.Value1 = 0\n"
                               "endif\n"
                               "Object.XPos += Object.Value2\n"
                               "TempValue1 = Object.Value1\n"
                               "TempValue1 *= 3\n"
                               "Object.Value3 = TempValue1\n";

// Compiles a text for type 1; false when it did not compile.
bool CompileForType1(const char *name, const std::string &text)
{
    WriteScript(name, text);
    engineCore.legacyState = 1;
    engineCore.legacyPlatformText = "Standard";
    Legacy::v3::InitAliasTable();
    Legacy::v3::ClearScriptData();
    Legacy::v3::ParseScriptFile(name, 1);
    return engineCore.legacyState != 4;
}

void RunLoopScript()
{
    using namespace Legacy::v3;
    for (int32_t slot = 0; slot < 1024; ++slot)
        objectList3[slot].Value0 = 0;
    objectLoop = 0;
    ProcessScript(objectScriptList[1].subMain.scriptCodePtr, objectScriptList[1].subMain.jumpTablePtr, 0);
}

uint32_t ScriptChecksum()
{
    using namespace Legacy::v3;
    uint32_t sum = (uint32_t)scriptEng.tempValue[3];
    for (int32_t slot = 0; slot < 1024; ++slot)
        sum += (uint32_t)objectList3[slot].Value0;
    return sum;
}

void LoopOurs(benchmark::State &state)
{
    if (!CompileForType1("Loop.txt", LoopScript)) {
        state.SkipWithError("the loop script did not compile");
        return;
    }
    Legacy::v3::ClearObjects();
    RunLoopScript();
    const uint32_t ours = ScriptChecksum();
    lua_State *lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_dostring(lua, LuaLocals);
    const uint32_t peer = LuaRun(lua);
    lua_close(lua);
    if (ours != peer) {
        state.SkipWithError("the script and Lua disagree on the checksum");
        return;
    }
    for (auto _ : state) {
        RunLoopScript();
        benchmark::DoNotOptimize(Legacy::v3::scriptEng.tempValue[3]);
    }
    state.SetItemsProcessed(state.iterations() * LoopIterations);
    state.counters["statements/s"] = benchmark::Counter((double)state.iterations() * LoopIterations *
                                                            StatementsPerIteration,
                                                        benchmark::Counter::kIsRate);
}

void LoopLocalsOurs(benchmark::State &state)
{
    LoopOurs(state);
    state.counters["goal"] = 0.5;
}

void LoopGlobalsOurs(benchmark::State &state)
{
    LoopOurs(state);
    state.counters["goal"] = 1.5;
}

void LoopLocalsPeer(benchmark::State &state) { LoopPeer(state, LuaLocals); }
void LoopGlobalsPeer(benchmark::State &state) { LoopPeer(state, LuaGlobals); }

void FrameOurs(benchmark::State &state)
{
    using namespace Legacy::v3;
    const std::string sub = std::string("subObjectMain\n") + FrameBlock + FrameBlock + FrameBlock + "endsub\n";
    if (!CompileForType1("Frame.txt", sub)) {
        state.SkipWithError("the frame script did not compile");
        return;
    }
    ClearObjects();
    for (int32_t slot = 0; slot < Legacy::OBJECT_COUNT; ++slot) {
        objectList3[slot].Type = 1;
        objectList3[slot].Value2 = slot;
    }
    const Legacy::ScriptPtr main = objectScriptList[1].subMain;
    for (auto _ : state) {
        for (objectLoop = 0; objectLoop < Legacy::OBJECT_COUNT; ++objectLoop)
            ProcessScript(main.scriptCodePtr, main.jumpTablePtr, 0);
    }
    state.SetItemsProcessed(state.iterations() * Legacy::OBJECT_COUNT);
}

BENCHMARK(LoopLocalsOurs)->Name("BM_LegacyScriptLoopLocals/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopLocalsPeer)->Name("BM_LegacyScriptLoopLocals/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopGlobalsOurs)->Name("BM_LegacyScriptLoopGlobals/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LoopGlobalsPeer)->Name("BM_LegacyScriptLoopGlobals/Peer")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameOurs)->Name("BM_LegacyScriptFrame/Ours")->Unit(benchmark::kMicrosecond);

} // namespace
