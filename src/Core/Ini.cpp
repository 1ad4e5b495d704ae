/*
 * Parses INI files into a dictionary whose keys are section names (stored with a null value) and
 * "section:key" names holding the value text. IniLoadReporting reads the file with fgets, joins
 * lines ending in a backslash, sorts each joined line with ClassifyLine and stores it through
 * IniDictionarySet. Every getter goes through FindSlot, which scans all slots and compares the
 * stored hash before the string. Entries are only added, never removed: a repeated key replaces
 * its value, and a full table doubles. A refused load records its reason in an IniRefusal, which
 * IniDescribeRefusal turns into text.
 */
#include "Core/Ini.hpp"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// IniDictionaryNew raises any smaller request to this, so IniDictionaryNew(0) starts with 128
// slots.
constexpr int64_t IniMinimumSlots = 128;

bool IsSpace(char c) { return isspace((unsigned char)c) != 0; }

// A heap copy the dictionary owns and later frees; null for a null text or when malloc fails.
char *CopyText(const char *text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text) + 1;
    char *copy = (char *)malloc(length);
    if (copy)
        memcpy(copy, text, length);
    return copy;
}

// Jenkins' one-at-a-time hash; each byte counts as a signed value.
uint32_t HashKey(const char *key)
{
    if (!key)
        return 0;
    uint32_t hash = 0;
    for (const char *c = key; *c; ++c) {
        // The cast sign-extends each byte, so a byte 0xE9 adds 0xFFFFFFE9 rather than 0xE9;
        // storing and lookup both use HashKey, so they agree.
        hash += (uint32_t)(int32_t)(int8_t)*c;
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

// Slot of a key, or -1.
int64_t FindSlot(const IniDictionary *dictionary, const char *key)
{
    if (!dictionary || !key)
        return -1;
    const uint32_t hash = HashKey(key);
    // A linear scan over every slot rather than probing from the hash; empty slots are skipped,
    // and the hash check spares most strcmp calls.
    for (int64_t i = 0; i < dictionary->size; ++i) {
        const char *stored = dictionary->keys[i];
        if (stored && dictionary->hashes[i] == hash && strcmp(stored, key) == 0)
            return i;
    }
    return -1;
}

// Lookups work on a copy of the key of at most 1024 characters.
void CopyLookupKey(char (&buffer)[IniLineSize + 1], const char *key)
{
    // Longer keys are cut, so a lookup only ever compares the first IniLineSize characters.
    size_t length = strnlen(key, IniLineSize);
    memcpy(buffer, key, length);
    buffer[length] = 0;
}

// The stored value of a key, or null when the key is absent or is a section (which has no value).
const char *LookupValue(const IniDictionary *dictionary, const char *key)
{
    if (!dictionary || !key)
        return nullptr;
    char lookup[IniLineSize + 1];
    CopyLookupKey(lookup, key);
    int64_t slot = FindSlot(dictionary, lookup);
    // A section's slot holds a null value, so looking up a section name yields null, and getters
    // fall back to their default.
    return slot < 0 ? nullptr : dictionary->values[slot];
}

// Copies `length` bytes of `source` into `destination` (of IniLineSize + 1 bytes) and strips it.
void CopyStripped(char *destination, const char *source, size_t length)
{
    // Clamped so a destination of IniLineSize + 1 bytes never overflows.
    if (length > IniLineSize)
        length = IniLineSize;
    memcpy(destination, source, length);
    destination[length] = 0;
    IniStripSpace(destination);
}

// Sorts one joined line. section, key and value hold IniLineSize + 1 bytes each; section keeps
// the current section and changes only on a section line.
IniLineKind ClassifyLine(const char *input, char *section, char *key, char *value)
{
    char line[IniLineSize + 1];
    CopyStripped(line, input, strlen(input));
    const size_t length = strlen(line);

    if (length == 0)
        return IniLineEmpty;
    if (line[0] == '#' || line[0] == ';')
        return IniLineComment;

    // The section name runs up to the first "]" after "[", so "[a]b]" gives "a" and "[]" gives an
    // empty section.
    if (line[0] == '[' && line[length - 1] == ']') {
        const char *end = strchr(line + 1, ']');
        CopyStripped(section, line + 1, (size_t)(end - (line + 1)));
        return IniLineSection;
    }

    // Every other accepted line is a key of at least one character followed by "=".
    const char *equals = strchr(line, '=');
    // No "=" or nothing before it ("=x") is an error; the key is stripped, so "a = b" gives key
    // "a".
    if (!equals || equals == line)
        return IniLineError;
    CopyStripped(key, line, (size_t)(equals - line));

    const char *start = equals + 1;
    while (IsSpace(*start))
        ++start;

    // key = "value" or key = 'value': taken as written up to the matching quote.
    if (*start == '"' || *start == '\'') {
        const char *inner = start + 1;
        // The closing quote must match the opening one; without it the rest of the line is taken.
        // Nothing inside is stripped or cut at comments, so key = "x ;y" keeps "x ;y". An empty
        // pair falls through to the branch below.
        const char *close = strchr(inner, *start);
        size_t innerLength = close ? (size_t)(close - inner) : strlen(inner);
        if (innerLength > 0) {
            memcpy(value, inner, innerLength);
            value[innerLength] = 0;
            return IniLineValue;
        }
    }

    // key = value: up to the first ";" or "#"; a pair of quotes alone is an empty value.
    if (*start && *start != ';' && *start != '#') {
        // Cut at the first ";" or "#": "a = 5 ; note" gives "5".
        CopyStripped(value, start, strcspn(start, ";#"));
        if (strcmp(value, "\"\"") == 0 || strcmp(value, "''") == 0)
            value[0] = 0;
        return IniLineValue;
    }

    // key = ;comment, or key = alone.
    value[0] = 0;
    // The key is still stored, with an empty value rather than a null one.
    return IniLineValue;
}

} // namespace

// Classifies one line on its own for callers outside IniLoad. A line containing a line break, one
// longer than IniLineSize - 3 characters (so that it, its line break and a terminator fit one
// read), or one ending in a continuing backslash cannot stand alone and is refused.
IniLineKind IniReadLine(const char *line, char *section, char *key, char *value)
{
    // IniLoad reads at most IniLineSize - 1 bytes at a time, the line break included.
    const size_t length = strlen(line);
    if (length + 2 > (size_t)IniLineSize - 1 || strchr(line, '\n'))
        return IniLineError;
    char stripped[IniLineSize + 1];
    CopyStripped(stripped, line, length);
    const size_t strippedLength = strlen(stripped);
    if (strippedLength > 0 && stripped[strippedLength - 1] == '\\')
        return IniLineError;
    // The unstripped line is passed on, since ClassifyLine strips its own copy.
    return ClassifyLine(line, section, key, value);
}

// Trims both ends in place and returns the new length: "  ab \n" becomes "ab" and 2 is returned;
// null gives 0.
int32_t IniStripSpace(char *text)
{
    if (!text)
        return 0;
    size_t length = strlen(text);
    while (length > 0 && IsSpace(text[length - 1]))
        --length;
    text[length] = 0;

    size_t start = 0;
    while (start < length && IsSpace(text[start]))
        ++start;
    if (start > 0)
        memmove(text, text + start, length - start + 1);
    return (int32_t)(length - start);
}

IniDictionary *IniDictionaryNew(int64_t size)
{
    if (size < IniMinimumSlots)
        size = IniMinimumSlots;

    // Zeroed storage means every slot starts with a null key, which marks it empty; any failed
    // allocation frees the rest and returns null.
    IniDictionary *dictionary = (IniDictionary *)calloc(1, sizeof(IniDictionary));
    if (!dictionary)
        return nullptr;
    dictionary->size = size;
    dictionary->values = (char **)calloc((size_t)size, sizeof(char *));
    dictionary->keys = (char **)calloc((size_t)size, sizeof(char *));
    dictionary->hashes = (uint32_t *)calloc((size_t)size, sizeof(uint32_t));
    if (!dictionary->values || !dictionary->keys || !dictionary->hashes) {
        free(dictionary->values);
        free(dictionary->keys);
        free(dictionary->hashes);
        free(dictionary);
        return nullptr;
    }
    return dictionary;
}

void IniDictionaryDelete(IniDictionary *dictionary)
{
    if (!dictionary)
        return;
    for (int64_t i = 0; i < dictionary->size; ++i) {
        free(dictionary->keys[i]);
        free(dictionary->values[i]);
    }
    free(dictionary->values);
    free(dictionary->keys);
    free(dictionary->hashes);
    free(dictionary);
}

void IniFreeDictionary(IniDictionary *dictionary)
{
    IniDictionaryDelete(dictionary);
}

// Unlike IniGetString, the key is used as given without the length cut, and a section key returns
// its null value rather than defaultValue.
const char *IniDictionaryGet(const IniDictionary *dictionary, const char *key, const char *defaultValue)
{
    int64_t slot = FindSlot(dictionary, key);
    return slot < 0 ? defaultValue : dictionary->values[slot];
}

int32_t IniDictionarySet(IniDictionary *dictionary, const char *key, const char *value)
{
    if (!dictionary || !key)
        return -1;

    // A repeated key (a later line in the file, say) replaces the value in place; the new copy is
    // made before the old value is freed, so a failed copy keeps the old value. A null value
    // stores null.
    if (dictionary->count > 0) {
        int64_t slot = FindSlot(dictionary, key);
        if (slot >= 0) {
            char *copy = nullptr;
            if (value && !(copy = CopyText(value)))
                return -1;
            free(dictionary->values[slot]);
            dictionary->values[slot] = copy;
            return 0;
        }
    }

    if (dictionary->count == dictionary->size) {
        // Twice the slots, old slots kept in place; on failure the dictionary stays as it was.
        const size_t oldSize = (size_t)dictionary->size;
        // 128 slots become 256; the old entries keep their indices, so their order is unchanged.
        const size_t newSize = oldSize * 2;
        char **values = (char **)calloc(newSize, sizeof(char *));
        char **keys = (char **)calloc(newSize, sizeof(char *));
        uint32_t *hashes = (uint32_t *)calloc(newSize, sizeof(uint32_t));
        if (!values || !keys || !hashes) {
            free(values);
            free(keys);
            free(hashes);
            return -1;
        }
        memcpy(values, dictionary->values, oldSize * sizeof(char *));
        memcpy(keys, dictionary->keys, oldSize * sizeof(char *));
        memcpy(hashes, dictionary->hashes, oldSize * sizeof(uint32_t));
        free(dictionary->values);
        free(dictionary->keys);
        free(dictionary->hashes);
        dictionary->values = values;
        dictionary->keys = keys;
        dictionary->hashes = hashes;
        dictionary->size = (int64_t)newSize;
    }

    // Both copies are made before any slot changes, so a failure adds nothing (though a growth
    // already done stays).
    char *keyCopy = CopyText(key);
    char *valueCopy = value ? CopyText(value) : nullptr;
    if (!keyCopy || (value && !valueCopy)) {
        free(keyCopy);
        free(valueCopy);
        return -1;
    }

    // Entries added only here fill slots 0 to count - 1, so slot count is normally free at once
    // and the wrapping probe does not advance.
    int64_t slot = dictionary->count;
    while (dictionary->keys[slot]) {
        if (++slot == dictionary->size)
            slot = 0;
    }
    dictionary->keys[slot] = keyCopy;
    dictionary->values[slot] = valueCopy;
    dictionary->hashes[slot] = HashKey(key);
    dictionary->count++;
    return 0;
}

IniDictionary *IniLoad(const char *path)
{
    return IniLoadReporting(path, nullptr);
}

IniDictionary *IniLoadReporting(const char *path, IniRefusal *refusal)
{
    // The record is optional: without one, a local dummy takes the writes. It is cleared first, so
    // a reused record keeps no earlier reason.
    IniRefusal ignored;
    IniRefusal &report = refusal ? *refusal : ignored;
    report = IniRefusal{};
    if (!path) {
        report.kind = IniRefusedOpen;
        report.error = ENOENT;
        return nullptr;
    }

    FILE *file = fopen(path, "r");
    if (!file) {
        report.kind = IniRefusedOpen;
        report.error = errno;
        fprintf(stderr, "iniparser: cannot open %s\n", path);
        return nullptr;
    }

    IniDictionary *dictionary = IniDictionaryNew(0);
    if (!dictionary) {
        report.kind = IniRefusedMemory;
        fclose(file);
        return nullptr;
    }

    char line[IniLineSize + 1] = {};
    char section[IniLineSize + 1] = {};
    char key[IniLineSize + 1] = {};
    char value[IniLineSize + 1] = {};
    // Room for a cut section, ":", a cut key and the terminator.
    char fullKey[2 * IniLineSize + 2];

    // Offset in line at which the next fgets writes; non-zero only while a line continues.
    int32_t last = 0; // where a continued line goes on
    int32_t lineNumber = 0;
    int32_t errors = 0;

    while (fgets(line + last, IniLineSize - last, file)) {
        ++lineNumber;
        // Index of the last character read; a lone line break gives 0 and is skipped.
        int32_t length = (int32_t)strlen(line) - 1;
        if (length <= 0)
            continue;

        // A full buffer with no line break before the end of the file refuses the whole load, and
        // the partial dictionary is freed.
        if (line[length] != '\n' && !feof(file)) {
            fprintf(stderr, "iniparser: input line too long in %s (%d)\n", path, lineNumber);
            report.kind = IniRefusedLongLine;
            report.line = lineNumber;
            IniDictionaryDelete(dictionary);
            fclose(file);
            return nullptr;
        }

        while (length >= 0 && (line[length] == '\n' || IsSpace(line[length]))) {
            line[length] = 0;
            --length;
        }
        if (length < 0)
            length = 0;

        // A trailing backslash continues the line: the next line is read over it.
        if (line[length] == '\\') {
            // The next read starts at the backslash and overwrites it: "a = 1\" followed by "2"
            // joins into "a = 12". Each physical line still counts towards lineNumber.
            last = length;
            continue;
        }
        last = 0;

        int32_t stored = 0;
        // section carries over from line to line and changes only on a section line; storing the
        // section with a null value lets IniFindEntry and the section counters find it.
        switch (ClassifyLine(line, section, key, value)) {
            case IniLineEmpty:
            case IniLineComment: break;

            case IniLineSection: stored = IniDictionarySet(dictionary, section, nullptr); break;

            case IniLineValue:
                // Keys before any section line get an empty section, giving ":key".
                snprintf(fullKey, sizeof(fullKey), "%s:%s", section, key);
                stored = IniDictionarySet(dictionary, fullKey, value);
                break;

            // Reading goes on after an error: only the first one's line and text are kept, every
            // one is counted, and any error discards the dictionary at the end.
            case IniLineError:
                fprintf(stderr, "iniparser: syntax error in %s (%d):\n-> %s\n", path, lineNumber, line);
                if (errors == 0) {
                    const char *text = line;
                    while (IsSpace(*text))
                        ++text;
                    report.line = lineNumber;
                    snprintf(report.text, sizeof(report.text), "%s", text);
                }
                ++errors;
                break;
        }

        memset(line, 0, sizeof(line));
        // An allocation failure stops reading; unless syntax errors were counted, the entries
        // stored so far are returned.
        if (stored < 0) {
            fprintf(stderr, "iniparser: memory allocation failure\n");
            break;
        }
    }

    fclose(file);
    if (errors) {
        report.kind = IniRefusedSyntax;
        report.lines = errors;
        IniDictionaryDelete(dictionary);
        return nullptr;
    }
    return dictionary;
}

void IniDescribeRefusal(const IniRefusal &refusal, char *text, size_t size)
{
    if (!text || size == 0)
        return;
    switch (refusal.kind) {
        case IniRefusedNothing: snprintf(text, size, "it was read"); break;
        case IniRefusedOpen: snprintf(text, size, "it cannot be opened: %s", strerror(refusal.error)); break;
        case IniRefusedLongLine: snprintf(text, size, "line %d is too long", (int)refusal.line); break;
        case IniRefusedMemory: snprintf(text, size, "out of memory"); break;
        case IniRefusedSyntax:
            if (refusal.lines > 1)
                snprintf(text, size, "line %d: %s; %d lines refused in all", (int)refusal.line, refusal.text,
                         (int)refusal.lines);
            else
                snprintf(text, size, "line %d: %s", (int)refusal.line, refusal.text);
            break;
    }
}

const char *IniGetString(const IniDictionary *dictionary, const char *key, const char *defaultValue)
{
    const char *value = LookupValue(dictionary, key);
    return value ? value : defaultValue;
}

int32_t IniGetInt(const IniDictionary *dictionary, const char *key, int32_t defaultValue)
{
    const char *value = LookupValue(dictionary, key);
    if (!value)
        return defaultValue;
    // Saturates at the 32-bit limits, as strtol does where long is 32 bits wide.
    long number = strtol(value, nullptr, 0);
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return (int32_t)number;
}

double IniGetDouble(const IniDictionary *dictionary, const char *key, double defaultValue)
{
    const char *value = LookupValue(dictionary, key);
    // atof gives 0.0 for text that does not start with a number.
    return value ? atof(value) : defaultValue;
}

int32_t IniGetBoolean(const IniDictionary *dictionary, const char *key, int32_t defaultValue)
{
    const char *value = LookupValue(dictionary, key);
    if (!value)
        return defaultValue;
    // Only the first character decides: "yes", "True" and "1abc" give 1, "no" gives 0, while "on",
    // "off" or an empty value give defaultValue.
    switch (value[0]) {
        case '1':
        case 't':
        case 'T':
        case 'y':
        case 'Y': return 1;
        case '0':
        case 'f':
        case 'F':
        case 'n':
        case 'N': return 0;
        default: return defaultValue;
    }
}

int32_t IniFindEntry(const IniDictionary *dictionary, const char *key)
{
    // Sections and keys alike count as found.
    if (!dictionary || !key)
        return 0;
    char lookup[IniLineSize + 1];
    CopyLookupKey(lookup, key);
    return FindSlot(dictionary, lookup) >= 0 ? 1 : 0;
}

int32_t IniGetSectionCount(const IniDictionary *dictionary)
{
    if (!dictionary)
        return -1;
    int32_t sections = 0;
    for (int64_t i = 0; i < dictionary->size; ++i) {
        // A section is a key without ":"; every stored value key contains one, and so does a
        // section name written with a colon, which is then not counted.
        if (dictionary->keys[i] && !strchr(dictionary->keys[i], ':'))
            ++sections;
    }
    return sections;
}

const char *IniGetSectionName(const IniDictionary *dictionary, int32_t n)
{
    if (!dictionary || n < 0)
        return nullptr;
    int32_t found = 0;
    // Sections are numbered in slot order, which is the order they were first read.
    for (int64_t i = 0; i < dictionary->size; ++i) {
        if (dictionary->keys[i] && !strchr(dictionary->keys[i], ':')) {
            if (found++ == n)
                return dictionary->keys[i];
        }
    }
    return nullptr;
}

namespace {

// "section:" of a section name (cut like any lookup key); returns its length.
size_t SectionPrefix(char (&prefix)[IniLineSize + 2], const char *section)
{
    size_t length = strnlen(section, IniLineSize);
    memcpy(prefix, section, length);
    prefix[length++] = ':';
    prefix[length] = 0;
    return length;
}

} // namespace

int32_t IniGetSectionKeyCount(const IniDictionary *dictionary, const char *section)
{
    // The section must exist; its keys are those starting with "section:".
    if (!IniFindEntry(dictionary, section))
        return 0;
    char prefix[IniLineSize + 2];
    size_t prefixLength = SectionPrefix(prefix, section);
    int32_t keys = 0;
    for (int64_t i = 0; i < dictionary->size; ++i) {
        if (dictionary->keys[i] && strncmp(dictionary->keys[i], prefix, prefixLength) == 0)
            ++keys;
    }
    return keys;
}

const char **IniGetSectionKeys(const IniDictionary *dictionary, const char *section, const char **keys)
{
    // keys must have room for IniGetSectionKeyCount entries; the pointers point into the
    // dictionary and live as long as it does.
    if (!keys || !IniFindEntry(dictionary, section))
        return nullptr;
    char prefix[IniLineSize + 2];
    size_t prefixLength = SectionPrefix(prefix, section);
    int32_t next = 0;
    for (int64_t i = 0; i < dictionary->size; ++i) {
        if (dictionary->keys[i] && strncmp(dictionary->keys[i], prefix, prefixLength) == 0)
            keys[next++] = dictionary->keys[i];
    }
    return keys;
}

void IniForEachEntry(const IniDictionary *dictionary, IniEntryVisitor visit, void *context)
{
    if (!dictionary || !visit)
        return;
    // Entries are never removed, so the slots hold them in the order they were added.
    for (int64_t i = 0; i < dictionary->size; ++i) {
        // Sections reach visit with a null value, keys with their value text.
        if (dictionary->keys[i])
            visit(dictionary->keys[i], dictionary->values[i], context);
    }
}
