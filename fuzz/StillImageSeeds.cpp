// Seeds of the stillimage target: a picture of the one size the image texture takes, and one of
// another size.

#include "FuzzSeeds.hpp"
#include "fixtures/PngWriter.hpp"

KOBU_FUZZ_SEEDS(stillimage)
{
    PngWriteOptions options;
    options.colourType = 0;
    // Grey bands: small once compressed, within the fuzzer's input length.
    std::vector<uint8_t> bands((size_t)1024 * 512);
    for (size_t i = 0; i < bands.size(); ++i)
        bands[i] = (uint8_t)((i % 1024) / 64 * 16);
    seeds.push_back(FuzzSeedBytes(WritePng(1024, 512, bands, options)));
    options.colourType = 2;
    seeds.push_back(FuzzSeedBytes(WritePng(17, 9, FuzzSeedPattern((size_t)17 * 9 * 3, 2, 0xFF), options)));
}
