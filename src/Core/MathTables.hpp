#pragma once
// Lookup-table trigonometry at 1024, 512 and 256 steps per turn, a 256-direction
// arc-tangent, and the engine's random numbers.

#include <cstdint>

// Angle tables: sin/cos/tan scaled by the step count; arc tables indexed by ratio x range
// (1023, 511 or 255) and holding angles of the same resolution (0 to a quarter turn).
extern int32_t sin1024[1024], cos1024[1024], tan1024[1024], asin1024[1024], acos1024[1024];
extern int32_t sin512[512], cos512[512], tan512[512], asin512[512], acos512[512];
extern int32_t sin256[256], cos256[256], tan256[256], asin256[256], acos256[256];

// Direction of (x, y) for x and y 0-255, index x * 256 + y, in 256-step units (0 to 64).
extern uint8_t atanTable[256 * 256];

// Seed of Rand and SetRandSeed.
extern int32_t engineSeed;

// Fills every table and seeds engineSeed from the clock. Called when the engine function
// table is filled; calling it again rebuilds the same tables and reseeds.
void BuildTrigTables();

int32_t Sin1024(int32_t angle);
int32_t Cos1024(int32_t angle);
int32_t Tan1024(int32_t angle);
int32_t ASin1024(int32_t value);
int32_t ACos1024(int32_t value);
int32_t Sin512(int32_t angle);
int32_t Cos512(int32_t angle);
int32_t Tan512(int32_t angle);
int32_t ASin512(int32_t value);
int32_t ACos512(int32_t value);
int32_t Sin256(int32_t angle);
int32_t Cos256(int32_t angle);
int32_t Tan256(int32_t angle);
int32_t ASin256(int32_t value);
int32_t ACos256(int32_t value);

// Direction of (x, y), 0 to 255: 0 is +x, 64 is +y (down on screen), 128 is -x, 192 is -y.
int32_t ATan2(int32_t x, int32_t y);

// A random integer from min up to max - 1 (from max up to min - 1 when min > max; min when
// they are equal). Rand advances engineSeed, RandSeeded the caller's seed (null: returns 0).
int32_t Rand(int32_t min, int32_t max);
int32_t RandSeeded(int32_t min, int32_t max, int32_t *seed);
void SetRandSeed(int32_t seed);

// The engine's own general-purpose generator: the same sequence on every platform,
// 0 to 32767 per call. EngineSRand restarts the sequence.
constexpr int32_t EngineRandMax = 32767;
int32_t EngineRand();
void EngineSRand(uint32_t seed);
