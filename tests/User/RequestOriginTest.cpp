// Whose a request is: the address a table entry returns to, or the code the engine runs when that
// address is the program's own; a callback the engine calls is that code.

#include <gtest/gtest.h>

#include <cstdio>

#include "User/RequestOrigin.hpp"

namespace {

int ProgramCode() { return 0; }

TEST(RequestOriginTest, TheProgramsOwnAddressIsTheRunningModsAndNoOtherIs)
{
    static const char modCode[1] = {};
    static const char innerModCode[1] = {};
    const void *program = (const void *)&ProgramCode;
    const void *library = (const void *)&fclose; // the C library: another object

    EXPECT_EQ(RequestOrigin(program), program);
    EXPECT_EQ(RequestOrigin(library), library);
    {
        RunningModCode running(modCode);
        EXPECT_EQ(RunningModCode::Current(), modCode);
        EXPECT_EQ(RequestOrigin(program), modCode);
        EXPECT_EQ(RequestOrigin(library), library);
        {
            RunningModCode inner(innerModCode);
            EXPECT_EQ(RequestOrigin(program), innerModCode);
            // The game's own code run from a mod's: no mod.
            RunningModCode game(nullptr);
            EXPECT_EQ(RequestOrigin(program), program);
        }
        EXPECT_EQ(RequestOrigin(program), modCode);
    }
    EXPECT_EQ(RunningModCode::Current(), nullptr);
    EXPECT_EQ(RequestOrigin(program), program);
}

const void *markSeen = nullptr;
int32_t Handed(int32_t value)
{
    markSeen = RunningModCode::Current();
    return value + 1;
}

TEST(RequestOriginTest, ACallbackTheEngineCallsRunsUnderItsOwnMark)
{
    static const char modCode[1] = {};
    RunningModCode running(modCode);
    EXPECT_EQ(CallHandedCode(Handed, 41), 42);
    EXPECT_EQ(markSeen, (const void *)&Handed);
    EXPECT_EQ(RunningModCode::Current(), modCode);
}

} // namespace
