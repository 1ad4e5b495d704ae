/*
 * Gives game logic access to the scene's tile layers by index into tileLayers, refusing indices at
 * or beyond LAYER_COUNT. Single-cell reads and writes go through GetLayerCell and LayerCell.
 * CopyTileLayer checks both corners with LayerCell, clips the region and copies row by row.
 */
#include "Scene/LayerAccess.hpp"

#include <cstring>

#include "Core/Hash.hpp"
#include "Graphics/Screens.hpp"
#include "Scene/TileLayer.hpp"

TileLayer *GetTileLayer(uint16_t layerID)
{
    return layerID < LAYER_COUNT ? &tileLayers[layerID] : nullptr;
}

uint16_t GetTileLayerID(const char *name)
{
    const HashMD5 hash = HashName(name);
    for (int32_t l = 0; l < LAYER_COUNT; ++l) {
        // Each layer's stored hash is compared in full with the name's hash, and the loop returns
        // on the first match, so duplicate names give the lowest index.
        if (memcmp(tileLayers[l].hash, hash.bytes, sizeof(hash.bytes)) == 0)
            return (uint16_t)l;
    }
    return LAYER_EMPTY_TILE;
}

void GetLayerSize(uint16_t layerID, Vector2 *size, bool32 inPixels)
{
    if (layerID >= LAYER_COUNT || !size)
        return;
    // Tiles are 16 pixels square, so a layer with xsize 64 is 1024 pixels wide.
    const int32_t scale = inPixels ? 16 : 1;
    size->x = tileLayers[layerID].xsize * scale;
    size->y = tileLayers[layerID].ysize * scale;
}

uint16_t GetTile(uint16_t layerID, int32_t x, int32_t y)
{
    return layerID < LAYER_COUNT ? GetLayerCell(tileLayers[layerID], x, y) : LAYER_EMPTY_TILE;
}

void SetTile(uint16_t layerID, int32_t x, int32_t y, uint16_t tile)
{
    if (layerID >= LAYER_COUNT)
        return;
    if (uint16_t *cell = LayerCell(tileLayers[layerID], x, y))
        *cell = tile;
}

void CopyTileLayer(uint16_t destinationLayer, int32_t destinationX, int32_t destinationY, uint16_t sourceLayer,
                   int32_t sourceX, int32_t sourceY, int32_t width, int32_t height)
{
    if (destinationLayer >= LAYER_COUNT || sourceLayer >= LAYER_COUNT)
        return;
    TileLayer &destination = tileLayers[destinationLayer];
    TileLayer &source = tileLayers[sourceLayer];
    if (!LayerCell(destination, destinationX, destinationY) || !LayerCell(source, sourceX, sourceY))
        return;
    // The region is cut to the destination first, then to the source.
    if (width > destination.xsize - destinationX)
        width = destination.xsize - destinationX;
    if (height > destination.ysize - destinationY)
        height = destination.ysize - destinationY;
    // For example, a destination with xsize 64 at destinationX 60 cuts width 10 to 4, and a source
    // with xsize 32 at sourceX 30 then cuts it to 2.
    if (width > source.xsize - sourceX)
        width = source.xsize - sourceX;
    if (height > source.ysize - sourceY)
        height = source.ysize - sourceY;
    // A width or height of zero or less copies nothing.
    for (int32_t r = 0; r < height; ++r) {
        // Rows lie 1 << widthShift words apart rather than xsize apart; a widthShift of 7 puts
        // them 128 words apart.
        uint16_t *to = &destination.layout[((size_t)(destinationY + r) << destination.widthShift) + destinationX];
        const uint16_t *from = &source.layout[((size_t)(sourceY + r) << source.widthShift) + sourceX];
        // Word by word, in order: an overlapping copy to the right repeats what it has written.
        for (int32_t c = 0; c < width; ++c)
            to[c] = from[c];
    }
}

ScanlineInfo *GetScanlines()
{
    // The shared buffer itself is returned, so writes through it change what later draws read.
    return scanlines;
}
