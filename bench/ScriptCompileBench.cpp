// Compile speed of the generation 4 script compiler against Lua 5.4's compiler (luaL_loadbuffer)
// on the same generated program of 10,000 lines: functions with assignments, conditions, loops
// and calls, and one object event that calls them. Both report lines compiled per second.
//
//   BM_LegacyScriptCompile/Ours   Legacy::v4::ParseScriptFile of the script as a loose data file
//   BM_LegacyScriptCompile/Peer   luaL_loadbuffer of the same program written in Lua

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Legacy/Script/LegacyScript.hpp"

namespace {

constexpr int32_t BenchLines = 10000;
constexpr int32_t FunctionLines = 40; // header, 38 statements, end

// The statements of one function body, in both languages (9 lines each way).
void AppendBlock(std::string &script, std::string &lua, int32_t k)
{
    // n runs from 1 to 7 with k, so neighbouring blocks differ in the constant they compare
    // against.
    const std::string n = std::to_string(k % 7 + 1);
    // Each side adds 9 lines per block, keeping both programs line for line the same length.
    script += "temp0 = object.value0\nif temp0 > " + n + "\ntemp1 += temp0\nelse\ntemp1 -= 1\nendif\n"
              "while temp1 < 100\ntemp1 *= 2\nloop\n";
    lua += "  temp0 = object.value0\n  if temp0 > " + n + " then\n    temp1 = temp1 + temp0\n  else\n"
           "    temp1 = temp1 - 1\n  end\n  while temp1 < 100 do\n    temp1 = temp1 * 2\n  end\n";
}

struct Program {
    std::string script;
    std::string lua;
    // Lines counted so far; a non-zero count also marks the program as built.
    int32_t lines = 0;
};

const Program &BenchProgram()
{
    static Program program;
    if (program.lines)
        return program;
    int32_t f = 0;
    // Functions are added while room remains for one more and the 4-line event: 40f + 44 <= 10000
    // holds up to f = 248, giving 249 functions and 9960 lines, then the event brings 9964 and 36
    // filler lines make 10000.
    while (program.lines + FunctionLines + 4 <= BenchLines) {
        program.script += "publicfunction F" + std::to_string(f) + "\n";
        program.lua += "function F" + std::to_string(f) + "(object)\n";
        for (int32_t b = 0; b < 4; ++b)
            AppendBlock(program.script, program.lua, f + b);
        // Each function calls the one before it; F0, having none, names itself. This file only
        // compiles the program, never runs it.
        program.script += "CallFunction(F" + std::to_string(f > 0 ? f - 1 : 0) + ")\nobject.value1 = temp1\n";
        program.lua += "  F" + std::to_string(f > 0 ? f - 1 : 0) + "(object)\n  object.value1 = temp1\n";
        program.script += "endfunction\n";
        program.lua += "end\n";
        program.lines += FunctionLines;
        ++f;
    }
    // The update event calls the last function, F248 with the counts above.
    program.script += "eventObjectUpdate\nCallFunction(F" + std::to_string(f - 1) + ")\ntemp0 = 0\nendevent\n";
    program.lua += "function Update(object)\n  F" + std::to_string(f - 1) + "(object)\n  temp0 = 0\nend\n";
    program.lines += 4;
    while (program.lines < BenchLines) {
        program.script += "// filler\n";
        program.lua += "-- filler\n";
        ++program.lines;
    }
    return program;
}

// The script as "Data/Scripts/Bench.txt" under a scratch base path.
void PrepareScriptFile()
{
    static bool ready = false;
    if (ready)
        return;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kobu-script-bench";
    std::filesystem::create_directories(folder / "Data" / "Scripts");
    if (FILE *file = fopen((folder / "Data" / "Scripts" / "Bench.txt").c_str(), "wb")) {
        fwrite(BenchProgram().script.data(), 1, BenchProgram().script.size(), file);
        fclose(file);
    }
    // The scratch folder, with a trailing separator, becomes the base path under which the script
    // sits as Data/Scripts/Bench.txt.
    snprintf(basePath, sizeof(basePath), "%s/", folder.c_str());
    engineCore.legacyPlatformText = "STANDARD";
    Legacy::v4::InitAliasTable();
    ready = true;
}

void LegacyScriptCompileOurs(benchmark::State &state)
{
    PrepareScriptFile();
    const Program &program = BenchProgram();
    for (auto _ : state) {
        // Resetting the state and clearing earlier script data happen outside the timing, so every
        // iteration compiles into emptied storage.
        state.PauseTiming();
        engineCore.legacyState = 1;
        Legacy::v4::ClearScriptData();
        state.ResumeTiming();
        Legacy::v4::ParseScriptFile("Bench.txt", 1);
        benchmark::DoNotOptimize(Legacy::v4::scriptCodePos);
    }
    // legacyState 4 is taken as a failed compile; 10000 / 40 - 1 = 249 is exactly the number of
    // functions the program defines.
    if (engineCore.legacyState == 4 || Legacy::v4::scriptFunctionCount < BenchLines / FunctionLines - 1)
        state.SkipWithError("the benchmark script did not compile");
    state.SetItemsProcessed(state.iterations() * program.lines);
    state.counters["goal"] = 0.5;
}

void LegacyScriptCompilePeer(benchmark::State &state)
{
    const Program &program = BenchProgram();
    // No libraries are opened, since compiling needs none.
    lua_State *lua = luaL_newstate();
    for (auto _ : state) {
        // On failure the error message is on the stack top; the loop stops after reporting it.
        if (luaL_loadbuffer(lua, program.lua.data(), program.lua.size(), "bench") != LUA_OK) {
            state.SkipWithError(lua_tostring(lua, -1));
            break;
        }
        // Pops the compiled chunk so the stack does not grow across iterations.
        lua_pop(lua, 1);
    }
    lua_close(lua);
    state.SetItemsProcessed(state.iterations() * program.lines);
}

BENCHMARK(LegacyScriptCompileOurs)->Name("BM_LegacyScriptCompile/Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LegacyScriptCompilePeer)->Name("BM_LegacyScriptCompile/Peer")->Unit(benchmark::kMillisecond);

} // namespace
