// Seeds of the mod config target: config files with texts, integers, several categories and
// the longest key.

#include "FuzzSeeds.hpp"
#include "fixtures/ModFolderWriter.hpp"

KOBU_FUZZ_SEEDS(modconfig)
{
    seeds.push_back(WriteModConfig({{"Main", {{"name", false, 0, "hi"}, {"speed", true, 3, ""}}}}));
    seeds.push_back(WriteModConfig({{"A", {{"x", true, -5, ""}}},
                                    {"B", {{std::string(127, 'k'), false, 0, std::string(255, 'v')}}},
                                    {"", {{"unnamed", false, 0, "0x10"}}}}));
    seeds.push_back(std::string("\x01\x01" "C\x01\x81" "k\x05\x01", 8));
}
