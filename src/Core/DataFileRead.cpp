// Reading, seeking and skipping in an open data file.

#include <cstring>

#include "Core/ByteOrder.hpp"
#include "Core/DataFile.hpp"
#include "Core/Descrambler.hpp"

namespace {

inline FILE *Stream(const OpenFileState *file) { return (FILE *)file->handle; }

// Takes up to count bytes, plain, and moves the position over them. A pack entry never gives bytes
// past its end.
int32_t TakeBytes(OpenFileState *file, uint8_t *destination, int32_t count)
{
    if (count <= 0)
        return 0;

    int32_t taken;
    if (file->packed) {
        const int32_t left = file->size > file->readPos ? file->size - file->readPos : 0;
        if (count > left)
            count = left;
        if (file->inMemory) {
            memcpy(destination, file->readPointer, (size_t)count);
            file->readPointer += count;
            taken = count;
        }
        else {
            taken = (int32_t)fread(destination, 1, (size_t)count, Stream(file));
        }
    }
    else {
        taken = (int32_t)fread(destination, 1, (size_t)count, Stream(file));
    }

    if (file->scrambled)
        DescrambleBytes(&file->descrambler, destination, taken);
    file->readPos += taken;
    return taken;
}

// Length of a loose file as it is now (it may be open for writing), keeping its position.
int64_t LooseLength(FILE *stream)
{
    const off_t current = ftello(stream);
    fseeko(stream, 0, SEEK_END);
    const off_t length = ftello(stream);
    fseeko(stream, current, SEEK_SET);
    return length < 0 ? 0 : (int64_t)length;
}

// Puts a pack entry's position at target, which the caller has clamped to the entry.
void MoveInEntry(OpenFileState *file, int32_t target)
{
    if (file->inMemory)
        file->readPointer = (uint8_t *)file->handle + target;
    else
        fseeko(Stream(file), (off_t)file->fileOffset + target, SEEK_SET);
    file->readPos = target;
    SetDescramblerPosition(&file->descrambler, target);
}

inline int32_t ClampToEntry(const OpenFileState *file, int64_t position)
{
    if (position < 0)
        return 0;
    if (position > file->size)
        return file->size;
    return (int32_t)position;
}

// Reads a value of width bytes into bytes (zero-filled). From a pack entry that has fewer bytes
// left, nothing is read and the position moves to the entry's end.
void ReadValue(OpenFileState *file, uint8_t *bytes, int32_t width)
{
    memset(bytes, 0, (size_t)width);
    if (!file || !file->handle)
        return;
    if (file->packed && file->size - file->readPos < width) {
        MoveInEntry(file, file->size);
        return;
    }
    TakeBytes(file, bytes, width);
}

} // namespace

int32_t ReadInt8(OpenFileState *file)
{
    uint8_t bytes[1];
    ReadValue(file, bytes, 1);
    return bytes[0];
}

int32_t ReadInt16(OpenFileState *file)
{
    uint8_t bytes[2];
    ReadValue(file, bytes, 2);
    return LoadLE16(bytes);
}

int32_t ReadInt32(OpenFileState *file, bool32 bigEndian)
{
    uint8_t bytes[4];
    ReadValue(file, bytes, 4);
    if (bigEndian)
        return (int32_t)(((uint32_t)bytes[0] << 24) | ((uint32_t)bytes[1] << 16) | ((uint32_t)bytes[2] << 8) | bytes[3]);
    return (int32_t)LoadLE32(bytes);
}

int32_t ReadBytes(OpenFileState *file, void *destination, int32_t count)
{
    if (!file || !file->handle || !destination)
        return 0;
    return TakeBytes(file, (uint8_t *)destination, count);
}

void Seek(OpenFileState *file, int32_t position)
{
    if (!file || !file->handle)
        return;
    if (file->packed) {
        MoveInEntry(file, ClampToEntry(file, position));
        return;
    }

    FILE *stream = Stream(file);
    int64_t length = LooseLength(stream);
    int64_t target = position < 0 ? 0 : (position > length ? length : position);
    fseeko(stream, (off_t)target, SEEK_SET);
    file->readPos = (int32_t)target;
}

void Skip(OpenFileState *file, int32_t count)
{
    if (!file || !file->handle)
        return;
    if (file->packed) {
        MoveInEntry(file, ClampToEntry(file, (int64_t)file->readPos + count));
        return;
    }

    FILE *stream = Stream(file);
    const int64_t current = ftello(stream);
    const int64_t length = LooseLength(stream);
    int64_t target = current + count;
    if (target < 0)
        target = 0;
    if (target > length)
        target = length;
    fseeko(stream, (off_t)target, SEEK_SET);
    int64_t readPos = (int64_t)file->readPos + (target - current);
    file->readPos = (int32_t)(readPos < 0 ? 0 : (readPos > INT32_MAX ? INT32_MAX : readPos));
}
