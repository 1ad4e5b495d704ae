/*
 * Exercises the global debug-value registry. AddDebugValue records a name, a pointer and limits,
 * and turns its type number into a kind and a byte size. Entries are refused once debugValueCount
 * reaches DebugValueCapacity, and ClearDebugValues empties the registry. Each test sets
 * debugValueCount itself because the registry is shared global state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Core/Log.hpp"
#include "Dev/DebugValues.hpp"

namespace {

TEST(DebugValues, AddsUpToCapacityAndClears)
{
    // The registry is global, so the count is reset here instead of relying on earlier tests.
    debugValueCount = 0;
    int32_t value = 0;

    AddDebugValue("A Rather Long Debug Name", &value, 6, -3, 9);
    ASSERT_EQ(debugValueCount, 1);
    // Only the first 16 bytes are compared, so the check holds whether or not the stored name has
    // a terminator there.
    EXPECT_EQ(memcmp(debugValues[0].name, "A Rather Long De", 16), 0);
    EXPECT_EQ(debugValues[0].value, &value);
    EXPECT_EQ(debugValues[0].kind, DebugValueSigned);
    EXPECT_EQ(debugValues[0].size, 2);
    EXPECT_EQ(debugValues[0].min, -3);
    EXPECT_EQ(debugValues[0].max, 9);

    AddDebugValue("Short", &value, 1, 0, 1);
    EXPECT_STREQ(debugValues[1].name, "Short");
    EXPECT_EQ(debugValues[1].kind, DebugValueBool);
    EXPECT_EQ(debugValues[1].size, 4);

    while (debugValueCount < DebugValueCapacity)
        AddDebugValue("Fill", &value, 4, 0, 1);
    // This is one past capacity: the count stays at capacity and the last slot still says "Fill",
    // so the refused entry wrote nothing.
    AddDebugValue("Refused", &value, 4, 0, 1);
    EXPECT_EQ(debugValueCount, DebugValueCapacity);
    EXPECT_STREQ(debugValues[DebugValueCapacity - 1].name, "Fill");

    ClearDebugValues();
    EXPECT_EQ(debugValueCount, 0);
}

TEST(DebugValues, TypesMapToKindAndSize)
{
    struct Case {
        int32_t type;
        int32_t kind;
        int32_t size;
    };
    // Types 1 to 7 cover bool and the 1-, 2- and 4-byte unsigned and signed values. Types 0 and 8
    // lie outside that range and are expected to fall back to 1-byte unsigned.
    const Case cases[] = {
        {1, DebugValueBool, 4},     {2, DebugValueUnsigned, 1}, {3, DebugValueUnsigned, 2},
        {4, DebugValueUnsigned, 4}, {5, DebugValueSigned, 1},   {6, DebugValueSigned, 2},
        {7, DebugValueSigned, 4},   {0, DebugValueUnsigned, 1}, {8, DebugValueUnsigned, 1},
    };
    uint8_t value = 0;
    for (const Case &c : cases) {
        debugValueCount = 0;
        // A null name must be stored as an empty string.
        AddDebugValue(nullptr, &value, c.type, 0, 1);
        EXPECT_EQ(debugValues[0].kind, c.kind) << "type " << c.type;
        EXPECT_EQ(debugValues[0].size, c.size) << "type " << c.type;
        EXPECT_STREQ(debugValues[0].name, "");
    }
    debugValueCount = 0;
}

} // namespace
