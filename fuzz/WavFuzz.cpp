// Fuzz target: any bytes as a WAV sound effect, through the loader; every sample it produced is
// then read, and the sound is played through the mixer once.

#include <cstddef>
#include <cstdint>

#include "Audio/AudioDevice.hpp"
#include "Audio/SoundEffects.hpp"
#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/SoundFX/Fuzz.wav", data, size);

    LoadSfx("Fuzz.wav", 1, SCOPE_STAGE);
    const SfxInfo &sfx = sfxList[0];
    FuzzCheck(sfx.scope == SCOPE_STAGE || sfx.scope == SCOPE_NONE, "the slot takes the scope it was given");
    FuzzCheck(sfx.samples || sfx.sampleCount == 0, "a slot without samples has no sample count");
    volatile float sum = 0.0f;
    for (uint64_t i = 0; sfx.samples && i < sfx.sampleCount; ++i)
        sum = sum + sfx.samples[i];

    if (sfx.scope == SCOPE_STAGE) {
        const int32_t channel = PlaySfx(0, size & 1 ? 1 : 0, 0);
        SetChannelAttributes((uint8_t)channel, 1.0f, 0.0f, 0.75f);
        float buffer[512];
        MixAudioChannels(buffer, 512);
    }
    return 0;
}
