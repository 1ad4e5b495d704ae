/*
 * Loads the current stage's 16x16 tileset into tilesetPixels and takes the image's colours 128 to
 * 255 into the active palette. The first Load opens the file, the size check runs, and only then
 * does a second Load decode the pixels.
 */
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/ImageGif.hpp"
#include "Graphics/Palette.hpp"
#include "Core/GameConfig.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"

namespace Legacy {

void LoadStageTiles()
{
    char path[0x100];
    if (!GetStageFilePath(path, sizeof(path), "16x16Tiles.gif"))
        return;
    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    if (!image.decoder) {
        PrintLog(LogNormal, "ERROR: no room to decode stage tiles %s", path);
        return;
    }
    if (!image.Load(path, 1))
        return;
    // Each tile is 16 rows, so a height of 160 gives ten tiles; anything wider, empty or taller
    // than the tileset is refused.
    if (image.width != 16 || image.height < 1 || image.height > TILESET_TILE_COUNT * 16) {
        PrintLog(LogNormal, "WARNING: %s is %dx%d; stage tiles are 16 pixels wide and at most %d tall", path,
                 image.width, image.height, TILESET_TILE_COUNT * 16);
        image.Close();
        return;
    }

    // Rows 16n to 16n + 15 are tile n.
    image.pixels = tilesetPixels;
    const bool32 decoded = image.Load(nullptr, 0);
    // The pointer is cleared once decoding ends, so the image keeps no hold on tilesetPixels.
    image.pixels = nullptr;
    if (!decoded || !image.palette) {
        PrintLog(LogNormal, "ERROR: could not decode stage tiles %s", path);
        return;
    }
    // Only the upper half is taken; entries 0 to 127 keep their earlier colours. Each 0xRRGGBB
    // value splits into red, green and blue bytes.
    for (int32_t c = 128; c < 256; ++c) {
        const uint32_t colour = image.palette[c];
        palettes.active[c] = PackRGB565((uint8_t)(colour >> 16), (uint8_t)(colour >> 8), (uint8_t)colour);
    }
}

} // namespace Legacy
