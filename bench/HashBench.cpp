// Name hashes against the reference libraries on the same buffers.
//
// Naming convention for every side-by-side benchmark (bench/ratios pairs them):
//   BM_<Name>/Ours/<size>   the engine's code
//   BM_<Name>/Peer/<size>   the reference implementation
// Both report bytes processed, so the ratio is a throughput ratio. Goal: the CRC-32 of a text at
// least as fast as zlib's over the same bytes (ours also finds the text's end).

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>
#include <zlib.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Core/Hash.hpp"

namespace {

const int64_t kSizes[] = {64, 4096, 1 << 20, 16 << 20};

// Non-zero pseudo-random bytes with a terminator after size bytes, so the same buffer
// serves the text-based CRC-32 as well.
const std::vector<uint8_t> &Buffer(size_t size)
{
    static std::vector<uint8_t> buffers[4];
    for (size_t i = 0; i < 4; ++i) {
        if ((int64_t)size != kSizes[i])
            continue;
        std::vector<uint8_t> &buffer = buffers[i];
        if (buffer.empty()) {
            buffer.resize(size + 1);
            uint32_t x = 0x9E3779B9u;
            for (size_t j = 0; j < size; ++j) {
                x = x * 1664525u + 1013904223u;
                buffer[j] = (uint8_t)((x >> 24) | 1);
            }
            buffer[size] = 0;
        }
        return buffer;
    }
    static std::vector<uint8_t> empty(1, 0);
    return empty;
}

void Md5Ours(benchmark::State &state)
{
    const size_t size = (size_t)state.range(0);
    const std::vector<uint8_t> &buffer = Buffer(size);
    uint8_t digest[16];
    for (auto _ : state) {
        Md5Hash(digest, buffer.data(), (int32_t)size);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
}

void Md5Peer(benchmark::State &state)
{
    const size_t size = (size_t)state.range(0);
    const std::vector<uint8_t> &buffer = Buffer(size);
    uint8_t digest[16];
    for (auto _ : state) {
        MD5(buffer.data(), size, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
}

void Crc32Ours(benchmark::State &state)
{
    const size_t size = (size_t)state.range(0);
    const std::vector<uint8_t> &buffer = Buffer(size);
    uint32_t crc = 0;
    for (auto _ : state) {
        Crc32Text(&crc, reinterpret_cast<const char *>(buffer.data()));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
    state.counters["goal"] = 1.0;
}

void Crc32Peer(benchmark::State &state)
{
    const size_t size = (size_t)state.range(0);
    const std::vector<uint8_t> &buffer = Buffer(size);
    uLong crc = 0;
    for (auto _ : state) {
        crc = crc32(0L, buffer.data(), (uInt)size);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
}

void RegisterPair(const char *name, void (*ours)(benchmark::State &), void (*peer)(benchmark::State &))
{
    const std::string base = std::string("BM_") + name;
    for (int64_t size : kSizes) {
        benchmark::RegisterBenchmark((base + "/Ours").c_str(), ours)->Arg(size);
        benchmark::RegisterBenchmark((base + "/Peer").c_str(), peer)->Arg(size);
    }
}

const int registered = [] {
    RegisterPair("Md5", Md5Ours, Md5Peer);
    RegisterPair("Crc32", Crc32Ours, Crc32Peer);
    return 0;
}();

} // namespace
