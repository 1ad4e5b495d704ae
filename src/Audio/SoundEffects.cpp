// Sound-effect slots and every operation on the mixing channels.

#include "Audio/SoundEffects.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"

// Indexed by sound id. PlaySfx copies samples and sampleCount from a record and counts its plays
// in playCount.
SfxInfo sfxList[SFX_COUNT];

namespace {

// The highest speed whose 16.16 form still fits an int32.
constexpr float MaxChannelSpeed = 32767.0f;

// A free channel's soundID is -1, which no slot number from 0 to 65535 equals.
inline bool PlaysSlot(const ChannelInfo &channel, int32_t slot)
{
    return ChannelLoad(channel.soundID) == slot;
}

// The paused bit is masked off, so a paused effect channel still counts as an effect.
inline bool IsEffectState(uint8_t state)
{
    return (state & ~ChannelPausedBit) == ChannelSfx;
}

// Every field zero, soundID -1: a free channel. Caller holds audioLock.
void ClearChannel(ChannelInfo &channel)
{
    ChannelStore(channel.state, ChannelFree);
    ChannelStore(channel.soundID, -1);
    channel.samples = nullptr;
    ChannelStore(channel.pan, 0.0f);
    ChannelStore(channel.volume, 0.0f);
    ChannelStore(channel.speed, 0);
    channel.sampleCount = 0;
    ChannelStore(channel.position, 0u);
    channel.playIndex = 0;
    ChannelStore(channel.loop, 0);
    channel.priority = 0;
}

// Caller holds audioLock: the effect channels (paused ones too) let go of their samples.
void StopEffectChannels()
{
    for (ChannelInfo &channel : channels) {
        if (IsEffectState(ChannelStateOf(channel))) {
            ChannelStore(channel.soundID, -1);
            ChannelStore(channel.state, ChannelFree);
        }
    }
}

// Tries three choices in order and returns -1 when all fail. First, when the slot is already at
// its instance limit, its oldest instance. Second, a free channel. Third, the channel of lower
// priority with the fewest samples. The choice is made before PlaySfx takes audioLock.
int32_t ChooseEffectChannel(uint16_t sfx, uint8_t priority)
{
    // Too many instances already: the oldest one is taken over.
    int32_t instances = 0;
    for (const ChannelInfo &channel : channels)
        instances += PlaysSlot(channel, sfx);
    if (instances >= sfxList[sfx].maxConcurrentPlays) {
        int32_t chosen = -1;
        int32_t oldest = 0;
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
            const ChannelInfo &channel = channels[c];
            if (!PlaysSlot(channel, sfx) || ChannelStateOf(channel) == ChannelStreamLoading)
                continue;
            // Each instance keeps the playCount it started at. With playCount 10 and instances
            // started at 6 and 8, the ages are 4 and 2, so the first is taken over.
            const int32_t age = sfxList[sfx].playCount - channel.playIndex;
            if (age >= 1 && age > oldest) {
                oldest = age;
                chosen = c;
            }
        }
        if (chosen >= 0)
            return chosen;
    }

    if (const int32_t idle = FirstFreeChannel(); idle >= 0)
        return idle;

    // Every channel busy: the shortest sound of lower priority gives way.
    int32_t chosen = -1;
    // Only strictly lower priorities qualify. With equal lengths, the earliest channel wins
    // because the comparison is strict.
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        const ChannelInfo &channel = channels[c];
        if (channel.priority >= priority || ChannelStateOf(channel) == ChannelStreamLoading)
            continue;
        if (chosen < 0 || channel.sampleCount < channels[chosen].sampleCount)
            chosen = c;
    }
    return chosen;
}

} // namespace

// Linear search by name hash. The lowest matching slot wins, and SFX_NONE means no match.
uint16_t GetSfx(const char *name)
{
    const HashMD5 hash = HashName(name);
    for (int32_t slot = 0; slot < SFX_COUNT; ++slot) {
        if (sfxList[slot].hash == hash)
            return (uint16_t)slot;
    }
    return SFX_NONE;
}

// Returns the channel index, or -1 when the id is out of range, the slot is free, or no channel
// can be taken.
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority)
{
    if (sfx >= SFX_COUNT || sfxList[sfx].scope == SCOPE_NONE)
        return -1;
    const int32_t chosen = ChooseEffectChannel(sfx, priority);
    if (chosen < 0)
        return -1;

    SfxInfo &slot = sfxList[sfx];
    std::lock_guard<std::mutex> lock(audioLock);
    ChannelInfo &channel = channels[chosen];
    channel.samples = slot.samples;
    channel.sampleCount = slot.sampleCount;
    ChannelStore(channel.state, ChannelSfx);
    ChannelStore(channel.position, 0u);
    ChannelStore(channel.volume, 1.0f);
    ChannelStore(channel.pan, 0.0f);
    // 1.0 in 16.16 fixed point, which is normal speed.
    ChannelStore(channel.speed, 0x10000);
    ChannelStore(channel.soundID, (int16_t)sfx);
    // A loopPoint of 0 is stored as -1, a loopPoint of 1 as 0, and any other value as itself: 5000
    // stays 5000.
    ChannelStore(channel.loop, loopPoint == 0 ? -1 : loopPoint == 1 ? 0 : (int32_t)loopPoint);
    channel.priority = priority;
    // The first play gets index 0. The post-increment gives each play its own index for the age
    // test in ChooseEffectChannel.
    channel.playIndex = slot.playCount++;
    return chosen;
}

// Matches on soundID alone, so channels in any state, paused ones included, are cleared.
void StopSfx(uint16_t sfx)
{
    std::lock_guard<std::mutex> lock(audioLock);
    for (ChannelInfo &channel : channels) {
        if (PlaysSlot(channel, sfx))
            ClearChannel(channel);
    }
}

// Volume is clamped to 0..4 and pan to -1..1. A speed of 0 or below leaves the speed as it was.
// Otherwise speed 1.5 is stored as 98304.
void SetChannelAttributes(uint8_t channel, float volume, float pan, float speed)
{
    if (channel >= CHANNEL_COUNT)
        return;
    ChannelInfo &target = channels[channel];
    ChannelStore(target.volume, volume < 0.0f ? 0.0f : volume > 4.0f ? 4.0f : volume);
    ChannelStore(target.pan, pan < -1.0f ? -1.0f : pan > 1.0f ? 1.0f : pan);
    if (speed > 0.0f) {
        if (speed > MaxChannelSpeed)
            speed = MaxChannelSpeed;
        ChannelStore(target.speed, (int32_t)(speed * 65536.0f));
    }
}

void StopChannel(uint32_t channel)
{
    if (channel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[channel], 0xFF, ChannelFree);
}

void PauseChannel(uint32_t channel)
{
    if (channel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[channel], 0, ChannelPausedBit);
}

void ResumeChannel(uint32_t channel)
{
    if (channel < (uint32_t)CHANNEL_COUNT)
        ChangeChannelState(channels[channel], ChannelPausedBit, 0);
}

SfxInfo *GetSfxEntry(uint16_t sfx)
{
    return sfx < SFX_COUNT ? &sfxList[sfx] : nullptr;
}

// The whole state is compared, paused bit included, so a paused instance is not counted.
bool32 IsSfxPlaying(uint16_t sfx)
{
    for (const ChannelInfo &channel : channels) {
        if (ChannelStateOf(channel) == ChannelSfx && PlaysSlot(channel, sfx))
            return 1;
    }
    return 0;
}

bool32 ChannelActive(uint32_t channel)
{
    if (channel >= (uint32_t)CHANNEL_COUNT)
        return 0;
    return (ChannelStateOf(channels[channel]) & 0x3F) != 0;
}

// A stream channel reports the music decoder's position, with a negative position reported as 0.
// States other than sfx and stream, paused ones included, report 0.
uint32_t GetChannelPos(uint32_t channel)
{
    if (channel >= (uint32_t)CHANNEL_COUNT)
        return 0;
    switch (ChannelStateOf(channels[channel])) {
        case ChannelSfx: return ChannelLoad(channels[channel].position);
        case ChannelStream: {
            const int64_t position = MusicDecoderPosition();
            return position >= 0 ? (uint32_t)position : 0;
        }
        default: return 0;
    }
}

#if KOBU_LEGACY
void StopAllSfx()
{
    std::lock_guard<std::mutex> lock(audioLock);
    for (ChannelInfo &channel : channels) {
        if (ChannelStateOf(channel) == ChannelSfx)
            ClearChannel(channel);
    }
}
#endif

// Channels are stopped under the same lock before any record is zeroed. The loop ends before
// STREAM_SFX_SLOT, so slot 255 is kept.
void ClearGlobalSfx()
{
    std::lock_guard<std::mutex> lock(audioLock);
    StopEffectChannels();
    for (int32_t slot = 0; slot < STREAM_SFX_SLOT; ++slot) {
        if (sfxList[slot].scope == SCOPE_GLOBAL)
            memset(&sfxList[slot], 0, sizeof(SfxInfo));
    }
}

void ClearStageSfx()
{
    std::lock_guard<std::mutex> lock(audioLock);
    StopEffectChannels();
    for (int32_t slot = 0; slot < SFX_COUNT; ++slot) {
        // Frees SCOPE_STAGE slots and any scope above it, across all 256 slots.
        if (sfxList[slot].scope >= SCOPE_STAGE)
            memset(&sfxList[slot], 0, sizeof(SfxInfo));
    }
}

void ClearAllSfx()
{
    std::lock_guard<std::mutex> lock(audioLock);
    StopEffectChannels();
    // Zeroes every record except slot 255, whatever its scope.
    for (int32_t slot = 0; slot < STREAM_SFX_SLOT; ++slot)
        memset(&sfxList[slot], 0, sizeof(SfxInfo));
}
