#include "Graphics/KeyedRowWide.hpp"

#include "Graphics/WidePalette.hpp"

bool keyedRowsWideEnabled = true;
bool keyedRowsAvx2Enabled = true;

namespace {

bool DetectWide()
{
#if KOBU_WIDE_ROWS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

bool DetectAvx2()
{
#if KOBU_WIDE_ROWS
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

#if KOBU_WIDE_ROWS
template <int Step>
KOBU_WIDE_TARGET int32_t WideRun(uint16_t *destination, const uint8_t *source, int32_t count, const uint16_t *palette)
{
    const WidePalette colours = LoadWidePalette(palette);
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
        StoreKeyed(destination + i, indices, 32, colours);
    }
    return i;
}
#endif

} // namespace

bool KeyedRowsWide()
{
    static const bool wide = DetectWide();
    return wide && keyedRowsWideEnabled;
}

bool KeyedRowsAvx2()
{
    static const bool avx2 = DetectAvx2();
    return avx2 && keyedRowsAvx2Enabled;
}

int32_t KeyedRowWide(uint16_t *destination, const uint8_t *source, int32_t count, int32_t step,
                     const uint16_t *palette)
{
#if KOBU_WIDE_ROWS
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
