#pragma once
// What every legacy drawing routine shares: the frame's lines, the palette bank of a line and the
// pixel operations of the inks. A routine picks its operation once and runs its loops with it as a
// template parameter; the operation gets the palette colour of the source index (resolved through
// the line's bank, once per line) and the frame pixel, and returns the new frame pixel. The 5-bit
// channels are those of Graphics/BlendTables.hpp (Red5, Green5 the top five of green's six bits,
// Blue5).

#include <algorithm>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define KOBU_LEGACY_LANES 1
#else
#define KOBU_LEGACY_LANES 0
#endif

#include "Graphics/BlendTables.hpp"
#include "Graphics/InkVector.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Screens.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "Legacy/World/SpriteDraw.hpp"
#include "Legacy/World/Sprites.hpp"

namespace Legacy {

// Pixels per frame line: lineSize, kept to what the screen buffer holds for 240 lines.
inline int32_t FramePitch()
{
    constexpr int32_t widest = SCREEN_PIXEL_CAPACITY / SCREEN_LINES;
    return lineSize < 0 ? 0 : lineSize > widest ? widest : lineSize;
}

inline uint16_t *FrameLine(int32_t y, int32_t pitch)
{
    return currentScreen->pixels + (int64_t)y * pitch;
}

// One axis of the unscaled clip: the far edge (limit) first, then the near one (0). skipped is what
// the near edge cut off. False when nothing is left. In 64 bits: a position and a size from a
// script can be anywhere in 32 bits, and their sum must not wrap into a size that fits.
inline bool ClipAxis(int64_t &position, int64_t &size, int64_t limit, int64_t &skipped)
{
    if (position + size > limit)
        size = limit - position;
    skipped = 0;
    if (position < 0) {
        skipped = -position;
        size -= skipped;
        position = 0;
    }
    return size > 0;
}

// Makes the bank of screen line y the active palette and returns it.
inline const uint16_t *UseLineBank(int32_t y)
{
    palettes.active = palettes.banks[palettes.lines[y] & (PALETTE_BANK_COUNT - 1)];
    return palettes.active;
}

// 5-bit channels back into a colour, green into bits 6-10 (its lowest bit 0).
inline uint16_t Pack5(uint32_t r, uint32_t g, uint32_t b) { return (uint16_t)((r << 11) | (g << 6) | b); }

// Half the source plus half the frame.
inline uint16_t HalfBlend(uint16_t p, uint16_t d) { return (uint16_t)(((p >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF)); }

// Inks whose `lanes` is set also work on eight pixels at once (Lanes: palette colours and frame
// pixels in, new frame pixels out), with the same results as pixel by pixel. The plain copy runs
// the keyed rows of Graphics/InkVector.hpp instead.
struct CopyInk {
    static constexpr bool readsPalette = true;
    static constexpr bool lanes = false;
    uint16_t operator()(uint16_t p, uint16_t) const { return p; }
};

struct HalfInk {
    static constexpr bool readsPalette = true;
    static constexpr bool lanes = false;
    uint16_t operator()(uint16_t p, uint16_t d) const { return HalfBlend(p, d); }
};

struct AlphaInk {
    static constexpr bool readsPalette = true;
    static constexpr bool lanes = false;
    const uint16_t *source; // blend row of alpha
    const uint16_t *frame;  // blend row of 255 - alpha
    explicit AlphaInk(int32_t alpha) : source(blendLookupTable[alpha]), frame(blendLookupTable[255 - alpha]) {}
    uint16_t operator()(uint16_t p, uint16_t d) const
    {
        return Pack5(source[Red5(p)] + frame[Red5(d)], source[Green5(p)] + frame[Green5(d)],
                     source[Blue5(p)] + frame[Blue5(d)]);
    }
};

// The additive and subtractive inks work on a colour spread over 32 bits: red in bits 11-15, blue
// in bits 0-4 and the frame's 6-bit green in bits 21-26, so each channel has room above it for a
// carry (bits 5, 16, 27) and every channel is added or taken away in one operation.
constexpr uint32_t SpreadGuards = (1u << 5) | (1u << 16) | (1u << 27);

inline uint32_t Spread(uint32_t c) { return (c & 0xF81F) | ((c & 0x07E0) << 16); }
inline uint16_t Unspread(uint32_t c) { return (uint16_t)((c & 0xF81F) | ((c >> 16) & 0x07E0)); }

// All bits of each channel whose guard bit is set in guards.
inline uint32_t ChannelMasks(uint32_t guards)
{
    const uint32_t fiveBit = guards & ((1u << 5) | (1u << 16)), green = guards & (1u << 27);
    return (fiveBit - (fiveBit >> 5)) | (green - (green >> 6));
}

// A source colour's shares of each channel at one alpha (a blend or subtract table row), spread:
// red and blue in their places and green's five-bit share at twice its value, in the frame's 6-bit
// green.
struct SpreadShares {
    uint32_t red[32], green[32], blue[32];
    explicit SpreadShares(const uint16_t *row)
    {
        for (uint32_t c = 0; c < 32; ++c) {
            red[c] = (uint32_t)row[c] << 11;
            green[c] = (uint32_t)row[c] << 22;
            blue[c] = row[c];
        }
    }
    uint32_t operator()(uint32_t p) const { return red[Red5(p)] | green[Green5(p)] | blue[Blue5(p)]; }
};

#if KOBU_LEGACY_LANES
// Eight colours' shares of each channel at one alpha, (channel x alpha) >> 8 as the blend table
// holds it (flip: of 31 - channel, as the subtract table holds it), each moved to the top of its
// lane: red and blue in bits 11-15, green at twice its value in the 6-bit field of bits 10-15.
struct LaneShares {
    __m128i red, green, blue;
    LaneShares(__m128i p, __m128i alpha, bool flip)
    {
        const __m128i five = _mm_set1_epi16(31);
        __m128i r = _mm_srli_epi16(p, 11), g = _mm_and_si128(_mm_srli_epi16(p, 6), five), b = _mm_and_si128(p, five);
        if (flip) {
            r = _mm_xor_si128(r, five);
            g = _mm_xor_si128(g, five);
            b = _mm_xor_si128(b, five);
        }
        red = _mm_slli_epi16(_mm_srli_epi16(_mm_mullo_epi16(r, alpha), 8), 11);
        green = _mm_slli_epi16(_mm_srli_epi16(_mm_mullo_epi16(g, alpha), 8), 11);
        blue = _mm_slli_epi16(_mm_srli_epi16(_mm_mullo_epi16(b, alpha), 8), 11);
    }
};

// Frame channels at the top of their lanes, combined back by `merge` (saturating add or subtract).
template <typename Merge>
inline __m128i MergeChannels(__m128i d, const LaneShares &s, Merge merge)
{
    const __m128i topFive = _mm_set1_epi16((short)0xF800), topSix = _mm_set1_epi16((short)0xFC00);
    const __m128i red = _mm_and_si128(merge(_mm_and_si128(d, topFive), s.red), topFive);
    const __m128i green6 = _mm_slli_epi16(_mm_and_si128(d, _mm_set1_epi16(0x07E0)), 5);
    const __m128i green = _mm_srli_epi16(_mm_and_si128(merge(green6, s.green), topSix), 5);
    const __m128i blue = _mm_srli_epi16(merge(_mm_slli_epi16(d, 11), s.blue), 11);
    return _mm_or_si128(_mm_or_si128(red, green), blue);
}
#endif

// The additive ink (the frame keeps its full 6-bit green, each channel stops at its maximum) and
// the subtractive one (each channel stops at 0; a dark source takes away more than a bright one).
template <bool Subtract>
struct SaturatingInk {
    static constexpr bool readsPalette = true;
    static constexpr bool lanes = true;
    SpreadShares shares;
    int32_t alpha;
    explicit SaturatingInk(int32_t a) : shares(Subtract ? subtractLookupTable[a] : blendLookupTable[a]), alpha(a) {}
    uint16_t operator()(uint16_t p, uint16_t d) const
    {
        if constexpr (Subtract) {
            // Each channel borrows from its own guard bit only; a cleared guard marks an underflow.
            const uint32_t difference = (Spread(d) | SpreadGuards) - shares(p);
            return Unspread(difference & ~ChannelMasks(~difference & SpreadGuards));
        }
        else {
            const uint32_t sum = Spread(d) + shares(p);
            return Unspread(sum | ChannelMasks(sum & SpreadGuards));
        }
    }
#if KOBU_LEGACY_LANES
    __m128i Lanes(__m128i p, __m128i d) const
    {
        return MergeChannels(d, LaneShares(p, _mm_set1_epi16((short)alpha), Subtract), [](__m128i a, __m128i b) {
            return Subtract ? _mm_subs_epu16(a, b) : _mm_adds_epu16(a, b);
        });
    }
#endif
};
using AddInk = SaturatingInk<false>;
using SubtractInk = SaturatingInk<true>;

// The frame pixel through the tint table; the source only decides where.
struct TintInk {
    static constexpr bool readsPalette = false;
    static constexpr bool lanes = false;
    uint16_t operator()(uint16_t, uint16_t d) const { return tintLookupTable[d]; }
};

// Pixels first to end - 1 of a span of a screen line from consecutive pool bytes (Step 1
// rightwards, -1 leftwards), pixel i from pool address source + Step * i; every one of those
// addresses lies in the pool.
template <int32_t Step, typename Ink>
inline void BlitSpanRange(uint16_t *frame, int64_t source, int32_t first, int32_t end, const uint16_t *bank,
                          const Ink &ink)
{
    int32_t i = first;
#if KOBU_LEGACY_LANES
    if constexpr (std::is_same_v<Ink, CopyInk>) {
        // A plain copy is a keyed row: 32 pixels a step where the processor allows, then eight at a
        // time with the colours taken out of one word of indices.
        i += InkRowVector<InkNoneOp, Step>(frame + first, &graphicData[source + Step * first], end - first, bank,
                                           InkVector<InkNoneOp>(0));
    }
    else if constexpr (Ink::lanes) {
        // Eight pixels at a time: the palette colours are fetched one by one, the rest is done
        // across the lanes; index 0 keeps the frame pixel.
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= end; i += 8) {
            const int64_t at = source + Step * i;
            __m128i indices;
            if (Step > 0) {
                indices = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)&graphicData[at]), zero);
            }
            else {
                indices = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i *)&graphicData[at - 7]), zero);
                indices = _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(indices, 0x1B), 0x1B), 0x4E);
            }
            const __m128i keep = _mm_cmpeq_epi16(indices, zero);
            if (_mm_movemask_epi8(keep) == 0xFFFF)
                continue; // all eight transparent
            const uint8_t *pixels = &graphicData[at];
            const auto colour = [bank, pixels](int32_t k) -> uint64_t { return bank[pixels[Step * k]]; };
            const uint64_t low = colour(0) | colour(1) << 16 | colour(2) << 32 | colour(3) << 48;
            const uint64_t high = colour(4) | colour(5) << 16 | colour(6) << 32 | colour(7) << 48;
            const __m128i colours = _mm_set_epi64x((long long)high, (long long)low);
            const __m128i before = _mm_loadu_si128((const __m128i *)&frame[i]);
            const __m128i drawn = ink.Lanes(colours, before);
            _mm_storeu_si128((__m128i *)&frame[i],
                             _mm_or_si128(_mm_and_si128(keep, before), _mm_andnot_si128(keep, drawn)));
        }
    }
#endif
    // Every pixel is written, unchanged where the index is 0: no branch to mispredict.
    for (; i < end; ++i) {
        const uint8_t index = graphicData[source + Step * i];
        const uint16_t pixel = frame[i];
        frame[i] = index ? ink(Ink::readsPalette ? bank[index] : 0, pixel) : pixel;
    }
}

// A whole span of count pixels; the pixels whose addresses fall outside the pool are transparent.
template <int32_t Step, typename Ink>
inline void BlitSpan(uint16_t *frame, int64_t source, int32_t count, const uint16_t *bank, const Ink &ink)
{
    // Both ends held to 0..count before they are narrowed: a source far outside the pool leaves no
    // pixel rather than a bound cut to 32 bits.
    int32_t first = 0, end = count;
    if (Step > 0) {
        first = (int32_t)std::clamp<int64_t>(-source, 0, count);
        end = (int32_t)std::clamp<int64_t>((int64_t)GFX_POOL_SIZE - source, 0, count);
    }
    else {
        first = (int32_t)std::clamp<int64_t>(source - (GFX_POOL_SIZE - 1), 0, count);
        end = (int32_t)std::clamp<int64_t>(source + 1, 0, count);
    }
    if (first < end)
        BlitSpanRange<Step>(frame, source, first, end, bank, ink);
}

} // namespace Legacy
