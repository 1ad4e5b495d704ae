#pragma once
// The palette look-up of the 512-bit row forms, for the files that build such rows (the keyed rows
// of KeyedRowWide.cpp, the turned rotozoom rows). Only on x86-64 with a GNU compiler
// (KOBU_WIDE_ROWS); every function here is for the KOBU_WIDE_TARGET target, so only functions
// built for that target call them, and only where KeyedRowsWide() answers true.

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOBU_WIDE_ROWS 1
#define KOBU_WIDE_TARGET __attribute__((target("avx512f,avx512bw")))

// A palette of 256 colours in eight registers, 32 entries each.
struct WidePalette {
    __m512i entries[8];
};

KOBU_WIDE_TARGET inline WidePalette LoadWidePalette(const uint16_t *palette)
{
    WidePalette wide;
    for (int32_t k = 0; k < 8; ++k)
        wide.entries[k] = _mm512_loadu_si512(palette + k * 32);
    return wide;
}

// The colours of 32 indices (0-255, one per 16-bit lane). Each pair of registers holds 64 palette
// entries; bits 6 and 7 of the index choose the pair.
KOBU_WIDE_TARGET inline __m512i LookUp(const WidePalette &palette, __m512i indices)
{
    const __m512i *entries = palette.entries;
    const __m512i first = _mm512_permutex2var_epi16(entries[0], indices, entries[1]);
    const __m512i second = _mm512_permutex2var_epi16(entries[2], indices, entries[3]);
    const __m512i third = _mm512_permutex2var_epi16(entries[4], indices, entries[5]);
    const __m512i fourth = _mm512_permutex2var_epi16(entries[6], indices, entries[7]);
    const __mmask32 bit6 = _mm512_test_epi16_mask(indices, _mm512_set1_epi16(64));
    const __mmask32 bit7 = _mm512_test_epi16_mask(indices, _mm512_set1_epi16(128));
    return _mm512_mask_blend_epi16(bit7, _mm512_mask_blend_epi16(bit6, first, second),
                                   _mm512_mask_blend_epi16(bit6, third, fourth));
}

// palette[index] into the lanes of destination whose index is not 0 and that lie within the
// first count lanes (count above 0; 32 or more writes all 32).
KOBU_WIDE_TARGET inline void StoreKeyed(uint16_t *destination, __m512i indices, int32_t count,
                                        const WidePalette &palette)
{
    __mmask32 drawn = _mm512_test_epi16_mask(indices, indices);
    if (count < 32)
        drawn &= (__mmask32)((1u << count) - 1);
    if (drawn)
        _mm512_mask_storeu_epi16(destination, drawn, LookUp(palette, indices));
}
#endif
