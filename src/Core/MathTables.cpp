// Lookup-table trigonometry and random numbers.

#include "Core/MathTables.hpp"

#include <cmath>
#include <ctime>

int32_t sin1024[1024], cos1024[1024], tan1024[1024], asin1024[1024], acos1024[1024];
int32_t sin512[512], cos512[512], tan512[512], asin512[512], acos512[512];
int32_t sin256[256], cos256[256], tan256[256], asin256[256], acos256[256];
uint8_t atanTable[256 * 256];
int32_t engineSeed = 0;

namespace {

constexpr float Pi = 3.1415927f;

uint32_t engineRandState = 1;

// Truncates toward zero like a hardware float-to-int conversion: values outside the int32
// range (the tangent at a quarter turn) and NaN give INT32_MIN instead of undefined behaviour.
int32_t Truncate(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f))
        return INT32_MIN;
    return (int32_t)value;
}

// Arc lookup shared by every arc-sine and arc-cosine: 0 outside -range..range, and the
// negated entry of the magnitude for negative values.
int32_t ArcLookup(const int32_t *table, int32_t range, int32_t value)
{
    const int64_t v = value;
    if (v >= 0)
        return v > range ? 0 : table[v];
    return -v > range ? 0 : -table[-v];
}

// One step of the shared generator: three LCG steps, 11 bits from each.
int32_t NextRandom(int32_t *seed)
{
    uint32_t s = (uint32_t)*seed;
    s = s * 1103515245u + 12345u;
    const uint32_t s1 = s;
    s = s * 1103515245u + 12345u;
    const uint32_t s2 = s;
    s = s * 1103515245u + 12345u;
    *seed = (int32_t)s;
    return (int32_t)((((s1 >> 16) & 0x7FF) << 20) ^ (((s2 >> 16) & 0x7FF) << 10) ^ ((s >> 16) & 0x7FF));
}

// Maps r (0 to 2^31 - 1) into the half-open range between min and max, in 64 bits so a
// range wider than int32 cannot overflow.
int32_t RandRange(int32_t min, int32_t max, int32_t r)
{
    if (min < max)
        return (int32_t)((int64_t)min + r % ((int64_t)max - min));
    if (min > max)
        return (int32_t)((int64_t)max + r % ((int64_t)min - max));
    return min;
}

void BuildCircleTables(int32_t steps, int32_t *sinT, int32_t *cosT, int32_t *tanT, int32_t *asinT, int32_t *acosT)
{
    const float scale = (float)steps;
    const float step = 2.0f / scale;  // 1/512 for 1024 steps, 1/256 for 512
    const float half = scale * 0.5f;  // 512 or 256: arc result scale
    const float last = (float)(steps - 1);
    for (int32_t i = 0; i < steps; ++i) {
        const float a = (float)i * step * Pi;
        sinT[i] = Truncate(sinf(a) * scale);
        cosT[i] = Truncate(cosf(a) * scale);
        tanT[i] = Truncate(tanf(a) * scale);
        const float v = (float)i / last;
        asinT[i] = Truncate(asinf(v) * half / Pi);
        acosT[i] = Truncate(acosf(v) * half / Pi);
    }
    // Exact quarter points.
    const int32_t q = steps / 4;
    sinT[0] = 0;
    sinT[q] = steps;
    sinT[2 * q] = 0;
    sinT[3 * q] = -steps;
    cosT[0] = steps;
    cosT[q] = 0;
    cosT[2 * q] = -steps;
    cosT[3 * q] = 0;
}

} // namespace

void BuildTrigTables()
{
    EngineSRand((uint32_t)time(nullptr));
    engineSeed = EngineRand();

    BuildCircleTables(1024, sin1024, cos1024, tan1024, asin1024, acos1024);
    BuildCircleTables(512, sin512, cos512, tan512, asin512, acos512);

    for (int32_t i = 0; i < 256; ++i) {
        sin256[i] = sin512[2 * i] >> 1;
        cos256[i] = cos512[2 * i] >> 1;
        tan256[i] = tan512[2 * i] >> 1;
        const float v = (float)i / 255.0f;
        asin256[i] = Truncate(asinf(v) * 128.0f / Pi);
        acos256[i] = Truncate(acosf(v) * 128.0f / Pi);
    }

    for (int32_t x = 0; x < 256; ++x) {
        for (int32_t y = 0; y < 256; ++y)
            atanTable[x * 256 + y] = (uint8_t)Truncate((float)atan2((double)y, (double)x) * 40.743664f);
    }
}

int32_t Sin1024(int32_t angle) { return sin1024[angle & 1023]; }
int32_t Cos1024(int32_t angle) { return cos1024[angle & 1023]; }
int32_t Tan1024(int32_t angle) { return tan1024[angle & 1023]; }
int32_t ASin1024(int32_t value) { return ArcLookup(asin1024, 1023, value); }
int32_t ACos1024(int32_t value) { return ArcLookup(acos1024, 1023, value); }
int32_t Sin512(int32_t angle) { return sin512[angle & 511]; }
int32_t Cos512(int32_t angle) { return cos512[angle & 511]; }
int32_t Tan512(int32_t angle) { return tan512[angle & 511]; }
int32_t ASin512(int32_t value) { return ArcLookup(asin512, 511, value); }
int32_t ACos512(int32_t value) { return ArcLookup(acos512, 511, value); }
int32_t Sin256(int32_t angle) { return sin256[angle & 255]; }
int32_t Cos256(int32_t angle) { return cos256[angle & 255]; }
int32_t Tan256(int32_t angle) { return tan256[angle & 255]; }
int32_t ASin256(int32_t value) { return ArcLookup(asin256, 255, value); }
int32_t ACos256(int32_t value) { return ArcLookup(acos256, 255, value); }

int32_t ATan2(int32_t x, int32_t y)
{
    // Magnitudes as unsigned so INT32_MIN has one too.
    uint32_t ax = x < 0 ? 0u - (uint32_t)x : (uint32_t)x;
    uint32_t ay = y < 0 ? 0u - (uint32_t)y : (uint32_t)y;
    if (ax > ay) {
        while (ax > 255) {
            ax >>= 4;
            ay >>= 4;
        }
    }
    else {
        while (ay > 255) {
            ay >>= 4;
            ax >>= 4;
        }
    }

    const int32_t b = atanTable[ax * 256 + ay];
    if (x > 0)
        return y > 0 ? b : (256 - b) & 255;
    return y > 0 ? 128 - b : 128 + b;
}

int32_t Rand(int32_t min, int32_t max) { return RandRange(min, max, NextRandom(&engineSeed)); }

int32_t RandSeeded(int32_t min, int32_t max, int32_t *seed)
{
    if (seed == nullptr)
        return 0;
    return RandRange(min, max, NextRandom(seed));
}

void SetRandSeed(int32_t seed) { engineSeed = seed; }

int32_t EngineRand()
{
    engineRandState = engineRandState * 214013u + 2531011u;
    return (int32_t)((engineRandState >> 16) & 0x7FFF);
}

void EngineSRand(uint32_t seed) { engineRandState = seed; }
