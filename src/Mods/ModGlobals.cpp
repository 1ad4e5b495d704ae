// The game's global-variable block as mods see it, and the mods' own blocks filled from files.

#include <algorithm>

#include "Core/DataFile.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Storage.hpp"
#include "Mods/ModQueries.hpp"

void *GetGlobals()
{
    return globalVariables;
}

void RegisterGlobalVariablesFromFile(const char *path, void **globals, int32_t size)
{
    if (!globals)
        return;
    if (size < 0)
        size = 0;
    AllocStorage(globals, (uint32_t)size, PoolStage, true);

    OpenFileState file{};
    if (!path || !OpenFile(&file, path, FileModeRead))
        return;
    // A block that could not be allocated gets nothing; the file is still read through.
    int32_t *block = (int32_t *)*globals;
    const int64_t words = block ? size / 4 : 0;

    if (globalVariables) {
        // Bytes read so far: past the end every value reads as 0, so a long run of values there
        // is settled at once instead of read one by one.
        int64_t position = 1;
        const int32_t entryCount = ReadInt8(&file);
        for (int32_t e = 0; e < entryCount; ++e) {
            const int64_t offset = ReadInt32(&file, 0);
            const int64_t count = ReadInt32(&file, 0);
            position += 8;
            for (int64_t v = 0; v < count; ++v) {
                if (position >= file.size) {
                    const int64_t first = std::max<int64_t>(offset + v, 0);
                    const int64_t last = std::min<int64_t>(offset + count, words);
                    for (int64_t w = first; w < last; ++w)
                        block[w] = 0;
                    break;
                }
                const int32_t value = ReadInt32(&file, 0);
                position += 4;
                const int64_t word = offset + v;
                if (word >= 0 && word < words)
                    block[word] = value;
            }
        }
    }
    CloseFile(&file);
}
