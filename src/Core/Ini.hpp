#pragma once
// A small INI reader: case-sensitive "section:key" lookups with typed defaults.

#include <cstddef>
#include <cstdint>

// The reader's buffer for one line, and for the section, key or value taken from one.
constexpr int32_t IniLineSize = 1024;

enum IniLineKind {
    IniLineEmpty,
    IniLineComment,
    IniLineSection,
    IniLineValue,
    IniLineError,
};

struct IniDictionary {
    int32_t count;
    int64_t size;
    char **values;
    char **keys;
    uint32_t *hashes;
};

IniDictionary *IniLoad(const char *path);

// Why IniLoad gave no dictionary.
enum IniRefusalKind {
    IniRefusedNothing,  // the file was read
    IniRefusedOpen,     // it cannot be opened; error holds errno (ENOENT: there is no file)
    IniRefusedLongLine, // a line longer than the line buffer
    IniRefusedSyntax,   // lines that are neither a section, a key and value, a comment nor empty
    IniRefusedMemory,   // no dictionary could be made
};

struct IniRefusal {
    IniRefusalKind kind = IniRefusedNothing;
    int32_t error = 0;              // IniRefusedOpen: errno of the open
    int32_t line = 0;               // the first refused line's number (from 1)
    int32_t lines = 0;              // IniRefusedSyntax: how many lines were refused
    char text[IniLineSize + 1] = {}; // IniRefusedSyntax: the first refused line, without outer spaces
};

// IniLoad that also tells why a file was refused (refusal may be null).
IniDictionary *IniLoadReporting(const char *path, IniRefusal *refusal);

// The refusal for a log line: "line 3: <text>" (with "; 2 lines refused in all" when more lines
// were refused), "line 3 is too long", "it cannot be opened: <error>" or "out of memory".
void IniDescribeRefusal(const IniRefusal &refusal, char *text, size_t size);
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

// What IniLoad makes of one line of a file that ends with CR LF: a section line's name in section,
// a key line's key and value (each buffer IniLineSize + 1 bytes). A line IniLoad cannot take on its
// own is an error: one holding a line break, one too long for its line buffer, or one that a
// trailing backslash continues onto the next.
IniLineKind IniReadLine(const char *line, char *section, char *key, char *value);

// Visits every entry in the order the file gave them, keys before the first section included:
// a section line as its name with a null value, a key line as "section:key" (":key" before the
// first section) with its value.
typedef void (*IniEntryVisitor)(const char *key, const char *value, void *context);
void IniForEachEntry(const IniDictionary *dictionary, IniEntryVisitor visit, void *context);
