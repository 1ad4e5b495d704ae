#pragma once
// Reads an open data file in blocks for the script compilers and bytecode readers, keeping the
// position of the next byte so a reader can go back to it.

#include <cstdint>

#include "Core/DataFile.hpp"

namespace Legacy {

struct ScriptReader {
    OpenFileState *file = nullptr;
    int32_t blockStart = 0;  // file position of block[0]
    int32_t blockLength = 0;
    int32_t blockIndex = 0;
    bool ended = false;      // the file gave no more bytes
    uint8_t block[4096];
};

void StartScriptReader(ScriptReader &reader, OpenFileState *file);
// Refills the block; -1 at the end of the file.
int32_t RefillScriptReader(ScriptReader &reader);
// Goes back (or forward) to a file position; the next byte read is the one there.
void SeekScriptReader(ScriptReader &reader, int32_t position);

// The next byte, or -1 at the end of the file.
inline int32_t NextScriptByte(ScriptReader &reader)
{
    if (reader.blockIndex < reader.blockLength)
        return reader.block[reader.blockIndex++];
    return RefillScriptReader(reader);
}

// Bytes read so far.
inline int32_t ScriptReaderPosition(const ScriptReader &reader) { return reader.blockStart + reader.blockIndex; }

inline bool ScriptReaderAtEnd(const ScriptReader &reader)
{
    return reader.ended || ScriptReaderPosition(reader) >= reader.file->size;
}

// Little-endian values; bytes past the end read as 0.
int32_t ReadScriptInt32(ScriptReader &reader);
int32_t ReadScriptUInt16(ScriptReader &reader);

} // namespace Legacy
