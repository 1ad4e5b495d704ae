// MD5 name hashes and CRC-32 identifiers.
//
// MD5 follows RFC 1321. Whole blocks are read straight from the caller's bytes; only the
// last one or two padded blocks are assembled in a small stack buffer, so hashing never
// allocates and never copies more than 128 bytes.

#include "Core/Hash.hpp"

#include "Core/ByteOrder.hpp"
#include "Core/Crc32.hpp"

char textBuffer[1024];

namespace {

inline uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

inline void StoreLE32(uint8_t *p, uint32_t value)
{
    p[0] = (uint8_t)value;
    p[1] = (uint8_t)(value >> 8);
    p[2] = (uint8_t)(value >> 16);
    p[3] = (uint8_t)(value >> 24);
}

// One step per round function. The constant and the message word are added to a first, so
// that sum does not wait on the previous step's result. G is written as a sum of two
// disjoint masks, which lets the two halves be added independently.
#define MD5_F(a, b, c, d, m, k, s)                 \
    a += (m) + (k);                                \
    a += (d) ^ ((b) & ((c) ^ (d)));                \
    a = RotateLeft(a, s) + (b);
#define MD5_G(a, b, c, d, m, k, s)                 \
    a += (m) + (k);                                \
    a += (~(d) & (c));                             \
    a += ((d) & (b));                              \
    a = RotateLeft(a, s) + (b);
#define MD5_H(a, b, c, d, m, k, s)                 \
    a += (m) + (k);                                \
    a += (b) ^ (c) ^ (d);                          \
    a = RotateLeft(a, s) + (b);
#define MD5_I(a, b, c, d, m, k, s)                 \
    a += (m) + (k);                                \
    a += (c) ^ ((b) | ~(d));                       \
    a = RotateLeft(a, s) + (b);

// Runs the compression function over count consecutive 64-byte blocks.
void Md5Blocks(uint32_t state[4], const uint8_t *data, size_t count)
{
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; count > 0; --count, data += 64) {
        const uint32_t m0 = LoadLE32(data + 0), m1 = LoadLE32(data + 4), m2 = LoadLE32(data + 8),
                       m3 = LoadLE32(data + 12), m4 = LoadLE32(data + 16), m5 = LoadLE32(data + 20),
                       m6 = LoadLE32(data + 24), m7 = LoadLE32(data + 28), m8 = LoadLE32(data + 32),
                       m9 = LoadLE32(data + 36), m10 = LoadLE32(data + 40), m11 = LoadLE32(data + 44),
                       m12 = LoadLE32(data + 48), m13 = LoadLE32(data + 52), m14 = LoadLE32(data + 56),
                       m15 = LoadLE32(data + 60);
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        MD5_F(a, b, c, d, m0, 0xd76aa478u, 7)
        MD5_F(d, a, b, c, m1, 0xe8c7b756u, 12)
        MD5_F(c, d, a, b, m2, 0x242070dbu, 17)
        MD5_F(b, c, d, a, m3, 0xc1bdceeeu, 22)
        MD5_F(a, b, c, d, m4, 0xf57c0fafu, 7)
        MD5_F(d, a, b, c, m5, 0x4787c62au, 12)
        MD5_F(c, d, a, b, m6, 0xa8304613u, 17)
        MD5_F(b, c, d, a, m7, 0xfd469501u, 22)
        MD5_F(a, b, c, d, m8, 0x698098d8u, 7)
        MD5_F(d, a, b, c, m9, 0x8b44f7afu, 12)
        MD5_F(c, d, a, b, m10, 0xffff5bb1u, 17)
        MD5_F(b, c, d, a, m11, 0x895cd7beu, 22)
        MD5_F(a, b, c, d, m12, 0x6b901122u, 7)
        MD5_F(d, a, b, c, m13, 0xfd987193u, 12)
        MD5_F(c, d, a, b, m14, 0xa679438eu, 17)
        MD5_F(b, c, d, a, m15, 0x49b40821u, 22)

        MD5_G(a, b, c, d, m1, 0xf61e2562u, 5)
        MD5_G(d, a, b, c, m6, 0xc040b340u, 9)
        MD5_G(c, d, a, b, m11, 0x265e5a51u, 14)
        MD5_G(b, c, d, a, m0, 0xe9b6c7aau, 20)
        MD5_G(a, b, c, d, m5, 0xd62f105du, 5)
        MD5_G(d, a, b, c, m10, 0x02441453u, 9)
        MD5_G(c, d, a, b, m15, 0xd8a1e681u, 14)
        MD5_G(b, c, d, a, m4, 0xe7d3fbc8u, 20)
        MD5_G(a, b, c, d, m9, 0x21e1cde6u, 5)
        MD5_G(d, a, b, c, m14, 0xc33707d6u, 9)
        MD5_G(c, d, a, b, m3, 0xf4d50d87u, 14)
        MD5_G(b, c, d, a, m8, 0x455a14edu, 20)
        MD5_G(a, b, c, d, m13, 0xa9e3e905u, 5)
        MD5_G(d, a, b, c, m2, 0xfcefa3f8u, 9)
        MD5_G(c, d, a, b, m7, 0x676f02d9u, 14)
        MD5_G(b, c, d, a, m12, 0x8d2a4c8au, 20)

        MD5_H(a, b, c, d, m5, 0xfffa3942u, 4)
        MD5_H(d, a, b, c, m8, 0x8771f681u, 11)
        MD5_H(c, d, a, b, m11, 0x6d9d6122u, 16)
        MD5_H(b, c, d, a, m14, 0xfde5380cu, 23)
        MD5_H(a, b, c, d, m1, 0xa4beea44u, 4)
        MD5_H(d, a, b, c, m4, 0x4bdecfa9u, 11)
        MD5_H(c, d, a, b, m7, 0xf6bb4b60u, 16)
        MD5_H(b, c, d, a, m10, 0xbebfbc70u, 23)
        MD5_H(a, b, c, d, m13, 0x289b7ec6u, 4)
        MD5_H(d, a, b, c, m0, 0xeaa127fau, 11)
        MD5_H(c, d, a, b, m3, 0xd4ef3085u, 16)
        MD5_H(b, c, d, a, m6, 0x04881d05u, 23)
        MD5_H(a, b, c, d, m9, 0xd9d4d039u, 4)
        MD5_H(d, a, b, c, m12, 0xe6db99e5u, 11)
        MD5_H(c, d, a, b, m15, 0x1fa27cf8u, 16)
        MD5_H(b, c, d, a, m2, 0xc4ac5665u, 23)

        MD5_I(a, b, c, d, m0, 0xf4292244u, 6)
        MD5_I(d, a, b, c, m7, 0x432aff97u, 10)
        MD5_I(c, d, a, b, m14, 0xab9423a7u, 15)
        MD5_I(b, c, d, a, m5, 0xfc93a039u, 21)
        MD5_I(a, b, c, d, m12, 0x655b59c3u, 6)
        MD5_I(d, a, b, c, m3, 0x8f0ccc92u, 10)
        MD5_I(c, d, a, b, m10, 0xffeff47du, 15)
        MD5_I(b, c, d, a, m1, 0x85845dd1u, 21)
        MD5_I(a, b, c, d, m8, 0x6fa87e4fu, 6)
        MD5_I(d, a, b, c, m15, 0xfe2ce6e0u, 10)
        MD5_I(c, d, a, b, m6, 0xa3014314u, 15)
        MD5_I(b, c, d, a, m13, 0x4e0811a1u, 21)
        MD5_I(a, b, c, d, m4, 0xf7537e82u, 6)
        MD5_I(d, a, b, c, m11, 0xbd3af235u, 10)
        MD5_I(c, d, a, b, m2, 0x2ad7d2bbu, 15)
        MD5_I(b, c, d, a, m9, 0xeb86d391u, 21)

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

} // namespace

void Md5Digest(uint32_t state[4], const void *source, int32_t length)
{
    state[0] = 0x67452301u;
    state[1] = 0xefcdab89u;
    state[2] = 0x98badcfeu;
    state[3] = 0x10325476u;

    // A negative length or a missing source hashes the empty message.
    const size_t size = (source != nullptr && length > 0) ? (size_t)length : 0;
    const uint8_t *bytes = static_cast<const uint8_t *>(source);

    const size_t wholeBlocks = size / 64;
    if (wholeBlocks > 0)
        Md5Blocks(state, bytes, wholeBlocks);

    // The rest of the message, the 0x80 marker, zeros and the bit length fill one or two blocks.
    uint8_t tail[128] = {};
    const size_t rest = size % 64;
    if (rest > 0)
        memcpy(tail, bytes + wholeBlocks * 64, rest);
    tail[rest] = 0x80;
    const size_t tailSize = rest < 56 ? 64 : 128;
    const uint64_t bitLength = (uint64_t)size * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailSize - 8 + i] = (uint8_t)(bitLength >> (8 * i));
    Md5Blocks(state, tail, tailSize / 64);
}

void Md5Hash(uint8_t *destination, const void *source, int32_t length)
{
    uint32_t state[4];
    Md5Digest(state, source, length);
    for (int i = 0; i < 4; ++i)
        StoreLE32(destination + 4 * i, state[i]);
}

HashMD5 HashName(const char *name)
{
    size_t length = 0;
    if (name != nullptr) {
        // Bounded copy: longer names are cut so the terminator always fits.
        while (length < sizeof(textBuffer) - 1 && name[length] != '\0')
            ++length;
        if (name != textBuffer)
            memmove(textBuffer, name, length);
    }
    textBuffer[length] = '\0';

    HashMD5 hash;
    Md5Hash(hash.bytes, textBuffer, (int32_t)length);
    return hash;
}

void Crc32Text(uint32_t *out, const char *text)
{
    if (text == nullptr) {
        *out = 0xFFFFFFFFu;
        return;
    }
    // The standard CRC-32 with the usual inversions (an empty text gives 0). The text is measured
    // a slice at a time so each slice is summed while still in cache.
    constexpr size_t slice = 32 * 1024;
    uint32_t crc = 0;
    for (;;) {
        const size_t length = strnlen(text, slice);
        crc = Crc32Update(crc, text, length);
        if (length < slice)
            break;
        text += length;
    }
    *out = crc;
}
