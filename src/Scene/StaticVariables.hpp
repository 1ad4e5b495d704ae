#pragma once
// Static-variable files, "Data/Objects/Static/<hash>.bin": preset values for a class's static block.
//
// File layout (little-endian): "OBJ" and a zero byte, then entries up to the end of the file:
//   u8 type (bits 0-6) with bit 7 set when values follow, u32 array size n,
//   and with bit 7: u32 value count c and c values of the type's element size.
// The loader walks the block with the element sizes and alignments of StaticVariableTypes.

#include <cstdint>

#include "Core/Hash.hpp"

constexpr int32_t STATIC_VARIABLE_TYPE_COUNT = 13;

struct StaticVariableType {
    uint8_t size;      // bytes per element
    uint8_t alignment; // of the first element
    uint8_t hasValues; // entries of this type may carry values
};

extern const StaticVariableType StaticVariableTypes[STATIC_VARIABLE_TYPE_COUNT];

// "Data/Objects/Static/" + 32 upper-case hex digits (each hash byte low nibble first) + ".bin".
void StaticVariablePath(char *path, int32_t pathSize, const HashMD5 &hash);

// Fills block (blockSize bytes) from the static-variable file of the hash, starting at offset
// start. Nothing is written outside the block; a missing file or a wrong signature writes nothing.
void LoadStaticVariables(uint8_t *block, uint32_t blockSize, const HashMD5 &hash, int32_t start);

// Engine table slot 2: the variable receives a cleared block of size bytes in the stage pool,
// which the static-variable file of the name then fills from offset 0. When the block does not fit
// (or the size is negative) the variable is null and the log names the block and its size.
void RegisterStaticVariables(void **staticVars, const char *name, int32_t size);

// RegisterStaticVariables without the line for a block that does not fit: whether the variable got
// its block.
bool GiveStaticVariables(void **staticVars, const char *name, int32_t size);
