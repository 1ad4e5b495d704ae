#pragma once
// The lookup tables of the blended inks and the 24-bit to RGB565 colour conversion.

#include <cstdint>

// [alpha][channel]: (channel * alpha) >> 8 for a five-bit channel.
extern uint16_t blendLookupTable[256][32];
// [alpha][channel]: ((31 - channel) * alpha) >> 8, what the subtract ink removes.
extern uint16_t subtractLookupTable[256][32];

// One table per 8-bit channel, each giving that channel's bits of an RGB565 colour.
struct RGB32To16Tables {
    uint16_t red[256];   // (v & 0xF8) << 8
    uint16_t green[256]; // (v & 0xFC) << 3
    uint16_t blue[256];  // v >> 3
};
extern RGB32To16Tables rgb32To16Tables;

// Builds all of the above. Rebuilding gives the same tables.
void GenerateBlendTables();

// Fills a pair of tables shaped like blendLookupTable and subtractLookupTable.
void FillChannelTables(uint16_t blend[256][32], uint16_t subtract[256][32]);

// The RGB565 form of a 0x00RRGGBB colour (the top byte is ignored).
inline uint16_t ColourToRGB565(uint32_t colour)
{
    return (uint16_t)(rgb32To16Tables.red[(colour >> 16) & 0xFF] | rgb32To16Tables.green[(colour >> 8) & 0xFF] |
                      rgb32To16Tables.blue[colour & 0xFF]);
}

// Five-bit channels of an RGB565 colour; green keeps the upper five of its six bits.
inline uint32_t Red5(uint32_t pixel)
{
    return (pixel >> 11) & 31;
}
inline uint32_t Green5(uint32_t pixel)
{
    return (pixel >> 6) & 31;
}
inline uint32_t Blue5(uint32_t pixel)
{
    return pixel & 31;
}
