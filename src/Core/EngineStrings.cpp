#include "Core/EngineStrings.hpp"

#include <cstdio>
#include <cstring>

#include "Core/DataFile.hpp"
#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"

namespace {

inline uint32_t Clamp16(uint64_t value) { return value > ENGINE_STRING_MAX ? ENGINE_STRING_MAX : uint32_t(value); }

// Decodes the sequence at bytes, of which only `available` bytes exist; the missing ones read
// as 0. Continuation bytes are taken as they come. A lone byte of 0x80-0xFF widens as a signed
// byte (0xFF80-0xFFFF) or as an unsigned one.
uint16_t DecodeSequence(const uint8_t *bytes, uint32_t available, bool signedWidening)
{
    uint32_t length = Utf8SequenceLength[bytes[0]];
    uint32_t b[4] = {bytes[0], 0, 0, 0};
    for (uint32_t i = 1; i < 4 && i < length && i < available; ++i)
        b[i] = bytes[i];

    switch (length) {
        case 1:
            return signedWidening ? uint16_t(int16_t(int8_t(b[0]))) : uint16_t(b[0]);
        case 2:
            return uint16_t(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
        case 3:
            return uint16_t((b[0] << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
        case 4:
            return uint16_t((b[1] << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F));
        default:
            return 0;
    }
}

// Bytes the sequence at text spans, stopping at the terminator if it cuts the sequence short.
inline uint32_t TextSequenceBytes(const uint8_t *text)
{
    uint32_t length = Utf8SequenceLength[text[0]];
    for (uint32_t i = 1; i < length; ++i) {
        if (!text[i])
            return i;
    }
    return length;
}

// Characters in a UTF-8 text, at most ENGINE_STRING_MAX.
uint32_t CountText(const char *text)
{
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(text);
    uint32_t count = 0;
    while (*bytes && count < ENGINE_STRING_MAX) {
        bytes += TextSequenceBytes(bytes);
        ++count;
    }
    return count;
}

// Decodes up to maxCharacters characters of text into destination; returns how many.
uint32_t DecodeText(uint16_t *destination, const char *text, uint32_t maxCharacters)
{
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(text);
    uint32_t count = 0;
    while (*bytes && count < maxCharacters) {
        uint32_t span = TextSequenceBytes(bytes);
        destination[count++] = DecodeSequence(bytes, span, true);
        bytes += span;
    }
    return count;
}

// A string the strings pool had no room for.
inline void EmptyString(EngineString *string)
{
    string->chars = nullptr;
    string->length = 0;
    string->capacity = 0;
}

// Makes room for `needed` characters, keeping the first `keep`. false when the pool is full.
bool ReserveString(EngineString *string, uint32_t keep, uint32_t needed)
{
    if (string->capacity < needed) {
        string->length = uint16_t(keep);
        ResizeString(string, needed);
    }
    else if (!string->chars) {
        AllocStorage(&string->chars, needed * 2, PoolStrings, 0);
        if (string->chars)
            string->capacity = uint16_t(needed);
        else
            EmptyString(string);
    }
    return string->chars != nullptr;
}

} // namespace

// Lead bytes 0x00-0xBF: 1, 0xC0-0xDF: 2, 0xE0-0xEF: 3, 0xF0-0xF7: 4, 0xF8-0xFB: 5, 0xFC-0xFF: 6.
const uint8_t Utf8SequenceLength[256] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x00
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x10
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x20
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x30
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x40
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x50
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x60
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x70
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x80
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0x90
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0xA0
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 0xB0
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 0xC0
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 0xD0
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, // 0xE0
    4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, // 0xF0
};

void InitString(EngineString *string, const char *text, uint32_t minimumCapacity)
{
    if (!string)
        return;
    string->length = 0;
    string->capacity = 0;
    if (!text)
        return;

    uint32_t length = Clamp16(strlen(text));
    uint32_t capacity = (minimumCapacity && minimumCapacity >= length) ? Clamp16(minimumCapacity) : length;
    if (!capacity)
        capacity = 1;

    AllocStorage(&string->chars, capacity * 2, PoolStrings, 0);
    if (!string->chars)
        return;

    string->length = uint16_t(length);
    string->capacity = uint16_t(capacity);
    for (uint32_t i = 0; i < length; ++i)
        string->chars[i] = uint16_t(int16_t(int8_t(text[i])));
}

void CopyString(EngineString *destination, const EngineString *source)
{
    if (!destination || !source || destination == source)
        return;

    uint32_t length = source->chars ? source->length : 0;
    uint32_t capacity = destination->capacity > length ? destination->capacity : length;
    AllocStorage(&destination->chars, capacity * 2, PoolStrings, 0);
    if (!destination->chars) {
        EmptyString(destination);
        return;
    }

    destination->capacity = uint16_t(capacity);
    destination->length = uint16_t(length);
    // Read the source's characters only now: the allocation may have moved them.
    if (length && source->chars)
        memcpy(destination->chars, source->chars, length * 2);
    else
        destination->length = 0;
}

void SetString(EngineString *string, const char *text)
{
    if (!string || !text || !text[0])
        return;

    uint32_t count = CountText(text);
    if (string->capacity < count || !string->chars) {
        AllocStorage(&string->chars, count * 2, PoolStrings, 0);
        if (!string->chars) {
            EmptyString(string);
            return;
        }
        string->capacity = uint16_t(count);
    }
    string->length = uint16_t(DecodeText(string->chars, text, count));
}

void AppendString(EngineString *destination, const EngineString *source)
{
    if (!destination || !source)
        return;

    uint32_t oldLength = destination->chars ? destination->length : 0;
    uint32_t sourceLength = source->chars ? source->length : 0;
    uint32_t needed = Clamp16(uint64_t(oldLength) + sourceLength);
    if (!ReserveString(destination, oldLength, needed))
        return;

    // The source is read after the reserve (which may have moved it, or be the destination).
    uint32_t added = needed - oldLength;
    if (added && source->chars)
        memmove(destination->chars + oldLength, source->chars, added * 2);
    else
        added = 0;
    destination->length = uint16_t(oldLength + added);
}

void AppendText(EngineString *string, const char *text)
{
    if (!string || !text || !text[0])
        return;

    uint32_t oldLength = string->chars ? string->length : 0;
    uint32_t needed = Clamp16(uint64_t(oldLength) + CountText(text));
    if (!ReserveString(string, oldLength, needed))
        return;

    uint32_t added = DecodeText(string->chars + oldLength, text, needed - oldLength);
    string->length = uint16_t(oldLength + added);
}

void ResizeString(EngineString *string, uint32_t newCapacity)
{
    if (!string)
        return;
    newCapacity = Clamp16(newCapacity);

    // The new block is taken into a local owner so the old characters stay alive (and are
    // moved, not dropped) should the allocation compact the pool; the block is then handed
    // over to `chars`, so no registration of the local is left behind.
    uint16_t *block = nullptr;
    AllocStorage(&block, newCapacity * 2, PoolStrings, 0);
    if (!block) {
        EmptyString(string);
        return;
    }

    uint32_t keep = string->chars ? string->length : 0;
    if (keep > newCapacity)
        keep = newCapacity;
    if (keep)
        memcpy(block, string->chars, keep * 2);

    TransferStorage(&string->chars, &block);
    string->capacity = uint16_t(newCapacity);
    string->length = uint16_t(keep);
}

bool32 SplitStringList(EngineString *list, const EngineString *source, int32_t firstLine, int32_t lineCount)
{
    if (!list || !source || !source->capacity || !source->chars)
        return 0;

    bool32 stored = 0;
    int32_t stringIndex = 0;
    uint32_t lineStart = 0;
    // Positions, never pointers, are kept: storing a line may move the source's characters.
    for (uint32_t pos = 0; pos < source->length && lineCount > 0; ++pos) {
        if (!source->chars || source->chars[pos] != '\n')
            continue;

        uint32_t lineLength = pos - lineStart;
        uint32_t first = lineStart;
        lineStart = pos + 1;
        if (firstLine > 0) {
            --firstLine;
            continue;
        }

        EngineString *line = &list[stringIndex++];
        if (line == source)
            break; // storing over the source would lose the lines still to come
        if (line->capacity < lineLength || (!line->chars && lineLength)) {
            AllocStorage(&line->chars, lineLength * 2, PoolStrings, 1);
            if (!line->chars) {
                EmptyString(line);
                --lineCount;
                continue;
            }
            line->capacity = uint16_t(lineLength);
        }
        line->length = uint16_t(lineLength);
        if (lineLength && source->chars)
            memcpy(line->chars, source->chars + first, lineLength * 2);
        --lineCount;
        stored = 1;
    }
    return stored;
}

void GetCString(char *destination, const EngineString *string)
{
    if (!string || !string->chars)
        return;

    uint32_t length = string->length;
    if (!destination) {
        destination = textBuffer;
        if (length > sizeof(textBuffer) - 1)
            length = sizeof(textBuffer) - 1;
    }
    for (uint32_t i = 0; i < length; ++i)
        destination[i] = char(string->chars[i] & 0xFF);
    destination[length] = 0;
}

bool32 CompareStrings(const EngineString *a, const EngineString *b, bool32 exact)
{
    if (!a || !b || a->length != b->length)
        return 0;
    if (!a->length)
        return 1;
    if (!a->chars || !b->chars)
        return 0;

    for (uint32_t i = 0; i < a->length; ++i) {
        uint16_t x = a->chars[i];
        uint16_t y = b->chars[i];
        if (x == y)
            continue;
        if (exact || (x != uint16_t(y + 32) && y != uint16_t(x + 32)))
            return 0;
    }
    return 1;
}

namespace {

// Characters of a UTF-16LE strings file, behind its two-byte mark.
void ReadUtf16Strings(EngineString *string, OpenFileState *file)
{
    uint32_t units = file->size >= 2 ? uint32_t(file->size) / 2 - 1 : 0;
    ResizeString(string, units);
    if (!string->chars)
        return;

    units = string->capacity;
    int32_t got = units ? ReadBytes(file, string->chars, int32_t(units * 2)) : 0;
    uint32_t count = got > 0 ? uint32_t(got) / 2 : 0;
    uint8_t *bytes = reinterpret_cast<uint8_t *>(string->chars);
    for (uint32_t i = 0; i < count; ++i)
        string->chars[i] = uint16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8));
    string->length = uint16_t(count);
}

// Characters of a UTF-8 strings file, from the current position (start bytes in) to its end.
void ReadUtf8Strings(EngineString *string, OpenFileState *file, uint32_t start)
{
    uint32_t fileSize = file->size > 0 ? uint32_t(file->size) : 0;
    ResizeString(string, fileSize);
    if (!string->chars)
        return;
    string->length = 0;

    uint8_t buffer[4096];
    uint32_t filled = 0;
    uint32_t pos = 0;
    uint32_t remaining = fileSize > start ? fileSize - start : 0;
    uint32_t length = 0;
    uint32_t capacity = string->capacity;
    while (length < capacity) {
        // Keep a whole sequence in the buffer while the file has more bytes.
        if (filled - pos < 6 && remaining) {
            memmove(buffer, buffer + pos, filled - pos);
            filled -= pos;
            pos = 0;
            uint32_t want = sizeof(buffer) - filled;
            if (want > remaining)
                want = remaining;
            int32_t got = ReadBytes(file, buffer + filled, int32_t(want));
            if (got <= 0 || uint32_t(got) > want) {
                remaining = 0;
            }
            else {
                filled += uint32_t(got);
                remaining -= uint32_t(got);
            }
        }
        if (pos >= filled)
            break;

        uint32_t span = Utf8SequenceLength[buffer[pos]];
        if (span > filled - pos)
            span = filled - pos; // cut short by the end of the file
        string->chars[length++] = DecodeSequence(buffer + pos, span, false);
        pos += span;
    }
    string->length = uint16_t(length);
}

} // namespace

void LoadStringList(EngineString *string, const char *name)
{
    if (!string || !name)
        return;

    char path[64];
    if (snprintf(path, sizeof(path), "Data/Strings/%s", name) >= int32_t(sizeof(path))) {
        PrintLog(LogNormal, "Strings file name too long: %s", name);
        return;
    }

    OpenFileState file = {};
    if (!OpenFile(&file, path, FileModeRead))
        return;

    uint8_t mark[2] = {0, 0};
    int32_t got = file.size >= 2 ? ReadBytes(&file, mark, 2) : 0;
    if (got == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        ReadUtf16Strings(string, &file);
    }
    else if (got == 2 && mark[0] == 0xEF && mark[1] == 0xBB) {
        uint8_t third = 0;
        ReadBytes(&file, &third, 1);
        ReadUtf8Strings(string, &file, 3);
    }
    else {
        Seek(&file, 0);
        ReadUtf8Strings(string, &file, 0);
    }
    CloseFile(&file);
}
