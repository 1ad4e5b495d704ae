// Seeds of the staticvariables target: every type, with and without values, arrays, and counts
// that disagree with what follows.

#include "FuzzSeeds.hpp"
#include "fixtures/SceneWriters.hpp"

// Writes two static-variable files: one entry for each type 0 to 12, then three damaged entries.
KOBU_FUZZ_SEEDS(staticvariables)
{
    std::vector<StaticVariableEntry> all;
    for (uint8_t type = 0; type < 13; ++type) {
        StaticVariableEntry entry;
        entry.type = type;
        // Sizes cycle 1, 2, 3 and types 0 to 6 carry values; type 4, for example, gets two values,
        // 0x55 and 0x56.
        entry.arraySize = type % 3 + 1;
        entry.withValues = type < 7;
        for (uint32_t v = 0; v < entry.arraySize && entry.withValues; ++v)
            entry.values.push_back(0x11 * (type + 1) + v);
        all.push_back(entry);
    }
    seeds.push_back(WriteStaticVariables(all));

    StaticVariableEntry past;
    past.type = 2;
    past.arraySize = 100;
    past.withValues = true;
    past.values = {1, 2, 3};
    // The declared count, the array size and the three values given all disagree.
    past.declaredCount = 60;
    StaticVariableEntry unknown;
    unknown.type = 40;
    unknown.withValues = true;
    unknown.values = {9};
    StaticVariableEntry huge;
    huge.type = 10;
    // The all-ones array size, with no values after it.
    huge.arraySize = 0xFFFFFFFF;
    seeds.push_back(WriteStaticVariables({huge, unknown, past}));
}
