/*
 * Checks the defaults of a fresh EngineCoreState: generation, legacy state, log line break and mod
 * file index.
 */
#include <gtest/gtest.h>

#include "Core/EngineCore.hpp"

TEST(EngineCore, StartsInGenerationFiveWithLegacyStateOne)
{
    EngineCoreState fresh;
    EXPECT_EQ(fresh.generation, 5);
    EXPECT_EQ(fresh.legacyState, 1);
    EXPECT_EQ(fresh.logLineBreak, 1);
    EXPECT_EQ(fresh.modFileIndex, -1);
}
