/*
 * Keeps the table of 64 palette-index surfaces and the tile buffer behind record 0. Records 0 and
 * 1 point at the tile buffer and the developer font. They are set during static initialisation and
 * set again when LoadSpriteSheet finds them changed or ReleaseAllSurfaces runs. LoadSpriteSheet
 * finds a sheet by the MD5 of its name; otherwise it decodes a GIF in two passes into the lowest
 * free record: first the dimensions with a temporary-pool decoder, then the pixels straight into
 * stage-pool storage. The tile routines write plane 0 and then regenerate the three mirrored
 * planes from it.
 */
#include "Graphics/Surfaces.hpp"

#include <cstdio>
#include <cstring>

#include "Core/Hash.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/ImageGif.hpp"

SurfaceEntry surfaces[SURFACE_COUNT];
uint8_t tileBuffer[TILE_BUFFER_SIZE];

static_assert(DEV_FONT_SIZE == 8 * 1024, "the developer font surface is 8 x 1024 pixels");

namespace {

// Floor of log2(width), capped at 30, and 0 for widths of 1 or less: for width 8 the loop stops at
// shift 3, and width 10 also gives 3.
int32_t LineSizeOf(int32_t width)
{
    int32_t shift = 0;
    while (shift < 30 && (2 << shift) <= width)
        ++shift;
    return width > 1 ? shift : 0;
}

// The hash comes from the name, so a LoadSpriteSheet call for "TileBuffer" or "EngineText" returns
// record 0 or 1 rather than loading a file.
void SetBuiltIn(SurfaceEntry &surface, const char *name, uint8_t *pixels, int32_t width, int32_t height)
{
    const HashMD5 hash = HashName(name);
    memcpy(surface.hash, hash.bytes, 16);
    surface.pixels = pixels;
    surface.width = width;
    surface.height = height;
    surface.lineSize = LineSizeOf(width);
    surface.scope = SCOPE_GLOBAL;
}

bool BuiltInsReady()
{
    return surfaces[SURFACE_TILES].pixels == tileBuffer && surfaces[SURFACE_DEV_FONT].scope == SCOPE_GLOBAL;
}

// Tile 3 of plane 2 starts at (3 + 2048) * 256 = 525056; there is no range check, so tile stays
// within 0-1023 and plane within 0-3.
uint8_t *TileAt(int32_t tile, int32_t plane)
{
    return &tileBuffer[(tile + TILE_COUNT * plane) * TILE_DATA_SIZE];
}

} // namespace

void InitBuiltInSurfaces()
{
    SetBuiltIn(surfaces[SURFACE_TILES], "TileBuffer", tileBuffer, TILE_SIZE, TILE_COUNT * TILE_SIZE);
    // The font is never written through its surface: no drawing routine writes to a sheet.
    SetBuiltIn(surfaces[SURFACE_DEV_FONT], "EngineText", const_cast<uint8_t *>(devFont), 8, 1024);
}

// The built-ins are in place from the start of the process, before any loader or test runs;
// start-up calls InitBuiltInSurfaces again, which changes nothing.
[[maybe_unused]] const int32_t builtInsAtStart = (InitBuiltInSurfaces(), 0);

uint16_t LoadSpriteSheet(const char *name, uint8_t scope)
{
    if ((scope != SCOPE_GLOBAL && scope != SCOPE_STAGE) || !name)
        return SURFACE_NONE;
    // Restored before the lookup so the name search can still find the built-ins.
    if (!BuiltInsReady())
        InitBuiltInSurfaces();

    char path[256];
    // snprintf reports the full length it wanted, so 256 or more means the path was cut; after the
    // 13-character prefix, names up to 242 characters fit.
    if (snprintf(path, sizeof(path), "Data/Sprites/%s", name) >= (int32_t)sizeof(path)) {
        PrintLog(LogNormal, "ERROR: sprite sheet name too long: %.64s...", name);
        return SURFACE_NONE;
    }

    const HashMD5 hash = HashName(name);
    // A match returns the existing record even when it was loaded with the other scope.
    for (int32_t s = 0; s < SURFACE_COUNT; ++s) {
        if (memcmp(surfaces[s].hash, hash.bytes, 16) == 0)
            return (uint16_t)s;
    }

    // Records 0 and 1 are the built-ins and never free.
    int32_t id = -1;
    for (int32_t s = SURFACE_DEV_FONT + 1; s < SURFACE_COUNT; ++s) {
        if (surfaces[s].scope == SCOPE_NONE) {
            id = s;
            break;
        }
    }
    if (id < 0)
        return SURFACE_NONE;

    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    if (!image.decoder) {
        PrintLog(LogNormal, "ERROR: no room to decode sprite sheet %s", path);
        return SURFACE_NONE;
    }
    if (!image.Load(path, 1))
        return SURFACE_NONE;

    const int32_t width = image.width, height = image.height;
    // Sides up to 32767 keep width * height at most 1073676289, below 2^31, so the product at the
    // allocation cannot overflow once this passes.
    if (width < 1 || height < 1 || width > SURFACE_MAX_SIDE || height > SURFACE_MAX_SIDE ||
        (uint64_t)width * (uint64_t)height > storagePoolSizes[PoolStage]) {
        PrintLog(LogNormal, "ERROR: sprite sheet %s has unusable size %d x %d", path, width, height);
        image.Close();
        return SURFACE_NONE;
    }

    // The pixels live in the stage pool only: the temporary pool is emptied by every scene-file read.
    SurfaceEntry &surface = surfaces[id];
    AllocStorage(&surface.pixels, (uint32_t)(width * height), PoolStage, 0);
    if (!surface.pixels) {
        PrintLog(LogNormal, "ERROR: no room for sprite sheet %s (%d x %d)", path, width, height);
        image.Close();
        return SURFACE_NONE;
    }
    // The decoder writes straight into the sheet's storage, and the pointer is detached before
    // Close so only the record refers to it.
    image.pixels = surface.pixels;
    const bool32 decoded = image.Load(nullptr, 0);
    image.pixels = nullptr;
    image.Close();
    if (!decoded) {
        PrintLog(LogNormal, "ERROR: could not decode sprite sheet %s", path);
        FreeStorage(&surface.pixels);
        // The hash was never written, so a later request for the same name does not match this
        // record and reads the file again.
        memset(&surface, 0, sizeof(surface));
        return SURFACE_NONE;
    }

    memcpy(surface.hash, hash.bytes, 16);
    surface.width = width;
    surface.height = height;
    surface.lineSize = LineSizeOf(width);
    surface.scope = scope;
    return (uint16_t)id;
}

// Clamps first to 0 and the end to 1024; a count of 0 or less does nothing. Row y becomes row 15 -
// y in planes 2 and 3, and pixel x takes pixel 15 - x in planes 1 and 3.
void RebuildTilePlanes(int32_t first, int32_t count)
{
    if (first < 0)
        first = 0;
    const int32_t end = first + count < TILE_COUNT ? first + count : TILE_COUNT;
    for (int32_t t = first; t < end; ++t) {
        const uint8_t *drawn = TileAt(t, 0);
        uint8_t *mirrorX = TileAt(t, 1), *mirrorY = TileAt(t, 2), *mirrorXY = TileAt(t, 3);
        for (int32_t y = 0; y < TILE_SIZE; ++y) {
            const uint8_t *row = &drawn[y * TILE_SIZE];
            uint8_t *flippedRow = &mirrorY[(TILE_SIZE - 1 - y) * TILE_SIZE];
            memcpy(flippedRow, row, TILE_SIZE);
            for (int32_t x = 0; x < TILE_SIZE; ++x) {
                mirrorX[y * TILE_SIZE + x] = row[TILE_SIZE - 1 - x];
                mirrorXY[(TILE_SIZE - 1 - y) * TILE_SIZE + x] = row[TILE_SIZE - 1 - x];
            }
        }
    }
}

void CopySheetToTiles(uint16_t sheetID, uint16_t firstTile, uint16_t sourceX, uint16_t sourceY, uint16_t width,
                      uint16_t height)
{
    if (sheetID >= SURFACE_COUNT || firstTile >= TILE_COUNT)
        return;
    const SurfaceEntry *sheet = GetSheet(sheetID);
    const int64_t sheetBytes = sheet ? (int64_t)sheet->width * sheet->height : 0;

    // Tiles per band, rounded up: width 40 gives 3, and height 20 gives bands 0 and 1, so 6 tiles.
    // Width 0 still gives 1, and each band then advances the tile index without writing that tile.
    const int32_t columns = ((int32_t)width - 1) / TILE_SIZE + 1;
    int32_t tile = firstTile;
    for (int32_t band = 0; band * TILE_SIZE < height && tile < TILE_COUNT; ++band) {
        for (int32_t column = 0; column < columns && tile < TILE_COUNT; ++column, ++tile) {
            if (!width)
                continue;
            uint8_t *destination = TileAt(tile, 0);
            const int32_t left = sourceX + TILE_SIZE * column;
            // A row starts at the sheet row shifted left by lineSize. Pixels beyond the sheet's
            // width or past its last byte read as 0, and so does every pixel of a missing sheet.
            const int64_t base = sheet ? ((int64_t)(sourceY + TILE_SIZE * band) << sheet->lineSize) + left : 0;
            for (int32_t y = 0; y < TILE_SIZE; ++y) {
                for (int32_t x = 0; x < TILE_SIZE; ++x) {
                    const int64_t offset = base + (int64_t)y * (sheet ? sheet->width : 0) + x;
                    const bool inside = sheet && left + x < sheet->width && offset < sheetBytes;
                    destination[y * TILE_SIZE + x] = inside ? sheet->pixels[offset] : 0;
                }
            }
        }
    }
    RebuildTilePlanes(firstTile, tile - firstTile);
}

void CopyTile(uint16_t destination, uint16_t source, uint16_t count)
{
    int32_t to = destination > TILE_COUNT - 1 ? TILE_COUNT - 1 : destination;
    int32_t from = source > TILE_COUNT - 1 ? TILE_COUNT - 1 : source;
    // A count above 1024 becomes 1023, and room then caps it: destination 1000 and source 10 with
    // count 50 copy 24 tiles.
    int32_t total = count > TILE_COUNT ? TILE_COUNT - 1 : count;
    const int32_t room = TILE_COUNT - (to > from ? to : from);
    if (total > room)
        total = room;
    // Tile by tile in ascending order, so a destination run that starts inside the source run
    // repeats the first tiles.
    for (int32_t i = 0; i < total; ++i) {
        for (int32_t plane = 0; plane < TILE_PLANE_COUNT; ++plane)
            memmove(TileAt(to + i, plane), TileAt(from + i, plane), TILE_DATA_SIZE);
    }
}

// Global records survive, the built-ins among them; every other record, free or not, is zeroed.
void ReleaseStageSurfaces()
{
    for (int32_t s = 0; s < SURFACE_COUNT; ++s) {
        if (surfaces[s].scope != SCOPE_GLOBAL)
            memset(&surfaces[s], 0, sizeof(SurfaceEntry));
    }
}

void ReleaseAllSurfaces()
{
    for (int32_t s = SURFACE_DEV_FONT + 1; s < SURFACE_COUNT; ++s)
        memset(&surfaces[s], 0, sizeof(SurfaceEntry));
    InitBuiltInSurfaces();
}

SurfaceEntry *GetSpriteSurface(uint16_t sheetID)
{
    // Unlike GetSheet, this also returns free records and records without pixels.
    return sheetID < SURFACE_COUNT ? &surfaces[sheetID] : nullptr;
}
