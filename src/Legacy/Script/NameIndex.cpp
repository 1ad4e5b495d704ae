#include "Legacy/Script/NameIndex.hpp"

#include "Legacy/Script/ScriptText.hpp"

namespace Legacy {

int32_t NameIndexKey(const char *name)
{
    const uint8_t first = (uint8_t)name[0];
    if (!first)
        return 0;
    return ((first & 31) << 5) | ((uint8_t)name[1] & 31);
}

void BuildNameIndex(NameIndex &index, const char *base, int32_t stride, int32_t capacity, int16_t *links,
                    int32_t count)
{
    index.base = base;
    index.stride = stride;
    index.capacity = capacity;
    index.next = links;
    index.count = 0;
    for (int32_t b = 0; b < NameIndex::BucketCount; ++b)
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
    const int32_t key = NameIndexKey(IndexedName(index, entry));
    index.next[entry] = -1;
    if (index.tail[key] < 0)
        index.head[key] = entry;
    else
        index.next[index.tail[key]] = entry;
    index.tail[key] = entry;
}

int32_t FindFirstName(const NameIndex &index, const char *text, int32_t from)
{
    if (!text[0]) {
        for (int32_t e = from < 0 ? 0 : from; e < index.count; ++e) {
            if (NamesEqual(IndexedName(index, e), text))
                return e;
        }
        return -1;
    }
    for (int32_t e = index.head[NameIndexKey(text)]; e >= 0; e = index.next[e]) {
        if (e >= from && NamesEqual(IndexedName(index, e), text))
            return e;
    }
    return -1;
}

int32_t FindLastName(const NameIndex &index, const char *text)
{
    int32_t found = -1;
    if (!text[0]) {
        for (int32_t e = 0; e < index.count; ++e) {
            if (NamesEqual(IndexedName(index, e), text))
                found = e;
        }
        return found;
    }
    for (int32_t e = index.head[NameIndexKey(text)]; e >= 0; e = index.next[e]) {
        if (NamesEqual(IndexedName(index, e), text))
            found = e;
    }
    return found;
}

} // namespace Legacy
