#pragma once
// An index over a table of names for the legacy name comparison (NamesEqual).
//
// Two names can only be equal when their characters agree modulo 32 up to the second name's end
// (its terminator agrees with 0, a blank or 0xE0, all 0 modulo 32). The index files each entry under
// its first two characters modulo 32 (the second one 0 for a one-character name), so a lookup only
// visits the entries that could match, in table order, and confirms each with NamesEqual. Lookups
// for an empty name visit every entry.

#include <cstdint>

namespace Legacy {

struct NameIndex {
    static constexpr int32_t BucketCount = 1024;
    const char *base = nullptr; // name of entry 0
    int32_t stride = 0;         // bytes from one entry's name to the next one's
    int32_t capacity = 0;       // entries the index can hold
    int32_t count = 0;          // entries filed
    int16_t head[BucketCount];
    int16_t tail[BucketCount];
    int16_t *next = nullptr;     // capacity links, in table order within a bucket
};

int32_t NameIndexKey(const char *name);

// Points the index at a table of capacity entries and files entries 0 to count - 1.
void BuildNameIndex(NameIndex &index, const char *base, int32_t stride, int32_t capacity, int16_t *links,
                    int32_t count);
// Files entry number count (the next one) under its current name.
void AppendNameIndex(NameIndex &index);

inline const char *IndexedName(const NameIndex &index, int32_t entry)
{
    return index.base + (intptr_t)entry * index.stride;
}

// First entry from entry `from` on whose name equals text (NamesEqual(entry name, text)), or -1.
int32_t FindFirstName(const NameIndex &index, const char *text, int32_t from = 0);
// Last entry whose name equals text, or -1.
int32_t FindLastName(const NameIndex &index, const char *text);

} // namespace Legacy
