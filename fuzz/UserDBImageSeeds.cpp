// Seeds of the user-table image target: a table of every column type with a few rows, and an
// empty one.

#include "FuzzSeeds.hpp"
#include "fixtures/UserDBWriter.hpp"

// Builds three seeds for the user-table image target: a table of eight columns with distinct type
// codes and four rows, written once padded and once with pad cleared, then the first 11 bytes of
// an empty table's image.
KOBU_FUZZ_SEEDS(userdbimage)
{
    UserDBImageSpec spec;
    spec.columns = {{1, "u8"}, {3, "u16"}, {4, "u32"}, {6, "s8"}, {7, "s16"}, {8, "s32"}, {10, "real"}, {16, "text"}};
    for (uint32_t r = 0; r < 4; ++r) {
        UserDBRowSpec row;
        // Each row gets its own uuid, 0x10000000 to 0x10000003.
        row.uuid = 0x10000000 + r;
        row.created = {1, 2, 3, 4, 5, 120, 0, 10, 0};
        row.changed = row.created;
        row.values = {{(uint8_t)r}, {1, 2}, {1, 2, 3, 4}, {0xFF}, {0, 0x80}, {1, 0, 0, 0x80}, {0, 0, 0x80, 0x3F},
                      {'r', 'o', 'w'}};
        spec.rows.push_back(row);
    }
    const std::vector<uint8_t> full = BuildUserDBImage(spec);
    seeds.push_back(std::string(full.begin(), full.end()));
    spec.pad = false;
    const std::vector<uint8_t> tight = BuildUserDBImage(spec);
    seeds.push_back(std::string(tight.begin(), tight.end()));
    const std::vector<uint8_t> empty = BuildUserDBImage(UserDBImageSpec{});
    // begin() + 11 needs the empty table's image to hold at least 11 bytes.
    seeds.push_back(std::string(empty.begin(), empty.begin() + 11));
}
