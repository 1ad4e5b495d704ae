#pragma once
// Shared set-up of the audio tests: fresh pools, channels and sound slots on the headless output,
// sound files written as loose data files, and buffers pulled by hand.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Audio/AudioDevice.hpp"
#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Storage.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/SceneWriters.hpp"

// Back to a silent engine: no output, every slot and channel free, the stream buffer in a fresh
// music pool, the volumes at 1.
inline void ResetAudioState()
{
    AudioDevice::Release();
    Platform::Headless::Reset();
    if (!storagePools[PoolMusic].data)
        InitStorage();
    for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
        ResetStorage(p);
    memset(sfxList, 0, sizeof(sfxList));
    InitAudioChannels();
    engineCore.streamsEnabled = 1;
    engineCore.streamVolume = 1.0f;
    engineCore.sfxVolume = 1.0f;
    streamLoaderHook = nullptr;
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override { ResetAudioState(); }
    void TearDown() override
    {
        AudioDevice::Release();
        for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p)
            ResetStorage(p);
        memset(sfxList, 0, sizeof(sfxList));
        memset(channels, 0, sizeof(channels));
        for (ChannelInfo &channel : channels)
            channel.soundID = -1;
        engineCore = EngineCoreState{};
        Platform::Headless::Reset();
    }

    // Mixes one buffer of the given frames as the output would.
    std::vector<float> Mix(int32_t frames = 1024)
    {
        std::vector<float> buffer((size_t)frames * 2, 123.0f);
        MixAudioOutput(buffer.data(), (int32_t)buffer.size());
        return buffer;
    }

    // Pulls buffers until floatCount floats are mixed.
    std::vector<float> MixFloats(size_t floatCount)
    {
        std::vector<float> out;
        while (out.size() < floatCount) {
            std::vector<float> buffer = Mix();
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        out.resize(floatCount);
        return out;
    }

    // A sound slot holding these samples, as a loader would leave it.
    uint16_t AddSamples(uint16_t slot, const std::vector<float> &samples, uint8_t maxPlays = 4,
                        uint8_t scope = SCOPE_GLOBAL)
    {
        SfxInfo &sfx = sfxList[slot];
        sfx.scope = scope;
        sfx.maxConcurrentPlays = maxPlays;
        sfx.hash = HashName(("slot" + std::to_string(slot)).c_str());
        AllocStorage(&sfx.samples, (uint32_t)(samples.size() * sizeof(float)), PoolSfx, 0);
        if (!samples.empty())
            memcpy(sfx.samples, samples.data(), samples.size() * sizeof(float));
        sfx.sampleCount = samples.size();
        return slot;
    }

    DataFileScope dataFiles;
};
