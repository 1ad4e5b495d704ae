// In-memory data files, a quiet log and the bits of the string layer the decoders use.

#include "FuzzSupport.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineStrings.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"

namespace {
const uint8_t *inputData = nullptr;
size_t inputSize = 0;
} // namespace

char textBuffer[1024];

void SetFuzzInput(const uint8_t *data, size_t size)
{
    inputData = data;
    inputSize = size > 0x7FFFFFFF ? 0x7FFFFFFF : size;
    if (!storagePools[PoolTemp].data)
        InitStorage();
    ResetStorage(PoolTemp);
}

void UnloadDataPacks() {}

void PrintLog(int32_t, const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
}

void GetCString(char *destination, const EngineString *string)
{
    char *out = destination ? destination : textBuffer;
    size_t count = string && string->chars ? string->length : 0;
    if (!destination && count > 1023)
        count = 1023;
    for (size_t i = 0; i < count; ++i)
        out[i] = (char)string->chars[i];
    out[count] = 0;
}

bool32 OpenFile(OpenFileState *file, const char *path, uint8_t mode)
{
    if (!file || file->handle || !path || mode != FileModeRead)
        return 0;
    static uint8_t empty[1];
    file->handle = inputSize ? (void *)inputData : (void *)empty;
    file->readPointer = (uint8_t *)file->handle;
    file->size = (int32_t)inputSize;
    file->readPos = 0;
    file->inMemory = 1;
    file->packed = 1;
    return 1;
}

void CloseFile(OpenFileState *file)
{
    if (!file)
        return;
    file->handle = nullptr;
    file->readPointer = nullptr;
}

int32_t ReadBytes(OpenFileState *file, void *destination, int32_t count)
{
    if (!file || !file->handle || !destination || count <= 0)
        return 0;
    const int32_t left = file->size - file->readPos;
    if (count > left)
        count = left;
    memcpy(destination, file->readPointer, (size_t)count);
    file->readPointer += count;
    file->readPos += count;
    return count;
}

namespace {
void ReadValue(OpenFileState *file, uint8_t *bytes, int32_t width)
{
    memset(bytes, 0, (size_t)width);
    if (!file || !file->handle)
        return;
    if (file->size - file->readPos < width) {
        file->readPointer = (uint8_t *)file->handle + file->size;
        file->readPos = file->size;
        return;
    }
    ReadBytes(file, bytes, width);
}
} // namespace

int32_t ReadInt8(OpenFileState *file)
{
    uint8_t b[1];
    ReadValue(file, b, 1);
    return b[0];
}

int32_t ReadInt16(OpenFileState *file)
{
    uint8_t b[2];
    ReadValue(file, b, 2);
    return b[0] | (b[1] << 8);
}

int32_t ReadInt32(OpenFileState *file, bool32 bigEndian)
{
    uint8_t b[4];
    ReadValue(file, b, 4);
    uint32_t v = bigEndian ? ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3]
                           : ((uint32_t)b[3] << 24) | ((uint32_t)b[2] << 16) | ((uint32_t)b[1] << 8) | b[0];
    return (int32_t)v;
}

void Seek(OpenFileState *file, int32_t position)
{
    if (!file || !file->handle)
        return;
    if (position < 0)
        position = 0;
    if (position > file->size)
        position = file->size;
    file->readPos = position;
    file->readPointer = (uint8_t *)file->handle + position;
}

void Skip(OpenFileState *file, int32_t count)
{
    if (!file || !file->handle)
        return;
    Seek(file, (int32_t)((int64_t)file->readPos + count > 0x7FFFFFFF ? 0x7FFFFFFF : file->readPos + (int64_t)count));
}
