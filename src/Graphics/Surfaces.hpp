#pragma once
// The surface table: 64 sheets of 8-bit palette indices named by MD5. Surface 0 is the tile buffer
// (1024 tiles of 16 x 16, stored as drawn and mirrored in x, in y and in both), surface 1 the
// developer font; every other record is a sprite sheet read from a GIF under "Data/Sprites/".

#include <cstdint>

#include "KOBU/Sprites.hpp"

constexpr int32_t SURFACE_COUNT = 64;
constexpr uint16_t SURFACE_NONE = 0xFFFF;
constexpr int32_t SURFACE_TILES = 0;
constexpr int32_t SURFACE_DEV_FONT = 1;
constexpr int32_t SURFACE_MAX_SIDE = 32767;

constexpr int32_t TILE_COUNT = 1024;
constexpr int32_t TILE_SIZE = 16;
constexpr int32_t TILE_DATA_SIZE = TILE_SIZE * TILE_SIZE;   // bytes of one tile
constexpr int32_t TILE_PLANE_SIZE = TILE_COUNT * TILE_DATA_SIZE;
constexpr int32_t TILE_PLANE_COUNT = 4;                     // as drawn, mirrored in x, in y, in both
constexpr int32_t TILE_BUFFER_SIZE = TILE_PLANE_SIZE * TILE_PLANE_COUNT;

extern SurfaceEntry surfaces[SURFACE_COUNT];
// Tile t of plane p starts at byte (t + 1024 p) * 256: the low 12 bits of a tile word times 256.
extern uint8_t tileBuffer[TILE_BUFFER_SIZE];

// Surfaces 0 and 1, global. Runs at start-up; running it again only rewrites those two records.
void InitBuiltInSurfaces();

// The record holding the name (its own scope kept), else the lowest free record filled from
// "Data/Sprites/<name>". 0xFFFF for a scope other than 1 or 2, a full table, a file that does not
// open or decode, sides outside 1-32767 or pixels the stage pool cannot hold; no record is used then.
uint16_t LoadSpriteSheet(const char *name, uint8_t scope);

// Copies a region of a sheet into tiles from firstTile on, band of 16 rows after band, left to
// right, and rebuilds their mirrored copies. Source bytes outside the sheet read as 0 and the copy
// stops at tile 1023.
void CopySheetToTiles(uint16_t sheetID, uint16_t firstTile, uint16_t sourceX, uint16_t sourceY, uint16_t width,
                      uint16_t height);

// Copies count tiles in all four planes, ascending (an overlapping forward copy repeats). Indexes
// above 1023 are taken as 1023; the copy stops where either run reaches the end of the planes.
void CopyTile(uint16_t destination, uint16_t source, uint16_t count);

// Rebuilds planes 1-3 of tiles first to first + count - 1 from plane 0.
void RebuildTilePlanes(int32_t first, int32_t count);

// The sheet with pixels for an id, or null (ids of 64 or more, free records, records without pixels).
inline const SurfaceEntry *GetSheet(uint32_t sheetID)
{
    if (sheetID >= (uint32_t)SURFACE_COUNT)
        return nullptr;
    const SurfaceEntry *sheet = &surfaces[sheetID];
    return sheet->pixels && sheet->width > 0 && sheet->height > 0 ? sheet : nullptr;
}

// Clears every sheet record that is not global (stage change or full reset).
void ReleaseStageSurfaces();
// Clears every sheet record but the built-in surfaces 0 and 1, whatever its scope.
void ReleaseAllSurfaces();

// The record of a sheet id for the mod layer; null for 64 or more.
SurfaceEntry *GetSpriteSurface(uint16_t sheetID);
