/*
 * Checks the 512-entry sine and cosine tables that BuildTrigTables fills at amplitude 4096: exact
 * values at each quarter turn, truncated values between them, and no entry pair whose squares sum
 * past 4096².
 */
#include <gtest/gtest.h>

#include "Legacy/World/TrigTables.hpp"

TEST(LegacyTrigTables, TruncatedSingleRecipeWithExactQuarters)
{
    Legacy::BuildTrigTables();
    // Index 64 is an eighth of the 512-step turn, so 4096 × sin 45° ≈ 2896.3 truncates to 2896.
    EXPECT_EQ(Legacy::sinTable[64], 2896);
    EXPECT_EQ(Legacy::cosTable[64], 2896);
    EXPECT_EQ(Legacy::cosTable[1], 4095); // truncation, not rounding
    EXPECT_EQ(Legacy::cosTable[256], -4096);
    EXPECT_EQ(Legacy::sinTable[128], 4096);
    EXPECT_EQ(Legacy::sinTable[384], -4096);
    EXPECT_EQ(Legacy::sinTable[0], 0);
    EXPECT_EQ(Legacy::sinTable[256], 0);
    EXPECT_EQ(Legacy::cosTable[128], 0);
    EXPECT_EQ(Legacy::cosTable[384], 0);
    EXPECT_EQ(Legacy::sinTable[1], 50);
    EXPECT_EQ(Legacy::sinTable[320], -2896);
    EXPECT_EQ(Legacy::sinTable[511], -50);
    // Truncation toward zero keeps every entry within the amplitude.
    for (int32_t i = 0; i < 512; ++i)
        EXPECT_LE(Legacy::sinTable[i] * Legacy::sinTable[i] + Legacy::cosTable[i] * Legacy::cosTable[i], 4096 * 4096) << i;
}
