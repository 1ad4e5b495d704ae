// Seeds of the legacy animation target: files of each rotation style, with sheets and hitboxes.

#include "FuzzSeeds.hpp"
#include "fixtures/LegacyAnimationWriter.hpp"

// One file with three sheet names, five animations (rotation styles 0-4) of four frames each and
// two hitbox sets; then a minimal file with one animation of one frame.
KOBU_FUZZ_SEEDS(legacyanimation)
{
    LegacyAnimationFileSpec spec;
    spec.sheets = {"Start.gif", "End.gif", "Missing.gif"};
    for (uint8_t style = 0; style < 5; ++style) {
        LegacyAnimationSpec animation{"Anim" + std::to_string(style), (uint8_t)(30 * style + 1), 1, style, {}};
        for (uint8_t f = 0; f < 4; ++f)
            animation.frames.push_back({(uint8_t)(f % 3), (uint8_t)(f % 2), (uint8_t)(8 * f), 4, 16, 24, -8, -12});
        spec.animations.push_back(animation);
    }
    LegacyHitboxSpec box;
    // Each of the 8 entries widens the box by one pixel a side: entry 3 has left -11 and right 11,
    // while top and bottom stay -12 and 12.
    for (int32_t k = 0; k < 8; ++k) {
        box.left[k] = (int8_t)(-8 - k);
        box.top[k] = -12;
        box.right[k] = (int8_t)(8 + k);
        box.bottom[k] = 12;
    }
    spec.hitboxes = {box, box};
    seeds.push_back(WriteLegacyAnimationFile(spec));

    LegacyAnimationFileSpec small;
    small.animations = {{"Idle", 0, 0, 0, {{0, 0, 0, 0, 1, 1, 0, 0}}}};
    seeds.push_back(WriteLegacyAnimationFile(small));
}
