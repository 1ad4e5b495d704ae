// Seeds of the modglobals target: entries inside and across the block, negative offsets and counts,
// and declared counts far beyond what the file holds.

#include "FuzzSeeds.hpp"
#include "fixtures/ModGlobalsWriter.hpp"

KOBU_FUZZ_SEEDS(modglobals)
{
    seeds.push_back(WriteModGlobals({{2, {7, 8, 9}}}));
    seeds.push_back(WriteModGlobals({{0, {1, 2}}, {8, {3, 4, 5, 6}}, {-3, {1, 2, 3, 4}}, {1, {}, -5}}));
    seeds.push_back(WriteModGlobals({{1, {6}}}, 255));
    seeds.push_back(WriteModGlobals({{0, {1}, 0x7FFFFFFF}, {4, {2}}}));
}
