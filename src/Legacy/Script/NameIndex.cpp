/*
 * Files table entries into hash buckets by their characters modulo 32 and answers first- and
 * last-match lookups by walking only the text's bucket plus the wild list, confirming each
 * candidate with NamesEqual. Each bucket is a singly linked list in table order, kept through
 * head, tail and the caller's next array. BuildNameIndex must run before any append, skip or
 * lookup.
 */
#include "Legacy/Script/NameIndex.hpp"

#include "Legacy/Script/ScriptText.hpp"

namespace Legacy {

int32_t NameIndexKey(const char *name, bool asWord)
{
    // FNV-1a over the characters folded modulo 32, so texts that agree modulo 32 land in the same
    // bucket.
    uint32_t hash = 2166136261u;
    for (const char *c = name; *c; ++c) {
        const uint8_t folded = (uint8_t)*c & 31;
        // The first character is exempt, so only a blank or 0xE0 after it sends an entry to the
        // wild list.
        if (!folded && !asWord && c != name)
            return NameIndex::WildBucket; // a blank, 0xE0 (or another code 0 modulo 32) inside
        hash = (hash ^ folded) * 16777619u;
    }
    // BucketCount is a power of two, so the mask keeps the key within 0 to 1023.
    return (int32_t)((hash ^ (hash >> 15)) & (NameIndex::BucketCount - 1));
}

void BuildNameIndex(NameIndex &index, const char *base, int32_t stride, int32_t capacity, int16_t *links,
                    int32_t count)
{
    index.base = base;
    index.stride = stride;
    index.capacity = capacity;
    index.next = links;
    index.count = 0;
    // The bound includes BucketCount, so the wild list is emptied too.
    for (int32_t b = 0; b <= NameIndex::BucketCount; ++b)
        index.head[b] = index.tail[b] = -1;
    if (count > capacity)
        count = capacity;
    while (index.count < count)
        AppendNameIndex(index);
}

void AppendNameIndex(NameIndex &index)
{
    if (index.count >= index.capacity)
        return;
    const int16_t entry = (int16_t)index.count++;
    const char *name = IndexedName(index, entry);
    const int32_t key = NameIndexKey(name, false);
    index.next[entry] = -1;
    // An empty bucket gets the entry as its head; otherwise it is linked after the tail, which
    // keeps table order.
    if (index.tail[key] < 0)
        index.head[key] = entry;
    else
        index.next[index.tail[key]] = entry;
    index.tail[key] = entry;
}

void SkipNameIndex(NameIndex &index)
{
    if (index.count < index.capacity)
        index.next[index.count++] = -1;
}

namespace {

// The first candidate at or after `from` in a bucket that equals text, or -1.
int32_t FirstInBucket(const NameIndex &index, int32_t bucket, const char *text, int32_t from)
{
    for (int32_t e = index.head[bucket]; e >= 0; e = index.next[e]) {
        // Lists ascend by entry number, so the first confirmed entry at or after `from` is the
        // smallest.
        if (e >= from && NamesEqual(IndexedName(index, e), text))
            return e;
    }
    return -1;
}

int32_t LastInBucket(const NameIndex &index, int32_t bucket, const char *text)
{
    int32_t found = -1;
    for (int32_t e = index.head[bucket]; e >= 0; e = index.next[e]) {
        if (NamesEqual(IndexedName(index, e), text))
            found = e;
    }
    return found;
}

} // namespace

int32_t FindFirstName(const NameIndex &index, const char *text, int32_t from)
{
    // An empty text hashes to no single bucket, so every entry from `from` on is tried.
    if (!text[0]) {
        for (int32_t e = from < 0 ? 0 : from; e < index.count; ++e) {
            if (NamesEqual(IndexedName(index, e), text))
                return e;
        }
        return -1;
    }
    const int32_t word = FirstInBucket(index, NameIndexKey(text, true), text, from);
    if (index.head[NameIndex::WildBucket] < 0)
        return word;
    const int32_t wild = FirstInBucket(index, NameIndex::WildBucket, text, from);
    if (word < 0)
        return wild;
    // Both lists ascend; the smaller of the two hits is the first in table order.
    return wild >= 0 && wild < word ? wild : word;
}

int32_t FindLastName(const NameIndex &index, const char *text)
{
    if (!text[0]) {
        int32_t found = -1;
        for (int32_t e = 0; e < index.count; ++e) {
            if (NamesEqual(IndexedName(index, e), text))
                found = e;
        }
        return found;
    }
    const int32_t word = LastInBucket(index, NameIndexKey(text, true), text);
    if (index.head[NameIndex::WildBucket] < 0)
        return word;
    const int32_t wild = LastInBucket(index, NameIndex::WildBucket, text);
    // A missing hit is -1, so the larger value is always the later entry.
    return wild > word ? wild : word;
}

} // namespace Legacy
