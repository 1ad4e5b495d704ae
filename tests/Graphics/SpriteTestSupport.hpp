#pragma once
// Shared set-up of the sprite tests: the pools, a clean surface and animation table around each
// test, and helpers that write sheets and sprite files into the test's own data folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Storage.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "fixtures/AnimationWriter.hpp"
#include "fixtures/GifWriter.hpp"
#include "support/TempDir.hpp"

inline void ResetSpriteState()
{
    if (!storagePools[PoolStage].data) {
        storageInitFailPool = -1;
        InitStorage();
    }
    ReleaseAllSpriteResources();
    ResetStorage(PoolStage);
    ResetStorage(PoolTemp);
}

// A sheet of width x height pixels where pixel (x, y) is pattern(x, y), saved as a sprite sheet.
template <typename Pattern>
inline void SaveSheet(const std::string &name, int32_t width, int32_t height, Pattern pattern)
{
    std::vector<uint8_t> pixels((size_t)width * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[(size_t)y * width + x] = (uint8_t)pattern(x, y);
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010101u;
    const std::vector<uint8_t> gif = WriteGif(width, height, pixels, palette);
    WriteWholeFile("Data/Sprites/" + name, std::string(gif.begin(), gif.end()));
}

inline void SaveSpriteFile(const std::string &name, const SpriteFileSpec &spec)
{
    const std::vector<uint8_t> bytes = WriteSpriteFile(spec);
    WriteWholeFile("Data/Sprites/" + name, std::string(bytes.begin(), bytes.end()));
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSpriteState(); }
    void TearDown() override { ResetSpriteState(); }
    TempDir dir{"sprites"};
};
