// Seeds of the user-file load target: a compressed table file as a save writes it, the same image
// uncompressed, and a compressed non-table save.

#include "FuzzSeeds.hpp"
#include "fixtures/UserDBWriter.hpp"

KOBU_FUZZ_SEEDS(userfileload)
{
    UserDBImageSpec spec;
    spec.columns = {{4, "score"}, {16, "name"}};
    UserDBRowSpec row;
    row.uuid = 0x12345678;
    row.values = {{1, 0, 0, 0}, {'a', 'b'}};
    spec.rows = {row, row};
    const std::vector<uint8_t> image = BuildUserDBImage(spec);
    const std::vector<uint8_t> packed = ZlibCompress(image);
    seeds.push_back(std::string(packed.begin(), packed.end()));
    seeds.push_back(std::string(image.begin(), image.end()));
    const std::vector<uint8_t> save = ZlibCompress(std::vector<uint8_t>(300, 7));
    seeds.push_back(std::string(save.begin(), save.end()));
}
