// Seeds of the gif target: plain, interlaced with a comment extension, and with a local palette.

#include "FuzzSeeds.hpp"
#include "fixtures/GifWriter.hpp"

KOBU_FUZZ_SEEDS(gif)
{
    std::vector<uint32_t> palette(256);
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010203u;
    GifWriteOptions plain;
    seeds.push_back(FuzzSeedBytes(WriteGif(16, 16, FuzzSeedPattern(256, 1, 0x0F), palette, plain)));
    GifWriteOptions interlaced;
    interlaced.interlace = true;
    interlaced.beforeImage.push_back(GifExtension(0xFE, {',', ',', 0x21, 0x3B}));
    seeds.push_back(FuzzSeedBytes(WriteGif(13, 11, FuzzSeedPattern(143, 2, 0xFF), palette, interlaced)));
    GifWriteOptions local;
    local.localPalette = palette;
    seeds.push_back(FuzzSeedBytes(WriteGif(64, 64, FuzzSeedPattern(4096, 3, 0xFF), palette, local)));
}
