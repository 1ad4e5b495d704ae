/*
 * Exercises the 16-bit EngineString functions that take their blocks from the strings storage
 * pool: creating, setting from UTF-8, copying, appending, comparing, writing back as bytes,
 * splitting into lines and loading files from Data/Strings. Storage is initialised once for the
 * process and only the strings pool is reset around each test. FillPool and the filler member let
 * a test run the pool nearly dry, and clearing filler later leaves that block dead so it can be
 * reclaimed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Core/EngineStrings.hpp"
#include "Core/Hash.hpp"
#include "Core/Storage.hpp"
#include "support/TempDir.hpp"

namespace {

class EngineStrings : public testing::Test {
protected:
    void SetUp() override
    {
        // Storage is initialised only while the pool has no data, so later tests reuse it and just
        // reset the pool.
        if (!storagePools[PoolStrings].data) {
            storageInitFailPool = -1;
            ASSERT_TRUE(InitStorage());
        }
        ResetStorage(PoolStrings);
    }

    void TearDown() override { ResetStorage(PoolStrings); }

    static std::vector<uint16_t> Chars(const EngineString &string)
    {
        if (!string.chars)
            return {};
        return std::vector<uint16_t>(string.chars, string.chars + string.length);
    }

    // Heap copy of exactly the text and its terminator, so a read past the end is caught.
    static std::vector<char> Exact(const std::string &text) { return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1); }

    // Takes nearly all of the strings pool into a live block.
    void FillPool()
    {
        StoragePool &pool = storagePools[PoolStrings];
        // usedWords counts 4-byte words, so pool.size minus usedWords times 4 is the free byte
        // count, and the block leaves 32 of those bytes unused.
        AllocStorage(&filler, pool.size - pool.usedWords * 4 - 32, PoolStrings, 0);
        ASSERT_NE(filler, nullptr);
    }

    // Owner slot of the FillPool block; setting it to nullptr leaves the block dead in the pool.
    void *filler = nullptr;
};

TEST_F(EngineStrings, InitStringSetsLengthAndCapacity)
{
    uint16_t marker = 0;
    EngineString string = {&marker, 5, 5};
    // Null text keeps the old chars pointer but zeroes length and capacity, even with a minimum of
    // 10.
    InitString(&string, nullptr, 10);
    EXPECT_EQ(string.chars, &marker);
    EXPECT_EQ(string.length, 0);
    EXPECT_EQ(string.capacity, 0);

    struct Case {
        const char *text;
        uint32_t minimum;
        uint16_t length;
        uint16_t capacity;
    } cases[] = {{"abc", 10, 3, 10}, {"abc", 2, 3, 3}, {"abc", 0, 3, 3}, {"", 0, 0, 1}, {"", 4, 0, 4}};
    // Capacity is the larger of the text length and the minimum, as abc with 10 gives 10 and with
    // 2 gives 3, except that empty text with minimum 0 still gets capacity 1.
    for (const Case &c : cases) {
        EngineString s = {};
        InitString(&s, c.text, c.minimum);
        ASSERT_NE(s.chars, nullptr);
        EXPECT_EQ(s.length, c.length) << c.text << " " << c.minimum;
        EXPECT_EQ(s.capacity, c.capacity) << c.text << " " << c.minimum;
    }

    EngineString bytes = {};
    // Each byte widens as a signed char, so 0x80 becomes 0xFF80 and 0xFF becomes 0xFFFF while 0x7F
    // stays.
    InitString(&bytes, "A\x7F\x80\xFF", 0);
    EXPECT_EQ(Chars(bytes), (std::vector<uint16_t>{0x41, 0x7F, 0xFF80, 0xFFFF}));
}

TEST_F(EngineStrings, LengthsAndCapacitiesClampAt65535)
{
    std::string longText(70000, 'a');
    EngineString string = {};
    InitString(&string, longText.c_str(), 100000);
    EXPECT_EQ(string.length, 65535);
    EXPECT_EQ(string.capacity, 65535);

    EngineString utf8 = {};
    SetString(&utf8, longText.c_str());
    EXPECT_EQ(utf8.length, 65535);
    EXPECT_EQ(utf8.capacity, 65535);

    // Appending to a full string changes nothing: the length stays 65535 and the last character is
    // still a.
    AppendText(&utf8, "bc");
    EXPECT_EQ(utf8.length, 65535);
    EXPECT_EQ(utf8.capacity, 65535);
    EXPECT_EQ(utf8.chars[65534], 'a');

    EngineString small = {};
    SetString(&small, "xyz");
    // Appending 65535 characters to three keeps xyz in front and drops whatever passes 65535.
    AppendString(&small, &utf8);
    EXPECT_EQ(small.length, 65535);
    EXPECT_EQ(small.capacity, 65535);
    EXPECT_EQ(small.chars[2], 'z');
    EXPECT_EQ(small.chars[65534], 'a');
}

TEST_F(EngineStrings, Utf8SequenceLengthsFollowTheLeadByte)
{
    struct Case {
        uint8_t lead;
        uint8_t length;
    } cases[] = {{0x00, 1}, {0x7F, 1}, {0x80, 1}, {0xBF, 1}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3},
                 {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5}, {0xFC, 6}, {0xFF, 6}};
    // Continuation bytes 0x80 to 0xBF count as length 1, and leads from 0xF8 give 5 and from 0xFC
    // give 6.
    for (const Case &c : cases)
        EXPECT_EQ(Utf8SequenceLength[c.lead], c.length) << int(c.lead);
}

TEST_F(EngineStrings, SetStringDecodesUtf8)
{
    struct Case {
        std::string text;
        std::vector<uint16_t> chars;
    } cases[] = {
        {"Hi", {'H', 'i'}},
        {"\xC3\xA9", {0x00E9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xF600}},
        {"\xF8\x81\x82\x83\x84z", {0, 'z'}},     // five bytes: one 0 character
        {"\xFC\x81\x82\x83\x84\x85z", {0, 'z'}}, // six bytes
        {"\x80\xBF", {0xFF80, 0xFFBF}},           // lone continuation bytes widen as signed
        {"a\xC3\xA9\xE2\x82\xAC" "b", {'a', 0xE9, 0x20AC, 'b'}},
        {"x\xE2\x82", {'x', 0x2080}}, // cut by the terminator: nothing past it is read
        {"\xF0\x9F", {0xF000}},
    };
    // Four-byte sequences keep only the low 16 bits, so 0x1F600 becomes 0xF600 and a cut F0 9F,
    // 0x1F000, becomes 0xF000. A cut E2 82 gives (2 << 12) + (2 << 6) = 0x2080, the missing bytes
    // adding no bits. In each case the capacity equals the decoded character count.
    for (const Case &c : cases) {
        std::vector<char> text = Exact(c.text);
        EngineString string = {};
        SetString(&string, text.data());
        EXPECT_EQ(Chars(string), c.chars) << c.text;
        EXPECT_EQ(string.capacity, c.chars.size()) << c.text;
    }
}

TEST_F(EngineStrings, SetStringReusesABlockThatIsLargeEnough)
{
    EngineString string = {};
    InitString(&string, "", 8);
    uint16_t *block = string.chars;
    // A block of capacity 8 is reused for three characters, and the capacity stays 8.
    SetString(&string, "abc");
    EXPECT_EQ(string.chars, block);
    EXPECT_EQ(string.capacity, 8);
    EXPECT_EQ(Chars(string), (std::vector<uint16_t>{'a', 'b', 'c'}));

    SetString(&string, "");
    // Setting empty text leaves the old contents and length 3 in place.
    EXPECT_EQ(string.length, 3);

    SetString(&string, "longer than eight");
    // Text longer than the block gets a new block sized exactly to its 17 characters.
    EXPECT_NE(string.chars, block);
    EXPECT_EQ(string.length, 17);
    EXPECT_EQ(string.capacity, 17);
}

TEST_F(EngineStrings, CopyAndAppend)
{
    EngineString source = {};
    SetString(&source, "b\xC3\xA9");
    EngineString destination = {};
    InitString(&destination, "", 6);
    uint16_t *old = destination.chars;

    CopyString(&destination, &source);
    EXPECT_NE(destination.chars, old); // always a fresh block
    // The destination's capacity 6 survives the copy, though the source needs only 2.
    EXPECT_EQ(destination.capacity, 6);
    EXPECT_EQ(Chars(destination), Chars(source));
    CopyString(&destination, &destination);
    EXPECT_EQ(Chars(destination), Chars(source));

    AppendText(&destination, "\xE2\x82\xAC");
    AppendString(&destination, &source);
    EXPECT_EQ(Chars(destination), (std::vector<uint16_t>{'b', 0xE9, 0x20AC, 'b', 0xE9}));
    // 2 + 1 + 2 characters fit the capacity of 6, so nothing grows.
    EXPECT_EQ(destination.capacity, 6);

    // Appending a string to itself doubles its 5 characters to 10 and grows capacity exactly to
    // 10; chars[5] and chars[9] repeat its first and last characters.
    AppendString(&destination, &destination);
    EXPECT_EQ(destination.length, 10);
    EXPECT_EQ(destination.capacity, 10);
    EXPECT_EQ(destination.chars[5], 'b');
    EXPECT_EQ(destination.chars[9], 0xE9);

    EngineString fresh = {};
    // A zeroed string gets a block on its first append; appending empty text then changes nothing.
    AppendText(&fresh, "ok");
    EXPECT_EQ(Chars(fresh), (std::vector<uint16_t>{'o', 'k'}));
    AppendText(&fresh, "");
    EXPECT_EQ(fresh.length, 2);
}

// Growing a string whose block must move during the allocation keeps its characters, and
// leaves only the string itself registered as an owner.
TEST_F(EngineStrings, GrowingAcrossACompactionKeepsTheCharacters)
{
    StoragePool &pool = storagePools[PoolStrings];
    void *junk = nullptr;
    AllocStorage(&junk, 4096, PoolStrings, 0);
    EngineString string = {};
    SetString(&string, "hello");
    FillPool();
    junk = nullptr; // a dead block in front of the string, and no room behind it
    uint16_t *before = string.chars;

    // The changed pointer shows the string now lives elsewhere, and every character from before
    // and after the append must be there.
    AppendText(&string, " world");
    ASSERT_NE(string.chars, nullptr);
    EXPECT_NE(string.chars, before);
    std::vector<uint16_t> expected;
    for (char c : std::string("hello world"))
        expected.push_back(uint16_t(c));
    EXPECT_EQ(Chars(string), expected);

    // Each table entry is checked against the two owners the test knows, and after cleaning
    // exactly those two remain.
    for (uint32_t i = 0; i < pool.entryCount; ++i) {
        void **owner = pool.entries[i];
        EXPECT_TRUE(owner == reinterpret_cast<void **>(&string.chars) || owner == &filler) << "unknown owner " << owner;
    }
    CleanStorageTable(PoolStrings);
    EXPECT_EQ(pool.entryCount, 2u);
}

TEST_F(EngineStrings, FullPoolLeavesStringsEmpty)
{
    EngineString set = {};
    SetString(&set, "seed");
    FillPool();

    std::string big(200, 'x');
    auto expectEmpty = [](const EngineString &s, const char *what) {
        EXPECT_EQ(s.chars, nullptr) << what;
        EXPECT_EQ(s.length, 0) << what;
        EXPECT_EQ(s.capacity, 0) << what;
    };

    SetString(&set, big.c_str());
    expectEmpty(set, "SetString");

    EngineString init = {};
    InitString(&init, big.c_str(), 0);
    expectEmpty(init, "InitString");

    EngineString appended = {};
    AppendText(&appended, big.c_str());
    expectEmpty(appended, "AppendText");

    EngineString source = {};
    // filler is released so source can take 200 characters, then the pool is filled again before
    // the copies.
    filler = nullptr;
    SetString(&source, big.c_str());
    FillPool();
    EngineString copy = {};
    CopyString(&copy, &source);
    expectEmpty(copy, "CopyString");
    AppendString(&copy, &source);
    expectEmpty(copy, "AppendString");
    // Each failing call leaves chars null and length and capacity 0, even ResizeString on a string
    // that held characters.
    ResizeString(&source, 500);
    expectEmpty(source, "ResizeString");
}

TEST_F(EngineStrings, CompareStringsFoldsByThirtyTwoUnlessExact)
{
    auto make = [](std::vector<uint16_t> chars) {
        EngineString s = {};
        InitString(&s, "", uint32_t(chars.size()));
        for (size_t i = 0; i < chars.size(); ++i)
            s.chars[i] = chars[i];
        s.length = uint16_t(chars.size());
        return s;
    };
    struct Case {
        std::vector<uint16_t> a, b;
        bool32 loose, exact;
    } cases[] = {
        {{'A', 'b', 'c'}, {'a', 'B', 'C'}, 1, 0},
        {{'a', 'b', 'c'}, {'a', 'b', 'c'}, 1, 1},
        {{0x40}, {0x60}, 1, 0},
        {{'a'}, {'b'}, 0, 0},
        {{'a'}, {'a', 'a'}, 0, 0},
        {{'a'}, {'a' + 64}, 0, 0},
        {{}, {}, 1, 1},
    };
    // Loose comparison treats characters that differ by exactly 32 as equal, so 0x40 and 0x60
    // match but a and a + 64 do not; different lengths never match and two empty strings always
    // do. Each case is also checked with the arguments swapped.
    for (const Case &c : cases) {
        EngineString a = make(c.a);
        EngineString b = make(c.b);
        EXPECT_EQ(CompareStrings(&a, &b, 0), c.loose);
        EXPECT_EQ(CompareStrings(&b, &a, 0), c.loose);
        EXPECT_EQ(CompareStrings(&a, &b, 1), c.exact);
    }
}

TEST_F(EngineStrings, GetCStringWritesLowBytesAndATerminator)
{
    EngineString string = {};
    SetString(&string, "ab\xE2\x82\xAC");
    char buffer[8];
    memset(buffer, '#', sizeof(buffer));
    // Each character is written as its low byte, so 0x20AC becomes 0xAC, then a terminator; the
    // bytes after it stay #.
    GetCString(buffer, &string);
    EXPECT_EQ(buffer[0], 'a');
    EXPECT_EQ(buffer[1], 'b');
    EXPECT_EQ(uint8_t(buffer[2]), 0xAC);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], '#');

    GetCString(nullptr, &string);
    EXPECT_EQ(memcmp(textBuffer, "ab\xAC", 4), 0);

    std::string longText(2000, 'q');
    SetString(&string, longText.c_str());
    GetCString(nullptr, &string);
    // With a null destination the text goes to textBuffer, which takes at most 1023 characters, so
    // 2000 q give a 1023-character C string.
    EXPECT_EQ(strlen(textBuffer), 1023u);

    EngineString empty = {};
    memset(buffer, '#', sizeof(buffer));
    GetCString(buffer, &empty);
    // A string with no block writes nothing, not even the terminator.
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(EngineStrings, SplitStringListStoresLinesEndedByLineFeeds)
{
    auto text = [](const EngineString &s) {
        std::string out;
        for (uint16_t c : Chars(s))
            out += char(c);
        return out;
    };
    struct Case {
        const char *source;
        int32_t firstLine, lineCount;
        bool32 result;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\nb\nc", 0, 5, 1, {"a", "b"}},
        {"a\nb\nc\n", 1, 1, 1, {"b"}},
        {"one\r\ntwo\r\n", 0, 2, 1, {"one\r", "two\r"}},
        {"\n\nx\n", 0, 3, 1, {"", "", "x"}},
        {"no line feed", 0, 3, 0, {}},
        {"a\nb\n", 2, 3, 0, {}},
        {"a\nb\n", 0, 0, 0, {}},
    };
    // A line is stored only when a line feed ends it, so a LF b LF c with room for 5 stores a and
    // b and drops c. Carriage returns stay in the text, firstLine skips that many lines, and the
    // result is 0 when nothing is stored, as with no line feed, firstLine 2 of two lines or a
    // count of 0.
    for (const Case &c : cases) {
        EngineString source = {};
        SetString(&source, c.source);
        EngineString list[4] = {};
        list[2].length = 99; // untouched unless a third line is stored
        EXPECT_EQ(SplitStringList(list, &source, c.firstLine, c.lineCount), c.result) << c.source;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(text(list[i]), c.lines[i]) << c.source << " line " << i;
        if (c.lines.size() < 3) {
            EXPECT_EQ(list[2].length, 99) << c.source;
        }
    }

    EngineString none = {};
    EngineString list[1] = {};
    EXPECT_EQ(SplitStringList(list, &none, 0, 1), 0);
}

class StringsFile : public EngineStrings {
protected:
    // Writes the bytes to Data/Strings/Test.txt and loads them by the name relative to that
    // folder.
    static void Load(const std::string &bytes, EngineString *string)
    {
        WriteWholeFile("Data/Strings/Test.txt", bytes);
        LoadStringList(string, "Test.txt");
    }

    TempDir folder{"kobu-strings"};
};

TEST_F(StringsFile, LoadStringListReadsUtf16AndUtf8)
{
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<uint16_t> chars;
    } cases[] = {
        {"UTF-16LE", std::string("\xFF\xFEH\0i\0\xAC\x20\n\0", 10), {'H', 'i', 0x20AC, '\n'}},
        {"UTF-16LE odd byte", std::string("\xFF\xFE" "A\0" "B", 5), {'A'}},
        {"UTF-16LE mark only", std::string("\xFF\xFE", 2), {}},
        {"UTF-8 with mark", "\xEF\xBB\xBFh\xC3\xA9\n", {'h', 0xE9, '\n'}},
        {"UTF-8 without mark", "a\xE2\x82\xAC\x80", {'a', 0x20AC, 0x0080}},
        {"UTF-8 cut at the end", "a\xE2\x82", {'a', 0x2080}},
        {"one byte", "z", {'z'}},
        {"empty file", "", {}},
    };
    // A leading FF FE selects little-endian 16-bit units and drops an odd final byte; otherwise
    // the bytes decode as UTF-8 after skipping EF BB BF. A lone 0x80 gives 0x0080 here, not the
    // 0xFF80 that SetString gives, and even an empty file or a lone mark yields a non-null block.
    for (const Case &c : cases) {
        EngineString string = {};
        Load(c.bytes, &string);
        ASSERT_NE(string.chars, nullptr) << c.what;
        EXPECT_EQ(Chars(string), c.chars) << c.what;
    }
}

TEST_F(StringsFile, LongUtf8FileIsReadWhole)
{
    std::string bytes;
    std::vector<uint16_t> expected;
    for (int32_t i = 0; i < 3000; ++i) {
        bytes += "\xE2\x82\xAC" "ab";
        expected.insert(expected.end(), {0x20AC, 'a', 'b'});
    }
    EngineString string = {};
    Load(bytes, &string);
    EXPECT_EQ(Chars(string), expected);
    // 3000 repeats of 5 bytes make 15000 bytes but 9000 characters, and the capacity equals the
    // 15000-byte count.
    EXPECT_EQ(string.capacity, bytes.size());
}

TEST_F(StringsFile, MissingOrOverlongNamesLeaveTheStringAlone)
{
    EngineString string = {};
    SetString(&string, "kept");
    uint16_t *chars = string.chars;
    LoadStringList(&string, "Missing.txt");
    EXPECT_EQ(string.chars, chars);
    EXPECT_EQ(string.length, 4);

    std::string longName(60, 'n');
    WriteWholeFile("Data/Strings/" + longName, "text");
    // A 60-character name leaves the block and length 4 unchanged even though the file exists,
    // just as a missing file does.
    LoadStringList(&string, longName.c_str());
    EXPECT_EQ(string.chars, chars);
    EXPECT_EQ(string.length, 4);
}

} // namespace
