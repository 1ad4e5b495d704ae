#pragma once
// The eight ink effects as pixel operators. A primitive picks the operator once with WithInk and
// runs its loops with it as a template parameter, so every primitive shares one definition of
// each ink and no loop decides per pixel.
//
// Each operator is built from the source colour and the prepared alpha and maps a destination
// pixel to its new value. Operators whose source is fixed for a whole call are built once; a
// caller whose source changes per pixel (blended polygons) builds one per pixel, which costs
// the same few table reads the ink would make anyway.

#include <algorithm>
#include <cstdint>
#include <cwchar>

#include "Graphics/BlendTables.hpp"
#include "Graphics/Palette.hpp"

enum InkEffect : int32_t {
    InkNone = 0,
    InkBlend = 1,
    InkAlpha = 2,
    InkAdd = 3,
    InkSubtract = 4,
    InkTint = 5,
    InkMasked = 6,
    InkUnmasked = 7,
};

// Adjusts the ink and alpha of a call before anything is clipped; false when the call draws
// nothing at all. Inks outside 0-7 pass (they are clipped and flagged, then write nothing).
inline bool PrepareInk(int32_t &inkEffect, int32_t &alpha)
{
    switch (inkEffect) {
        case InkAlpha:
            if (alpha > 255)
                inkEffect = InkNone;
            else if (alpha <= 0)
                return false;
            break;
        case InkAdd:
        case InkSubtract:
            if (alpha > 255)
                alpha = 255;
            else if (alpha <= 0)
                return false;
            break;
        case InkTint:
            if (!tintLookupTable)
                return false;
            break;
        default: break;
    }
    return true;
}

// The source replaces the pixel.
struct InkNoneOp {
    static constexpr bool kSolid = true; // the result does not depend on the destination
    uint16_t source;
    InkNoneOp(uint16_t s, int32_t) : source(s) {}
    uint16_t operator()(uint16_t) const { return source; }
};

// The mean of source and destination, each halved first.
struct InkBlendOp {
    static constexpr bool kSolid = false;
    uint16_t half;
    InkBlendOp(uint16_t s, int32_t) : half((uint16_t)((s >> 1) & 0x7BEF)) {}
    uint16_t operator()(uint16_t d) const { return (uint16_t)(half + ((d >> 1) & 0x7BEF)); }
};

// Source weighted by alpha (1-255) plus destination weighted by 255 - alpha, per five-bit channel;
// the lowest green bit comes out 0. The destination's share blend[255 - a][c] equals
// (c * (255 - a)) >> 8, which is computed directly: the same values, and runs of it vectorise.
struct InkAlphaOp {
    static constexpr bool kSolid = false;
    uint16_t red, green, blue; // the source's share, already in place
    uint16_t inverse;          // 255 - alpha
    InkAlphaOp(uint16_t s, int32_t alpha)
        : red((uint16_t)(blendLookupTable[alpha][Red5(s)] << 11)),
          green((uint16_t)(blendLookupTable[alpha][Green5(s)] << 6)),
          blue(blendLookupTable[alpha][Blue5(s)]), inverse((uint16_t)(255 - alpha))
    {
    }
    uint16_t operator()(uint16_t d) const
    {
        uint16_t r = (uint16_t)((uint16_t)((d >> 11) * inverse) >> 8);
        uint16_t g = (uint16_t)((uint16_t)(((d >> 6) & 31) * inverse) >> 8);
        uint16_t b = (uint16_t)((uint16_t)((d & 31) * inverse) >> 8);
        return (uint16_t)((red + (r << 11)) | (green + (g << 6)) | (blue + b));
    }
};

// The alpha-scaled source added to each channel, which stops at its full value.
struct InkAddOp {
    static constexpr bool kSolid = false;
    uint16_t red, green, blue; // blend[a][channel], green already at bit 6
    InkAddOp(uint16_t s, int32_t alpha)
        : red(blendLookupTable[alpha][Red5(s)]), green((uint16_t)(blendLookupTable[alpha][Green5(s)] << 6)),
          blue(blendLookupTable[alpha][Blue5(s)])
    {
    }
    uint16_t operator()(uint16_t d) const
    {
        uint16_t r = std::min<uint16_t>((uint16_t)((d >> 11) + red), 31);
        uint16_t g = std::min<uint16_t>((uint16_t)((d & 0x07E0) + green), 0x07E0);
        uint16_t b = std::min<uint16_t>((uint16_t)((d & 0x001F) + blue), 0x001F);
        return (uint16_t)((r << 11) | g | b);
    }
};

// The alpha-scaled inverse of the source taken from each channel, which stops at 0.
struct InkSubtractOp {
    static constexpr bool kSolid = false;
    uint16_t red, green, blue; // sub[a][channel], green already at bit 6
    InkSubtractOp(uint16_t s, int32_t alpha)
        : red(subtractLookupTable[alpha][Red5(s)]), green((uint16_t)(subtractLookupTable[alpha][Green5(s)] << 6)),
          blue(subtractLookupTable[alpha][Blue5(s)])
    {
    }
    uint16_t operator()(uint16_t d) const
    {
        uint16_t dr = (uint16_t)(d >> 11), dg = (uint16_t)(d & 0x07E0), db = (uint16_t)(d & 0x001F);
        uint16_t r = dr > red ? (uint16_t)(dr - red) : 0;
        uint16_t g = dg > green ? (uint16_t)(dg - green) : 0;
        uint16_t b = db > blue ? (uint16_t)(db - blue) : 0;
        return (uint16_t)((r << 11) | g | b);
    }
};

// The destination's entry in the tint table; the source is not used. Only built while a table is set.
struct InkTintOp {
    static constexpr bool kSolid = false;
    const uint16_t *table;
    InkTintOp(uint16_t, int32_t) : table(tintLookupTable) {}
    uint16_t operator()(uint16_t d) const { return table[d]; }
};

// The source where the destination is the mask colour.
struct InkMaskedOp {
    static constexpr bool kSolid = false;
    uint16_t source;
    uint32_t mask;
    InkMaskedOp(uint16_t s, int32_t) : source(s), mask(maskColor) {}
    uint16_t operator()(uint16_t d) const { return d == mask ? source : d; }
};

// The source where the destination is not the mask colour.
struct InkUnmaskedOp {
    static constexpr bool kSolid = false;
    uint16_t source;
    uint32_t mask;
    InkUnmaskedOp(uint16_t s, int32_t) : source(s), mask(maskColor) {}
    uint16_t operator()(uint16_t d) const { return d != mask ? source : d; }
};

// Calls draw.template operator()<Op>() with the operator of the ink; an ink outside 0-7 calls nothing.
template <typename Draw>
inline void WithInk(int32_t inkEffect, Draw &&draw)
{
    switch (inkEffect) {
        case InkNone: draw.template operator()<InkNoneOp>(); break;
        case InkBlend: draw.template operator()<InkBlendOp>(); break;
        case InkAlpha: draw.template operator()<InkAlphaOp>(); break;
        case InkAdd: draw.template operator()<InkAddOp>(); break;
        case InkSubtract: draw.template operator()<InkSubtractOp>(); break;
        case InkTint: draw.template operator()<InkTintOp>(); break;
        case InkMasked: draw.template operator()<InkMaskedOp>(); break;
        case InkUnmasked: draw.template operator()<InkUnmaskedOp>(); break;
        default: break;
    }
}

// count pixels set to one colour. Runs go through the C library's 32-bit fill two pixels at a
// time, which uses the widest stores the processor has.
inline void FillPixels(uint16_t *pixels, int32_t count, uint16_t colour)
{
    static_assert(sizeof(wchar_t) == 4);
    if (count <= 0)
        return;
    if ((uintptr_t)pixels & 2) {
        *pixels++ = colour;
        --count;
    }
    const uint32_t pair = ((uint32_t)colour << 16) | colour;
    wmemset((wchar_t *)pixels, (wchar_t)pair, (size_t)(count >> 1));
    if (count & 1)
        pixels[count - 1] = colour;
}

// One run of count pixels through the operator.
template <typename Op>
inline void InkRun(uint16_t *pixels, int32_t count, const Op &op)
{
    if constexpr (Op::kSolid) {
        FillPixels(pixels, count, op(0));
    }
    else {
        const Op ink = op; // a local copy keeps the operator in registers across the stores
        for (int32_t i = 0; i < count; ++i)
            pixels[i] = ink(pixels[i]);
    }
}

// One pixel through the ink of the given number, building the operator for it; for callers whose
// source changes from pixel to pixel and who have not picked an operator.
inline uint16_t InkPixel(int32_t inkEffect, uint16_t source, uint16_t destination, int32_t alpha)
{
    uint16_t result = destination;
    WithInk(inkEffect, [&]<typename Op>() { result = Op(source, alpha)(destination); });
    return result;
}
