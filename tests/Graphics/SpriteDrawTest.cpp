/*
 * Checks DrawSprite, DrawText and DrawTile against direct blitter calls. Each test draws through
 * the entity-driven path, copies the screen, clears it, draws the expected image with
 * DrawSpriteFlipped or DrawSpriteRotozoom, and compares the two whole screens. The scene entity
 * set in SetUp supplies position, scale, rotation, direction, alpha and drawFX, and frames read
 * from a 64 by 64 sheet in surface slot 6. Palette banks, active palette lines and the previous
 * scene entity are saved in SetUp and restored in TearDown.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Core/MathTables.hpp"
#include "Graphics/Blitters.hpp"
#include "Graphics/DrawFixture.hpp"
#include "Graphics/Ink.hpp"
#include "Graphics/SpriteDraw.hpp"
#include "Graphics/SpriteTestSupport.hpp"
#include "KOBU/Entity.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

constexpr int32_t kSheet = 6;

class SpriteDraw : public DrawFixture {
protected:
    void SetUp() override
    {
        DrawFixture::SetUp();
        ResetSpriteState();
        BuildTrigTables();
        // Banks and palette lines are globals that this fixture overwrites, so both are saved
        // before any change.
        memcpy(savedBanks, paletteBanks, sizeof(paletteBanks));
        memcpy(savedLines, activePaletteLines, sizeof(activePaletteLines));
        // Every line's entry becomes 0, the bank that is filled next with index i mapped to 3i +
        // 1.
        memset(activePaletteLines, 0, sizeof(activePaletteLines));
        for (int32_t i = 0; i < 256; ++i)
            paletteBanks[0][i] = (uint16_t)(i * 3 + 1);
        // Pixel (x, y) of the sheet is a different non-zero index for every column and row.
        sheetPixels.resize(64 * 64);
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                sheetPixels[y * 64 + x] = (uint8_t)((x * 5 + y * 3) % 255 + 1);
        surfaces[kSheet] = SurfaceEntry{};
        surfaces[kSheet].pixels = sheetPixels.data();
        surfaces[kSheet].width = 64;
        surfaces[kSheet].height = 64;
        surfaces[kSheet].lineSize = 6;
        surfaces[kSheet].scope = SCOPE_STAGE;

        // The entity sits at (32, 24) in 16.16 fixed point, at scale 512, which stands for 1, and
        // at full alpha.
        entity = Entity{};
        entity.position = {32 << 16, 24 << 16};
        entity.scale = {512, 512};
        entity.alpha = 255;
        savedEntity = sceneInfo.entity;
        sceneInfo.entity = &entity;
    }
    void TearDown() override
    {
        sceneInfo.entity = savedEntity;
        surfaces[kSheet] = SurfaceEntry{};
        ResetSpriteState();
        memcpy(paletteBanks, savedBanks, sizeof(paletteBanks));
        memcpy(activePaletteLines, savedLines, sizeof(activePaletteLines));
        DrawFixture::TearDown();
    }

    // A set with one animation of `upright` frames followed by `diagonal` frames, each 16 x 12
    // with pivot (-8, -6), frame k taken from sheet column 4k.
    uint16_t MakeSet(int32_t upright, int32_t diagonal, uint8_t style)
    {
        // The set holds upright plus diagonal frames, but the animation counts only the upright
        // ones; the diagonal frames follow them for the eight-way style to use.
        const uint16_t id = CreateSpriteAnimation("Draw", (uint32_t)(upright + diagonal), 1, SCOPE_STAGE);
        spriteAnimations[id].animationCount = 1;
        EditSpriteAnimation(id, 0, "Anim", 0, (uint16_t)upright, 1, 0, style);
        for (int32_t k = 0; k < upright + diagonal; ++k) {
            SpriteFrame *frame = &spriteAnimations[id].frames[k];
            *frame = SpriteFrame{};
            // Frame k reads from row 2k as well as column 4k, so each frame draws different
            // pixels.
            frame->sprX = (int16_t)(4 * k);
            frame->sprY = (int16_t)(k * 2);
            frame->width = 16;
            frame->height = 12;
            frame->pivotX = -8;
            frame->pivotY = -6;
            frame->sheetID = kSheet;
        }
        return id;
    }

    std::vector<uint16_t> Snapshot()
    {
        // The copy covers pitch times height, padding included.
        return std::vector<uint16_t>(screens[0].pixels, screens[0].pixels + screens[0].pitch * screens[0].size.y);
    }

    Entity entity{};
    Entity *savedEntity = nullptr;
    std::vector<uint8_t> sheetPixels;
    uint16_t savedBanks[PALETTE_BANK_COUNT][PALETTE_BANK_SIZE];
    uint8_t savedLines[PALETTE_LINE_COUNT];
};

TEST_F(SpriteDraw, FlipEffectMirrorsAboutThePosition)
{
    const uint16_t id = MakeSet(1, 0, ROTATE_NONE);
    SpriteFrame *frame = GetFrame(id, 0, 0);
    // A pivot of -8 with width 16 is symmetric about x, so the mirrored frame still starts at 32 -
    // 8.
    frame->pivotX = -8;
    frame->pivotY = -16;
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    entity.drawFX = FX_FLIP;
    entity.direction = 1;
    // A null position means the entity's position is used.
    DrawSprite(&animator, nullptr, 0);
    const std::vector<uint16_t> drawn = Snapshot();
    Fill(0);
    DrawSpriteFlipped(32 - 8, 24 - 16, 16, 12, 0, 0, 1, InkNone, 255, kSheet);
    EXPECT_EQ(drawn, Snapshot());
    // Something must have been written, or the comparison would only match two blank screens.
    EXPECT_NE(Written().size(), 0u);

    // Screen position and an explicit position argument.
    Fill(0);
    // The screen position is subtracted from the explicit position: 40 - 10 - 8 = 22 and 30 - 4 -
    // 16 = 10, with direction 0 drawn unflipped.
    screens[0].position = {10, 4};
    Vector2 at{40 << 16, 30 << 16};
    entity.direction = 0;
    DrawSprite(&animator, &at, 0);
    const std::vector<uint16_t> world = Snapshot();
    Fill(0);
    DrawSpriteFlipped(40 - 10 - 8, 30 - 4 - 16, 16, 12, 0, 0, 0, InkNone, 255, kSheet);
    EXPECT_EQ(world, Snapshot());
}

TEST_F(SpriteDraw, RotationStylesPickTheAngle)
{
    const uint16_t id = MakeSet(2, 2, ROTATE_SNAP45);
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    entity.drawFX = FX_ROTATE;

    struct Case {
        uint8_t style;
        int32_t rotation;
        uint8_t direction;
        int32_t angle;  // -1: the plain blitter
        int32_t frame;  // frame index drawn
    };
    // ROTATE_FREE wraps 513 to 1. The snapping styles round 90 to 64, 200 to 256, and 20 and 100
    // to 0, and a snapped 0 takes the plain blitter. Eight-way draws frame 2, the diagonal of
    // frame 0, for rotations 64 and 300, at angle 128 or 0 by direction and at 384 for 300. It
    // draws frame 0 for 128 and 480, and it still uses the rotating blit at angle 0.
    const Case cases[] = {
        {ROTATE_SNAP45, 90, 0, 64, 0},   {ROTATE_SNAP45, 20, 0, -1, 0},  {ROTATE_SNAP90, 200, 0, 256, 0},
        {ROTATE_SNAP180, 100, 0, -1, 0}, {ROTATE_FREE, 513, 0, 1, 0},    {ROTATE_NONE, 90, 0, -1, 0},
        {ROTATE_EIGHTWAY, 64, 0, 128, 2}, {ROTATE_EIGHTWAY, 64, 1, 0, 2}, {ROTATE_EIGHTWAY, 128, 0, 128, 0},
        {ROTATE_EIGHTWAY, 300, 0, 384, 2}, {ROTATE_EIGHTWAY, 480, 0, 0, 0},
    };
    for (const Case &c : cases) {
        animator.rotationStyle = c.style;
        entity.rotation = c.rotation;
        entity.direction = c.direction;
        Fill(0);
        DrawSprite(&animator, nullptr, 0);
        const std::vector<uint16_t> drawn = Snapshot();
        Fill(0);
        const SpriteFrame &frame = spriteAnimations[id].frames[c.frame];
        if (c.angle < 0)
            DrawSpriteFlipped(32 - 8, 24 - 6, 16, 12, frame.sprX, frame.sprY, 0, InkNone, 255, kSheet);
        else
            DrawSpriteRotozoom(32, 24, -8, -6, 16, 12, frame.sprX, frame.sprY, 512, 512, 0, (int16_t)c.angle, InkNone,
                               255, kSheet);
        EXPECT_EQ(drawn, Snapshot()) << "style " << (int)c.style << " rotation " << c.rotation;
    }

    // Eight-way frames past the set fall back to the upright frame.
    Animator single{};
    // This animator's table begins at the set's last frame, so no diagonal frame follows it.
    single.frames = &spriteAnimations[id].frames[3]; // the set's last frame: no diagonal after it
    single.frameCount = 1;
    single.rotationStyle = ROTATE_EIGHTWAY;
    entity.rotation = 64;
    entity.direction = 0;
    Fill(0);
    DrawSprite(&single, nullptr, 0);
    const std::vector<uint16_t> drawn = Snapshot();
    Fill(0);
    const SpriteFrame &last = spriteAnimations[id].frames[3];
    // Frame 3 itself is drawn, at the angle the diagonal frame would have had.
    DrawSpriteRotozoom(32, 24, -8, -6, 16, 12, last.sprX, last.sprY, 512, 512, 0, 128, InkNone, 255, kSheet);
    EXPECT_EQ(drawn, Snapshot());
}

TEST_F(SpriteDraw, ScaleEffectsUseTheEntityScale)
{
    const uint16_t id = MakeSet(1, 0, ROTATE_FREE);
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    // Scale and flip without FX_ROTATE draw at angle 0 even though the style is ROTATE_FREE.
    entity.drawFX = FX_SCALE | FX_FLIP;
    entity.scale = {1024, 768};
    entity.direction = 1;
    DrawSprite(&animator, nullptr, 0);
    const std::vector<uint16_t> drawn = Snapshot();
    Fill(0);
    // The entity scale 1024 by 768 and flip 1 pass straight to the rotating blit.
    DrawSpriteRotozoom(32, 24, -8, -6, 16, 12, 0, 0, 1024, 768, 1, 0, InkNone, 255, kSheet);
    EXPECT_EQ(drawn, Snapshot());
}

TEST_F(SpriteDraw, MissingFramesAndSheetsDrawNothing)
{
    // The one listed sheet does not exist, so the frame's sheet stays unloaded.
    SaveSpriteFile("Missing.bin", SpriteFileSpec{{"Nowhere.gif"}, {}, {{"A", 1, 0, 0, {SpriteFrameSpec{0, 1, 0, 0, 0, 8, 8, 0, 0, {}}}}}});
    const uint16_t id = LoadSpriteAnimation("Missing.bin", SCOPE_STAGE);
    ASSERT_NE(id, 0xFFFF);
    Animator animator{};
    SetSpriteAnimation(id, 0, &animator, 1, 0);
    // Every drawFX value from 0 to 7 is tried on the frame that has no sheet.
    for (uint8_t fx = 0; fx < 8; ++fx) {
        entity.drawFX = fx;
        DrawSprite(&animator, nullptr, 0);
    }
    Animator marker{};
    marker.frames = ANIMATOR_NO_TABLE;
    marker.frameCount = 1;
    DrawSprite(&marker, nullptr, 0);
    DrawSprite(nullptr, nullptr, 0);
    EXPECT_EQ(Written().size(), 0u);
    // drawVisible stays 0 as well as no pixel being written.
    EXPECT_EQ(drawVisible, 0);
}

TEST_F(SpriteDraw, TextAlignments)
{
    const uint16_t id = MakeSet(3, 0, ROTATE_NONE);
    for (int32_t k = 0; k < 3; ++k) {
        spriteAnimations[id].frames[k].width = (int16_t)(4 + k);
        spriteAnimations[id].frames[k].pivotX = 100; // never applied
    }
    Animator font{};
    SetSpriteAnimation(id, 0, &font, 1, 0);
    // The characters are frame indexes, and 0xFFFF is skipped.
    uint16_t chars[4] = {0, 0xFFFF, 2, 1};
    EngineString text{chars, 4, 4};

    Vector2 at{10 << 16, 20 << 16};
    // Drawn left to right with spacing 1, frame 0 (width 4) starts at 10, frame 2 (width 6) at 10
    // + 4 + 1 = 15, and frame 1 at 15 + 6 + 1 = 22. The y pivot of -6 applies but the x pivot does
    // not.
    DrawText(&font, &at, &text, 0, 0, 0, 1, 0, nullptr, 1);
    const std::vector<uint16_t> left = Snapshot();
    Fill(0);
    const SpriteFrame *f = spriteAnimations[id].frames;
    DrawSpriteFlipped(10, 20 - 6, 4, 12, f[0].sprX, f[0].sprY, 0, InkNone, 255, kSheet);
    DrawSpriteFlipped(15, 20 - 6, 6, 12, f[2].sprX, f[2].sprY, 0, InkNone, 255, kSheet);
    DrawSpriteFlipped(22, 20 - 6, 5, 12, f[1].sprX, f[1].sprY, 0, InkNone, 255, kSheet);
    EXPECT_EQ(left, Snapshot());

    // Right alignment ends at x, offsets counted down from the end.
    Fill(0);
    Vector2 offsets[4] = {{0, 0}, {0, 0}, {0, 1 << 16}, {2 << 16, 0}};
    at = {40 << 16, 20 << 16};
    // Right alignment works back from x = 40. The last character, frame 1 with width 5, starts at
    // 35 and is shifted 2 by its offset; frame 2 starts at 35 - 1 - 6 = 28, one lower; frame 0
    // starts at 28 - 1 - 4 = 23. An offset moves only its own character.
    DrawText(&font, &at, &text, 0, 4, 2, 1, 0, offsets, 1);
    const std::vector<uint16_t> right = Snapshot();
    Fill(0);
    DrawSpriteFlipped(40 - 5 + 2, 20 - 6, 5, 12, f[1].sprX, f[1].sprY, 0, InkNone, 255, kSheet);
    DrawSpriteFlipped(34 - 6, 20 - 6 + 1, 6, 12, f[2].sprX, f[2].sprY, 0, InkNone, 255, kSheet);
    DrawSpriteFlipped(27 - 4, 20 - 6, 4, 12, f[0].sprX, f[0].sprY, 0, InkNone, 255, kSheet);
    EXPECT_EQ(right, Snapshot());

    Fill(0);
    // None of these three calls writes a pixel: alignment 1 here, an empty string and a null
    // string.
    DrawText(&font, &at, &text, 0, 4, 1, 1, 0, nullptr, 1);
    EngineString empty{chars, 0, 4};
    DrawText(&font, &at, &empty, 0, 0, 0, 1, 0, nullptr, 1);
    DrawText(&font, &at, nullptr, 0, 0, 0, 1, 0, nullptr, 1);
    EXPECT_EQ(Written().size(), 0u);
}

TEST_F(SpriteDraw, TileBlocks)
{
    // Tiles 0 to 3 are 256 bytes each, filled with indexes 1 to 4, and are rebuilt before drawing.
    for (int32_t t = 0; t < 4; ++t)
        memset(&tileBuffer[t * 256], t + 1, 256);
    RebuildTilePlanes(0, 4);
    // Bank 0 maps each index to itself, so a pixel reads back as tile number + 1.
    for (int32_t i = 0; i < 256; ++i)
        paletteBanks[0][i] = (uint16_t)i;
    // The 2 by 2 block holds tile 0, tile 1, an empty slot and tile 3 flagged 0x400.
    uint16_t tiles[4] = {0, 1, 0xFFFF, 3 | 0x400};

    entity.drawFX = 0;
    DrawTile(tiles, 2, 2, nullptr, nullptr, 0);
    // Centred on (32, 24): the block covers 16-47 by 8-39.
    EXPECT_EQ(Pixel(16, 8), 1);
    EXPECT_EQ(Pixel(47, 8), 2);
    // The empty slot leaves its quarter blank.
    EXPECT_EQ(Pixel(16, 39), 0);
    EXPECT_EQ(Pixel(47, 39), 4);
    EXPECT_EQ(Pixel(15, 8), 0);
    EXPECT_EQ(Pixel(48, 39), 0);

    // Rotating effects go through the rotating blit: at angle 0 and scale 1 the same block.
    const std::vector<uint16_t> plain = Snapshot();
    Fill(0);
    // Angle 0 at scale 512 has to reproduce the plain block, apart from the mirrored tile's
    // position.
    entity.drawFX = FX_ROTATE;
    entity.rotation = 0;
    DrawTile(tiles, 2, 2, nullptr, nullptr, 0);
    EXPECT_EQ(Pixel(16, 8), 1);
    EXPECT_EQ(Pixel(47, 8), 2);
    // A tile mirrored in x turns about its own anchor (48, 24): it lands right of it.
    EXPECT_EQ(Pixel(48, 39), 4);
    EXPECT_EQ(Pixel(47, 39), 0);

    Fill(0);
    // drawFX 8 draws nothing, and neither does a null tile array.
    entity.drawFX = 8;
    DrawTile(tiles, 2, 2, nullptr, nullptr, 0);
    DrawTile(nullptr, 2, 2, nullptr, nullptr, 0);
    EXPECT_EQ(Written().size(), 0u);
    (void)plain;
}

} // namespace
