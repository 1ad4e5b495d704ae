/*
 * Checks the static-variable loader against files built by a test writer: the exact bytes the
 * writer emits, the hashed file path, where each entry type lands in a caller's block, that
 * nothing is written past that block, and the register call that allocates and fills a buffer.
 * Each test writes a file through Write, which names it by PathOf, then loads it by the same
 * name's hash, so writer and loader must agree on both the path and the layout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/Hash.hpp"
#include "Core/Storage.hpp"
#include "Scene/StaticVariables.hpp"
#include "fixtures/PackFixture.hpp"
#include "fixtures/SceneWriters.hpp"
#include "support/TempDir.hpp"

namespace {

// Stage storage is set up on first use and reset before and after each test, so buffers from one
// test do not carry over into the next.
class StaticVariables : public testing::Test {
protected:
    void SetUp() override
    {
        if (!storagePools[PoolStage].data)
            InitStorage();
        ResetStorage(PoolStage);
    }
    void TearDown() override { ResetStorage(PoolStage); }

    // Builds the path from the name's hash into a 64-byte buffer; the load calls receive this same
    // hash.
    static std::string PathOf(const char *name)
    {
        char path[64];
        StaticVariablePath(path, sizeof(path), HashName(name));
        return path;
    }
    // ASSERT_TRUE inside a void helper only returns from the helper on failure, so the calling
    // test goes on and its later checks fail instead.
    static void Write(const char *name, const std::vector<StaticVariableEntry> &entries)
    {
        ASSERT_TRUE(WriteDataFile(PathOf(name), WriteStaticVariables(entries)));
    }

    TempDir dir{"staticvars"};
    DataFileScope files;
};

// An entry that carries values: the writer marks it by setting 0x80 in the type byte and adds a
// value count and the values themselves.
StaticVariableEntry Values(uint8_t type, uint32_t arraySize, std::vector<int64_t> values)
{
    StaticVariableEntry entry;
    entry.type = type;
    entry.arraySize = arraySize;
    entry.withValues = true;
    entry.values = std::move(values);
    return entry;
}

// An entry with no values: the writer emits only the type byte and the array size.
StaticVariableEntry Plain(uint8_t type, uint32_t arraySize)
{
    StaticVariableEntry entry;
    entry.type = type;
    entry.arraySize = arraySize;
    return entry;
}

TEST_F(StaticVariables, WriterOutputDecodedByHand)
{
    // Each entry is a type byte and a little-endian array size; an entry with values adds a
    // little-endian count and then the values at the type's width. Type 0 takes 1 byte (7) and
    // type 2 takes 4 (1000 is E8 03 00 00).
    const std::string bytes = WriteStaticVariables({Values(0, 1, {7}), Values(2, 1, {1000}), Plain(9, 3)});
    const unsigned char expected[] = {'O', 'B', 'J', 0,
                                      0x80, 1, 0, 0, 0, 1, 0, 0, 0, 7,
                                      0x82, 1, 0, 0, 0, 1, 0, 0, 0, 0xE8, 0x03, 0, 0,
                                      0x09, 3, 0, 0, 0};
    EXPECT_EQ(bytes, std::string((const char *)expected, sizeof(expected)));
}

TEST_F(StaticVariables, FileNameSwapsTheDigitsOfEachHashByte)
{
    EXPECT_EQ(PathOf("abc"), "Data/Objects/Static/09100589C32DF40B6D69F3D7821EF727.bin");
}

// Each case ends with a one-byte probe value 0xAB: where it lands shows the offset reached.
TEST_F(StaticVariables, OffsetsFollowTheAlignmentAndSizeOfEachType)
{
    struct Case {
        const char *name;
        int32_t start;
        std::vector<StaticVariableEntry> entries;
        int32_t probeAt;
        const char *logged;
    };
    // Two 2-byte values against an array size of 4: from offset 4 they end at 8, so the probe
    // shows that the walk moves by the values actually stored.
    StaticVariableEntry shortValues = Values(1, 4, {0x1111, 0x2222});
    // First case: type 0 puts 7 at 4, then offset 5 aligns to 8 for type 2, whose 4 bytes end at
    // 12. For type 12, offset 5 aligns to 6 and 2 x 18 = 36 more bytes reach 42.
    const Case cases[] = {
        {"values placed by type", 4, {Values(0, 1, {7}), Values(2, 1, {1000})}, 12, nullptr},
        {"type 9 aligns to 8 then takes 16", 5, {Plain(9, 1)}, 24, nullptr},
        {"the value count advances, not the array size", 4, {shortValues}, 8, nullptr},
        {"type 12 aligns to 2 then takes 18 each", 5, {Plain(12, 2)}, 42, nullptr},
        {"unknown plain type keeps the offset", 4, {Plain(13, 0)}, 4, "Invalid data type: 13"},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The probe entry is appended to a copy, so the case table stays as written.
        std::vector<StaticVariableEntry> entries = c.entries;
        entries.push_back(Values(0, 1, {0xAB}));
        Write("Probe", entries);
        std::vector<uint8_t> block(64, 0);
        LogWatch log;
        LoadStaticVariables(block.data(), (uint32_t)block.size(), HashName("Probe"), c.start);

        // A 0xAB anywhere else would mean a value landed at a wrong offset, so every match must be
        // at probeAt.
        for (int32_t i = 0; i < 64; ++i) {
            if (block[i] == 0xAB) {
                EXPECT_EQ(i, c.probeAt);
            }
        }
        EXPECT_EQ(block[c.probeAt], 0xAB);
        if (c.logged) {
            EXPECT_TRUE(log.Has(c.logged));
        }
    }

    // Reads the first case's values back, to show they are stored little-endian at their aligned
    // offsets and not only that the offset moved.
    std::vector<uint8_t> block(64, 0);
    Write("Probe", {Values(0, 1, {7}), Values(2, 1, {1000})});
    LoadStaticVariables(block.data(), (uint32_t)block.size(), HashName("Probe"), 4);
    int32_t word;
    memcpy(&word, &block[8], 4);
    EXPECT_EQ(block[4], 7);
    EXPECT_EQ(word, 1000);
}

TEST_F(StaticVariables, NothingIsWrittenPastTheBlock)
{
    std::vector<int64_t> many(10000, 0xCC);
    // Ten thousand one-byte values from offset 4 into an 8-byte block: only bytes 4 to 7 may be
    // filled.
    Write("Big", {Values(0, 10000, many)});
    std::vector<uint8_t> block(8, 0); // on the heap, so a write past it is reported
    LoadStaticVariables(block.data(), (uint32_t)block.size(), HashName("Big"), 4);
    EXPECT_EQ(block[3], 0);
    EXPECT_EQ(block[4], 0xCC);
    EXPECT_EQ(block[7], 0xCC);

    // A count whose bytes do not fit in the file (or in 32 bits) ends the walk without moving back.
    StaticVariableEntry huge = Values(2, 1, {5});
    // 0x7FFFFFFF four-byte values cannot fit in the file, so this entry and the probe after it are
    // both dropped and the block stays zero.
    huge.declaredCount = 0x7FFFFFFF;
    Write("Huge", {huge, Values(0, 1, {0xAB})});
    std::vector<uint8_t> other(8, 0);
    LoadStaticVariables(other.data(), (uint32_t)other.size(), HashName("Huge"), 0);
    EXPECT_EQ(std::vector<uint8_t>(8, 0), other);
}

TEST_F(StaticVariables, RegisterAllocatesAndFillsFromOffsetZero)
{
    Write("Globals", {Values(2, 1, {0x01020304})});
    int32_t *globals = nullptr;
    // The size argument sets the allocation. Loading starts at offset 0, so the value fills the
    // first int and the rest stays zero.
    RegisterStaticVariables((void **)&globals, "Globals", 8);
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals[0], 0x01020304);
    EXPECT_EQ(globals[1], 0);

    uint8_t *missing = nullptr;
    // When the name has no file, a zeroed buffer is still allocated.
    RegisterStaticVariables((void **)&missing, "NoFile", 4);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing[0], 0);
}

} // namespace
