#pragma once
// Legacy sprite sheets: GIF pictures decoded to 8-bit palette indices and packed one after another
// into one 4 MiB pixel pool. Surface n records where sheet n lies. Sheets persist across stages until
// they are removed; the stage loaders remove them all and the stage reset empties the table.

#include <cstdint>

namespace Legacy {

constexpr int32_t SURFACE_COUNT = 24;
constexpr int32_t GFX_POOL_SIZE = 0x400000;

// A sheet whose pixels did not fit the pool lies at the pool's end: every read of it falls outside
// the pool and is transparent, and removing it moves nothing.
constexpr int32_t NO_SHEET_PIXELS = GFX_POOL_SIZE;

struct Surface {
    char name[64];        // "Data/Sprites/" + the requested name; empty: a free entry
    int32_t height;
    int32_t width;        // also the row stride of the sheet in the pool
    int32_t widthShift;   // floor(log2(width)), 0 for a width of 0 or 1
    int32_t dataPosition; // offset of the sheet's first pixel in the pool
};
static_assert(sizeof(Surface) == 80);

extern Surface surfaces[SURFACE_COUNT];
extern uint8_t graphicData[GFX_POOL_SIZE];
// The first free byte of the pool.
extern int32_t gfxDataPosition;

// The surface holding "Data/Sprites/" + name (letter case aside), else the first free entry, filled
// from the file; surface 0 when the table is full. The number of the free entry, left free, when
// the file cannot be read. A sheet that does not fit the pool gets its entry without pixels and the
// warning "WARNING: Exceeded max gfx size!".
int32_t LoadSpriteSheet(const char *name);

// Removes surface index, or, for index < 0, the last surface whose stored name (the full path)
// matches name. The pool bytes after the sheet move down over it and the later sheets follow.
void RemoveSpriteSheet(const char *name, int32_t index);

// Every entry free and the pool empty (the stage reset).
void ClearSpriteSheets();

// The surface of a sheet number, or null outside 0-23.
inline const Surface *GetSurface(int32_t sheet)
{
    return sheet >= 0 && sheet < SURFACE_COUNT ? &surfaces[sheet] : nullptr;
}

// One pixel of the pool; an address outside it reads as transparent (0).
inline uint8_t PoolPixel(int64_t address)
{
    return (uint64_t)address < (uint64_t)GFX_POOL_SIZE ? graphicData[address] : 0;
}

} // namespace Legacy
