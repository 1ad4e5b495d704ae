/*
 * WriteScript puts a script into a fixed folder under the system temp directory and points
 * basePath at that folder, so a later load of Data/Scripts/<name> finds it there. LuaLocals and
 * LuaGlobals are one loop written two ways. LoopPeer runs the chosen chunk once to define its
 * functions, then times repeated calls to LuaRun, which calls the global run and keeps the low 32
 * bits of its result. Calls are independent because run zeroes its array before looping.
 */
#pragma once
// What the legacy script loop benchmarks of both generations share: the scratch data folder for
// their scripts and the Lua side: one loop of 100,000 iterations (arithmetic, an
// update of an indexed array element and a function call per iteration) with local and with global
// variables, returning the checksum the scripts compute.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Core/DataFile.hpp"

namespace ScriptRunShared {

// Must equal the 100000 written into the scripts' while conditions, or the items-processed rate no
// longer counts real loop iterations.
constexpr int32_t LoopIterations = 100000;

// Writes a script under the benchmarks' scratch data folder and makes that folder the base path.
inline void WriteScript(const char *name, const std::string &text)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kobu-script-run-bench";
    // If the file cannot be opened, nothing is written and no error is reported.
    std::filesystem::create_directories(folder / "Data" / "Scripts");
    if (FILE *file = fopen((folder / "Data" / "Scripts" / name).c_str(), "wb")) {
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
    // The trailing slash lets callers append Data/... directly; snprintf truncates a path longer
    // than basePath.
    snprintf(basePath, sizeof(basePath), "%s/", folder.c_str());
}

// Each iteration updates values[t0 & 1023], so the 100,000 updates fall 98 times on slots 0-671
// and 97 times on slots 672-1023 (1024 × 97 = 99,328, remainder 672). The masks keep t1 to 16 bits
// and t3 to 20 bits, but the final sum can still pass 32 bits.
inline const char *const LuaLocals = "local values = {}\n"
                                     "for i = 0, 1023 do values[i] = 0 end\n"
                                     "local function step(t3, t1) t3 = t3 + t1; t3 = t3 & 1048575; return t3 end\n"
                                     "function run()\n"
                                     "  local t0, t1, t3 = 0, 0, 0\n"
                                     "  for i = 0, 1023 do values[i] = 0 end\n"
                                     "  while t0 < 100000 do\n"
                                     "    t1 = t1 + t0\n"
                                     "    t1 = t1 & 65535\n"
                                     "    t1 = t1 ~ 85\n"
                                     "    local p = t0 & 1023\n"
                                     "    values[p] = values[p] + t1\n"
                                     "    t3 = step(t3, t1)\n"
                                     "    t0 = t0 + 1\n"
                                     "  end\n"
                                     "  local sum = t3\n"
                                     "  for i = 0, 1023 do sum = sum + values[i] end\n"
                                     "  return sum\n"
                                     "end\n";

// Same arithmetic as LuaLocals, but t0, t1, t3 and p are globals and step reads and writes them
// directly, so every access is a table lookup.
inline const char *const LuaGlobals = "values = {}\n"
                                      "function step() t3 = t3 + t1; t3 = t3 & 1048575 end\n"
                                      "function run()\n"
                                      "  t0 = 0; t1 = 0; t3 = 0\n"
                                      "  for i = 0, 1023 do values[i] = 0 end\n"
                                      "  while t0 < 100000 do\n"
                                      "    t1 = t1 + t0\n"
                                      "    t1 = t1 & 65535\n"
                                      "    t1 = t1 ~ 85\n"
                                      "    p = t0 & 1023\n"
                                      "    values[p] = values[p] + t1\n"
                                      "    step()\n"
                                      "    t0 = t0 + 1\n"
                                      "  end\n"
                                      "  local sum = t3\n"
                                      "  for i = 0, 1023 do sum = sum + values[i] end\n"
                                      "  return sum\n"
                                      "end\n";

inline uint32_t LuaRun(lua_State *lua)
{
    lua_getglobal(lua, "run");
    lua_call(lua, 0, 1);
    // lua_tointeger gives a 64-bit integer; the cast keeps its low 32 bits, matching a checksum
    // that wraps in uint32_t.
    const uint32_t sum = (uint32_t)lua_tointeger(lua, -1);
    lua_pop(lua, 1);
    return sum;
}

inline void LoopPeer(benchmark::State &state, const char *program)
{
    lua_State *lua = luaL_newstate();
    luaL_openlibs(lua);
    // Running the chunk only defines values, step and run; on failure the error message is on the
    // stack top and the benchmark is skipped before any timing.
    if (luaL_dostring(lua, program) != LUA_OK) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(LuaRun(lua));
    lua_close(lua);
    // One item is one loop iteration: 50 benchmark iterations report 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * LoopIterations);
}

} // namespace ScriptRunShared
