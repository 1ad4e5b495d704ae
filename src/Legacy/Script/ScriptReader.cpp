/*
 * Serves a data file byte by byte through a 4096-byte block. StartScriptReader binds the reader at
 * the file's read position. NextScriptByte takes bytes from the block and calls RefillScriptReader
 * once the block is used up. SeekScriptReader moves the file and empties the block. The next
 * byte's file position is blockStart plus blockIndex.
 */
#include "Legacy/Script/ScriptReader.hpp"

namespace Legacy {

void StartScriptReader(ScriptReader &reader, OpenFileState *file)
{
    reader.file = file;
    reader.blockStart = file->readPos;
    reader.blockLength = 0;
    reader.blockIndex = 0;
    reader.ended = false;
}

int32_t RefillScriptReader(ScriptReader &reader)
{
    // Moving past the consumed block keeps blockStart equal to the file position of block[0].
    reader.blockStart += reader.blockLength;
    reader.blockLength = 0;
    reader.blockIndex = 0;
    const int32_t left = reader.file->size - reader.blockStart;
    // Once ended, the reader stays ended until a seek. A failing or empty read ends it as well.
    if (reader.ended || left <= 0) {
        reader.ended = true;
        return -1;
    }
    const int32_t want = left < (int32_t)sizeof(reader.block) ? left : (int32_t)sizeof(reader.block);
    const int32_t got = ReadBytes(reader.file, reader.block, want);
    if (got <= 0) {
        reader.ended = true;
        return -1;
    }
    reader.blockLength = got;
    // Index 1, because byte 0 is returned from here directly.
    reader.blockIndex = 1;
    return reader.block[0];
}

void SeekScriptReader(ScriptReader &reader, int32_t position)
{
    Seek(reader.file, position);
    // The position is taken from the file after Seek, so blockStart matches wherever Seek left it.
    reader.blockStart = reader.file->readPos;
    reader.blockLength = 0;
    reader.blockIndex = 0;
    reader.ended = false;
}

int32_t ReadScriptInt32(ScriptReader &reader)
{
    uint32_t value = 0;
    // A missing byte leaves its bits 0. For example, bytes 01 02 followed by the end of the file
    // give 0x0201.
    for (int32_t b = 0; b < 4; ++b) {
        const int32_t byte = NextScriptByte(reader);
        if (byte >= 0)
            value |= (uint32_t)byte << (8 * b);
    }
    return (int32_t)value;
}

int32_t ReadScriptUInt16(ScriptReader &reader)
{
    int32_t value = 0;
    for (int32_t b = 0; b < 2; ++b) {
        const int32_t byte = NextScriptByte(reader);
        if (byte >= 0)
            value |= byte << (8 * b);
    }
    return value;
}

} // namespace Legacy
