// Fuzz target: any bytes as a music file: the stream loader opens it, then the stream is decoded
// buffer by buffer to its end (a looping one for a bounded number of buffers).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"
#include "FuzzSupport.hpp"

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
    if (!audioInitialized)
        InitAudioChannels(); // the channels and the stream buffer, as the device's first start leaves them
    engineCore.streamsEnabled = 1;

    // Start and loop points from the last bytes, so the seeks are explored too.
    const int32_t start = size > 2 ? data[size - 1] * 97 : 0;
    const int32_t loopPoint = size > 2 ? (data[size - 2] & 1) * data[size - 2] * 131 : 0;
    const int32_t channel = PlayStream("Fuzz.ogg", 0, start, loopPoint, 0);
    for (int32_t buffer = 0; buffer < 256 && channel >= 0 && ChannelStateOf(channels[channel]) == ChannelStream; ++buffer)
        UpdateStreamBuffer(channel);
    (void)GetChannelPos(0);
    CloseMusicDecoder();
    return 0;
}
