#pragma once
// A small INI reader: case-sensitive "section:key" lookups with typed defaults.

#include <cstdint>

struct IniDictionary {
    int32_t count;
    int64_t size;
    char **values;
    char **keys;
    uint32_t *hashes;
};

IniDictionary *IniLoad(const char *path);
void IniFreeDictionary(IniDictionary *dictionary);
const char *IniGetString(const IniDictionary *dictionary, const char *key, const char *defaultValue);
int32_t IniGetInt(const IniDictionary *dictionary, const char *key, int32_t defaultValue);
double IniGetDouble(const IniDictionary *dictionary, const char *key, double defaultValue);
int32_t IniGetBoolean(const IniDictionary *dictionary, const char *key, int32_t defaultValue);
int32_t IniFindEntry(const IniDictionary *dictionary, const char *key);
int32_t IniGetSectionCount(const IniDictionary *dictionary);
const char *IniGetSectionName(const IniDictionary *dictionary, int32_t n);
int32_t IniGetSectionKeyCount(const IniDictionary *dictionary, const char *section);
const char **IniGetSectionKeys(const IniDictionary *dictionary, const char *section, const char **keys);
IniDictionary *IniDictionaryNew(int64_t size);
int32_t IniDictionarySet(IniDictionary *dictionary, const char *key, const char *value);
const char *IniDictionaryGet(const IniDictionary *dictionary, const char *key, const char *defaultValue);
void IniDictionaryDelete(IniDictionary *dictionary);
int32_t IniStripSpace(char *text);

// Visits every entry in the order the file gave them, keys before the first section included:
// a section line as its name with a null value, a key line as "section:key" (":key" before the
// first section) with its value.
typedef void (*IniEntryVisitor)(const char *key, const char *value, void *context);
void IniForEachEntry(const IniDictionary *dictionary, IniEntryVisitor visit, void *context);
