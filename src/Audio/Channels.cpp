// The audio state every part of the engine shares: the channels, the lock and the device state.

#include "Audio/AudioDevice.hpp"

#include <cstring>

#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/Storage.hpp"

ChannelInfo channels[CHANNEL_COUNT];
uint8_t audioDeviceState = 0;
uint8_t audioInitialized = 0;
std::mutex audioLock;
float interpolationTable[1024];

void InitAudioChannels()
{
    // Zeroed state is ChannelFree; soundID -1 is what FirstFreeChannel looks for.
    for (ChannelInfo &channel : channels) {
        memset(&channel, 0, sizeof(channel));
        channel.soundID = -1;
    }
    for (int32_t i = 0; i < 1024; ++i)
        interpolationTable[i] = (float)i / 1024.0f;

    SfxInfo &stream = sfxList[STREAM_SFX_SLOT];
    stream.hash = HashName("Stream Channel 0");
    stream.maxConcurrentPlays = 1;
    stream.scope = SCOPE_GLOBAL;
    stream.sampleCount = STREAM_BUFFER_FLOATS;
    // The stream buffer comes from the music pool. The flag is set last, so AudioDevice::Init
    // repeats this setup only after Release clears it.
    AllocStorage(&stream.samples, STREAM_BUFFER_FLOATS * sizeof(float), PoolMusic, 0);
    audioInitialized = 1;
}

ChannelInfo *GetChannel(uint8_t channel)
{
    // For example, 15 gives the last record and 16 gives null.
    return channel < CHANNEL_COUNT ? &channels[channel] : nullptr;
}
