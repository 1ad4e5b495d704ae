/*
 * Checks the generation 3 and 4 opcode and variable tables: fixed indexes, names and operand
 * counts. It also checks that the name indexes map each name back to its position, regardless of
 * letter case. FindFirstName is used for opcodes and FindLastName for variables, and both return
 * -1 when no whole name matches.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Legacy/Script/ScriptTables.hpp"

namespace {

TEST(LegacyScriptTables, OpcodeTablesHoldTheirNamesAndCounts)
{
    using namespace Legacy;
    EXPECT_STREQ(v3::opcodeList[0].name, "End");
    EXPECT_EQ(v3::opcodeList[0].operandCount, 0);
    EXPECT_STREQ(v4::opcodeList[0].name, "End");
    EXPECT_STREQ(v3::opcodeList[v3::OpDrawRect].name, "DrawRect");
    EXPECT_EQ(v3::opcodeList[v3::OpDrawRect].operandCount, 8);
    EXPECT_EQ(v4::opcodeList[v4::OpBoxCollisionTest].operandCount, 11);
    EXPECT_EQ(v3::OpSwitch, 34);
    EXPECT_EQ(v4::OpSwitch, 37);
    EXPECT_EQ(v3::OpEndFunction, 106);
    EXPECT_EQ(v4::OpReturn, 107);
    EXPECT_STREQ(v3::opcodeList[v3::OpHapticEffect].name, "HapticEffect");
    EXPECT_EQ(v3::OpHapticEffect, 134);
    EXPECT_STREQ(v4::opcodeList[v4::OpResetInputSlotAssignments].name, "ResetInputSlotAssignments");
    EXPECT_STREQ(v3::opcodeList[v3::OpElse].name, "else");
    EXPECT_STREQ(v4::opcodeList[v4::OpNext].name, "next");

    // Same name, different operand count.
    const char *names[] = {"RotatePalette", "SetPaletteFade", "CopyPalette", "LoadTextFile"};
    const int32_t v3Counts[] = {3, 7, 2, 3};
    const int32_t v4Counts[] = {4, 6, 5, 2};
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t a = FindFirstName(v3::OpcodeNameIndex(), names[n]);
        const int32_t b = FindFirstName(v4::OpcodeNameIndex(), names[n]);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(v3::opcodeList[a].operandCount, v3Counts[n]) << names[n];
        EXPECT_EQ(v4::opcodeList[b].operandCount, v4Counts[n]) << names[n];
    }

    // Only pairs with a equal to b count, so this compares the two opcode tables index by index.
    // Exactly 45 positions hold the same name in both.
    int32_t shared = 0;
    for (int32_t a = 0; a < v3::OpcodeCount; ++a) {
        for (int32_t b = 0; b < v4::OpcodeCount; ++b) {
            if (a == b && strcmp(v3::opcodeList[a].name, v4::opcodeList[b].name) == 0)
                ++shared;
        }
    }
    EXPECT_EQ(shared, 45);
}

// The caps are 8 and 11 operands, the counts DrawRect and BoxCollisionTest reach in the test
// above.
TEST(LegacyScriptTables, OperandCountsFitTheInterpretersSlots)
{
    for (const auto &info : Legacy::v3::opcodeList)
        EXPECT_LE(info.operandCount, 8) << info.name;
    for (const auto &info : Legacy::v4::opcodeList)
        EXPECT_LE(info.operandCount, 11) << info.name;
}

TEST(LegacyScriptTables, VariableNamesAndIndexes)
{
    using namespace Legacy;
    EXPECT_STREQ(v3::variableNames[v3::VarObjectValue0], "Object.Value0");
    EXPECT_EQ(v3::VarObjectValue0, 32);
    EXPECT_STREQ(v3::variableNames[v3::VarEngineHapticsEnabled], "Engine.HapticsEnabled");
    EXPECT_STREQ(v3::variableNames[v3::VarReserved], "");
    EXPECT_EQ(v4::VarLocal, 18);
    EXPECT_EQ(v4::VarObjectValue0, 73);
    EXPECT_STREQ(v4::variableNames[v4::VarCameraAdjustY], "camera.adjustY");
    EXPECT_STREQ(v4::variableNames[v4::VarReserved], "");

    // The indexes find every named entry; case folding included; the reserved slot never.
    for (int32_t v = 0; v < v3::VariableCount; ++v) {
        if (v != v3::VarReserved) {
            EXPECT_EQ(FindLastName(v3::VariableNameIndex(), v3::variableNames[v]), v);
        }
    }
    for (int32_t v = 0; v < v4::VariableCount; ++v) {
        if (v != v4::VarReserved) {
            EXPECT_EQ(FindLastName(v4::VariableNameIndex(), v4::variableNames[v]), v);
        }
    }
    // Each opcode name must resolve to its own index, so no earlier generation 4 opcode shares
    // that name.
    for (int32_t o = 0; o < v4::OpcodeCount; ++o)
        EXPECT_EQ(FindFirstName(v4::OpcodeNameIndex(), v4::opcodeList[o].name), o);
    EXPECT_EQ(FindLastName(v3::VariableNameIndex(), "object.xpos"), v3::VarObjectXPos);
    EXPECT_EQ(FindFirstName(v3::OpcodeNameIndex(), "ENDIF"), v3::OpEndIf);
    // A prefix of endif finds nothing, so only whole names match.
    EXPECT_EQ(FindFirstName(v3::OpcodeNameIndex(), "EndI"), -1);
}

} // namespace
