#pragma once
// CRC-32 over bytes: the reflected polynomial 0xEDB88320 with the usual inversions before and
// after, zlib's crc32 to the bit.
//
// Long runs are folded sixteen bytes at a time with carry-less multiplication on x86-64
// processors that have it (checked once, at the first call); elsewhere they go to zlib. Short runs
// and the last few bytes go through eight lookup tables, eight bytes a step.

#include <cstddef>
#include <cstdint>

// crc continued over length bytes of data: 0 starts a new CRC, a finished CRC goes on from there.
uint32_t Crc32Update(uint32_t crc, const void *data, size_t length);

// The two ways Crc32Update runs, each on its own over the whole length (for tests): the lookup
// tables, and the folding, which is the tables on processors without carry-less multiplication.
uint32_t Crc32UpdateTables(uint32_t crc, const void *data, size_t length);
uint32_t Crc32UpdateFolded(uint32_t crc, const void *data, size_t length);
// Whether this processor folds.
bool Crc32Folds();
