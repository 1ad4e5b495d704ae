/*
 * Reads a stage's 16-pixel-wide tile GIF straight into plane 0 of the tile buffer and copies its
 * colours into the unmarked palette rows of bank 0. Once the image passes the size check, the
 * mirrored planes are rebuilt whether or not the decode succeeds.
 */
#include "Graphics/Tiles.hpp"

#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/ImageGif.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Surfaces.hpp"

bool32 LoadStageTiles(const char *path)
{
    if (!path)
        return 0;
    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    if (!image.decoder) {
        PrintLog(LogNormal, "ERROR: no room to decode stage tiles %s", path);
        return 0;
    }
    if (!image.Load(path, 1))
        return 0;
    if (image.width != TILE_SIZE || image.height < 1 || image.height > TILE_COUNT * TILE_SIZE) {
        image.Close();
        return 0;
    }

    image.pixels = tileBuffer; // plane 0: image rows 16t to 16t + 15 are tile t
    const bool32 decoded = image.Load(nullptr, 0);
    image.pixels = nullptr;
    if (decoded && image.palette) {
        // Bit r of either mask keeps palette row r; for example, a combined mask of 0x0003
        // protects indices 0-31.
        const uint16_t marked = (uint16_t)(stagePaletteRows[0] | globalPaletteRows[0]);
        for (int32_t row = 0; row < 16; ++row) {
            if (marked & (1 << row))
                continue;
            for (int32_t c = row * 16; c < row * 16 + 16; ++c)
                paletteBanks[0][c] = ColourToRGB565(image.palette[c]);
        }
    }
    else if (!decoded) {
        PrintLog(LogNormal, "ERROR: could not decode stage tiles %s", path);
    }
    // Whatever rows the picture reached, the mirrored planes follow the first one.
    RebuildTilePlanes(0, TILE_COUNT);
    return decoded;
}
