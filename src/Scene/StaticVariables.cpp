/*
 * Fills class static blocks with preset values from per-class files named by a hash, and gives out
 * blocks registered by name. LoadStaticVariables walks the file's typed entries with a running
 * offset, aligned and advanced by each type's size. It copies values only for entries that carry
 * them, through ReadValues, which clips every write to the block. GiveStaticVariables allocates a
 * cleared stage-pool block and fills it from offset 0; RegisterStaticVariables does the same and
 * adds a log line when there is no room.
 */
#include "Scene/StaticVariables.hpp"

#include <cstdio>
#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"

// Indexed by the low seven bits of an entry's type byte. Types 7 to 12 never carry values and only
// move the offset: type 8, for example, takes 8 bytes per element aligned to 4.
const StaticVariableType StaticVariableTypes[STATIC_VARIABLE_TYPE_COUNT] = {
    {1, 1, 1}, {2, 2, 1}, {4, 4, 1}, {1, 1, 1}, {2, 2, 1}, {4, 4, 1}, {4, 4, 1},
    {8, 8, 0}, {8, 4, 0}, {16, 8, 0}, {32, 8, 0}, {8, 2, 0}, {18, 2, 0},
};

namespace {

// Offsets past this are far outside any block; keeping them below it keeps the sums in range.
constexpr uint64_t OffsetLimit = (uint64_t)1 << 48;

// Rounds up to a multiple of the alignment: offset 5 with alignment 4 gives (5+3)/4*4 = 8. Every
// table entry has a nonzero alignment.
uint64_t Align(uint64_t offset, uint32_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

// Saturates at OffsetLimit, so repeated entries with huge counts cannot wrap the offset back into
// the block.
uint64_t Advance(uint64_t offset, uint64_t bytes)
{
    uint64_t next = offset + bytes;
    return next > OffsetLimit ? OffsetLimit : next;
}

// Reads count values of elementSize bytes, which the file holds, into the block at offset; the
// bytes that would land outside the block are read and dropped.
void ReadValues(OpenFileState *file, uint8_t *block, uint32_t blockSize, uint64_t offset, uint64_t bytes)
{
    // Example: with blockSize 16, offset 12 and bytes 8, four bytes are read into the block and
    // four are skipped. With an offset at or past the block's end, all the bytes are skipped,
    // which keeps the file position in step.
    uint64_t inside = offset < blockSize ? blockSize - offset : 0;
    if (inside > bytes)
        inside = bytes;
    if (inside)
        ReadBytes(file, block + offset, (int32_t)inside);
    if (bytes > inside)
        Skip(file, (int32_t)(bytes - inside));
}

} // namespace

void StaticVariablePath(char *path, int32_t pathSize, const HashMD5 &hash)
{
    static const char Digits[] = "0123456789ABCDEF";
    char name[33];
    // Each byte gives its low nibble first: 0x3A becomes "A3".
    for (int32_t i = 0; i < 16; ++i) {
        name[i * 2] = Digits[hash.bytes[i] & 0xF];
        name[i * 2 + 1] = Digits[hash.bytes[i] >> 4];
    }
    name[32] = 0;
    snprintf(path, (size_t)pathSize, "Data/Objects/Static/%s.bin", name);
}

void LoadStaticVariables(uint8_t *block, uint32_t blockSize, const HashMD5 &hash, int32_t start)
{
    if (!block)
        return;
    char path[64];
    StaticVariablePath(path, sizeof(path), hash);

    OpenFileState file{};
    if (!OpenFile(&file, path, FileModeRead))
        return;
    uint8_t signature[4] = {};
    if (ReadBytes(&file, signature, 4) != 4 || memcmp(signature, "OBJ", 4) != 0) {
        CloseFile(&file);
        return;
    }

    // A negative start is treated as 0.
    uint64_t offset = start > 0 ? (uint64_t)start : 0;
    while (file.readPos < file.size) {
        const uint8_t typeByte = (uint8_t)ReadInt8(&file);
        // The array size is read for every entry but is used only by entries without values.
        const uint32_t arraySize = (uint32_t)ReadInt32(&file, false);
        const int32_t type = typeByte & 0x7F;

        // An entry with values advances the offset by count times the element size, not by its
        // array size.
        if (typeByte & 0x80) {
            const uint32_t count = (uint32_t)ReadInt32(&file, false);
            if (type < STATIC_VARIABLE_TYPE_COUNT && StaticVariableTypes[type].hasValues) {
                const StaticVariableType &info = StaticVariableTypes[type];
                const uint64_t bytes = (uint64_t)count * info.size;
                offset = Align(offset, info.alignment);
                // Values claimed past the end of the file are not read. The seek ends the loop,
                // and the offset still advances.
                const uint64_t left = file.size > file.readPos ? (uint64_t)(file.size - file.readPos) : 0;
                if (bytes <= left)
                    ReadValues(&file, block, blockSize, offset, bytes);
                else
                    Seek(&file, file.size); // the values run past the end: the walk ends
                offset = Advance(offset, bytes);
            }
            else {
                PrintLog(LogNormal, "Invalid static variable type: %d", type);
            }
        }
        else if (type < STATIC_VARIABLE_TYPE_COUNT) {
            const StaticVariableType &info = StaticVariableTypes[type];
            offset = Advance(Align(offset, info.alignment), (uint64_t)arraySize * info.size);
        }
        else {
            PrintLog(LogNormal, "Invalid data type: %d", type);
        }
    }
    CloseFile(&file);
}

// A null pointer or name returns false without logging; a negative size logs and allocates
// nothing.
bool GiveStaticVariables(void **staticVars, const char *name, int32_t size)
{
    if (!staticVars || !name)
        return false;
    if (size < 0) {
        PrintLog(LogNormal, "RegisterStaticVariables: \"%s\" asks for %d bytes; nothing allocated", name, size);
        return false;
    }
    AllocStorage(staticVars, (uint32_t)size, PoolStage, true);
    uint8_t *block = nullptr;
    // Reads the freshly stored pointer through memcpy rather than through a cast.
    memcpy(&block, staticVars, sizeof(block));
    if (!block)
        return false;
    // Values start at offset 0, whereas AllocateStaticBlocks starts class blocks at 4.
    LoadStaticVariables(block, (uint32_t)size, HashName(name), 0);
    return true;
}

void RegisterStaticVariables(void **staticVars, const char *name, int32_t size)
{
    // The repeated checks restrict the log to allocation failures, so the argument failures are
    // not reported a second time.
    if (!GiveStaticVariables(staticVars, name, size) && staticVars && name && size >= 0)
        PrintLog(LogNormal, "RegisterStaticVariables: no room for the static block \"%s\" (%d bytes); it stays null",
                 name, size);
}
