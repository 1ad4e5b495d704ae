#include "Graphics/BlendTables.hpp"
#include "Legacy/World/SpriteDraw.hpp"

namespace Legacy {

uint16_t blendLookupTable[256][32];
uint16_t subtractLookupTable[256][32];
uint16_t tintLookupTable[0x10000];

void GenerateBlendTables()
{
    FillChannelTables(blendLookupTable, subtractLookupTable);
    // The grey of a colour, lightened by 6 of 31, with green at twice the step.
    for (int32_t colour = 0; colour < 0x10000; ++colour) {
        const int32_t grey = (((colour >> 11) & 31) + ((colour >> 6) & 31) + (colour & 31)) / 3;
        const int32_t tint = grey + 6 < 31 ? grey + 6 : 31;
        tintLookupTable[colour] = (uint16_t)(tint * 0x841);
    }
}

} // namespace Legacy
