// Seeds of the stageconfig target: a stage on the global classes with palette rows and sound
// effects, one on the built-in classes naming classes twice and unknown ones.

#include "FuzzClasses.hpp"
#include "FuzzSeeds.hpp"
#include "fixtures/SceneWriters.hpp"

KOBU_FUZZ_SEEDS(stageconfig)
{
    StageConfigData global;
    global.useGlobalObjects = 1;
    global.objects = {FuzzClassNames[1], FuzzClassNames[2]};
    global.paletteRows[0] = 0xF00F;
    global.paletteRows[3] = 0x0001;
    for (uint32_t i = 0; i < 256; ++i)
        global.palette[0][i] = global.palette[3][i] = 0xFF00FFu - i;
    global.sfx = {{"Stage/Splash.wav", 4}};
    seeds.push_back(WriteStageConfig(global));

    StageConfigData own;
    own.objects = {FuzzClassNames[0], FuzzClassNames[0], "Unknown", FuzzClassNames[2]};
    seeds.push_back(WriteStageConfig(own));
}
