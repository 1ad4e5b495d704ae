/*
 * Gives mods pointers into the engine's global tables: palette banks and active palette lines,
 * colour conversion and blend lookup tables, the scan-edge buffer, and entries of the camera,
 * shader, model and 3D scene arrays. Indexed lookups give null for an index past the table's
 * length. The mask colour is returned by value.
 */
#include "Mods/ModAccessors.hpp"

#include "Audio/AudioDevice.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/Models.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Scene3D.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Shaders.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/Entity.hpp"

namespace {

template <typename Record, size_t Size>
Record *Entry(Record (&table)[Size], uint32_t index)
{
    // The index is unsigned, so only the upper bound needs a check; an index equal to Size already
    // gives null.
    return index < Size ? &table[index] : nullptr;
}

} // namespace

uint16_t *GetPaletteBank(uint8_t bank)
{
    return bank < PALETTE_BANK_COUNT ? paletteBanks[bank] : nullptr;
}

uint8_t *GetActivePaletteBuffer()
{
    return activePaletteLines;
}

void GetRGB32To16Buffers(uint16_t **red, uint16_t **green, uint16_t **blue)
{
    // Each out-pointer is optional, and a null one is skipped.
    if (red)
        *red = rgb32To16Tables.red;
    if (green)
        *green = rgb32To16Tables.green;
    if (blue)
        *blue = rgb32To16Tables.blue;
}

uint16_t *GetBlendLookupTable()
{
    // This is the first element of the two-dimensional table, so callers see its rows laid end to
    // end.
    return &blendLookupTable[0][0];
}

uint16_t *GetSubtractLookupTable()
{
    return &subtractLookupTable[0][0];
}

uint16_t *GetTintLookupTable()
{
    return tintLookupTable;
}

uint32_t GetMaskColor()
{
    return maskColor;
}

ScanEdge *GetScanEdgeBuffer()
{
    return scanEdgeBuffer;
}

CameraInfo *GetCamera(uint8_t id)
{
    return Entry(cameras, id);
}

ShaderEntry *GetShader(uint8_t id)
{
    return Entry(shaders, id);
}

Model *GetModel(uint16_t id)
{
    return Entry(models, id);
}

Scene3D *GetScene3D(uint16_t id)
{
    return Entry(scenes3D, id);
}

bool GetGroupEntities(uint16_t group, Entity **entity)
{
    // The entity out-pointer is passed on as given; the result is true when ForEachActiveEntity
    // returns nonzero.
    return ForEachActiveEntity(group, entity) != 0;
}
