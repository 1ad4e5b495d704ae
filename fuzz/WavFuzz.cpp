// Fuzz target: any bytes through the WAV sound-effect reader, then every sample it produced is read.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/Storage.hpp"
#include "FuzzSupport.hpp"

SfxInfo sfxList[SFX_COUNT];

// A stand-in name hash: any stable 16 bytes serve the slot lookups.
HashMD5 HashName(const char *name)
{
    HashMD5 hash{};
    for (size_t i = 0; name && name[i]; ++i)
        hash.bytes[i % 16] = (uint8_t)(hash.bytes[i % 16] * 31 + (uint8_t)name[i]);
    return hash;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetFuzzInput(data, size);
    ResetStorage(PoolSfx);
    memset(sfxList, 0, sizeof(sfxList));

    // The name's last letter decides whether the header is read at all: both ways.
    ReadSfxFile(size & 1 ? "Fuzz.wav" : "Fuzz.WAV", 0, 1, SCOPE_GLOBAL);
    LoadSfx("Fuzz.bin", 2, SCOPE_STAGE);
    for (int32_t slot = 0; slot < 2; ++slot) {
        const SfxInfo &sfx = sfxList[slot];
        volatile float sum = 0.0f;
        for (uint64_t i = 0; sfx.samples && i < sfx.sampleCount; ++i)
            sum = sum + sfx.samples[i];
    }
    return 0;
}
