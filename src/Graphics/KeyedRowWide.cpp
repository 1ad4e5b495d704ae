#include "Graphics/KeyedRowWide.hpp"

#include "Graphics/InkVector.hpp"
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

// The same 32 pixels in 256-bit registers: the colours eight at a time from words of indices
// (EightIndices, GatherColours), then sixteen lanes a store, the screen's pixel kept where the
// index is 0. Nothing is written where all 32 are 0.
template <int Step>
__attribute__((target("avx2"))) int32_t Avx2Run(uint16_t *destination, const uint8_t *source, int32_t count,
                                                const uint16_t *palette)
{
    // Each half's bytes reversed, and the halves swapped: the backward row's 32 indices in drawing
    // order.
    const __m256i reverse = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12,
                                             11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m256i zero = _mm256_setzero_si256();
    int32_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const uint8_t *from = source + Step * i;
        __m256i indices;
        if constexpr (Step > 0) {
            indices = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from));
        }
        else {
            indices = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from - 31));
            indices = _mm256_permute4x64_epi64(_mm256_shuffle_epi8(indices, reverse), 0x4E);
        }
        const __m256i clear = _mm256_cmpeq_epi8(indices, zero);
        if (_mm256_movemask_epi8(clear) == -1)
            continue;
        for (int32_t half = 0; half < 2; ++half) {
            const uint8_t *at = from + Step * 16 * half;
            const __m256i colours = _mm256_set_m128i(GatherColours(palette, EightIndices<Step>(at + Step * 8)),
                                                     GatherColours(palette, EightIndices<Step>(at)));
            const __m256i keep =
                _mm256_cvtepi8_epi16(half ? _mm256_extracti128_si256(clear, 1) : _mm256_castsi256_si128(clear));
            __m256i *screen = reinterpret_cast<__m256i *>(destination + i + 16 * half);
            _mm256_storeu_si256(screen, _mm256_blendv_epi8(colours, _mm256_loadu_si256(screen), keep));
        }
    }
    return i;
}
#endif

// What the processor runs, found out once at start-up. A row drawn before that (from another
// file's start-up code) takes the narrower forms, which write the same pixels.
const bool wideProcessor = DetectWide();
const bool avx2Processor = DetectAvx2();

// The answers of KeyedRowsWide and KeyedRowsAvx2, asked for every row without a call.
inline bool UseWide()
{
    return wideProcessor && keyedRowsWideEnabled;
}

inline bool UseAvx2()
{
    return avx2Processor && keyedRowsAvx2Enabled;
}

} // namespace

bool KeyedRowsWide()
{
    return UseWide();
}

bool KeyedRowsAvx2()
{
    return UseAvx2();
}

int32_t KeyedRowWide(uint16_t *destination, const uint8_t *source, int32_t count, int32_t step,
                     const uint16_t *palette)
{
#if KOBU_WIDE_ROWS
    if (UseWide())
        return step > 0 ? WideRun<1>(destination, source, count, palette) : WideRun<-1>(destination, source, count, palette);
    if (UseAvx2())
        return step > 0 ? Avx2Run<1>(destination, source, count, palette) : Avx2Run<-1>(destination, source, count, palette);
#else
    (void)destination;
    (void)source;
    (void)step;
    (void)count;
    (void)palette;
#endif
    return 0;
}
