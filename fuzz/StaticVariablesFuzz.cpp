// Fuzz target: any bytes as a class's static-variable file, through LoadStaticVariables into heap
// blocks of exactly their size (so AddressSanitizer sees any byte written past them), from offsets
// 4 and 0, and through RegisterStaticVariables into the stage pool.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Core/Hash.hpp"
#include "Core/Storage.hpp"
#include "FuzzClasses.hpp"
#include "FuzzSupport.hpp"
#include "Scene/StaticVariables.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    const HashMD5 hash = HashName(FuzzClassNames[1]);
    char path[64];
    StaticVariablePath(path, sizeof(path), hash);
    FuzzDataFile(path, data, size);

    const uint32_t sizes[] = {200, 5, 1};
    for (uint32_t blockSize : sizes) {
        uint8_t *block = (uint8_t *)malloc(blockSize);
        LoadStaticVariables(block, blockSize, hash, blockSize > 4 ? 4 : 0);
        free(block);
    }
    void *statics = nullptr;
    RegisterStaticVariables(&statics, FuzzClassNames[1], 200);
    FreeStorage(&statics);
    return 0;
}
