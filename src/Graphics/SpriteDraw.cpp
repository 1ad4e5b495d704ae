/*
 * Draws for game logic's Draw callbacks: CurrentDrawState copies the current entity's position,
 * scale, alpha, rotation, direction, effects and ink, and ScreenPosition turns a 16.16 position
 * into screen pixels. DrawSprite and DrawTile then choose between DrawSpriteFlipped and
 * DrawSpriteRotozoom from the drawFX bits (1 flip, 2 rotate, 4 scale). DrawText only uses the
 * flipped blitter, placing glyph frames in a row.
 */
#include "Graphics/SpriteDraw.hpp"

#include "Graphics/Blitters.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

// What the drawing operations read of the current entity.
struct DrawState {
    Vector2 position;
    Vector2 scale;
    int32_t alpha;
    int32_t rotation;
    int32_t direction;
    int32_t drawFX;
    int32_t inkEffect;
};

// Without an entity: position 0, scale 512 (the value the unscaled rotozoom calls below pass),
// alpha 0xFF, no rotation, direction, effects or ink.
DrawState CurrentDrawState()
{
    const Entity *entity = sceneInfo.entity;
    if (!entity)
        return DrawState{{0, 0}, {512, 512}, 0xFF, 0, 0, 0, 0};
    return DrawState{entity->position, entity->scale,     entity->alpha,    entity->rotation,
                     entity->direction, entity->drawFX, entity->inkEffect};
}

// The pixel position of a 16.16 position argument on the current screen.
void ScreenPosition(const DrawState &state, const Vector2 *position, bool32 screenRelative, int32_t &x, int32_t &y)
{
    const Vector2 pos = position ? *position : state.position;
    // A 16.16 value keeps its whole part: 0x00A48000 gives 164.
    x = pos.x >> 16;
    y = pos.y >> 16;
    // World positions are made screen positions by taking off the current screen's scroll.
    if (!screenRelative) {
        x -= currentScreen->position.x;
        y -= currentScreen->position.y;
    }
}

} // namespace

void DrawSprite(Animator *animator, Vector2 *position, bool32 screenRelative)
{
    const SpriteFrame *frame = CurrentFrame(animator);
    if (!frame)
        return;
    const DrawState state = CurrentDrawState();
    int32_t x, y;
    ScreenPosition(state, position, screenRelative, x, y);

    int32_t fx = state.drawFX;
    int32_t angle = state.rotation;
    if (fx & FX_ROTATE) {
        switch (animator->rotationStyle) {
            case ROTATE_NONE:
                angle = 0;
                fx &= ~FX_ROTATE;
                break;
            case ROTATE_FREE: angle = state.rotation & 511; break;
            // A turn is 512, so 64 is 45 degrees; adding 32 rounds to the nearest step: 100 gives
            // 132 & 0x1C0 = 128.
            case ROTATE_SNAP45: angle = (state.rotation + 32) & 0x1C0; break;
            case ROTATE_SNAP90: angle = (state.rotation + 64) & 0x180; break;
            case ROTATE_SNAP180: angle = (state.rotation + 128) & 0x100; break;
            case ROTATE_EIGHTWAY: {
                // Rotations outside one turn are taken within it.
                const int32_t rotation = state.rotation & 511;
                // Sectors are 64 wide and centred near multiples of 64, with both 0 and 8 meaning
                // near upright: 50 gives (70 >> 6) = 1, 500 gives 8 - (32 >> 6) = 8, 300 gives 8 -
                // (232 >> 6) = 5.
                const int32_t sector = rotation < 256 ? (rotation + 20) >> 6 : 8 - ((532 - rotation) >> 6);
                // In odd sectors the angle depends on direction: sector 1 turns 128 with direction
                // 0 and stays at 0 otherwise, drawing the diagonal frame instead.
                const bool upright = state.direction == 0;
                switch (sector) {
                    case 0:
                    case 8:
                        angle = 0;
                        // Near upright and scaled, the rotate bit goes so the draw takes the
                        // scale-only path; unscaled, it stays a rotation of 0.
                        if (fx & FX_SCALE)
                            fx &= ~FX_ROTATE;
                        break;
                    case 1: angle = upright ? 128 : 0; break;
                    case 2: angle = 128; break;
                    case 3: angle = upright ? 256 : 128; break;
                    case 4: angle = 256; break;
                    case 5: angle = upright ? 384 : 256; break;
                    case 6: angle = 384; break;
                    case 7: angle = upright ? 0 : 384; break;
                    default: break;
                }
                // Odd sectors are the diagonals; their frames are stored frameCount frames after
                // the upright ones.
                if (sector & 1) {
                    // The diagonal frames follow the upright ones; past the set the upright one stays.
                    if (const SpriteFrame *diagonal =
                            FrameInSet(animator->frames, animator->frameID + animator->frameCount))
                        frame = diagonal;
                }
                break;
            }
            default: break;
        }
        // For these styles a zero angle drops the rotate bit, so the draw falls to the plain or
        // scale-only path.
        if (animator->rotationStyle >= ROTATE_FREE && animator->rotationStyle <= ROTATE_SNAP180 && !angle)
            fx &= ~FX_ROTATE;
    }

    const int32_t ink = state.inkEffect, alpha = state.alpha, sheet = frame->sheetID;
    const int32_t w = frame->width, h = frame->height;
    const int32_t flip = state.direction & 1;
    // fx is 0 to 7 by its three bits; any higher value draws nothing.
    switch (fx) {
        case 0: DrawSpriteFlipped(x + frame->pivotX, y + frame->pivotY, w, h, frame->sprX, frame->sprY, 0, ink, alpha, sheet); break;
        case 1:
            switch (state.direction) {
                case 0:
                    DrawSpriteFlipped(x + frame->pivotX, y + frame->pivotY, w, h, frame->sprX, frame->sprY, 0, ink, alpha,
                                      sheet);
                    break;
                // Mirroring in x puts the frame's left edge at x - pivotX - w: pivotX -8, w 16, x
                // 100 gives 92, the same box as unflipped.
                case 1:
                    DrawSpriteFlipped(x - frame->pivotX - w, y + frame->pivotY, w, h, frame->sprX, frame->sprY, 1, ink,
                                      alpha, sheet);
                    break;
                case 2:
                    DrawSpriteFlipped(x + frame->pivotX, y - frame->pivotY - h, w, h, frame->sprX, frame->sprY, 2, ink,
                                      alpha, sheet);
                    break;
                case 3:
                    DrawSpriteFlipped(x - frame->pivotX - w, y - frame->pivotY - h, w, h, frame->sprX, frame->sprY, 3, ink,
                                      alpha, sheet);
                    break;
                default: break;
            }
            break;
        case 2:
        case 3:
            // Rotation alone draws at scale 512; the direction's x mirror is passed only when the
            // flip bit is also set.
            DrawSpriteRotozoom(x, y, frame->pivotX, frame->pivotY, w, h, frame->sprX, frame->sprY, 512, 512,
                               fx == 3 ? flip : 0, (int16_t)angle, ink, alpha, sheet);
            break;
        case 4:
        case 5:
            DrawSpriteRotozoom(x, y, frame->pivotX, frame->pivotY, w, h, frame->sprX, frame->sprY, state.scale.x,
                               state.scale.y, fx == 5 ? flip : 0, 0, ink, alpha, sheet);
            break;
        case 6:
        case 7:
            DrawSpriteRotozoom(x, y, frame->pivotX, frame->pivotY, w, h, frame->sprX, frame->sprY, state.scale.x,
                               state.scale.y, fx == 7 ? flip : 0, (int16_t)angle, ink, alpha, sheet);
            break;
        default: break;
    }
}

void DrawText(Animator *animator, Vector2 *position, EngineString *string, int32_t start, int32_t end,
              int32_t alignment, int32_t spacing, int32_t, Vector2 *offsets, bool32 screenRelative)
{
    // Nothing is drawn without font frames or without characters.
    if (!animator || !animator->frames || animator->frames == ANIMATOR_NO_TABLE || !string || !string->chars ||
        !string->length)
        return;
    const DrawState state = CurrentDrawState();
    int32_t x, y;
    ScreenPosition(state, position, screenRelative, x, y);

    ClampTextRange(string->length, start, end);

    const SpriteFrame *frames = animator->frames;
    const int32_t frameCount = animator->frameCount;
    if (alignment == 0) {
        int32_t drawn = 0;
        for (int32_t i = start; i < end; ++i) {
            const uint16_t c = string->chars[i];
            // Characters beyond the font's frames are skipped and take no offset entry.
            if (c >= frameCount)
                continue;
            const SpriteFrame &frame = frames[c];
            // Left to right, per-character offsets are taken in drawn order, whole pixels of 16.16
            // values.
            const int32_t ox = offsets ? offsets[drawn].x >> 16 : 0, oy = offsets ? offsets[drawn].y >> 16 : 0;
            ++drawn;
            // x is the glyph's left edge; only the vertical pivot is applied.
            DrawSpriteFlipped(x + ox, y + frame.pivotY + oy, frame.width, frame.height, frame.sprX, frame.sprY, 0,
                              state.inkEffect, state.alpha, frame.sheetID);
            // The pen moves by the glyph width plus spacing: width 8, spacing 1 puts the next
            // glyph 9 pixels on.
            x += frame.width + spacing;
        }
    }
    else if (alignment == 2) {
        // Right to left, the offset index starts at end - 1 and steps down once per drawn glyph.
        int32_t offset = end - 1;
        for (int32_t i = end - 1; i >= start; --i) {
            const uint16_t c = string->chars[i];
            if (c >= frameCount)
                continue;
            const SpriteFrame &frame = frames[c];
            const int32_t ox = offsets ? offsets[offset].x >> 16 : 0, oy = offsets ? offsets[offset].y >> 16 : 0;
            --offset;
            // Each glyph ends at x, so the run's right edge is the given position.
            DrawSpriteFlipped(x - frame.width + ox, y + frame.pivotY + oy, frame.width, frame.height, frame.sprX,
                              frame.sprY, 0, state.inkEffect, state.alpha, frame.sheetID);
            x -= frame.width + spacing;
        }
    }
}

void DrawTile(uint16_t *tiles, int32_t countX, int32_t countY, Vector2 *position, Vector2 *extent,
              bool32 screenRelative)
{
    const DrawState state = CurrentDrawState();
    // drawFX values above 7 draw nothing, as do an empty grid or no tile words.
    if (!tiles || state.drawFX > 7 || countX <= 0 || countY <= 0)
        return;
    int32_t x, y;
    ScreenPosition(state, position, screenRelative, x, y);
    // Shifting a 16.16 extent by 17 gives half of it in pixels: 64 pixels gives 32. Without an
    // extent the grid is centred: countX * 16 / 2.
    const int32_t halfX = extent ? extent->x >> 17 : countX * 8;
    const int32_t halfY = extent ? extent->y >> 17 : countY * 8;

    // Without rotation or scaling the tiles are drawn unmirrored, each the 16 x 16 block at row
    // (low 12 bits) * 16 of the tile surface.
    if (state.drawFX <= FX_FLIP) {
        const int32_t left = x - halfX, top = y - halfY;
        for (int32_t r = 0; r < countY; ++r) {
            for (int32_t c = 0; c < countX; ++c) {
                const uint16_t word = tiles[r * countX + c];
                if (word != 0xFFFF)
                    DrawSpriteFlipped(left + 16 * c, top + 16 * r, 16, 16, 0, (word & 0xFFF) * 16, 0, state.inkEffect,
                                      state.alpha, SURFACE_TILES);
            }
        }
        return;
    }

    int32_t scaleX = 512, scaleY = 512, angle = state.rotation;
    // Scaling starts at drawFX 4; values 4 and 5 scale without rotating, 2 and 3 rotate at scale
    // 512.
    if (state.drawFX >= 4) {
        scaleX = state.scale.x;
        scaleY = state.scale.y;
        if (state.drawFX < 6)
            angle = 0;
    }
    for (int32_t r = 0; r < countY; ++r) {
        for (int32_t c = 0; c < countX; ++c) {
            const uint16_t word = tiles[r * countX + c];
            if (word == 0xFFFF)
                continue;
            // Mirroring in y is a half turn of the mirror in x.
            static const int32_t flips[4] = {0, 1, 1, 0};
            static const int32_t turns[4] = {0, 0, 256, 256};
            // Bits 10 and 11 of the word pick the mirror: 1 mirrors in x, 2 mirrors in x plus a
            // half turn (a y mirror), 3 is a half turn (both).
            const int32_t mirror = (word >> 10) & 3;
            // Each tile is placed at its column and row offset, with the negative half extent as
            // its pivot.
            DrawSpriteRotozoom(x + 16 * c, y + 16 * r, -halfX, -halfY, 16, 16, 0, (word & 0x3FF) * 16, scaleX, scaleY,
                               flips[mirror], (int16_t)(angle + turns[mirror]), state.inkEffect, state.alpha,
                               SURFACE_TILES);
        }
    }
}
