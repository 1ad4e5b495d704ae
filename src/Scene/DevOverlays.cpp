/*
 * Draws the developer overlays: each selected entity's update range or name-and-position label,
 * the hitboxes in the debug list, and a grid of the palette banks. The entity overlays walk the
 * draw groups switched on in engineCore, so an entity is drawn once per group that lists it and
 * hidden groups are left out. Range and hitbox shapes are drawn in 16.16 world coordinates; labels
 * and the palette are drawn in screen pixels.
 */
#include "Scene/DevOverlays.hpp"

#include <cstdint>
#include <cstdio>

#include "Core/EngineCore.hpp"
#include "Graphics/Circles.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Lines.hpp"
#include "Graphics/Palette.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/DrawGroups.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"

namespace {

constexpr uint32_t RangeColour = 0x0000FF;
constexpr uint32_t InfoColour = 0xF0F0F0;
constexpr int32_t InkNone = 0;
constexpr int32_t InkAlpha = 2;
// One pixel in 16.16 units, used to turn pixel sizes and screen rows into world coordinates.
constexpr int32_t OnePixel = 1 << 16;

// Calls draw for every entity listed in a switched-on group that the selection takes: visible
// ones, and invisible ones too when bit 1 is set.
template <typename Draw>
void ForSelectedEntities(uint8_t selection, Draw draw)
{
    for (int32_t g = 0; g < DRAWGROUP_COUNT; ++g) {
        if (!engineCore.drawGroupVisible[g])
            continue;
        const DrawGroup &group = drawGroups[g];
        // The group's count is capped at ENTITY_SLOT_COUNT before its refs are read.
        const int32_t count = group.entityCount < ENTITY_SLOT_COUNT ? group.entityCount : ENTITY_SLOT_COUNT;
        for (int32_t i = 0; i < count; ++i) {
            const uint16_t slot = group.entityRefs[i];
            // Refs at or past ENTITY_COUNT are skipped before EntityAt.
            if (slot >= ENTITY_COUNT)
                continue;
            const Entity *entity = EntityAt(slot);
            if (entity->visible || (selection & 2))
                draw(*entity);
        }
    }
}

void DrawObjectRange(const Entity &entity)
{
    const int32_t x = entity.position.x;
    const int32_t y = entity.position.y;
    // Sums in 64 bits: a range near the limits must not wrap.
    auto clamp = [](int64_t value) {
        // Each edge is clamped to the int32 range, so an entity near the limit with a large range
        // draws to the edge of the coordinate space instead of wrapping to the far side.
        return (int32_t)(value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value));
    };
    const int32_t left = clamp((int64_t)x - entity.updateRange.x);
    const int32_t right = clamp((int64_t)x + entity.updateRange.x);
    const int32_t top = clamp((int64_t)y - entity.updateRange.y);
    const int32_t bottom = clamp((int64_t)y + entity.updateRange.y);
    const ScreenBuffer &screen = *currentScreen;

    switch (entity.active) {
        case ActiveAlways:
        case ActiveNormal:
        // These modes have no range to show, so the position gets a one-pixel dot.
        case ActivePaused: DrawRect(x, y, OnePixel, OnePixel, RangeColour, 255, InkNone, false); break;

        case ActiveBounds:
            DrawLine(left, top, right, top, RangeColour, 255, InkNone, false);
            DrawLine(right, top, right, bottom, RangeColour, 255, InkNone, false);
            DrawLine(right, bottom, left, bottom, RangeColour, 255, InkNone, false);
            DrawLine(left, bottom, left, top, RangeColour, 255, InkNone, false);
            break;

        case ActiveXBounds: {
            // The screen's pixel rows become 16.16: position.y 32 and size.y 240 give lines from
            // 32 * 65536 to 272 * 65536, the full visible height.
            const int32_t screenTop = screen.position.y * OnePixel;
            const int32_t screenBottom = (screen.position.y + screen.size.y) * OnePixel;
            DrawLine(left, screenTop, left, screenBottom, RangeColour, 255, InkNone, false);
            DrawLine(right, screenTop, right, screenBottom, RangeColour, 255, InkNone, false);
            break;
        }

        case ActiveYBounds: {
            const int32_t screenLeft = screen.position.x * OnePixel;
            const int32_t screenRight = (screen.position.x + screen.size.x) * OnePixel;
            DrawLine(screenLeft, top, screenRight, top, RangeColour, 255, InkNone, false);
            DrawLine(screenLeft, bottom, screenRight, bottom, RangeColour, 255, InkNone, false);
            break;
        }

        case ActiveRBounds: {
            // The radius is updateRange.x in whole pixels.
            const int32_t radius = entity.updateRange.x >> 16;
            DrawCircleOutline(x, y, radius, radius + 1, RangeColour, 255, InkNone, false);
            break;
        }

        default: break;
    }
}

// A box edge of the solid and platform shapes: one pixel thick, width or height in pixels.
void DrawEdge(int32_t x, int32_t y, int32_t width, int32_t height)
{
    DrawRect(x, y, width * OnePixel, height * OnePixel, 0xFFFF00, 0xC0, InkAlpha, false);
}

} // namespace

void DrawObjectRanges(uint8_t selection)
{
    ForSelectedEntities(selection, DrawObjectRange);
}

void DrawObjectInfo(uint8_t selection)
{
    ForSelectedEntities(selection, [](const Entity &entity) {
        const ObjectClass *objectClass = GetSceneClass(entity.classID);
        // A scene class without a record or a name labels the entity with an empty first line.
        const char *name = objectClass && objectClass->name ? objectClass->name : "";
        char text[256];
        snprintf(text, sizeof(text), "%s\nx: %g\ny: %g", name, entity.position.x / 65536.0,
                 entity.position.y / 65536.0);
        // Unlike the range shapes, the label goes at the entity's pixel position relative to the
        // current screen.
        DrawDevText(text, (entity.position.x >> 16) - currentScreen->position.x,
                    (entity.position.y >> 16) - currentScreen->position.y, DevTextLeft, InfoColour);
    });
}

void DrawDebugHitboxShape(uint8_t type, uint8_t collision, Hitbox box, Vector2 position)
{
    const int32_t left = position.x + box.left * OnePixel;
    const int32_t top = position.y + box.top * OnePixel;
    // Sizes are absolute differences, so a box with left past right still draws with a positive
    // width.
    const int32_t width = box.right > box.left ? box.right - box.left : box.left - box.right;
    const int32_t height = box.bottom > box.top ? box.bottom - box.top : box.top - box.bottom;
    // Any touched bit dims the touch and circle fill from red to olive.
    const uint32_t touchColour = collision ? 0x808000 : 0xFF0000;

    switch (type) {
        case 0: DrawRect(left, top, width * OnePixel, height * OnePixel, touchColour, 0x60, InkAlpha, false); break;

        case 1: DrawCircle(position.x, position.y, box.left, touchColour, 0x60, InkAlpha, false); break;

        case 2:
        case 3: {
            DrawRect(left, top, width * OnePixel, height * OnePixel, type == 2 ? 0x0000FF : 0x00FF00, 0x60, InkAlpha,
                     false);
            // Bit 0 lights the top edge and bit 3 the bottom edge, which sits height pixels below
            // the top.
            if (collision & 1)
                DrawEdge(left, top, width, 1);
            if (collision & 8)
                DrawEdge(left, top + height * OnePixel, width, 1);
            // Platforms get only top and bottom edges; the side bits 1 and 2 apply to solid boxes
            // alone.
            if (type == 3)
                break;
            // The side edges leave out the rows the top and bottom edges take.
            const int32_t sideTop = (collision & 1) ? top + OnePixel : top;
            // With both top and bottom lit, a 32-pixel box gets sides 30 pixels tall that start
            // one pixel lower.
            const int32_t sideHeight = height - ((collision & 1) ? 1 : 0) - ((collision & 8) ? 1 : 0);
            if (collision & 2)
                DrawEdge(left, sideTop, 1, sideHeight);
            if (collision & 4)
                DrawEdge(left + width * OnePixel, sideTop, 1, sideHeight);
            break;
        }

        default: break;
    }
}

void DrawDebugHitboxes()
{
    // debugHitboxCount is capped at the table size before the walk.
    const int32_t count = debugHitboxCount < DEBUG_HITBOX_COUNT ? debugHitboxCount : DEBUG_HITBOX_COUNT;
    for (int32_t i = 0; i < count; ++i) {
        const DebugHitbox &entry = debugHitboxList[i];
        DrawDebugHitboxShape(entry.type, entry.collision, entry.hitbox, entry.position);
    }
}

void DrawPaletteOverlay()
{
    for (int32_t bank = 0; bank < PALETTE_BANK_COUNT; ++bank) {
        for (int32_t index = 0; index < PALETTE_BANK_SIZE; ++index) {
            // Each colour is a 2x2 block, and banks sit four to a row, each 16 entries wide,
            // filling the rightmost 128 pixels. For example, bank 5 entry 17 lands at x = pixWidth
            // - 94, y = 176 + 32 + 2 = 210.
            const int32_t x = videoSettings.pixWidth - 128 + ((bank % 4) * 16 + (index % 16)) * 2;
            const int32_t y = 176 + 32 * (bank / 4) + 2 * (index / 16);
            DrawRect(x, y, 2, 2, RGB565ToColour(paletteBanks[bank][index]), 255, InkNone, true);
        }
    }
}
