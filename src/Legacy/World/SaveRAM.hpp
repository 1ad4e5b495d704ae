#pragma once
// The legacy save memory: 32768 bytes that scripts see as 8192 signed 32-bit words, kept in the
// user file "SGame.bin".

#include <cstdint>

namespace Legacy {

constexpr int32_t SAVE_RAM_SIZE = 0x8000;

extern int32_t saveRAM[SAVE_RAM_SIZE / 4];

// Loads "SGame.bin" over the start of the buffer (at most 32768 bytes; the rest keeps its
// contents). 1 when the file opened, else 0 with the buffer unchanged.
int32_t ReadSaveRAM();
// Writes the whole buffer as "SGame.bin". 1 when written, else 0.
int32_t WriteSaveRAM();

} // namespace Legacy
