#pragma once
// What game logic uses to find, read and edit the scene's tile layers. Layer numbers of 8 or more
// and cells outside a layer (or any cell of a layer without a layout) are refused: reads give
// 0xFFFF or nothing, writes change nothing.

#include "KOBU/TileLayer.hpp"

// The layer record, null for 8 or more.
TileLayer *GetTileLayer(uint16_t layerID);
// The lowest layer whose name hash is the name's; 0xFFFF when none is.
uint16_t GetTileLayerID(const char *name);
// The layer's size in tiles (in pixels when inPixels is set); nothing for 8 or more or a null size.
void GetLayerSize(uint16_t layerID, Vector2 *size, bool32 inPixels);
// The tile word at cell (x, y); 0xFFFF outside.
uint16_t GetTile(uint16_t layerID, int32_t x, int32_t y);
// Writes the tile word at cell (x, y); nothing outside.
void SetTile(uint16_t layerID, int32_t x, int32_t y, uint16_t tile);
// Copies a width x height region from (sourceX, sourceY) of the source layer to (destinationX,
// destinationY) of the destination layer, cut to what both layers hold; nothing when either
// corner is outside its layer. Rows go top to bottom and words left to right, so an overlapping
// copy down or right within one layer reads words it has already written.
void CopyTileLayer(uint16_t destinationLayer, int32_t destinationX, int32_t destinationY, uint16_t sourceLayer,
                   int32_t sourceX, int32_t sourceY, int32_t width, int32_t height);
// The scanline buffer that ProcessParallax and scanline callbacks fill.
ScanlineInfo *GetScanlines();
