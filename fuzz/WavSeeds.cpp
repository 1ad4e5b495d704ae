// Seeds of the WAV reader's fuzz target: 8- and 16-bit files, stereo, extra chunks, a long data size.

#include "FuzzSeeds.hpp"
#include "fixtures/WavWriter.hpp"

KOBU_FUZZ_SEEDS(wav)
{
    seeds.push_back(WriteWav(WavSamples16({-32768, 0, 32767, 1000, -1000})));
    WavWriteOptions eight;
    eight.bitsPerSample = 8;
    seeds.push_back(WriteWav(WavSamples8({0, 128, 255, 7}), eight));
    WavWriteOptions stereo;
    stereo.channels = 2;
    stereo.chunksBeforeData = {{"fact", std::string(4, '\x02')}};
    seeds.push_back(WriteWav(WavSamples16({1, -1, 2, -2}), stereo));
    WavWriteOptions list;
    list.chunksBeforeData = {{"LIST", std::string(20, 'i')}};
    list.dataSize = 100000;
    seeds.push_back(WriteWav(WavSamples16({5, 6, 7}), list));
}
