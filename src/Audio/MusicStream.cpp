#include "Audio/MusicStream.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include <vorbis/vorbisfile.h>

#include "Audio/AudioDevice.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"

char streamFilePath[64];
int32_t streamStartPos = 0;
int32_t streamLoopPoint = 0;
uint8_t *streamFileData = nullptr;
int32_t streamFileSize = 0;
void (*streamLoaderHook)() = nullptr;

namespace {

OggVorbis_File musicDecoder;
bool decoderOpen = false;
// False when "Data/Music/" and the name did not fit streamFilePath: the load fails as for a
// missing file.
bool streamPathFits = false;
// Read position of the decoder in the file image.
int64_t imageCursor = 0;
std::atomic<int64_t> decoderPosition{-1};

// Joined before anything else starts a stream, rescans the mods, compacts the music pool or
// closes the decoder; and at the latest when the program ends.
struct LoaderThread {
    std::thread thread;
    ~LoaderThread()
    {
        if (thread.joinable())
            thread.join();
    }
} streamLoader;

// The decoder reads the file image through its owner variable, so it follows a compaction.
size_t ReadImage(void *destination, size_t size, size_t count, void *)
{
    if (!streamFileData || size == 0 || imageCursor >= streamFileSize)
        return 0;
    const size_t items = std::min(count, (size_t)(streamFileSize - imageCursor) / size);
    memcpy(destination, streamFileData + imageCursor, items * size);
    imageCursor += (int64_t)(items * size);
    return items;
}

int SeekImage(void *, ogg_int64_t offset, int whence)
{
    const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? imageCursor : streamFileSize;
    const int64_t target = base + offset;
    if (target < 0 || target > streamFileSize)
        return -1;
    imageCursor = target;
    return 0;
}

long TellImage(void *)
{
    return (long)imageCursor;
}

const ov_callbacks ImageCallbacks = {ReadImage, SeekImage, nullptr, TellImage};

void PublishPosition()
{
    decoderPosition.store(decoderOpen ? (int64_t)ov_pcm_tell(&musicDecoder) : -1, std::memory_order_release);
}

// Decodes 2048 floats into the stream buffer, going back to the loop point at the end of a
// looping stream. At the end of a stream that does not loop the rest of the buffer is silent; the
// result is false when nothing at all was left to decode, so the last frames play out first.
bool FillStreamBuffer(int32_t channel)
{
    float *buffer = sfxList[STREAM_SFX_SLOT].samples;
    if (!buffer)
        return false;

    int32_t filled = 0;
    bool ended = false;
    bool seekedToLoop = false; // no frames since the last loop seek
    while (filled < STREAM_BUFFER_FLOATS) {
        float **pcm = nullptr;
        int link = 0;
        const long frames =
            decoderOpen ? ov_read_float(&musicDecoder, &pcm, (STREAM_BUFFER_FLOATS - filled) / 2, &link) : 0;
        if (frames == OV_HOLE)
            continue; // an interruption in the data: decoding goes on after it
        if (frames > 0) {
            const vorbis_info *info = ov_info(&musicDecoder, link);
            const float *left = pcm[0];
            const float *right = info && info->channels > 1 ? pcm[1] : pcm[0]; // mono fills both sides
            for (long i = 0; i < frames; ++i) {
                buffer[filled++] = left[i];
                buffer[filled++] = right[i];
            }
            seekedToLoop = false;
            continue;
        }
        // The end of the stream (or data that cannot be decoded).
        if (decoderOpen && ChannelLoad(channels[channel].loop) == 1 && !seekedToLoop
            && ov_pcm_seek(&musicDecoder, streamLoopPoint) == 0) {
            seekedToLoop = true;
            continue;
        }
        ended = true;
        break;
    }
    if (ended)
        memset(buffer + filled, 0, (size_t)(STREAM_BUFFER_FLOATS - filled) * sizeof(float));
    for (int32_t i = 0; i < STREAM_BUFFER_FLOATS; ++i)
        buffer[i] *= 0.5f;
    PublishPosition();
    return filled > 0;
}

int32_t LoadStreamThread(int32_t channel)
{
    if (streamLoaderHook)
        streamLoaderHook();
    LoadStream(channel);
    return 0;
}

int32_t ChooseStreamChannel(uint32_t channel)
{
    if (channel < (uint32_t)CHANNEL_COUNT)
        return (int32_t)channel;
    if (const int32_t idle = FirstFreeChannel(); idle >= 0)
        return idle;
    int32_t chosen = -1;
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        if (ChannelStateOf(channels[c]) == ChannelStreamLoading)
            continue;
        if (chosen < 0 || channels[c].sampleCount < channels[chosen].sampleCount)
            chosen = c;
    }
    return chosen;
}

} // namespace

void CloseMusicDecoder()
{
    if (decoderOpen)
        ov_clear(&musicDecoder);
    decoderOpen = false;
    decoderPosition.store(-1, std::memory_order_release);
}

int64_t MusicDecoderPosition()
{
    return decoderPosition.load(std::memory_order_acquire);
}

void Audio::JoinStreamLoader()
{
    if (streamLoader.thread.joinable())
        streamLoader.thread.join();
}

int32_t PlayStream(const char *name, uint32_t channel, int32_t startSample, int32_t loopPoint, bool32 loadOnThread)
{
    if (!engineCore.streamsEnabled)
        return -1;
    // One stream at a time: a load still running finishes before this one starts.
    Audio::JoinStreamLoader();

    const int32_t chosen = ChooseStreamChannel(channel);
    if (chosen < 0)
        return -1;

    std::lock_guard<std::mutex> lock(audioLock);
    // Every other channel of the stream stops before the decoder it reads is closed.
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        if (c != chosen && ChannelLoad(channels[c].soundID) == STREAM_SFX_SLOT) {
            ChannelStore(channels[c].state, ChannelFree);
            ChannelStore(channels[c].soundID, -1);
        }
    }

    ChannelInfo &target = channels[chosen];
    ChannelStore(target.soundID, STREAM_SFX_SLOT);
    target.priority = 255;
    ChannelStore(target.state, ChannelStreamLoading);
    ChannelStore(target.pan, 0.0f);
    ChannelStore(target.volume, 1.0f);
    ChannelStore(target.position, 0u);
    ChannelStore(target.loop, loopPoint != 0 ? 1 : 0);
    target.samples = sfxList[STREAM_SFX_SLOT].samples;
    target.sampleCount = STREAM_BUFFER_FLOATS;
    ChannelStore(target.speed, 0x10000);

    const int written = snprintf(streamFilePath, sizeof(streamFilePath), "Data/Music/%s", name ? name : "");
    streamPathFits = name && written >= 0 && written < (int)sizeof(streamFilePath);
    streamStartPos = startSample;
    streamLoopPoint = loopPoint;

    if (loadOnThread) {
        try {
            streamLoader.thread = std::thread(LoadStreamThread, chosen);
            return chosen;
        }
        catch (...) {
            // No thread to be had: the stream loads here instead.
        }
    }
    LoadStream(chosen);
    return chosen;
}

void LoadStream(int32_t channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    ChannelInfo &target = channels[channel];
    if (ChannelStateOf(target) != ChannelStreamLoading)
        return;

    CloseMusicDecoder();

    bool loaded = false;
    OpenFileState file = {};
    if (streamPathFits && OpenFile(&file, streamFilePath, FileModeRead)) {
        streamFileSize = file.size;
        // A file larger than the free room of the pool is not read.
        AllocStorage(&streamFileData, (uint32_t)(streamFileSize > 0 ? streamFileSize : 0), PoolMusic, 0);
        streamFileSize = streamFileData && streamFileSize > 0 ? ReadBytes(&file, streamFileData, streamFileSize) : 0;
        CloseFile(&file);
        loaded = streamFileSize > 0;
    }

    if (loaded) {
        imageCursor = 0;
        decoderOpen = ov_open_callbacks(&imageCursor, &musicDecoder, nullptr, 0, ImageCallbacks) == 0;
    }
    if (!decoderOpen) {
        // Missing, empty or undecodable: the channel stops, keeping soundID 255. A stop that came
        // meanwhile stays as it is.
        uint8_t expected = ChannelStreamLoading;
        std::atomic_ref<uint8_t>(target.state).compare_exchange_strong(expected, ChannelFree);
        return;
    }

    if (streamStartPos != 0)
        ov_pcm_seek(&musicDecoder, streamStartPos);
    // Nothing to decode after the start: a silent buffer, and the stream ends at the next refill.
    FillStreamBuffer(channel);
    uint8_t expected = ChannelStreamLoading;
    std::atomic_ref<uint8_t>(target.state).compare_exchange_strong(expected, ChannelStream);
}

void UpdateStreamBuffer(int32_t channel)
{
    if (channel < 0 || channel >= CHANNEL_COUNT)
        return;
    if (!FillStreamBuffer(channel)) {
        ChannelStore(channels[channel].state, ChannelFree);
        ChannelStore(channels[channel].soundID, -1);
    }
}

double GetVideoStreamTime()
{
    const int64_t position = MusicDecoderPosition();
    if (ChannelStateOf(channels[0]) == ChannelStream && audioDeviceState != 0 && audioInitialized && position >= 0)
        return (double)position / 44100.0;
    return -1.0;
}

void CompactMusicPool()
{
    Audio::JoinStreamLoader();
    std::lock_guard<std::mutex> lock(audioLock);
    CompactStorage(PoolMusic);
    // The stream buffer may have moved: the channels that play it hold a copy of its address.
    for (ChannelInfo &channel : channels) {
        if (ChannelLoad(channel.soundID) == STREAM_SFX_SLOT)
            channel.samples = sfxList[STREAM_SFX_SLOT].samples;
    }
}
