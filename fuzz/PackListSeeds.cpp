// Seeds of the packlist target: packs the pack tool lists, made by the pack writer.

#include "FuzzSeeds.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "packwriter/PackWriter.hpp"

namespace {

std::vector<uint8_t> Bytes(const std::string &text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The pack writer builds the image in memory, and FuzzSeedBytes turns it into a seed.
std::string Pack(const std::vector<PackWriterFile> &files, char generation)
{
    std::vector<uint8_t> image;
    BuildPackImage(files, generation, &image);
    return FuzzSeedBytes(image);
}

} // namespace

KOBU_FUZZ_SEEDS(packlist)
{
    LegacyConfigData legacy;
    legacy.generation = 4;
    const std::vector<uint8_t> config4 = Bytes(WriteLegacyGameConfig(legacy));
    legacy.generation = 3;
    const std::vector<uint8_t> config3 = Bytes(WriteLegacyGameConfig(legacy));
    const std::vector<uint8_t> config5 = Bytes(WriteGameConfig(GameConfigData{}));

    // A generation 4 pack whose three entries carry the paths listed in PackListFuzz.cpp's
    // knownPaths, so the listing can name them.
    seeds.push_back(Pack({{"Data/Game/GameConfig.bin", config4, true},
                          {"Data/Stages/Field/Act1.bin", FuzzSeedPattern(40, 1, 0xFF), true},
                          {"Bytecode/Field.bin", FuzzSeedPattern(30, 2, 0xFF), true}},
                         '4'));
    // A generation 3 config inside a pack built with '5', then a generation 5 config inside one
    // built with '3'.
    seeds.push_back(Pack({{"Data/Game/GameConfig.bin", config3, false}, {"Data/Other.bin", {1, 2, 3}, false}}, '5'));
    seeds.push_back(Pack({{"Data/Game/GameConfig.bin", config5, false}}, '3'));
    // A pack with no entries at all.
    seeds.push_back(Pack({}, '5'));
}
