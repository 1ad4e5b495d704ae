// Seeds of the png target: one small picture of each colour type, in several data chunks.

#include "FuzzSeeds.hpp"
#include "fixtures/PngWriter.hpp"

KOBU_FUZZ_SEEDS(png)
{
    std::vector<uint32_t> palette(16);
    for (uint32_t i = 0; i < 16; ++i)
        palette[i] = i * 0x0F0E0Du;
    const uint8_t types[] = {0, 2, 3, 4, 6};
    for (uint8_t type : types) {
        PngWriteOptions options;
        options.colourType = type;
        options.idatChunkSize = 97;
        if (type == 3) {
            options.palette = palette;
            options.transparency = {0, 128, 255};
        }
        const int32_t channels = PngChannels(type);
        seeds.push_back(FuzzSeedBytes(
            WritePng(9, 7, FuzzSeedPattern((size_t)(9 * 7 * channels), type, type == 3 ? 0x0F : 0xFF), options)));
    }
}
