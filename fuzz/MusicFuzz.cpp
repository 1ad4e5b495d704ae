// Fuzz target: any bytes as a music file: the stream loader opens it, then the stream is decoded
// buffer by buffer to its end (a looping one for a bounded number of buffers), partly through the
// mixer.

#include <cstddef>
#include <cstdint>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Music/Fuzz.ogg", data, size);
    engineCore.streamsEnabled = 1;

    // Start and loop points from the last bytes, so the seeks are explored too.
    const int32_t start = size > 2 ? data[size - 1] * 97 : 0;
    const int32_t loopPoint = size > 2 ? (data[size - 2] & 1) * data[size - 2] * 131 : 0;
    const int32_t channel = PlayStream("Fuzz.ogg", 0, start, loopPoint, 0);
    FuzzCheck(channel == 0, "a named channel is taken");
    float buffer[2048];
    MixAudioChannels(buffer, 2048);
    for (int32_t refill = 0; refill < 256 && ChannelStateOf(channels[0]) == ChannelStream; ++refill)
        UpdateStreamBuffer(0);
    (void)GetChannelPos(0);
    CloseMusicDecoder();
    return 0;
}
