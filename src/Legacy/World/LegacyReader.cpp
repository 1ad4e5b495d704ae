/*
 * Low-level readers that every legacy loader builds on. Multi-byte values and strings all go
 * through ReadBlock, which zeroes any bytes the file cannot supply, so a truncated file decodes as
 * zeros instead of failing.
 */
#include "Legacy/World/LegacyReader.hpp"

#include <cstring>

namespace Legacy {

uint8_t ReadU8(OpenFileState *file) { return (uint8_t)ReadInt8(file); }

uint16_t ReadU16(OpenFileState *file, ByteOrder order)
{
    uint8_t bytes[2];
    ReadBlock(file, bytes, 2);
    // Bytes 12 34 give 0x1234 in big-endian order and 0x3412 in little-endian order.
    return order == BigEndian ? (uint16_t)((bytes[0] << 8) | bytes[1]) : (uint16_t)((bytes[1] << 8) | bytes[0]);
}

int32_t ReadS32(OpenFileState *file, ByteOrder order)
{
    uint8_t b[4];
    ReadBlock(file, b, 4);
    uint32_t value = order == BigEndian
                         ? ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]
                         : ((uint32_t)b[3] << 24) | ((uint32_t)b[2] << 16) | ((uint32_t)b[1] << 8) | b[0];
    // The value is assembled unsigned and then cast, so bytes FF FF FF FF give -1.
    return (int32_t)value;
}

bool ReadString(OpenFileState *file, char *field, int32_t fieldSize)
{
    // The length is one byte, at most 255, so this buffer holds any string.
    char text[256];
    const int32_t length = ReadU8(file);
    ReadBlock(file, (uint8_t *)text, length);
    // A length of 40 into a 32-byte field keeps 31 characters and returns false.
    const int32_t kept = length < fieldSize - 1 ? length : fieldSize - 1;
    memcpy(field, text, (size_t)kept);
    field[kept] = 0;
    return kept == length;
}

void SkipString(OpenFileState *file)
{
    char scratch[1];
    // A one-byte field keeps no characters but still consumes the whole string.
    ReadString(file, scratch, 1);
}

void ReadBlock(OpenFileState *file, uint8_t *destination, int32_t count)
{
    if (count <= 0)
        return;
    int32_t got = ReadBytes(file, destination, count);
    // A negative result from ReadBytes counts as nothing read, so the whole block is zeroed.
    if (got < 0)
        got = 0;
    memset(destination + got, 0, (size_t)(count - got));
}

// A file with no handle counts as ended.
bool AtFileEnd(const OpenFileState *file) { return !file->handle || file->readPos >= file->size; }

} // namespace Legacy
