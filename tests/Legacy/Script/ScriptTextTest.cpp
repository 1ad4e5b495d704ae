/*
 * Checks the legacy script text helpers on fixed inputs: integer parsing with its prefixes, signs
 * and wrapping, decimal appending, the loose name comparison, and the search for the nth
 * occurrence of a token.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Legacy/Script/ScriptText.hpp"

namespace {

struct NumberCase {
    const char *text;
    bool accepted;
    // The value out holds after the call, checked whether or not the text was accepted.
    int32_t value;
};

TEST(LegacyScriptText, ParseIntegerTextForms)
{
    // A lone sign or prefix is accepted as 0, and a leading 0 alone stays decimal ("017" is 17). A
    // rejected text leaves a partial value: "12a" gives 120 and "-5x" gives 50 without its sign.
    const NumberCase cases[] = {
        {"42", true, 42},       {"-42", true, -42},     {"+7", true, 7},        {"0x1F", true, 31},
        {"0X1f", true, 31},     {"0b101", true, 5},     {"0o17", true, 15},     {"017", true, 17},
        {"0123", true, 123},    {"-0x10", true, -16},   {"0", true, 0},         {"-", true, 0},
        {"+", true, 0},         {"0x", true, 0},        {"-0b", true, 0},       {"x1", false, 0},
        {"", false, 0},         {"12a", false, 120},    {"0x1G", false, 16},    {"0b2", false, 0},
        {"ArrayPos0", false, 0}, {"1a2", false, 100},   {"-5x", false, 50},
        // Signed 32-bit arithmetic wraps.
        {"4294967297", true, 1}, {"0xFFFFFFFF", true, -1}, {"-2147483648", true, INT32_MIN},
    };
    for (const NumberCase &c : cases) {
        // 12345 is preset so each case shows that the call writes out, even for empty text.
        int32_t out = 12345;
        EXPECT_EQ(Legacy::ParseIntegerText(c.text, out), c.accepted) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(LegacyScriptText, AppendDecimalText)
{
    char text[32] = "abc";
    Legacy::AppendDecimalText(text, 0);
    EXPECT_STREQ(text, "abc0");
    text[0] = 0;
    Legacy::AppendDecimalText(text, 1234);
    EXPECT_STREQ(text, "1234");
    text[0] = 0;
    // INT32_MIN checks the one value whose magnitude does not fit a positive int32_t.
    Legacy::AppendDecimalText(text, INT32_MIN);
    EXPECT_STREQ(text, "-2147483648");
}

TEST(LegacyScriptText, NamesEqualFoldsCaseAndPairs32Apart)
{
    EXPECT_TRUE(Legacy::NamesEqual("subObjectMain", "SUBOBJECTMAIN"));
    EXPECT_TRUE(Legacy::NamesEqual("P", "0"));
    EXPECT_TRUE(Legacy::NamesEqual("@[", "`{"));
    // Only the first name may run on after a space or the byte 0xE0; with the names swapped the
    // comparison fails.
    EXPECT_TRUE(Legacy::NamesEqual("Walk Fast", "Walk"));
    EXPECT_TRUE(Legacy::NamesEqual("Walk\xE0", "Walk"));
    EXPECT_FALSE(Legacy::NamesEqual("Walking", "Walk"));
    EXPECT_FALSE(Legacy::NamesEqual("Walk", "Walk Fast"));
    EXPECT_FALSE(Legacy::NamesEqual("Wal", "Walk"));
    EXPECT_FALSE(Legacy::NamesEqual("Walk", "Wolk"));
    EXPECT_TRUE(Legacy::NamesEqual("", ""));
    EXPECT_FALSE(Legacy::NamesEqual("", " "));
}

TEST(LegacyScriptText, FindStringToken)
{
    EXPECT_EQ(Legacy::FindStringToken("a,b,c", ",", 1), 1);
    EXPECT_EQ(Legacy::FindStringToken("a,b,c", ",", 2), 3);
    EXPECT_EQ(Legacy::FindStringToken("a,b,c", ",", 3), -1);
    EXPECT_EQ(Legacy::FindStringToken("a,b,c", "", 1), 0);
    // Positions count from 0; an empty token matches at 0 in non-empty text but not in empty text,
    // and 257 acts as 1.
    EXPECT_EQ(Legacy::FindStringToken("", "", 1), -1);
    EXPECT_EQ(Legacy::FindStringToken("aaa", "aa", 2), 1); // overlapping
    EXPECT_EQ(Legacy::FindStringToken("#function", "function", 1), 1);
    EXPECT_EQ(Legacy::FindStringToken("If", "if", 1), -1); // letter case counts
    EXPECT_EQ(Legacy::FindStringToken("a,b", ",", 257), 1); // n modulo 256
}

} // namespace
