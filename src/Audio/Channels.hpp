#pragma once
// The 16 mixing channels. Each plays a sound effect (mono samples of a sound slot) or the music
// stream (interleaved stereo in the stream buffer); the mixer sums them on the audio thread.
//
// Threads: the mixer holds audioLock for a whole buffer; playing, starting a stream, stopping a
// sound and clearing the sound tables take it too. Pausing, resuming, stopping one channel, the
// channel attributes, the focus pause, the reload and the music loader write without it, so the
// fields they share with the mixer (state, position, soundID, loop, volume, pan, speed) are read
// and written through ChannelLoad / ChannelStore. A channel in ChannelStreamLoading belongs to the
// music loader thread: the mixer skips it, and pause, resume and stop leave it alone.

#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr int32_t CHANNEL_COUNT = 16;

enum ChannelStateValue : uint8_t {
    ChannelFree = 0,
    ChannelSfx = 1,
    ChannelStream = 2,
    ChannelStreamLoading = 3, // belongs to the music loader thread
    ChannelPausedBit = 0x40,  // added to ChannelSfx or ChannelStream while paused
};

struct ChannelInfo {
    float *samples;       // a copy of the slot's samples (or the stream buffer), not a pool owner
    float pan;            // -1 left only .. 1 right only
    float volume;         // 0 .. 4
    int32_t speed;        // 16.16 step through the samples per output frame
    uint64_t sampleCount; // floats in samples
    uint32_t position;    // index of the next float to play
    int32_t playIndex;    // the slot's play counter when this play started
    int32_t loop;         // effect: -1 once, else the sample to go on from; stream: 1 loops, 0 stops
    int16_t soundID;      // sound slot; -1 none; 255 the music stream
    uint8_t priority;     // 255 for streams
    uint8_t state;        // ChannelStateValue
};

// Mods read these records: the layout is fixed.
static_assert(sizeof(ChannelInfo) == 48);
static_assert(offsetof(ChannelInfo, pan) == 8 && offsetof(ChannelInfo, speed) == 16);
static_assert(offsetof(ChannelInfo, sampleCount) == 24 && offsetof(ChannelInfo, position) == 32);
static_assert(offsetof(ChannelInfo, loop) == 40 && offsetof(ChannelInfo, soundID) == 44);
static_assert(offsetof(ChannelInfo, priority) == 46 && offsetof(ChannelInfo, state) == 47);

extern ChannelInfo channels[CHANNEL_COUNT];

// The mods' accessor: the channel's record, or null past the last channel.
ChannelInfo *GetChannel(uint8_t channel);

// Reads and writes of a channel field that another thread may touch at the same time.
template <typename T>
inline T ChannelLoad(const T &field)
{
    return std::atomic_ref<T>(const_cast<T &>(field)).load(std::memory_order_acquire);
}

template <typename T, typename U>
inline void ChannelStore(T &field, U value)
{
    std::atomic_ref<T>(field).store((T)value, std::memory_order_release);
}

inline uint8_t ChannelStateOf(const ChannelInfo &channel)
{
    return ChannelLoad(channel.state);
}

// The first channel without a sound that is not loading a stream; -1 when there is none.
inline int32_t FirstFreeChannel()
{
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        if (ChannelLoad(channels[c].soundID) == -1 && ChannelStateOf(channels[c]) != ChannelStreamLoading)
            return c;
    }
    return -1;
}

// The one way to change a channel's state byte without the audio lock: clears clearBits, then sets
// setBits, unless the channel is loading a stream (then nothing changes and the result is false).
// Stopping is ChangeChannelState(channel, 0xFF, 0); pausing sets ChannelPausedBit, resuming clears it.
inline bool ChangeChannelState(ChannelInfo &channel, uint8_t clearBits, uint8_t setBits)
{
    std::atomic_ref<uint8_t> state(channel.state);
    uint8_t current = state.load(std::memory_order_acquire);
    do {
        if (current == ChannelStreamLoading)
            return false;
    } while (!state.compare_exchange_weak(current, (uint8_t)((current & ~clearBits) | setBits), std::memory_order_acq_rel));
    return true;
}
