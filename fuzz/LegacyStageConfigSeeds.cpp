// Seeds of the legacy stage configuration target: both generations' files behind the choice byte.

#include "FuzzSeeds.hpp"
#include "fixtures/LegacyStageWriters.hpp"

namespace {

// Builds one seed: a config of the given generation with a 32-colour palette, `types` objects and
// `sounds` effects, each named and pathed by its index (types 3 gives "Object 0" to "Object 2", at
// "Stage/Object0.txt" and so on).
std::string Config(int32_t generation, int32_t types, int32_t sounds)
{
    LegacyStageConfigData data;
    data.generation = generation;
    for (int32_t k = 0; k < 32; ++k)
        data.palette[k] = (uint32_t)(k * 0x070503);
    for (int32_t t = 0; t < types; ++t)
        data.objects.push_back({"Object " + std::to_string(t), "Stage/Object" + std::to_string(t) + ".txt"});
    for (int32_t s = 0; s < sounds; ++s)
        data.sfx.push_back({"Sound " + std::to_string(s), "Stage/Sound" + std::to_string(s) + ".wav"});
    // The leading byte is 1 for generation 3 and 0 for any other generation.
    return data.generation == 3 ? std::string(1, '\x01') + WriteLegacyStageConfig(data)
                                : std::string(1, '\x00') + WriteLegacyStageConfig(data);
}

} // namespace

KOBU_FUZZ_SEEDS(legacystageconfig)
{
    seeds.push_back(Config(3, 3, 2));
    seeds.push_back(Config(4, 3, 2));
    // Long object and sound lists, then a generation 4 file with both lists empty.
    seeds.push_back(Config(3, 200, 250));
    seeds.push_back(Config(4, 0, 0));
}
