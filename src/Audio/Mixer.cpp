// The mixer: every playing channel summed into one buffer of float stereo frames, on the audio
// thread under audioLock. Sound effects step through their mono samples at the channel's 16.16
// speed with linear interpolation; the stream plays its interleaved buffer and refills it at the
// end. Nothing is clamped: sums above 1.0 reach the output as they are.

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Audio/MixerWide.hpp"
#include "Audio/MusicStream.hpp"
#include "Core/EngineCore.hpp"

namespace {

struct Gains {
    float left;
    float right;
};

Gains ChannelGains(const ChannelInfo &channel, float masterVolume)
{
    const float pan = ChannelLoad(channel.pan);
    const float volume = ChannelLoad(channel.volume);
    Gains gains;
    if (pan < 0.0f) {
        gains.left = volume;
        gains.right = volume * (1.0f + pan);
    }
    else {
        gains.left = volume * (1.0f - pan);
        gains.right = volume;
    }
    gains.left *= masterVolume;
    gains.right *= masterVolume;
    return gains;
}

// A negative speed is not a step through the samples: such a channel holds its place.
inline uint32_t ChannelSpeed(const ChannelInfo &channel)
{
    const int32_t speed = ChannelLoad(channel.speed);
    return speed > 0 ? (uint32_t)speed : 0;
}

void MixEffect(ChannelInfo &channel, float *__restrict out, int32_t frames, float masterVolume)
{
    const Gains gains = ChannelGains(channel, masterVolume);
    const float *__restrict samples = channel.samples;
    const uint64_t count = samples ? channel.sampleCount : 0;
    const uint32_t speed = ChannelSpeed(channel);
    const int32_t loop = ChannelLoad(channel.loop);
    // A loop point at or past the end goes back to the first sample.
    const uint64_t loopStart = (uint64_t)(uint32_t)loop < count ? (uint64_t)(uint32_t)loop : 0;
    uint64_t position = ChannelLoad(channel.position);
    uint32_t fraction = 0; // restarts with every buffer

    // Past the last sample: the sound ends (true), or goes on from its loop point, the position
    // reduced until it lies inside the samples.
    auto reachEnd = [&]() {
        if (position < count)
            return false;
        if (loop == -1) {
            ChannelStore(channel.state, ChannelFree);
            ChannelStore(channel.soundID, -1);
            return true;
        }
        position = count ? loopStart + (position - count) % (count - loopStart) : 0;
        return false;
    };

    int32_t frame = 0;
    while (frame < frames && count) {
        if (reachEnd())
            return; // it adds nothing more
        if (speed == 0x10000) {
            // The recorded rate: no fraction, every sample once.
            uint64_t run = count - position;
            if (run > (uint64_t)(frames - frame))
                run = (uint64_t)(frames - frame);
            const float *source = samples + position;
            float *target = out + 2 * frame;
            for (uint64_t i = 0; i < run; ++i) {
                target[2 * i] += source[i] * gains.left;
                target[2 * i + 1] += source[i] * gains.right;
            }
            frame += (int32_t)run;
            position += run;
            continue;
        }

        // While the next sample lies inside, interpolate towards it. The frames of that stretch
        // are counted first: the phase (position and fraction in 16.16) then needs no checks.
        if (position + 1 < count) {
            const uint64_t inside = ((count - 1 - position) << 16) - fraction;
            uint64_t run = speed ? (inside + speed - 1) / speed : (uint64_t)(frames - frame);
            if (run > (uint64_t)(frames - frame))
                run = (uint64_t)(frames - frame);
            const float *__restrict base = samples + position;
            float *__restrict target = out + 2 * frame;
            // Slowed down, most of the stretch goes eight frames a step where the processor can.
            const uint64_t wide = (uint64_t)InterpolateWide(target, base, count - position, fraction, speed,
                                                            (int32_t)run, gains.left, gains.right);
            uint64_t phase = fraction + wide * speed;
            for (uint64_t i = wide; i < run; ++i) {
                const uint64_t index = phase >> 16;
                const float a = base[index];
                // interpolationTable[f >> 6], worked out: (f >> 6) / 1024 is exact in a float.
                const float weight = (float)(int32_t)((phase >> 6) & 1023) * (1.0f / 1024.0f);
                const float sample = a + (base[index + 1] - a) * weight;
                target[2 * i] += sample * gains.left;
                target[2 * i + 1] += sample * gains.right;
                phase += speed;
            }
            position += phase >> 16;
            fraction = (uint32_t)(phase & 0xFFFF);
            frame += (int32_t)run;
        }
        if (frame < frames && position + 1 == count) {
            // The last sample has no partner: it interpolates with itself.
            const float sample = samples[position];
            out[2 * frame] += sample * gains.left;
            out[2 * frame + 1] += sample * gains.right;
            const uint32_t step = speed + fraction;
            fraction = step & 0xFFFF;
            position += step >> 16;
            ++frame;
        }
    }
    if (!reachEnd())
        ChannelStore(channel.position, (uint32_t)position);
}

void MixStream(int32_t index, ChannelInfo &channel, float *__restrict out, int32_t frames, float masterVolume)
{
    const Gains gains = ChannelGains(channel, masterVolume);
    const float *samples = channel.samples;
    const uint64_t count = channel.sampleCount;
    if (!samples || count < 2)
        return;
    const uint32_t speed = ChannelSpeed(channel);
    uint64_t position = ChannelLoad(channel.position);
    uint32_t fraction = 0;

    for (int32_t frame = 0; frame < frames; ++frame) {
        if (position + 1 >= count) {
            // The buffer is played: the next one is decoded here, under the lock.
            UpdateStreamBuffer(index);
            position = position >= count ? (position - count) % count : 0;
        }
        out[2 * frame] += samples[position] * gains.left;
        out[2 * frame + 1] += samples[position + 1] * gains.right;
        const uint32_t step = speed + fraction;
        fraction = step & 0xFFFF;
        position += 2 * (uint64_t)(step >> 16);
    }
    if (position >= count) {
        UpdateStreamBuffer(index);
        position = (position - count) % count;
    }
    ChannelStore(channel.position, (uint32_t)position);
}

} // namespace

void MixAudioChannels(float *buffer, int32_t floatCount)
{
    if (!buffer || floatCount <= 0)
        return;
    memset(buffer, 0, (size_t)floatCount * sizeof(float));
    const int32_t frames = floatCount / 2;
    const float sfxVolume = ChannelLoad(engineCore.sfxVolume);
    const float streamVolume = ChannelLoad(engineCore.streamVolume);

    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        ChannelInfo &channel = channels[c];
        const uint8_t state = ChannelStateOf(channel);
        if (state == ChannelSfx)
            MixEffect(channel, buffer, frames, sfxVolume);
        else if (state == ChannelStream)
            MixStream(c, channel, buffer, frames, streamVolume);
    }
}
