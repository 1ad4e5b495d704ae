#pragma once
// The legacy 3D floor and sky layers' sine and cosine: one turn in 512 steps, 4096 = 1.0.

#include <cstdint>

namespace Legacy {

constexpr int32_t TRIG_TABLE_SIZE = 512;

extern int32_t sinTable[TRIG_TABLE_SIZE];
extern int32_t cosTable[TRIG_TABLE_SIZE];

// Fills both tables. Entry i is the single-precision sine (cosine) of the single-precision angle
// i / 256 * pi, times 4096, truncated; the quarter points are exact.
void BuildTrigTables();

} // namespace Legacy
