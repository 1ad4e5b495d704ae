// Fuzz target: any bytes as a sprite animation file, through the loader; every animation of a set
// that loads is then played and queried. The sheets it names are looked up as the engine does and
// are missing (the gif target covers the sheets themselves).

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.hpp"
#include "Graphics/SpriteAnimation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzResetEngine();
    FuzzDataFile("Data/Sprites/Fuzz.bin", data, size);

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
