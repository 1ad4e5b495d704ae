#pragma once
// What every legacy drawing routine shares: the frame's lines, the palette bank of a line and the
// pixel operations of the inks. A routine picks its operation once and runs its loops with it as a
// template parameter; the operation gets the palette colour of the source index (resolved through
// the line's bank, once per line) and the frame pixel, and returns the new frame pixel. The 5-bit
// channels are those of Graphics/BlendTables.hpp (Red5, Green5 the top five of green's six bits,
// Blue5).

#include <algorithm>
#include <cstdint>

#include "Graphics/BlendTables.hpp"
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

struct CopyInk {
    static constexpr bool readsPalette = true;
    uint16_t operator()(uint16_t p, uint16_t) const { return p; }
};

struct HalfInk {
    static constexpr bool readsPalette = true;
    uint16_t operator()(uint16_t p, uint16_t d) const { return HalfBlend(p, d); }
};

struct AlphaInk {
    static constexpr bool readsPalette = true;
    const uint16_t *source; // blend row of alpha
    const uint16_t *frame;  // blend row of 255 - alpha
    explicit AlphaInk(int32_t alpha) : source(blendLookupTable[alpha]), frame(blendLookupTable[255 - alpha]) {}
    uint16_t operator()(uint16_t p, uint16_t d) const
    {
        return Pack5(source[Red5(p)] + frame[Red5(d)], source[Green5(p)] + frame[Green5(d)],
                     source[Blue5(p)] + frame[Blue5(d)]);
    }
};

// The frame keeps its full 6-bit green; each channel stops at its maximum.
struct AddInk {
    static constexpr bool readsPalette = true;
    const uint16_t *row;
    explicit AddInk(int32_t alpha) : row(blendLookupTable[alpha]) {}
    uint16_t operator()(uint16_t p, uint16_t d) const
    {
        const uint32_t r = std::min<uint32_t>((d & 0xF800u) + row[Red5(p)] * 2048u, 0xF800u);
        const uint32_t g = std::min<uint32_t>((d & 0x07E0u) + row[Green5(p)] * 64u, 0x07E0u);
        const uint32_t b = std::min<uint32_t>((d & 0x001Fu) + row[Blue5(p)], 0x001Fu);
        return (uint16_t)(r | g | b);
    }
};

// Each channel stops at 0; a dark source takes away more than a bright one.
struct SubtractInk {
    static constexpr bool readsPalette = true;
    const uint16_t *row;
    explicit SubtractInk(int32_t alpha) : row(subtractLookupTable[alpha]) {}
    uint16_t operator()(uint16_t p, uint16_t d) const
    {
        const int32_t r = (int32_t)(d & 0xF800) - (int32_t)row[Red5(p)] * 2048;
        const int32_t g = (int32_t)(d & 0x07E0) - (int32_t)row[Green5(p)] * 64;
        const int32_t b = (int32_t)(d & 0x001F) - (int32_t)row[Blue5(p)];
        return (uint16_t)(std::max(r, 0) | std::max(g, 0) | std::max(b, 0));
    }
};

// The frame pixel through the tint table; the source only decides where.
struct TintInk {
    static constexpr bool readsPalette = false;
    uint16_t operator()(uint16_t, uint16_t d) const { return tintLookupTable[d]; }
};

// One span of a screen line from consecutive pool bytes (Step 1 rightwards, -1 leftwards), the
// first at pool address `source`. Addresses outside the pool are transparent.
template <int32_t Step, typename Ink>
inline void BlitSpan(uint16_t *frame, int64_t source, int32_t count, const uint16_t *bank, const Ink &ink)
{
    int32_t first = 0, end = count;
    if (Step > 0) {
        first = (int32_t)std::max<int64_t>(0, -source);
        end = (int32_t)std::min<int64_t>(count, GFX_POOL_SIZE - source);
    }
    else {
        first = (int32_t)std::max<int64_t>(0, source - (GFX_POOL_SIZE - 1));
        end = (int32_t)std::min<int64_t>(count, source + 1);
    }
    if (first >= end)
        return;
    for (int32_t i = first; i < end; ++i) {
        const uint8_t index = graphicData[source + Step * i];
        if (index)
            frame[i] = ink(Ink::readsPalette ? bank[index] : 0, frame[i]);
    }
}

} // namespace Legacy
