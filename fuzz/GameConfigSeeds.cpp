// Seeds of the gameconfig target: a full configuration, one whose counts disagree with what
// follows, and a short one.

#include "FuzzClasses.hpp"
#include "FuzzSeeds.hpp"
#include "fixtures/GameConfigWriter.hpp"

// Each seed is the bytes WriteGameConfig makes from a GameConfigData, so the reader meets a
// well-formed layout before the fuzzer mutates it.
KOBU_FUZZ_SEEDS(gameconfig)
{
    GameConfigData full;
    full.title = "Fuzz Game";
    full.subtitle = "Subtitle";
    full.startCategory = 1;
    full.startScene = 1;
    // Two registered fuzz class names and one name no class is registered under.
    full.objects = {FuzzClassNames[0], FuzzClassNames[1], "Unregistered"};
    full.paletteRows[0] = 0x0003;
    full.paletteRows[7] = 0x8000;
    // Banks 0 and 7 get a grey ramp: i * 0x010101 repeats i in every byte, so entry 2 is 0x020202.
    for (uint32_t i = 0; i < 256; ++i)
        full.palette[0][i] = full.palette[7][i] = i * 0x010101u;
    full.sfx = {{"Global/Jump.wav", 2}, {"Global/Ring.wav", 1}};
    full.categories = {{"Zone", {{"Zone 1", "ZoneF", "1", 1}, {"Zone 2", "ZoneF", "2", 3}}},
                       {"Bonus", {{"Bonus", "BonusF", "1", 0}}}};
    full.variables = {{0x10, {1, 2, 3}}, {0x20, {}}};
    seeds.push_back(WriteGameConfig(full));

    GameConfigData counts = full;
    // One scene counted though three are listed, a start category past the two there are, and a
    // negative start scene.
    counts.totalSceneCount = 1;
    counts.startCategory = 9;
    counts.startScene = -3;
    counts.variables = {{0x10, {1}, 0x40000000}};
    seeds.push_back(WriteGameConfig(counts));

    // A default configuration with no scenes at all.
    GameConfigData empty;
    empty.totalSceneCount = 0;
    seeds.push_back(WriteGameConfig(empty));
}
