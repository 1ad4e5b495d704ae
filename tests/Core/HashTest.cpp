/*
 * Pins down the hash helpers against fixed digests. These cover MD5 over lengths on both sides of
 * its padding boundaries, the byte order of the raw MD5 state words, and unaligned,
 * negative-length and null inputs. HashName is checked to copy its name into the shared
 * textBuffer, cutting it at the buffer size, and then hash what it copied. Crc32Text is checked on
 * standard values and on null and empty text. Md5Hex and HexOf turn a 16-byte digest into
 * lowercase hex for the comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Hash.hpp"

namespace {

// Writes each of the 16 bytes as two lowercase digits, high nibble first; 0x9A becomes "9a".
std::string HexOf(const uint8_t *bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Hashes length bytes from source and returns the digest as 32 hex characters.
std::string Md5Hex(const void *source, int32_t length)
{
    uint8_t digest[16];
    Md5Hash(digest, source, length);
    return HexOf(digest);
}

// "abcdefghijklmnopqrstuvwxyzabc..." cut to length bytes.
std::string Alphabet(size_t length)
{
    std::string text;
    // i % 26 wraps the alphabet, so position 27 holds 'b'.
    for (size_t i = 0; i < length; ++i)
        text += (char)('a' + i % 26);
    return text;
}

} // namespace

// References computed with an independent MD5 tool; the lengths sit on both sides of the
// one-block / two-block padding boundary (55/56) and of the block size (63/64/65).
TEST(Hash, Md5MatchesReferenceDigestsAcrossPaddingBoundaries)
{
    struct Case {
        size_t length;
        const char *digest;
    };
    const Case cases[] = {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},    {1, "0cc175b9c0f1b6a831c399e269772661"},
        {55, "0d7ae056b2f015cd7dc67494efd658f1"},   {56, "31fcfb5165169eb55898e7e4cf34d19a"},
        {63, "1b30c0670c15e7da3c2ba7bce77ebe99"},   {64, "a2eaf6295c32adc403865fd96a2f182b"},
        {65, "eba2cce0ca8df47e62414a736b3105a2"},   {119, "b05187e08da41fa3ef16bd56afaafd99"},
        {120, "62af9b597a9f55e16ab2b897387fc052"},  {128, "3e8c1ccbd71838ef3df4b72e57fb9bf6"},
        {1000, "303fb697b589019cb3edba04b794e575"},
    };
    for (const Case &c : cases) {
        const std::string message = Alphabet(c.length);
        EXPECT_EQ(Md5Hex(message.data(), (int32_t)message.size()), c.digest) << "length " << c.length;
    }
    // Two fixed strings whose digests do not depend on Alphabet.
    EXPECT_EQ(Md5Hex("message digest", 14), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890", 80),
              "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Hash, Md5OfAbcIsByteOrderedAndStateWordsAreLittleEndian)
{
    // The digest of "abc" compared byte for byte, in output order.
    const uint8_t expected[16] = {0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                                  0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};
    uint8_t digest[16];
    Md5Hash(digest, "abc", 3);
    EXPECT_EQ(0, memcmp(digest, expected, 16));

    uint32_t state[4];
    // The four raw state words: bytes 90 01 50 98 of the digest, read little-endian, make
    // 0x98500190.
    Md5Digest(state, "abc", 3);
    EXPECT_EQ(state[0], 0x98500190u);
    EXPECT_EQ(state[3], 0x727FE128u);
}

TEST(Hash, Md5ReadsUnalignedSourcesAndTreatsBadLengthsAsEmpty)
{
    const std::string message = Alphabet(1000);
    std::vector<char> shifted(message.size() + 3);
    // The copy starts three bytes past the start of its buffer, so the 1000-byte message is read
    // from an odd address and must still give the length-1000 digest.
    memcpy(shifted.data() + 3, message.data(), message.size());
    EXPECT_EQ(Md5Hex(shifted.data() + 3, 1000), "303fb697b589019cb3edba04b794e575");

    // A negative length and a null source both yield the digest of empty input, the same as the
    // length-0 row.
    EXPECT_EQ(Md5Hex("abc", -5), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex(nullptr, 16), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Hash, HashNameCopiesIntoTextBufferAndKeepsLetterCase)
{
    // HashName writes "abc" into textBuffer and hashes that copy, giving the plain MD5 of "abc".
    const HashMD5 hash = HashName("abc");
    EXPECT_STREQ(textBuffer, "abc");
    EXPECT_EQ(HexOf(hash.bytes), "900150983cd24fb0d6963f7d28e17f72");

    EXPECT_NE(HashName("Player"), HashName("player"));
    EXPECT_EQ(HashName("Player"), HashName("Player"));

    // A name already in the buffer hashes the same.
    strcpy(textBuffer, "abc");
    EXPECT_EQ(HashName(textBuffer), hash);

    // A null name leaves textBuffer empty and hashes nothing.
    EXPECT_EQ(HexOf(HashName(nullptr).bytes), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_STREQ(textBuffer, "");
}

TEST(Hash, HashNameCutsLongNamesAtTheBufferSize)
{
    const std::string longName = Alphabet(4000);
    const HashMD5 hash = HashName(longName.c_str());
    EXPECT_EQ(strlen(textBuffer), sizeof(textBuffer) - 1);
    // Only the first sizeof(textBuffer) - 1 characters of the 4000 are kept, leaving one byte for
    // the terminator.
    EXPECT_EQ(0, memcmp(textBuffer, longName.data(), sizeof(textBuffer) - 1));

    HashMD5 expected;
    // The expected digest covers exactly the kept prefix.
    Md5Hash(expected.bytes, longName.data(), (int32_t)sizeof(textBuffer) - 1);
    EXPECT_EQ(hash, expected);
    // Exactly 1023 bytes fit whole.
    EXPECT_EQ(HashName(longName.substr(0, 1023).c_str()), expected);
}

TEST(Hash, Crc32TextIsTheStandardCrcWithNullAndEmptyCases)
{
    struct Case {
        const char *text;
        uint32_t crc;
    };
    // Crc32Text overwrites *crc rather than folding into it, so the 0x12345678 start never shows:
    // null gives 0xFFFFFFFF, empty text gives 0, and "123456789" gives the standard check value
    // 0xCBF43926.
    const Case cases[] = {
        {nullptr, 0xFFFFFFFFu},
        {"", 0u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"\xff\x80\x01", 0x0D5D4522u}, // bytes above 0x7F are unsigned
    };
    for (const Case &c : cases) {
        uint32_t crc = 0x12345678u;
        Crc32Text(&crc, c.text);
        EXPECT_EQ(crc, c.crc) << (c.text ? c.text : "(null)");
    }
}
