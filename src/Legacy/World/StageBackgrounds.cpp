/*
 * Reads the stage's Backgrounds.bin into the horizontal and vertical parallax tables and
 * background layers 1-8. In generation 3 the 16-bit values are big-endian; generation 4 has an
 * extra padding byte after each size. Every layer's type and deformation offsets and both tables'
 * scroll positions are reset first, so when the file does not open the layers stay non-scrolling.
 * Records for layers past 8 are still read so the stream stays in step.
 */
#include <cstring>

#include "Core/Log.hpp"
#include "Legacy/World/LegacyReader.hpp"
#include "Legacy/World/LayoutReader.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

namespace {

void ReadParallaxEntries(OpenFileState *file, ParallaxTable &table, ByteOrder order)
{
    // The scroll positions are zeroed per entry because the file holds none.
    table.entryCount = ReadU8(file);
    for (int32_t i = 0; i < table.entryCount; ++i) {
        table.parallaxFactor[i] = ReadU16(file, order);
        // A stored 64 becomes 64 << 10 = 65536, which is one pixel per frame in 16.16.
        table.scrollSpeed[i] = ReadU8(file) << 10;
        table.deform[i] = ReadU8(file);
        table.scrollPos[i] = 0;
    }
}

// One background layer's record; a null layer (past layer 8) is read and dropped.
void ReadBackgroundLayer(OpenFileState *file, TileLayer *layer, int32_t generation)
{
    const ByteOrder order = generation == 3 ? BigEndian : LittleEndian;
    const uint8_t xSize = ReadU8(file);
    if (generation == 4)
        ReadU8(file);
    const uint8_t ySize = ReadU8(file);
    if (generation == 4)
        ReadU8(file);
    const uint8_t type = ReadU8(file);
    const int32_t parallaxFactor = ReadU16(file, order);
    const int32_t scrollSpeed = ReadU8(file) << 10;

    if (layer) {
        layer->XSize = xSize;
        layer->YSize = ySize;
        layer->Type = type;
        layer->ParallaxFactor = parallaxFactor;
        layer->ScrollSpeed = scrollSpeed;
        layer->ScrollPos = 0;
        memset(layer->layout, 0, sizeof(layer->layout));
        // The last entry keeps its value, as it always has.
        memset(layer->lineScroll, 0, LINE_SCROLL_SIZE - 1);
    }
    // Both readers still consume their bytes when given null, so the file position stays right for
    // the next layer.
    ReadLineScroll(file, layer ? layer->lineScroll : nullptr);
    ReadLayout(file, layer ? layer->layout : nullptr, xSize, ySize, order);
}

void ReadBackgrounds(int32_t generation)
{
    for (TileLayer &layer : tileLayers) {
        layer.Type = LAYER_NOSCROLL;
        layer.DeformationOffset = 0;
        layer.DeformationOffsetW = 0;
    }
    memset(hParallax.scrollPos, 0, sizeof(hParallax.scrollPos));
    memset(vParallax.scrollPos, 0, sizeof(vParallax.scrollPos));

    char path[0x100];
    OpenFileState file{};
    if (!GetStageFilePath(path, sizeof(path), "Backgrounds.bin") || !OpenFile(&file, path, FileModeRead))
        return;
    const ByteOrder order = generation == 3 ? BigEndian : LittleEndian;
    const int32_t layerCount = ReadU8(&file);
    ReadParallaxEntries(&file, hParallax, order);
    ReadParallaxEntries(&file, vParallax, order);
    if (layerCount >= TILE_LAYER_COUNT)
        PrintLog(LogNormal, "WARNING: %s has %d background layers; layers past %d are dropped", path, layerCount,
                 TILE_LAYER_COUNT - 1);
    // Numbering starts at 1 because layer 0 is the act's foreground, which the act file fills.
    for (int32_t l = 1; l <= layerCount; ++l)
        ReadBackgroundLayer(&file, l < TILE_LAYER_COUNT ? &tileLayers[l] : nullptr, generation);
    CloseFile(&file);
}

} // namespace

void v3::LoadStageBackgrounds() { ReadBackgrounds(3); }

void v4::LoadStageBackgrounds() { ReadBackgrounds(4); }

} // namespace Legacy
