#pragma once
// Eight pixels at a time through the ink operators, for the blitters' keyed rows on processors
// with SSE2 (every x86-64 one). Each form gives exactly what its operator in Ink.hpp gives pixel by
// pixel: the channel shares the blend tables hold, (c * alpha) >> 8, are computed directly, as the
// alpha operator already does for the screen's share. Elsewhere kInkVector is false and the
// blitters run their portable loops.
//
//   InkVector<Op> ink(alpha);                        once per call
//   indices = EightIndices<Step>(source);            eight sheet indices in one word
//   colours = GatherColours(palette, indices);       their palette entries
//   result = ink(colours, screen);                   the eight new screen pixels
//   KeepTransparent(indices, screen, result)         the result where the index is not 0, else screen
//   InkEight<Op, Step>(...)                          all of that for eight pixels
//   InkRowVector<Op, Step>(...)                      along a row, eight pixels a step
//   DrawKeyedRow(...)                                a whole row without an ink, the last pixels too

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Graphics/Ink.hpp"
#include "Graphics/KeyedRowWide.hpp"

// The screen pixel after sheet index `index` lands on it: index 0 keeps it. Written as a mask
// rather than a branch, which scattered transparent pixels would keep mispredicting.
inline uint16_t KeyedPixel(uint16_t screen, uint32_t index, const uint16_t *palette)
{
    const uint32_t keep = (uint32_t)(index != 0) - 1; // all ones for a transparent index
    return (uint16_t)((palette[index] & ~keep) | (screen & keep));
}

#if defined(__SSE2__)
#include <emmintrin.h>

template <typename Op>
struct InkVector {
    static constexpr bool kAvailable = false;
};

template <typename Op>
constexpr bool kInkVector = InkVector<Op>::kAvailable;

namespace inkvector {

// The five-bit channels of eight RGB565 pixels; green keeps the upper five of its six bits.
inline __m128i Red5(__m128i p) { return _mm_srli_epi16(p, 11); }
inline __m128i Green5(__m128i p) { return _mm_and_si128(_mm_srli_epi16(p, 6), _mm_set1_epi16(31)); }
inline __m128i Blue5(__m128i p) { return _mm_and_si128(p, _mm_set1_epi16(31)); }

// (channel * weight) >> 8 per lane: channels up to 31 and weights up to 255 stay within 16 bits.
inline __m128i Scale(__m128i channel, __m128i weight) { return _mm_srli_epi16(_mm_mullo_epi16(channel, weight), 8); }

} // namespace inkvector

template <>
struct InkVector<InkNoneOp> {
    static constexpr bool kAvailable = true;
    explicit InkVector(int32_t) {}
    __m128i operator()(__m128i source, __m128i) const { return source; }
};

template <>
struct InkVector<InkBlendOp> {
    static constexpr bool kAvailable = true;
    explicit InkVector(int32_t) {}
    __m128i operator()(__m128i source, __m128i screen) const
    {
        const __m128i halves = _mm_set1_epi16(0x7BEF);
        return _mm_add_epi16(_mm_and_si128(_mm_srli_epi16(source, 1), halves),
                             _mm_and_si128(_mm_srli_epi16(screen, 1), halves));
    }
};

template <>
struct InkVector<InkAlphaOp> {
    static constexpr bool kAvailable = true;
    __m128i alpha, inverse;
    explicit InkVector(int32_t a) : alpha(_mm_set1_epi16((int16_t)a)), inverse(_mm_set1_epi16((int16_t)(255 - a))) {}
    __m128i operator()(__m128i source, __m128i screen) const
    {
        using namespace inkvector;
        const __m128i r = _mm_add_epi16(Scale(Red5(source), alpha), Scale(Red5(screen), inverse));
        const __m128i g = _mm_add_epi16(Scale(Green5(source), alpha), Scale(Green5(screen), inverse));
        const __m128i b = _mm_add_epi16(Scale(Blue5(source), alpha), Scale(Blue5(screen), inverse));
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 6)), b);
    }
};

template <>
struct InkVector<InkAddOp> {
    static constexpr bool kAvailable = true;
    __m128i alpha;
    explicit InkVector(int32_t a) : alpha(_mm_set1_epi16((int16_t)a)) {}
    __m128i operator()(__m128i source, __m128i screen) const
    {
        using namespace inkvector;
        // Each channel stops at its full value; green keeps its lowest bit from the screen.
        const __m128i greens = _mm_set1_epi16(0x07E0), full = _mm_set1_epi16(31);
        const __m128i r = _mm_min_epi16(_mm_add_epi16(Red5(screen), Scale(Red5(source), alpha)), full);
        const __m128i g = _mm_min_epi16(
            _mm_add_epi16(_mm_and_si128(screen, greens), _mm_slli_epi16(Scale(Green5(source), alpha), 6)), greens);
        const __m128i b = _mm_min_epi16(_mm_add_epi16(_mm_and_si128(screen, full), Scale(Blue5(source), alpha)), full);
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), g), b);
    }
};

template <>
struct InkVector<InkSubtractOp> {
    static constexpr bool kAvailable = true;
    __m128i alpha;
    explicit InkVector(int32_t a) : alpha(_mm_set1_epi16((int16_t)a)) {}
    __m128i operator()(__m128i source, __m128i screen) const
    {
        using namespace inkvector;
        // What each channel loses: ((31 - c) * alpha) >> 8, and the channel stops at 0.
        const __m128i greens = _mm_set1_epi16(0x07E0), full = _mm_set1_epi16(31);
        const __m128i r = _mm_subs_epu16(Red5(screen), Scale(_mm_sub_epi16(full, Red5(source)), alpha));
        const __m128i g = _mm_subs_epu16(_mm_and_si128(screen, greens),
                                         _mm_slli_epi16(Scale(_mm_sub_epi16(full, Green5(source)), alpha), 6));
        const __m128i b = _mm_subs_epu16(_mm_and_si128(screen, full), Scale(_mm_sub_epi16(full, Blue5(source)), alpha));
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), g), b);
    }
};

// Eight indices read forwards from source (Step 1) or backwards (Step -1, source the first one),
// the first in the lowest byte.
template <int Step>
inline uint64_t EightIndices(const uint8_t *source)
{
    uint64_t indices;
    if constexpr (Step > 0) {
        memcpy(&indices, source, sizeof(indices));
    }
    else {
        memcpy(&indices, source - 7, sizeof(indices));
        indices = __builtin_bswap64(indices);
    }
    return indices;
}

// The palette entries of eight indices as EightIndices gives them. Each index is taken out of the
// loaded word rather than read again from memory, which leaves the load ports to the palette
// reads that bound a keyed row.
inline __m128i GatherColours(const uint16_t *palette, uint64_t indices)
{
    __m128i colours = _mm_cvtsi32_si128(palette[indices & 255]);
    colours = _mm_insert_epi16(colours, palette[(indices >> 8) & 255], 1);
    colours = _mm_insert_epi16(colours, palette[(indices >> 16) & 255], 2);
    colours = _mm_insert_epi16(colours, palette[(indices >> 24) & 255], 3);
    colours = _mm_insert_epi16(colours, palette[(indices >> 32) & 255], 4);
    colours = _mm_insert_epi16(colours, palette[(indices >> 40) & 255], 5);
    colours = _mm_insert_epi16(colours, palette[(indices >> 48) & 255], 6);
    colours = _mm_insert_epi16(colours, palette[indices >> 56], 7);
    return colours;
}

// result in the lanes whose index is not 0, screen in the others.
inline __m128i KeepTransparent(uint64_t indices, __m128i screen, __m128i result)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i clear = _mm_cmpeq_epi16(_mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)indices), zero), zero);
    return _mm_or_si128(_mm_and_si128(clear, screen), _mm_andnot_si128(clear, result));
}

// Eight pixels through the ink from the eight indices read from source as EightIndices does: the
// pixels whose index is 0 keep theirs, and nothing is written when all eight are 0.
template <typename Op, int Step>
inline void InkEight(uint16_t *destination, const uint8_t *source, const uint16_t *palette, const InkVector<Op> &ink)
{
    const uint64_t indices = EightIndices<Step>(source);
    if (!indices)
        return;
    __m128i *at = reinterpret_cast<__m128i *>(destination);
    const __m128i screen = _mm_loadu_si128(at);
    _mm_storeu_si128(at, KeepTransparent(indices, screen, ink(GatherColours(palette, indices), screen)));
}

// Eight pixels without an ink.
template <int Step>
inline void KeyedEight(uint16_t *destination, const uint8_t *source, const uint16_t *palette)
{
    InkEight<InkNoneOp, Step>(destination, source, palette, InkVector<InkNoneOp>(0));
}

// The eight-pixel part of a row of count sheet indices, read forwards or (Step -1) backwards from
// source: rows without an ink go 32 pixels a step first where the processor allows (KeyedRowWide),
// then eight at a time (InkEight). Returns how many pixels it did (a multiple of 8); the rest is
// the caller's.
template <typename Op, int Step>
inline int32_t InkRowVector(uint16_t *destination, const uint8_t *source, int32_t count, const uint16_t *palette,
                            const InkVector<Op> &ink)
{
    int32_t i = 0;
    if constexpr (std::is_same_v<Op, InkNoneOp>) {
        if (count >= 32)
            i = KeyedRowWide(destination, source, count, Step, palette);
    }
    for (; i + 8 <= count; i += 8)
        InkEight<Op, Step>(destination + i, source + Step * i, palette, ink);
    return i;
}

// A whole row of count sheet indices without an ink: palette[index] wherever the index is not 0.
inline void DrawKeyedRow(uint16_t *destination, const uint8_t *indices, int32_t count, const uint16_t *palette)
{
    int32_t i = InkRowVector<InkNoneOp, 1>(destination, indices, count, palette, InkVector<InkNoneOp>(0));
    for (; i < count; ++i)
        destination[i] = KeyedPixel(destination[i], indices[i], palette);
}

#else

template <typename Op>
constexpr bool kInkVector = false;

inline void DrawKeyedRow(uint16_t *destination, const uint8_t *indices, int32_t count, const uint16_t *palette)
{
    for (int32_t i = 0; i < count; ++i)
        destination[i] = KeyedPixel(destination[i], indices[i], palette);
}

#endif
