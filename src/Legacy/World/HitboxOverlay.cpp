// The developer overlays of the legacy frame: the boxes the frame's collision tests recorded, with
// the sides that were hit, and the eight palette banks.

#include <cstdlib>

#include "Core/EngineCore.hpp"
#include "Legacy/World/FrameDraw.hpp"
#include "Legacy/World/Shapes.hpp"
#include "Legacy/World/StageGlobals.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace Legacy {

namespace {

constexpr int32_t BoxAlpha = 96;

// A box of the overlay; the position is an object's, less the camera's, in 64 bits.
void DrawBox(int64_t x, int64_t y, int32_t width, int32_t height, int32_t red, int32_t green, int32_t blue,
             int32_t alpha)
{
    DrawRect(ScreenPosition(x), ScreenPosition(y), width, height, red, green, blue, alpha);
}

// A yellow side line.
void DrawSide(int64_t x, int64_t y, int32_t width, int32_t height) { DrawBox(x, y, width, height, 255, 255, 0, 192); }

// The top and bottom lines of the hit sides, and with withWalls the left and right ones between them.
void DrawHitSides(int64_t x, int64_t y, int32_t w, int32_t h, uint8_t flags, bool withWalls)
{
    const int32_t topHit = flags & 1, bottomHit = (flags >> 3) & 1;
    if (topHit)
        DrawSide(x, y, w, 1);
    if (bottomHit)
        DrawSide(x, y + h, w, 1);
    if (!withWalls)
        return;
    if (flags & 2)
        DrawSide(x, y + topHit, 1, h - bottomHit - topHit);
    if (flags & 4)
        DrawSide(x + w, y + topHit, 1, h - bottomHit - topHit);
}

void DrawHitboxEntry(const DebugHitbox &entry, bool typeFourBoxes)
{
    const Hitbox &box = entry.hitbox;
    const int64_t x = (((int64_t)box.left * 65536 + entry.position.x) >> 16) - xScrollOffset;
    const int64_t y = (((int64_t)box.top * 65536 + entry.position.y) >> 16) - yScrollOffset;
    const int32_t w = std::abs((int32_t)(int16_t)(box.right - box.left));
    const int32_t h = std::abs((int32_t)(int16_t)(box.bottom - box.top));
    const uint8_t flags = entry.collision;
    switch (entry.type) {
        case 0:
            if (flags)
                DrawBox(x, y, w, h, 128, 128, 0, BoxAlpha);
            else
                DrawBox(x, y, w, h, 255, 0, 0, BoxAlpha);
            break;
        case 2:
            DrawBox(x, y, w, h, 0, 0, 255, BoxAlpha);
            DrawHitSides(x, y, w, h, flags, true);
            break;
        case 3:
            DrawBox(x, y, w, h, 0, 255, 0, BoxAlpha);
            DrawHitSides(x, y, w, h, flags, false);
            break;
        case 4:
            if (!typeFourBoxes)
                break;
            if (flags)
                DrawBox(x, y, w, h, 160, 160, 0, BoxAlpha);
            else
                DrawBox(x, y, w, h, 255, 255, 0, BoxAlpha);
            break;
        default: break;
    }
}

void DrawPaletteGrid()
{
    for (int32_t bank = 0; bank < PALETTE_BANK_COUNT; ++bank) {
        for (int32_t entry = 0; entry < PALETTE_BANK_SIZE; ++entry) {
            const uint16_t colour = palettes.banks[bank][entry];
            const int32_t x = screenWidth - 128 + (bank & 3) * 32 + (entry & 15) * 2;
            const int32_t y = 176 + (bank >> 2) * 32 + (entry >> 4) * 2;
            DrawRect(x, y, 2, 2, (colour >> 11) << 3, ((colour >> 5) & 63) << 2, (colour & 31) << 3, 255);
        }
    }
}

void DrawOverlays(bool typeFourBoxes)
{
    if (showHitboxes & 1) {
        const int32_t count = std::clamp(debugHitboxCount, 0, DEBUG_HITBOX_COUNT);
        for (int32_t i = 0; i < count; ++i)
            DrawHitboxEntry(debugHitboxList[i], typeFourBoxes);
    }
    if (engineCore.showPalettes)
        DrawPaletteGrid();
}

} // namespace

void v3::DrawDebugHitboxes() { DrawOverlays(true); }
void v4::DrawDebugHitboxes() { DrawOverlays(false); }

} // namespace Legacy
