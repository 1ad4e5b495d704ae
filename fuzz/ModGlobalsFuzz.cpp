// Fuzz target: any bytes as a mod's global-variable file, through RegisterGlobalVariablesFromFile
// into blocks of several sizes while the game has its global-variable block. The blocks live in
// the stage pool, where AddressSanitizer cannot see a write past one, so the target checks the
// game's block (allocated just before) is left alone and no value lands past the mod's words.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/LogicLibrary.hpp"
#include "Core/Storage.hpp"
#include "FuzzSupport.hpp"
#include "Mods/ModQueries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Game/ModGlobals.bin", data, size);

    uint8_t *gameGlobals = nullptr;
#if KOBU_LEGACY
    RegisterGlobalVariables((void **)&gameGlobals, 64, nullptr);
#else
    RegisterGlobalVariables((void **)&gameGlobals, 64);
#endif
    FuzzCheck(gameGlobals != nullptr, "the game's global block was not allocated");
    memset(gameGlobals, 0xA5, 64);
    for (int32_t blockSize : {0, 6, 40}) {
        int32_t *block = nullptr;
        RegisterGlobalVariablesFromFile("Data/Game/ModGlobals.bin", (void **)&block, blockSize);
        // A block's trailing bytes past its last whole word are never written either.
        if (block && blockSize % 4)
            FuzzCheck(((uint8_t *)block)[blockSize - 1] == 0, "a value landed past the block's words");
        FreeStorage(&block);
    }
    for (int32_t b = 0; b < 64; ++b)
        FuzzCheck(gameGlobals[b] == 0xA5, "a mod's global-variable file wrote outside its block");
    FuzzCheck(GetGlobals() == gameGlobals, "a mod's global block became the game's");
    FreeStorage(&gameGlobals);
    globalVariables = nullptr;
    return 0;
}
