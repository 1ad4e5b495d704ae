// Loading sound effects: WAV files read whole into float samples in PoolSfx.
//
// The reader keeps the format's old shortcuts, which game files rely on: a file whose name does not
// end in "v" is refused, the bits per sample are always the word at byte 34, the "data" tag is
// looked for in the 16 words after the first chunk, and every file plays as mono at 44100 Hz
// (a stereo file plays its interleaved samples one after the other).

#include <cstdio>
#include <cstring>

#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"

namespace {

constexpr int32_t DataTagSearchWords = 16;

inline uint32_t Tag(const char *text)
{
    return (uint32_t)(uint8_t)text[0] | (uint32_t)(uint8_t)text[1] << 8 | (uint32_t)(uint8_t)text[2] << 16
           | (uint32_t)(uint8_t)text[3] << 24;
}

// Reads count bytes of samples and turns them into floats in place: the raw bytes go to the end of
// the float block, and each float is written behind the bytes still to be read.
void ReadSamples(OpenFileState *file, float *samples, uint32_t sampleCount, int32_t bitsPerSample)
{
    const uint32_t bytes = bitsPerSample == 8 ? sampleCount : sampleCount * 2;
    uint8_t *raw = (uint8_t *)samples + (size_t)sampleCount * sizeof(float) - bytes;
    const int32_t read = ReadBytes(file, raw, (int32_t)bytes);
    if (read < (int32_t)bytes)
        memset(raw + (read > 0 ? read : 0), 0, bytes - (uint32_t)(read > 0 ? read : 0));

    if (bitsPerSample == 8) {
        for (uint32_t i = 0; i < sampleCount; ++i)
            samples[i] = (float)((int32_t)raw[i] - 128) * 0.0078125f;
    }
    else {
        for (uint32_t i = 0; i < sampleCount; ++i) {
            const int16_t value = (int16_t)(raw[2 * i] | raw[2 * i + 1] << 8);
            samples[i] = (float)value * 0.000030517578125f * 0.75f;
        }
    }
}

} // namespace

void ReadSfxFile(const char *name, uint8_t slot, uint8_t maxConcurrentPlays, uint8_t scope)
{
    if (!name)
        name = "";
    char path[128];
    const int written = snprintf(path, sizeof(path), "Data/SoundFX/%s", name);
    const HashMD5 hash = HashName(name);

    OpenFileState file = {};
    if (written < 0 || written >= (int)sizeof(path) || !OpenFile(&file, path, FileModeRead)) {
        PrintLog(LogError, "Unable to open sfx: %s", name);
        return;
    }

    // The slot is taken from here on: a failure below leaves it silent.
    SfxInfo &sfx = sfxList[slot];
    sfx.scope = scope;
    sfx.hash = hash;
    sfx.maxConcurrentPlays = maxConcurrentPlays;
    sfx.samples = nullptr;
    sfx.sampleCount = 0;

    const char last = path[strlen(path) - 1];
    if (last != 'v' && last != 'V') {
        PrintLog(LogError, "Could not find header in sfx: %s", name);
        CloseFile(&file);
        return;
    }
    if ((uint32_t)ReadInt32(&file, 0) != Tag("RIFF")) {
        PrintLog(LogError, "Invalid header in sfx: %s", name);
        CloseFile(&file);
        return;
    }

    ReadInt32(&file, 0); // RIFF size
    ReadInt32(&file, 0); // form type
    ReadInt32(&file, 0); // first chunk id
    const uint32_t firstChunkSize = (uint32_t)ReadInt32(&file, 0);
    Seek(&file, 34);
    const int32_t bitsPerSample = ReadInt16(&file);

    const uint64_t dataSearch = 20 + (uint64_t)firstChunkSize;
    Seek(&file, dataSearch > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)dataSearch);
    bool found = false;
    for (int32_t w = 0; w < DataTagSearchWords && !found; ++w)
        found = (uint32_t)ReadInt32(&file, 0) == Tag("data");
    if (!found || (bitsPerSample != 8 && bitsPerSample != 16)) {
        PrintLog(LogError, "Unable to read sfx: %s", name);
        CloseFile(&file);
        return;
    }

    // The data size cannot claim more bytes than the file holds after it.
    uint32_t dataSize = (uint32_t)ReadInt32(&file, 0);
    const int32_t left = file.size - file.readPos;
    if (dataSize > (uint32_t)(left > 0 ? left : 0))
        dataSize = (uint32_t)(left > 0 ? left : 0);
    const uint32_t sampleCount = bitsPerSample == 8 ? dataSize : dataSize / 2;

    // A block of 4 GiB or more is beyond any pool: no samples, as for a full pool.
    const uint64_t bytes = (uint64_t)sampleCount * sizeof(float);
    if (bytes <= 0xFFFFFFF0u)
        AllocStorage(&sfx.samples, (uint32_t)bytes, PoolSfx, 0);
    if (sfx.samples) {
        sfx.sampleCount = sampleCount;
        ReadSamples(&file, sfx.samples, sampleCount, bitsPerSample);
    }
    CloseFile(&file);
}

void LoadSfx(const char *name, uint8_t maxConcurrentPlays, uint8_t scope)
{
    for (int32_t slot = 0; slot < SFX_COUNT; ++slot) {
        if (sfxList[slot].scope == SCOPE_NONE) {
            ReadSfxFile(name, (uint8_t)slot, maxConcurrentPlays, scope);
            return;
        }
    }
}

#if KOBU_LEGACY
void LoadSfxToSlot(const char *name, uint8_t slot, uint8_t scope)
{
    if (sfxList[slot].scope == SCOPE_NONE)
        ReadSfxFile(name, slot, 1, scope);
}
#endif
