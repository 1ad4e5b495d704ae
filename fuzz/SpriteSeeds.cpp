// Seeds of the sprite target: an animation set with two sheets, hitboxes, a looping animation and a
// font-like animation whose frames carry characters.

#include "FuzzSeeds.hpp"
#include "fixtures/AnimationWriter.hpp"

// Writes two sprite files for the sprite target: one with two sheets, two hitbox names, a looping
// "Idle" animation and a "Font" animation of character frames, and one holding a single animation
// with no frames.
KOBU_FUZZ_SEEDS(sprite)
{
    SpriteFileSpec spec;
    spec.sheets = {"Fuzz.gif", "Other.gif"};
    spec.hitboxNames = {"Body", "Attack"};
    SpriteAnimationSpec idle;
    idle.name = "Idle";
    idle.speed = 12;
    idle.loopIndex = 1;
    // Frames alternate sheets and lengthen; frame 2, for example, gets sheet 0, duration 3 and
    // sprX 32.
    for (int16_t f = 0; f < 4; ++f) {
        SpriteFrameSpec frame;
        frame.sheet = (uint8_t)(f % 2);
        frame.duration = (int16_t)(f + 1);
        frame.sprX = (int16_t)(f * 16);
        frame.width = 16;
        frame.height = 24;
        frame.pivotX = -8;
        frame.pivotY = -12;
        // The second hitbox widens with the frame index, from zero width on frame 0.
        frame.hitboxes = {{-4, -8, 4, 8}, {0, 0, (int16_t)f, 2}};
        idle.frames.push_back(frame);
    }
    SpriteAnimationSpec font;
    font.name = "Font";
    font.rotationStyle = 2;
    // The last character lies outside ASCII, so a frame needs the full 16 bits.
    for (uint16_t c : {u'a', u'b', u'z', u'\u3042'}) {
        SpriteFrameSpec frame;
        frame.unicodeChar = c;
        frame.width = 8;
        frame.height = 8;
        font.frames.push_back(frame);
    }
    spec.animations = {idle, font};
    seeds.push_back(FuzzSeedBytes(WriteSpriteFile(spec)));

    SpriteFileSpec empty;
    empty.animations = {SpriteAnimationSpec{"None", 0, 0, 0, {}, -1}};
    seeds.push_back(FuzzSeedBytes(WriteSpriteFile(empty)));
}
