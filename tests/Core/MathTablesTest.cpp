/*
 * Checks the engine's table-driven trigonometry, ATan2 and its two random number generators. The
 * fixture builds the tables once per suite and saves and restores engineSeed around each test,
 * since Rand and SetRandSeed change that global. The tests pin exact table values, closeness to
 * the C maths library, how out-of-range arguments are masked or turned into 0, and fixed random
 * sequences from known seeds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Core/MathTables.hpp"

namespace {

class MathTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildTrigTables(); }
    void SetUp() override { savedSeed = engineSeed; }
    void TearDown() override { engineSeed = savedSeed; }
    int32_t savedSeed = 0;
};

} // namespace

TEST_F(MathTables, KnownTableValues)
{
    struct Case {
        const char *what;
        int32_t value, expected;
    };
    // A full turn is 1024 steps for the 1024 tables and 512 or 256 for the smaller ones, so
    // Sin1024(256) is a right angle giving 1024; a tangent at a right angle gives INT_MIN, inverse
    // inputs of ±1024 give 0, and ACos1024(-1) is the negated table entry for 1.
    const Case cases[] = {
        {"Sin1024(256)", Sin1024(256), 1024},   {"Cos1024(256)", Cos1024(256), 0},
        {"Sin1024(-256)", Sin1024(-256), -1024}, {"Sin1024(768)", Sin1024(768), -1024},
        {"Sin512(128)", Sin512(128), 512},       {"Sin1024(128)", Sin1024(128), 724},
        {"Cos1024(128)", Cos1024(128), 724},     {"Sin1024(1)", Sin1024(1), 6},
        {"Cos1024(1)", Cos1024(1), 1023},        {"Cos1024(512)", Cos1024(512), -1024},
        {"Cos512(256)", Cos512(256), -512},      {"Sin256(64)", Sin256(64), 256},
        {"Cos256(128)", Cos256(128), -256},      {"Tan1024(128)", Tan1024(128), 1024},
        {"Tan1024(256)", Tan1024(256), INT_MIN}, {"Tan1024(768)", Tan1024(768), INT_MIN},
        {"Tan512(128)", Tan512(128), INT_MIN},   {"Tan512(384)", Tan512(384), INT_MIN},
        {"Tan256(64)", Tan256(64), -1073741824}, {"Tan256(192)", Tan256(192), -1073741824},
        {"ASin1024(1023)", ASin1024(1023), 256}, {"ACos1024(0)", ACos1024(0), 256},
        {"ACos1024(1023)", ACos1024(1023), 0},   {"ACos1024(-1023)", ACos1024(-1023), 0},
        {"ASin1024(-1023)", ASin1024(-1023), -256}, {"ASin1024(1024)", ASin1024(1024), 0},
        {"ASin1024(-1024)", ASin1024(-1024), 0}, {"ACos1024(-1)", ACos1024(-1), -acos1024[1]},
        {"ASin512(511)", ASin512(511), 128},     {"ACos512(0)", ACos512(0), 128},
        {"ASin256(255)", ASin256(255), 64},      {"ACos256(0)", ACos256(0), 64},
        {"ASin256(-255)", ASin256(-255), -64},   {"ASin256(256)", ASin256(256), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
}

TEST_F(MathTables, TablesFollowTheCircleWithinOneUnit)
{
    for (int32_t i = 0; i < 1024; ++i) {
        // Index i is i·π/512 radians, so 1024 entries cover one turn; the arcsine table takes
        // i/1023 as its ratio and uses 512/π steps per radian, 256 per right angle.
        const double a = i * M_PI / 512.0;
        EXPECT_NEAR(sin1024[i], std::sin(a) * 1024.0, 1.0) << i;
        EXPECT_NEAR(cos1024[i], std::cos(a) * 1024.0, 1.0) << i;
        EXPECT_NEAR(asin1024[i], std::asin(i / 1023.0) * 512.0 / M_PI, 1.0) << i;
    }
    for (int32_t i = 0; i < 256; ++i)
        EXPECT_EQ(sin256[i], sin512[2 * i] >> 1) << i;
    for (int32_t x = 0; x < 256; x += 17) {
        for (int32_t y = 0; y < 256; y += 13)
            EXPECT_NEAR(atanTable[x * 256 + y], std::atan2(y, x) * 128.0 / M_PI, 1.0) << x << "," << y;
    }
}

TEST_F(MathTables, ATan2Directions)
{
    struct Case {
        int32_t x, y, expected;
    };
    // Directions run from +x in 256 steps: +y is 64, −x 128, −y 192; the origin gives 128, and
    // very large arguments still give 0 and 64.
    const Case cases[] = {
        {1, 0, 0},       {0, 1, 64},    {-1, 0, 128},     {0, -1, 192}, {255, 255, 32},
        {0, 0, 128},     {4096, 100, 0}, {-255, 255, 96}, {-255, -255, 160}, {255, -255, 224},
        {1000000, 1, 0}, {1, 1000000, 64},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ATan2(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(MathTables, ExtremeArgumentsStayInsideTheTables)
{
    // Masking with the table size minus one keeps even INT_MIN inside the table, and ATan2 must
    // stay within 0..255 for every pair.
    const int32_t extremes[] = {INT_MIN, INT_MIN + 1, -1, INT_MAX};
    for (int32_t v : extremes) {
        EXPECT_EQ(Sin1024(v), sin1024[v & 1023]);
        EXPECT_EQ(Cos512(v), cos512[v & 511]);
        EXPECT_EQ(Tan256(v), tan256[v & 255]);
        for (int32_t w : extremes) {
            const int32_t direction = ATan2(v, w);
            EXPECT_GE(direction, 0);
            EXPECT_LE(direction, 255);
        }
    }
    // Inverse functions return 0 for inputs outside their table.
    EXPECT_EQ(ASin1024(INT_MIN), 0);
    EXPECT_EQ(ACos512(INT_MIN), 0);
    EXPECT_EQ(ASin256(INT_MAX), 0);
    EXPECT_EQ(ATan2(INT_MIN, 0), 128);
}

TEST_F(MathTables, RandRangesAndSeeds)
{
    // Equal bounds return that bound; Rand(10, 0) stays within 0..9, so the larger bound is never
    // returned.
    EXPECT_EQ(Rand(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        const int32_t r = Rand(10, 0);
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 9);
    }

    // Pinned sequence from seed 1234: three LCG steps per value, 11 bits from each.
    SetRandSeed(1234);
    EXPECT_EQ(Rand(0, 100), 7);
    EXPECT_EQ(engineSeed, 85706841);
    SetRandSeed(1234);
    // Swapped bounds give the same value from the same seed.
    EXPECT_EQ(Rand(100, 0), 7);

    // The full int32 range needs 64-bit arithmetic.
    int32_t seed = 1234;
    EXPECT_EQ(RandSeeded(INT_MIN, INT_MAX, &seed), -562125541);
    // The seed written back is the state after the call, the same 85706841 that Rand left in
    // engineSeed.
    EXPECT_EQ(seed, 85706841);
    EXPECT_EQ(RandSeeded(INT_MAX, INT_MIN, &seed), -1690016193);
    EXPECT_EQ(seed, -29414708);

    int32_t a = 777, b = 777;
    // Equal seeds give equal values and equal new seeds, and the seed always moves on.
    EXPECT_EQ(RandSeeded(-50, 50, &a), RandSeeded(-50, 50, &b));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, 777);

    const int32_t before = engineSeed;
    // A null seed pointer returns 0 and leaves engineSeed untouched.
    EXPECT_EQ(RandSeeded(0, 100, nullptr), 0);
    EXPECT_EQ(engineSeed, before);
}

TEST_F(MathTables, EngineRandIsTheSameOnEveryPlatform)
{
    EngineSRand(1);
    // Seed 1 must give this fixed sequence, and every value must stay within 0..EngineRandMax.
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (int32_t value : expected)
        EXPECT_EQ(EngineRand(), value);
    for (int i = 0; i < 1000; ++i) {
        const int32_t r = EngineRand();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, EngineRandMax);
    }
    EngineSRand(1);
    EXPECT_EQ(EngineRand(), 41);
}
