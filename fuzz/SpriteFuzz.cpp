// Fuzz target: any bytes through the sprite animation loader, then every animation of a set that
// loads is played and queried. Sheets are not decoded here (the GIF target covers them): every
// sheet name loads as sheet 2.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Core/Hash.hpp"
#include "Core/Storage.hpp"
#include "FuzzSupport.hpp"
#include "Graphics/SpriteAnimation.hpp"
#include "Graphics/Surfaces.hpp"

// A stand-in name hash: any stable 16 bytes serve the table lookups.
HashMD5 HashName(const char *name)
{
    HashMD5 hash{};
    uint64_t a = 1469598103934665603ull, b = 0x9E3779B97F4A7C15ull;
    for (const char *c = name ? name : ""; *c; ++c) {
        a = (a ^ (uint8_t)*c) * 1099511628211ull;
        b = (b ^ a) * 0xBF58476D1CE4E5B9ull;
    }
    memcpy(hash.bytes, &a, 8);
    memcpy(hash.bytes + 8, &b, 8);
    return hash;
}

uint16_t LoadSpriteSheet(const char *, uint8_t) { return 2; }
void CopySheetToTiles(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) {}
void ReleaseStageSurfaces() {}
void ReleaseAllSurfaces() {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetFuzzInput(data, size);
    ReleaseAllSpriteAnimations();
    ResetStorage(PoolStage);

    const uint16_t id = LoadSpriteAnimation("Fuzz.bin", SCOPE_STAGE);
    if (id == SPRITE_ANIMATION_NONE)
        return 0;
    const SpriteAnimation &set = spriteAnimations[id];
    uint16_t text[8] = {'a', 'b', 0, 1, 2, 0xFFFF, 'z', 3};
    for (uint16_t a = 0; a < set.animationCount && a < 64; ++a) {
        Animator animator{};
        SetSpriteAnimation(id, a, &animator, 1, 0);
        for (int32_t step = 0; step < 16; ++step) {
            ProcessAnimation(&animator);
            volatile uint16_t character = GetFrameID(&animator);
            (void)character;
            if (Hitbox *box = GetHitbox(&animator, (uint8_t)step))
                box->left = box->right;
        }
        volatile SpriteFrame *frame = GetFrame(id, a, (int32_t)(size % 7));
        (void)frame;
        EngineString string{text, 8, 8};
        GetStringWidth(id, a, &string, 0, 0, 1);
        SetSpriteString(id, a, &string);
        GetStringWidth(id, a, &string, 1, 7, 2);
    }
    FindSpriteAnimation(id, "Idle");
    return 0;
}
