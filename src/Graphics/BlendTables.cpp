/*
 * Fills the global blend, subtract and RGB565 conversion tables declared in the header; being
 * static globals, they hold zeros until GenerateBlendTables runs.
 */
#include "Graphics/BlendTables.hpp"

uint16_t blendLookupTable[256][32];
uint16_t subtractLookupTable[256][32];
RGB32To16Tables rgb32To16Tables;

void FillChannelTables(uint16_t blend[256][32], uint16_t subtract[256][32])
{
    for (int32_t alpha = 0; alpha < 256; ++alpha) {
        for (int32_t channel = 0; channel < 32; ++channel) {
            // Example: channel 31 at alpha 128 gives 3968 >> 8 = 15, and at alpha 255 gives 7905
            // >> 8 = 30.
            blend[alpha][channel] = (uint16_t)((channel * alpha) >> 8);
            subtract[alpha][channel] = (uint16_t)(((31 - channel) * alpha) >> 8);
        }
    }
}

void GenerateBlendTables()
{
    FillChannelTables(blendLookupTable, subtractLookupTable);
    for (int32_t v = 0; v < 256; ++v) {
        rgb32To16Tables.red[v] = (uint16_t)((v & 0xF8) << 8);
        rgb32To16Tables.green[v] = (uint16_t)((v & 0xFC) << 3);
        rgb32To16Tables.blue[v] = (uint16_t)(v >> 3);
    }
}
