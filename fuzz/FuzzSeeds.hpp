#pragma once
// Starting corpora for the fuzz targets, written with the test fixtures' format writers.
// A target foo (fuzz/FooFuzz.cpp) takes its seeds from fuzz/FooSeeds.cpp:
//
//   #include "FuzzSeeds.hpp"
//   KOBU_FUZZ_SEEDS(foo) { seeds.push_back(WriteFoo(...)); }
//
// The seed program collects every such block and writes each seed into the target's corpus.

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
