/*
 * Keeps a fixed table of sprite sheets whose GIF pixels are packed back to back into one shared
 * pool, with gfxDataPosition marking where the next sheet goes. Loading finds a sheet by its full
 * path or claims a free entry, reads the GIF for its size and then decodes it straight into the
 * pool. Removing a sheet moves every later pool byte down over it and lowers the offsets behind
 * it.
 */
#include "Legacy/World/Sprites.hpp"

#include <cstdio>
#include <cstring>

#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/ImageGif.hpp"
#include "Legacy/Script/ScriptText.hpp"

namespace Legacy {

Surface surfaces[SURFACE_COUNT];
uint8_t graphicData[GFX_POOL_SIZE];
int32_t gfxDataPosition = 0;

namespace {

// Counts how many doublings of 2 still fit. Width 100 stops at 2 << 6 = 128, giving 6, and width
// 256 gives 8. The cap of 30 keeps the shift in range.
int32_t WidthShift(int32_t width)
{
    int32_t shift = 0;
    while (shift < 30 && ((int32_t)2 << shift) <= width)
        ++shift;
    return width > 1 ? shift : 0;
}

bool HasPixels(const Surface &surface)
{
    return surface.dataPosition >= 0 && surface.dataPosition < GFX_POOL_SIZE;
}

} // namespace

void ClearSpriteSheets()
{
    memset(surfaces, 0, sizeof(surfaces));
    gfxDataPosition = 0;
}

int32_t LoadSpriteSheet(const char *name)
{
    if (!name)
        name = "";
    char path[0x100];
    const int32_t length = snprintf(path, sizeof(path), "Data/Sprites/%s", name);

    int32_t target = -1;
    // The scan stops at the first free entry, so only the entries before it are matched against
    // the path.
    for (int32_t s = 0; s < SURFACE_COUNT; ++s) {
        if (!surfaces[s].name[0]) {
            target = s;
            break;
        }
        if (NamesEqual(path, surfaces[s].name))
            return s;
    }
    if (target < 0)
        return 0;

    // A path too long for the name field leaves the entry free and unfilled.
    if (length >= (int32_t)sizeof(surfaces[target].name)) {
        PrintLog(LogNormal, "WARNING: sprite sheet path %.80s... is longer than %d characters", path,
                 (int32_t)sizeof(surfaces[target].name) - 1);
        return target;
    }

    ImageGIF image;
    AllocStorage(&image.decoder, GIF_DECODER_SIZE, PoolTemp, 1);
    if (!image.decoder) {
        PrintLog(LogNormal, "ERROR: no room to decode sprite sheet %s", path);
        return target;
    }
    // The first load supplies width and height. The pixels are decoded by the second load, once
    // they have a place in the pool.
    if (!image.Load(path, 1))
        return target;

    Surface &surface = surfaces[target];
    memcpy(surface.name, path, (size_t)length + 1);
    surface.width = image.width;
    surface.height = image.height;
    surface.widthShift = WidthShift(image.width);
    surface.dataPosition = gfxDataPosition;

    // The sum is 64-bit so width * height cannot overflow. The test is strict: at position
    // 0x3F0000 a 256 x 256 sheet ends at 0x400000 and is refused.
    const int64_t end = (int64_t)gfxDataPosition + (int64_t)image.width * image.height;
    if (end < GFX_POOL_SIZE) {
        gfxDataPosition = (int32_t)end;
        image.pixels = &graphicData[surface.dataPosition];
        if (!image.Load(nullptr, 0))
            PrintLog(LogNormal, "ERROR: could not decode sprite sheet %s", path);
        image.pixels = nullptr;
    }
    else {
        // The fill position stays, so the sheets already in the pool keep their pixels.
        PrintLog(LogNormal, "WARNING: Exceeded max gfx size!");
        surface.dataPosition = NO_SHEET_PIXELS;
        image.Close();
    }
    return target;
}

void RemoveSpriteSheet(const char *name, int32_t index)
{
    if (index < 0) {
        if (!name)
            return;
        // There is no break, so with duplicate names the last match wins.
        for (int32_t s = 0; s < SURFACE_COUNT; ++s) {
            if (surfaces[s].name[0] && NamesEqual(name, surfaces[s].name))
                index = s;
        }
        if (index < 0)
            return;
    }
    if (index >= SURFACE_COUNT)
        return;

    Surface &removed = surfaces[index];
    if (!removed.name[0])
        return;
    removed.name[0] = 0;
    if (!HasPixels(removed))
        return;

    int64_t size = (int64_t)removed.width * removed.height;
    const int64_t start = removed.dataPosition;
    if (size > GFX_POOL_SIZE - start)
        size = GFX_POOL_SIZE - start;
    if (size <= 0)
        return;
    memmove(&graphicData[start], &graphicData[start + size], (size_t)(GFX_POOL_SIZE - start - size));
    gfxDataPosition = gfxDataPosition > size ? gfxDataPosition - (int32_t)size : 0;
    for (Surface &surface : surfaces) {
        // With sheet A at 0 (1000 bytes) and sheet B at 1000 (500 bytes), removing A moves B to 0
        // and the fill position from 1500 to 500.
        if (HasPixels(surface) && surface.dataPosition > removed.dataPosition)
            surface.dataPosition -= (int32_t)size;
    }
}

} // namespace Legacy
