#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>

#include "Core/Crc32.hpp"
#include "Core/Hash.hpp"

namespace {

std::vector<uint8_t> Bytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t &b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = (uint8_t)(seed >> 24);
    }
    return bytes;
}

uint32_t Zlib(uint32_t crc, const uint8_t *data, size_t length)
{
    return (uint32_t)crc32_z(crc, data, length);
}

// Every way of running the CRC against zlib: each length up to a few folding blocks (with every
// tail), from misaligned starts, continued from a running value, and long runs.
TEST(Crc32, EveryPathMatchesZlib)
{
    const std::vector<uint8_t> bytes = Bytes(3 << 20, 7);
    using Run = uint32_t (*)(uint32_t, const void *, size_t);
    const struct {
        const char *name;
        Run run;
    } paths[] = {{"update", Crc32Update}, {"tables", Crc32UpdateTables}, {"folded", Crc32UpdateFolded}};
    for (const auto &path : paths) {
        SCOPED_TRACE(path.name);
        for (size_t offset : {0, 1, 5, 15}) {
            for (size_t length = 0; length <= 300; ++length) {
                const uint8_t *start = bytes.data() + offset;
                ASSERT_EQ(path.run(0, start, length), Zlib(0, start, length)) << length << " from " << offset;
                ASSERT_EQ(path.run(0x9D3A1C2Bu, start, length), Zlib(0x9D3A1C2Bu, start, length)) << length;
            }
        }
        for (size_t length : {4095, 4096, 65536 + 13, 3 << 20})
            EXPECT_EQ(path.run(0, bytes.data(), length), Zlib(0, bytes.data(), length)) << length;
        // A run split anywhere continues to the same value.
        for (size_t split : {0, 17, 64, 1000}) {
            const uint32_t first = path.run(0, bytes.data(), split);
            EXPECT_EQ(path.run(first, bytes.data() + split, 5000 - split), Zlib(0, bytes.data(), 5000)) << split;
        }
    }
    if (!Crc32Folds())
        GTEST_LOG_(INFO) << "this processor has no carry-less multiplication: the folded path ran the tables";
}

TEST(Crc32, LongTextsAcrossTheScanningSlices)
{
    // Texts around the 32 KiB slices the terminator is looked for in.
    std::vector<uint8_t> bytes = Bytes(100000, 3);
    for (uint8_t &b : bytes)
        b |= 1; // no terminator inside
    for (size_t length : {32767, 32768, 32769, 65536, 99999}) {
        std::string text(bytes.begin(), bytes.begin() + (ptrdiff_t)length);
        uint32_t crc = 0;
        Crc32Text(&crc, text.c_str());
        EXPECT_EQ(crc, Zlib(0, bytes.data(), length)) << length;
    }
}

} // namespace
