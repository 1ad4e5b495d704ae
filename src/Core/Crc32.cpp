#include "Core/Crc32.hpp"

#include <array>
#include <cstring>
#include <zlib.h>

#include "Core/ByteOrder.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOBU_CRC32_FOLDING 1
#endif

namespace {

// Table s gives the CRC of a byte followed by s zero bytes, so eight bytes are looked up at once.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeTables()
{
    CrcTables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int32_t bit = 0; bit < 8; ++bit)
            c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        tables[0][i] = c;
    }
    for (size_t s = 1; s < tables.size(); ++s)
        for (size_t i = 0; i < 256; ++i)
            tables[s][i] = (tables[s - 1][i] >> 8) ^ tables[0][tables[s - 1][i] & 0xFF];
    return tables;
}

constexpr CrcTables crcTables = MakeTables();

// The running register (already inverted) over length bytes.
uint32_t TableRun(uint32_t state, const uint8_t *p, size_t length)
{
    const CrcTables &t = crcTables;
    for (; length >= 8; p += 8, length -= 8) {
        const uint32_t a = LoadLE32(p) ^ state, b = LoadLE32(p + 4);
        state = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^ t[3][b & 0xFF] ^
                t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
    }
    for (; length > 0; ++p, --length)
        state = (state >> 8) ^ t[0][(state ^ *p) & 0xFF];
    return state;
}

#if KOBU_CRC32_FOLDING
// Runs of at least 64 bytes, a multiple of 16: four 128-bit lanes are folded forward 64 bytes at a
// time, then into one, which is reduced to the 32-bit register (Barrett reduction). The constants
// are powers of x modulo the polynomial, bit-reflected.
#define KOBU_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

KOBU_FOLDING_TARGET inline __m128i Fold(__m128i lane, __m128i next, __m128i constants)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x00),
                                       _mm_clmulepi64_si128(lane, constants, 0x11)),
                         next);
}

KOBU_FOLDING_TARGET inline __m128i Load(const uint8_t *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

KOBU_FOLDING_TARGET uint32_t FoldedRun(uint32_t state, const uint8_t *p, size_t length)
{
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128((int32_t)state));
    __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
    p += 64;
    length -= 64;
    const __m128i by64 = _mm_set_epi64x(0x00000001c6e41596ll, 0x0000000154442bd4ll);
    for (; length >= 64; p += 64, length -= 64) {
        x1 = Fold(x1, Load(p), by64);
        x2 = Fold(x2, Load(p + 16), by64);
        x3 = Fold(x3, Load(p + 32), by64);
        x4 = Fold(x4, Load(p + 48), by64);
    }
    const __m128i by16 = _mm_set_epi64x(0x00000000ccaa009ell, 0x00000001751997d0ll);
    x1 = Fold(Fold(Fold(x1, x2, by16), x3, by16), x4, by16);
    for (; length >= 16; p += 16, length -= 16)
        x1 = Fold(x1, Load(p), by16);

    // 128 bits to 64, then to 32 bits plus 32 zero bits, then the reduction.
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(by16, x1, 0x01), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), _mm_set_epi64x(0, 0x0000000163cd6124ll), 0x00),
                       _mm_srli_si128(x1, 4));
    const __m128i reduction = _mm_set_epi64x(0x00000001F7011641ll, 0x00000001DB710641ll);
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), reduction, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), reduction, 0x00);
    return (uint32_t)_mm_extract_epi32(_mm_xor_si128(x1, t), 1);
}
#undef KOBU_FOLDING_TARGET
#endif

bool DetectFolding()
{
#if KOBU_CRC32_FOLDING
    __builtin_cpu_init();
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
#else
    return false;
#endif
}

// The folded part of a run (a multiple of 16 bytes, at least 64) and then the tables for the rest.
uint32_t Folded(uint32_t crc, const uint8_t *p, size_t length)
{
    uint32_t state = ~crc;
#if KOBU_CRC32_FOLDING
    if (length >= 64) {
        const size_t folded = length & ~(size_t)15;
        state = FoldedRun(state, p, folded);
        p += folded;
        length -= folded;
    }
#endif
    return ~TableRun(state, p, length);
}

} // namespace

bool Crc32Folds()
{
    static const bool folds = DetectFolding();
    return folds;
}

uint32_t Crc32UpdateTables(uint32_t crc, const void *data, size_t length)
{
    return ~TableRun(~crc, static_cast<const uint8_t *>(data), length);
}

uint32_t Crc32UpdateFolded(uint32_t crc, const void *data, size_t length)
{
    if (!Crc32Folds())
        return Crc32UpdateTables(crc, data, length);
    return Folded(crc, static_cast<const uint8_t *>(data), length);
}

uint32_t Crc32Update(uint32_t crc, const void *data, size_t length)
{
    if (length < 64)
        return Crc32UpdateTables(crc, data, length);
    if (Crc32Folds())
        return Folded(crc, static_cast<const uint8_t *>(data), length);
    return (uint32_t)crc32_z(crc, static_cast<const Bytef *>(data), length);
}
