// Seeds of the datapack target: packs of plain and scrambled entries written by the pack writer.

#include "FuzzSeeds.hpp"
#include "packwriter/PackWriter.hpp"

namespace {

std::string Pack(const std::vector<PackWriterFile> &files, char generation)
{
    std::vector<uint8_t> image;
    BuildPackImage(files, generation, &image);
    return FuzzSeedBytes(image);
}

} // namespace

KOBU_FUZZ_SEEDS(datapack)
{
    // The head of a game configuration: title "Game" (length byte 4), no subtitle, then version
    // "1.0" (length byte 3).
    const std::vector<uint8_t> config = {'C', 'F', 'G', 0, 4, 'G', 'a', 'm', 'e', 0, 3, '1', '.', '0'};
    // These paths are the ones the datapack target opens, so each entry gets read; the third field
    // marks an entry scrambled, and Empty.bin is a scrambled entry of zero bytes.
    seeds.push_back(Pack({{"Data/Game/GameConfig.bin", config, false},
                          {"Data/Fuzz/Plain.bin", FuzzSeedPattern(40, 1, 0xFF), false},
                          {"Data/Fuzz/Scrambled.bin", FuzzSeedPattern(70, 2, 0xFF), true},
                          {"Data/Fuzz/Empty.bin", {}, true}},
                         '5'));
    seeds.push_back(Pack({{"Data/Fuzz/Long.bin", FuzzSeedPattern(600, 3, 0x7F), true},
                          {"Data/Fuzz/Plain.bin", {1, 2, 3}, false}},
                         '3'));
    // A pack with no entries at all.
    seeds.push_back(Pack({}, '4'));
}
