#include "Graphics/KeyedRowWide.hpp"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KOBU_KEYED_ROWS_WIDE 1
#endif

bool keyedRowsWideEnabled = true;

namespace {

bool DetectWide()
{
#if KOBU_KEYED_ROWS_WIDE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

#if KOBU_KEYED_ROWS_WIDE
#define KOBU_WIDE_TARGET __attribute__((target("avx512f,avx512bw")))

// The colours of 32 indices (one per 16-bit lane). Each pair of registers holds 64 palette entries;
// bits 6 and 7 of the index choose the pair.
KOBU_WIDE_TARGET inline __m512i LookUp(const __m512i *entries, __m512i indices)
{
    const __m512i first = _mm512_permutex2var_epi16(entries[0], indices, entries[1]);
    const __m512i second = _mm512_permutex2var_epi16(entries[2], indices, entries[3]);
    const __m512i third = _mm512_permutex2var_epi16(entries[4], indices, entries[5]);
    const __m512i fourth = _mm512_permutex2var_epi16(entries[6], indices, entries[7]);
    const __mmask32 bit6 = _mm512_test_epi16_mask(indices, _mm512_set1_epi16(64));
    const __mmask32 bit7 = _mm512_test_epi16_mask(indices, _mm512_set1_epi16(128));
    return _mm512_mask_blend_epi16(bit7, _mm512_mask_blend_epi16(bit6, first, second),
                                   _mm512_mask_blend_epi16(bit6, third, fourth));
}

template <int Step>
KOBU_WIDE_TARGET int32_t WideRun(uint16_t *destination, const uint8_t *source, int32_t count, const uint16_t *palette)
{
    __m512i entries[8];
    for (int32_t k = 0; k < 8; ++k)
        entries[k] = _mm512_loadu_si512(palette + k * 32);
    // Lane l takes lane 31 - l: the backward row's 32 indices in drawing order.
    const __m512i reverse = _mm512_set_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                             21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        __m512i indices;
        if constexpr (Step > 0) {
            indices = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(source + i)));
        }
        else {
            indices = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(source - i - 31)));
            indices = _mm512_permutexvar_epi16(reverse, indices);
        }
        const __mmask32 drawn = _mm512_test_epi16_mask(indices, indices);
        if (drawn)
            _mm512_mask_storeu_epi16(destination + i, drawn, LookUp(entries, indices));
    }
    return i;
}
#undef KOBU_WIDE_TARGET
#endif

} // namespace

bool KeyedRowsWide()
{
    static const bool wide = DetectWide();
    return wide && keyedRowsWideEnabled;
}

int32_t KeyedRowWide(uint16_t *destination, const uint8_t *source, int32_t count, int32_t step,
                     const uint16_t *palette)
{
#if KOBU_KEYED_ROWS_WIDE
    if (KeyedRowsWide())
        return step > 0 ? WideRun<1>(destination, source, count, palette) : WideRun<-1>(destination, source, count, palette);
#else
    (void)destination;
    (void)source;
    (void)step;
    (void)count;
    (void)palette;
#endif
    return 0;
}
