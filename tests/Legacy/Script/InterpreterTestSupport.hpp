#pragma once
// Shared set-up of the generation 3 interpreter tests: a clean world (objects, players, stage
// values), a helper that compiles a source text for a type and runs one of its subs for an object
// and raw code words for what the compilers never write.

#include <cstdint>
#include <string>
#include <vector>

#include "Legacy/Script/ScriptTestSupport.hpp"

class InterpreterV3Test : public LegacyScriptTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "sub" + name + body + "endsub".
    static std::string Sub(const std::string &body, const char *name = "ObjectMain");
    // Compiles the text for type 1 and runs its main sub (or sub type `sub`) for object `slot`.
    static void Run(const std::string &source, int32_t slot = 0, uint8_t sub = 0);
    // Runs a sub of type 1 again for object `slot`.
    static void RunAgain(int32_t slot = 0, uint8_t sub = 0);
    // Puts raw words at the start of the code array (after a reset) and runs them from there.
    static void RunWords(const std::vector<int32_t> &code, const std::vector<int32_t> &jump = {}, int32_t slot = 0);

    static int32_t &Temp(int32_t n);
};
