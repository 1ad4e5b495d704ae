// Run speed of the legacy interpreters against Lua 5.4 on one loop of 100,000 iterations:
// arithmetic, an update of an indexed array element and a function call per iteration, written for
// each generation (generation 4 takes its masks from a static table and its step is a public
// function). The checksum of the script and of Lua is compared before timing. Both sides report
// loop iterations per second; the Ours side also reports statements per second.
//
//   BM_LegacyScriptLoopLocals/Ours, /Peer      generation 3, and Lua with local variables
//   BM_LegacyScriptLoopGlobals/Ours, /Peer     generation 3, and Lua with global variables
//   BM_LegacyScriptV4LoopLocals/Ours, /Peer    generation 4, and Lua with local variables
//   BM_LegacyScriptV4LoopGlobals/Ours, /Peer   generation 4, and Lua with global variables
//   BM_LegacyScriptFrame/Ours                  1184 objects running a 30-statement main sub once

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Legacy/Script/InterpreterV3.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/Objects.hpp"

namespace {

constexpr int32_t LoopIterations = 100000;

// The loop body's arithmetic and the checksum at the end, alike in both Lua programs.
#define LUA_MIX "    t1 = t1 + t0\n    t1 = t1 & 65535\n    t1 = t1 ~ 85\n"
#define LUA_SUM "  local sum = t3\n  for i = 0, 1023 do sum = sum + values[i] end\n  return sum\nend\n"

const char *const LuaLocals = "local values = {}\n"
                              "for i = 0, 1023 do values[i] = 0 end\n"
                              "local function step(t3, t1) t3 = t3 + t1; t3 = t3 & 1048575; return t3 end\n"
                              "function run()\n"
                              "  local t0, t1, t3 = 0, 0, 0\n"
                              "  for i = 0, 1023 do values[i] = 0 end\n"
                              "  while t0 < 100000 do\n" LUA_MIX
                              "    local p = t0 & 1023\n"
                              "    values[p] = values[p] + t1\n"
                              "    t3 = step(t3, t1)\n"
                              "    t0 = t0 + 1\n"
                              "  end\n" LUA_SUM;

const char *const LuaGlobals = "values = {}\n"
                               "function step() t3 = t3 + t1; t3 = t3 & 1048575 end\n"
                               "function run()\n"
                               "  t0 = 0; t1 = 0; t3 = 0\n"
                               "  for i = 0, 1023 do values[i] = 0 end\n"
                               "  while t0 < 100000 do\n" LUA_MIX
                               "    p = t0 & 1023\n"
                               "    values[p] = values[p] + t1\n"
                               "    step()\n"
                               "    t0 = t0 + 1\n"
                               "  end\n" LUA_SUM;

#undef LUA_MIX
#undef LUA_SUM

// Objects (entities) 0-1023 hold the array; the third temporary value the running sum the
// function keeps.
const char *const LoopScriptV3 = "function Step\n"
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

const char *const LoopScriptV4 = "publictable Masks\n"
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

// Writes a script under the benchmarks' scratch data folder, makes that folder the base path and
// compiles the script for type 1 with the generation's compiler; false when it did not compile.
template <typename Init, typename Clear, typename Parse>
bool CompileForType1(const char *name, const std::string &text, const char *platform, Init init, Clear clear,
                     Parse parse)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kobu-script-run-bench";
    std::filesystem::create_directories(folder / "Data" / "Scripts");
    if (FILE *file = fopen((folder / "Data" / "Scripts" / name).c_str(), "wb")) {
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
    snprintf(basePath, sizeof(basePath), "%s/", folder.c_str());
    engineCore.legacyState = 1;
    engineCore.legacyPlatformText = platform;
    init();
    clear();
    parse(name, 1);
    return engineCore.legacyState != 4;
}

bool CompileV3(const char *name, const std::string &text)
{
    using namespace Legacy::v3;
    return CompileForType1(name, text, "Standard", InitAliasTable, ClearScriptData, ParseScriptFile);
}

bool CompileV4(const char *name, const std::string &text)
{
    using namespace Legacy::v4;
    return CompileForType1(name, text, "STANDARD", InitAliasTable, ClearScriptData, ParseScriptFile);
}

// What the loop benchmark needs of a generation.
struct LoopGeneration {
    int32_t statementsPerIteration;
    bool (*compile)();
    void (*clearWorld)();
    void (*run)();       // the array cleared, then the loop script run once
    uint32_t (*sum)();   // the running sum and the array added up
};

const LoopGeneration LoopV3 = {
    11, // while, 7 in the body, loop; 2 in the function
    [] { return CompileV3("Loop.txt", LoopScriptV3); },
    Legacy::v3::ClearObjects,
    [] {
        using namespace Legacy::v3;
        for (int32_t slot = 0; slot < 1024; ++slot)
            objectList3[slot].Value0 = 0;
        objectLoop = 0;
        ProcessScript(objectScriptList[1].subMain.scriptCodePtr, objectScriptList[1].subMain.jumpTablePtr, 0);
    },
    [] {
        using namespace Legacy::v3;
        uint32_t sum = (uint32_t)scriptEng.tempValue[3];
        for (int32_t slot = 0; slot < 1024; ++slot)
            sum += (uint32_t)objectList3[slot].Value0;
        return sum;
    },
};

const LoopGeneration LoopV4 = {
    13, // while, 7 in the body, loop; 3 in the function, return
    [] { return CompileV4("LoopV4.txt", LoopScriptV4); },
    Legacy::v4::ClearEntities,
    [] {
        using namespace Legacy::v4;
        for (int32_t slot = 0; slot < 1024; ++slot)
            entityList4[slot].values[0] = 0;
        objectEntityPos = 0;
        ProcessScript(objectScriptList[1].eventUpdate.scriptCodePtr, objectScriptList[1].eventUpdate.jumpTablePtr,
                      0);
    },
    [] {
        using namespace Legacy::v4;
        uint32_t sum = (uint32_t)scriptEng.tempValue[3];
        for (int32_t slot = 0; slot < 1024; ++slot)
            sum += (uint32_t)entityList4[slot].values[0];
        return sum;
    },
};

uint32_t LuaRun(lua_State *lua)
{
    lua_getglobal(lua, "run");
    lua_call(lua, 0, 1);
    const uint32_t sum = (uint32_t)lua_tointeger(lua, -1);
    lua_pop(lua, 1);
    return sum;
}

void LoopOurs(benchmark::State &state, const LoopGeneration &generation, double goal)
{
    state.counters["goal"] = goal;
    if (!generation.compile()) {
        state.SkipWithError("the loop script did not compile");
        return;
    }
    generation.clearWorld();
    generation.run();
    const uint32_t ours = generation.sum();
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
        generation.run();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * LoopIterations);
    state.counters["statements/s"] = benchmark::Counter((double)state.iterations() * LoopIterations *
                                                            generation.statementsPerIteration,
                                                        benchmark::Counter::kIsRate);
}

void LoopPeer(benchmark::State &state, const char *program)
{
    lua_State *lua = luaL_newstate();
    luaL_openlibs(lua);
    if (luaL_dostring(lua, program) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LuaRun(lua));
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * LoopIterations);
}

void FrameOurs(benchmark::State &state)
{
    using namespace Legacy::v3;
    const std::string sub = std::string("subObjectMain\n") + FrameBlock + FrameBlock + FrameBlock + "endsub\n";
    if (!CompileV3("Frame.txt", sub)) {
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

// Each pair's Ours right before its Peer, so the rounds run them back to back.
void RegisterLoopPairs(const char *name, const LoopGeneration &generation)
{
    struct Pair {
        const char *loop;
        double goal;
        const char *lua;
    };
    static const Pair pairs[2] = {{"LoopLocals", 0.5, LuaLocals}, {"LoopGlobals", 1.5, LuaGlobals}};
    for (const Pair &pair : pairs) {
        const std::string base = std::string("BM_") + name + pair.loop;
        benchmark::RegisterBenchmark((base + "/Ours").c_str(), [&generation, &pair](benchmark::State &state) {
            LoopOurs(state, generation, pair.goal);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "/Peer").c_str(), [&pair](benchmark::State &state) {
            LoopPeer(state, pair.lua);
        })->Unit(benchmark::kMillisecond);
    }
}

[[maybe_unused]] const bool registered = [] {
    RegisterLoopPairs("LegacyScript", LoopV3);
    benchmark::RegisterBenchmark("BM_LegacyScriptFrame/Ours", FrameOurs)->Unit(benchmark::kMicrosecond);
    RegisterLoopPairs("LegacyScriptV4", LoopV4);
    return true;
}();

} // namespace
