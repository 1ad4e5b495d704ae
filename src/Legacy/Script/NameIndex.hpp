#pragma once
// An index over a table of names for the legacy name comparison (NamesEqual).
//
// NamesEqual(entry, text) holds when the characters agree modulo 32 up to the text's end and the
// entry's character there is its terminator, a blank or 0xE0. So an entry whose name has no blank
// or 0xE0 can only equal texts of its own length whose characters agree with it modulo 32: the
// index files such entries under a hash of exactly that, and a lookup visits only its bucket. The
// few entries with a blank or 0xE0 inside their names can equal shorter texts too; they are kept in
// one more list that every lookup visits. Candidates are confirmed with NamesEqual, in table order.
// Lookups for an empty text visit every entry.

#include <cstdint>

namespace Legacy {

struct NameIndex {
    static constexpr int32_t BucketCount = 1024;
    static constexpr int32_t WildBucket = BucketCount; // entries with a blank or 0xE0 inside
    const char *base = nullptr; // name of entry 0
    int32_t stride = 0;         // bytes from one entry's name to the next one's
    int32_t capacity = 0;       // entries the index can hold
    int32_t count = 0;          // entries filed
    int16_t head[BucketCount + 1];
    int16_t tail[BucketCount + 1];
    int16_t *next = nullptr;     // capacity links, in table order within a bucket
};

// The bucket of a name (0 to BucketCount - 1); names with a blank or 0xE0 inside go to WildBucket
// when filed (asWord false) and to their own hash when looked up (asWord true).
int32_t NameIndexKey(const char *name, bool asWord);

// Points the index at a table of capacity entries and files entries 0 to count - 1.
void BuildNameIndex(NameIndex &index, const char *base, int32_t stride, int32_t capacity, int16_t *links,
                    int32_t count);
// Files entry number count (the next one) under its current name.
void AppendNameIndex(NameIndex &index);
// Counts the next entry without filing it: no lookup finds it.
void SkipNameIndex(NameIndex &index);

inline const char *IndexedName(const NameIndex &index, int32_t entry)
{
    return index.base + (intptr_t)entry * index.stride;
}

// First entry from entry `from` on whose name equals text (NamesEqual(entry name, text)), or -1.
int32_t FindFirstName(const NameIndex &index, const char *text, int32_t from = 0);
// Last entry whose name equals text, or -1.
int32_t FindLastName(const NameIndex &index, const char *text);

} // namespace Legacy
