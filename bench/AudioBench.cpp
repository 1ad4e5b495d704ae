// The mixer against SDL's own mixing of float audio, and the time of one music stream refill.
//
//   BM_MixChannels/Ours/<speed %>  MixAudioChannels: 16 effect channels into one 1024-frame buffer
//   BM_MixChannels/Peer/<speed %>  SDL_MixAudioFormat (AUDIO_F32SYS) adding the same 16 channels'
//                                   stereo floats, already rendered, into one 1024-frame buffer
//   BM_StreamRefill/Ours           UpdateStreamBuffer: 1024 Vorbis frames decoded and halved
// Both sides of the pair report frames of every channel as items, so the ratio is a throughput ratio.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"
#include "fixtures/SceneWriters.hpp"
#include "fixtures/VorbisWriter.hpp"

namespace {

constexpr int32_t Frames = 1024;
constexpr int32_t Floats = 2 * Frames;
constexpr uint32_t SoundLength = 1 << 18; // samples of each effect: long enough to loop rarely

// Fresh pools, channels and 16 looping effects of different pitch, pan and volume at the speed.
void SetUpEffects(int64_t speedPercent)
{
    if (!storagePools[PoolSfx].data)
        InitStorage();
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
        ResetStorage(p);
    memset(sfxList, 0, sizeof(sfxList));
    InitAudioChannels();
    engineCore.sfxVolume = 1.0f;
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        SfxInfo &sfx = sfxList[c];
        sfx.scope = SCOPE_GLOBAL;
        sfx.maxConcurrentPlays = 1;
        sfx.sampleCount = SoundLength;
        AllocStorage(&sfx.samples, SoundLength * sizeof(float), PoolSfx, 0);
        for (uint32_t i = 0; i < SoundLength; ++i)
            sfx.samples[i] = 0.2f * (float)std::sin(0.001 * (c + 1) * i);
        const int32_t channel = PlaySfx((uint16_t)c, 1, 0);
        SetChannelAttributes((uint8_t)channel, 0.5f + 0.1f * (float)c, -0.8f + 0.1f * (float)c,
                             (float)speedPercent / 100.0f);
    }
}

void MixChannelsOurs(benchmark::State &state)
{
    SetUpEffects(state.range(0));
    std::vector<float> buffer(Floats);
    for (auto _ : state) {
        MixAudioChannels(buffer.data(), Floats);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames * CHANNEL_COUNT);
    state.counters["goal"] = 1.5;
}

void MixChannelsPeer(benchmark::State &state)
{
    // Each channel's stereo floats for one buffer, as the engine's mixer would add them.
    SetUpEffects(state.range(0));
    std::vector<std::vector<float>> rendered(CHANNEL_COUNT, std::vector<float>(Floats));
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        ChannelInfo saved[CHANNEL_COUNT];
        memcpy(saved, channels, sizeof(saved));
        for (int32_t other = 0; other < CHANNEL_COUNT; ++other) {
            if (other != c)
                channels[other].state = ChannelFree;
        }
        MixAudioChannels(rendered[c].data(), Floats);
        memcpy(channels, saved, sizeof(saved));
    }
    std::vector<float> buffer(Floats);
    for (auto _ : state) {
        memset(buffer.data(), 0, sizeof(float) * Floats);
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c)
            SDL_MixAudioFormat((Uint8 *)buffer.data(), (const Uint8 *)rendered[c].data(), AUDIO_F32SYS,
                               sizeof(float) * Floats, SDL_MIX_MAXVOLUME);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Frames * CHANNEL_COUNT);
}

void StreamRefill(benchmark::State &state)
{
    // The stream loads from a loose file in a folder of its own.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kobu-bench-stream";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    WriteDataFile("Data/Music/Bench.ogg", WriteVorbis(VorbisTestTone(44100 * 4, 2, 44100), 2, 44100, 0.5f));

    SetUpEffects(100);
    engineCore.streamsEnabled = 1;
    const int32_t channel = PlayStream("Bench.ogg", 0, 0, 1, 0);
    if (channel < 0 || channels[channel].state != ChannelStream)
        state.SkipWithError("the stream did not load");
    for (auto _ : state)
        UpdateStreamBuffer(channel);
    state.SetItemsProcessed(state.iterations() * Frames);
    CloseMusicDecoder();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

} // namespace

// Each speed's Ours right before its Peer, so bench/ratios measures them back to back.
BENCHMARK(MixChannelsOurs)->Name("BM_MixChannels/Ours")->Arg(100);
BENCHMARK(MixChannelsPeer)->Name("BM_MixChannels/Peer")->Arg(100);
BENCHMARK(MixChannelsOurs)->Name("BM_MixChannels/Ours")->Arg(50);
BENCHMARK(MixChannelsPeer)->Name("BM_MixChannels/Peer")->Arg(50);
BENCHMARK(StreamRefill)->Name("BM_StreamRefill/Ours");
