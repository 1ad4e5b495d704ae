#pragma once
// Starting corpora for the fuzz targets, written with the test fixtures' format writers.
// A target foo (fuzz/FooFuzz.cpp) takes its seeds from fuzz/FooSeeds.cpp:
//
//   #include "FuzzSeeds.hpp"
//   KOBU_FUZZ_SEEDS(foo) { seeds.push_back(WriteFoo(...)); }
//
// The seed program collects every such block and writes each seed into the target's corpus.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzSeedList = std::vector<std::string>;
using FuzzSeedWriter = void (*)(FuzzSeedList &seeds);

struct FuzzSeedSource {
    const char *target;
    FuzzSeedWriter writer;
};

inline std::vector<FuzzSeedSource> &FuzzSeedSources()
{
    static std::vector<FuzzSeedSource> sources;
    return sources;
}

struct FuzzSeedRegistration {
    FuzzSeedRegistration(const char *target, FuzzSeedWriter writer) { FuzzSeedSources().push_back({target, writer}); }
};

#define KOBU_FUZZ_SEEDS(target)                                                                  \
    static void target##FuzzSeeds(FuzzSeedList &seeds);                                          \
    static const FuzzSeedRegistration target##FuzzSeedRegistration(#target, target##FuzzSeeds); \
    static void target##FuzzSeeds(FuzzSeedList &seeds)

// A writer's bytes as a seed.
inline std::string FuzzSeedBytes(const std::vector<uint8_t> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Pixel-like filler for seeds: runs of a counter mixed with pseudo-random bytes, masked.
inline std::vector<uint8_t> FuzzSeedPattern(size_t count, uint32_t seed, uint8_t mask)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = (uint8_t)(((i / 7) % 3 ? (seed >> 24) : i) & mask);
    }
    return bytes;
}
