#pragma once
// The byte reader of every legacy data file: bytes, 16- and 32-bit values in either byte order and
// length-prefixed strings. Reads past the end of a file give zero bytes, so a short file reads as if
// it went on with zeros; a string never overruns the field it is stored into.

#include <cstdint>

#include "Core/DataFile.hpp"

namespace Legacy {

enum ByteOrder : uint8_t {
    LittleEndian = 0,
    BigEndian = 1,
};

uint8_t ReadU8(OpenFileState *file);
uint16_t ReadU16(OpenFileState *file, ByteOrder order);
int32_t ReadS32(OpenFileState *file, ByteOrder order);

// A length byte and that many characters into a field of fieldSize bytes (at least 1): every byte
// of the string is consumed, at most fieldSize - 1 are kept, and the field is terminated. False when
// the string was cut.
bool ReadString(OpenFileState *file, char *field, int32_t fieldSize);
void SkipString(OpenFileState *file);

// Up to count bytes into destination; the bytes the file does not have are zero.
void ReadBlock(OpenFileState *file, uint8_t *destination, int32_t count);

// True once every byte of the file has been read.
bool AtFileEnd(const OpenFileState *file);

} // namespace Legacy
