/*
 * Reads the numbered game-pad map sections of the settings dictionary into one heap table and
 * writes that table back as the same sections. LoadGamePadMappings frees the old table, counts
 * names from map 1 up to the first missing one, allocates a zeroed table and fills each map
 * through ReadMapping. ReadMapping splits three lists into each entry's mapping type, offset and
 * mask bit. WriteGamePadMappings prints every entry of each map in the list form that SplitList
 * accepts.
 */
#include "Core/SettingsGamePad.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Core/Log.hpp"
#include "Input/GamePadMapping.hpp"

namespace {

// Splits a list value the way the settings file has always been read: the first item ends at a
// space or comma, every later one at a space, comma, dot or minus sign; empty items are skipped.
// At most GamePadMappingEntryCount items are returned; the result is the number of items, or
// GamePadMappingEntryCount + 1 when there were more.
int32_t SplitList(char *text, char *items[GamePadMappingEntryCount])
{
    int32_t count = 0;
    char *cursor = text;
    const char *separators = " ,";
    for (;;) {
        cursor += strspn(cursor, separators);
        if (!*cursor)
            return count;
        // Reaching an item past the last slot is the only way to learn there were too many, so the
        // overflow count is returned before anything is stored.
        if (count == GamePadMappingEntryCount)
            return count + 1;
        char *end = cursor + strcspn(cursor, separators);
        items[count++] = cursor;
        // The end of the text is not written over, so the next pass sees the terminator and
        // returns; otherwise the separator becomes the item's terminator. For example, "1, 2.3"
        // gives "1", "2" and "3".
        if (*end)
            *end++ = 0;
        cursor = end;
        separators = " ,.-";
    }
}

// The list text of a key, cut to 255 characters.
void ReadListText(const IniDictionary *ini, const char *key, char (&text)[256])
{
    const char *value = IniGetString(ini, key, "");
    if (strlen(value) >= sizeof(text))
        PrintLog(LogNormal, "Settings: %s is longer than %d characters, the rest is ignored", key, (int)sizeof(text) - 1);
    strncpy(text, value, sizeof(text) - 1);
    text[sizeof(text) - 1] = 0;
}

int16_t ReadInt16Item(const char *item)
{
    // Text that is not a number reads as 0; out-of-range values are clamped, so "40000" becomes
    // 32767.
    long value = strtol(item, nullptr, 10);
    if (value > INT16_MAX)
        return INT16_MAX;
    if (value < INT16_MIN)
        return INT16_MIN;
    return (int16_t)value;
}

void ReadMapping(const IniDictionary *ini, int32_t number, GamePadMapping &mapping)
{
    char key[64];
    char text[256];
    char *items[GamePadMappingEntryCount];

    snprintf(key, sizeof(key), "GamePad Map %d:name", (int)number);
    const char *name = IniGetString(ini, key, "");
    if (strlen(name) >= sizeof(mapping.name))
        PrintLog(LogNormal, "Settings: %s is longer than %d characters and was cut", key, (int)sizeof(mapping.name) - 1);
    // The name is cut to fit with room left for its terminator, so it is always terminated.
    strncpy(mapping.name, name, sizeof(mapping.name) - 1);
    mapping.name[sizeof(mapping.name) - 1] = 0;

    snprintf(key, sizeof(key), "GamePad Map %d:type", (int)number);
    mapping.type = ReadWordSetting(ini, key, 0);
    snprintf(key, sizeof(key), "GamePad Map %d:vendorID", (int)number);
    mapping.vendorID = ReadWordSetting(ini, key, 0);
    snprintf(key, sizeof(key), "GamePad Map %d:productID", (int)number);
    mapping.productID = ReadWordSetting(ini, key, 0);

    static const char *const listKeys[3] = {"mappingTypes", "offsets", "maskVals"};
    for (int32_t list = 0; list < 3; ++list) {
        snprintf(key, sizeof(key), "GamePad Map %d:%s", (int)number, listKeys[list]);
        ReadListText(ini, key, text);
        int32_t count = SplitList(text, items);
        if (count > GamePadMappingEntryCount) {
            PrintLog(LogNormal, "Settings: %s has more than %d items, the rest is ignored", key, GamePadMappingEntryCount);
            count = GamePadMappingEntryCount;
        }
        // Entries past count keep the zeros from calloc in LoadGamePadMappings, so a short list
        // leaves the remaining entries at 0.
        for (int32_t i = 0; i < count; ++i) {
            GamePadMappingEntry &entry = mapping.entries[i];
            if (list == 0) {
                entry.mappingType = ReadInt16Item(items[i]);
            }
            else if (list == 1) {
                entry.offset = ReadInt16Item(items[i]);
            }
            else {
                // An unknown name leaves maskVal at 0. A known name sets only its own bit: the
                // m-th name gives 1 << m.
                for (int32_t m = 0; m < GamePadMaskNameCount; ++m) {
                    if (strcmp(items[i], gamePadMaskNames[m]) == 0) {
                        entry.maskVal = 1 << m;
                        break;
                    }
                }
            }
        }
    }
}

// The name of the lowest button bit of a mask, or "?" when it holds none.
const char *MaskName(int32_t mask)
{
    for (int32_t m = 0; m < GamePadMaskNameCount; ++m) {
        if (mask & (1 << m))
            return gamePadMaskNames[m];
    }
    // A mask of 0 is written as "?", which matches no name when read back, so the entry reads back
    // as 0 again.
    return "?";
}

} // namespace

void FreeGamePadMappings()
{
    free(gamePadMappings);
    gamePadMappings = nullptr;
    gamePadMappingCount = 0;
}

void LoadGamePadMappings(const IniDictionary *ini)
{
    // Freeing first means every early return below leaves no table and a count of 0.
    FreeGamePadMappings();

    // The reader's own absent marker ends the count as a missing name does.
    static const char absent[] = ";unknown;";
    int32_t count = 0;
    char key[64];
    for (;;) {
        // Maps are counted from 1 and stop at the first gap, so if map 2 is missing, map 3 is
        // never read.
        snprintf(key, sizeof(key), "GamePad Map %d:name", (int)(count + 1));
        const char *name = IniGetString(ini, key, absent);
        if (!name || strcmp(name, absent) == 0)
            break;
        ++count;
    }
    if (count == 0)
        return;

    GamePadMapping *table = (GamePadMapping *)calloc((size_t)count, sizeof(GamePadMapping));
    if (!table) {
        PrintLog(LogNormal, "Settings: no memory for %d game-pad maps", (int)count);
        return;
    }
    for (int32_t n = 0; n < count; ++n)
        ReadMapping(ini, n + 1, table[n]);
    // The table and its count are published only after every map is read.
    gamePadMappings = table;
    gamePadMappingCount = count;
}

void WriteGamePadMappings(FILE *file)
{
    // A null table writes nothing even when the count is not 0.
    for (int32_t n = 0; n < gamePadMappingCount && gamePadMappings; ++n) {
        const GamePadMapping &mapping = gamePadMappings[n];
        fprintf(file, "\n[GamePad Map %d]\n", (int)(n + 1));
        WriteSettingText(file, "name", mapping.name);
        // The hex form is read back by ReadWordSetting, which accepts the 0x prefix.
        fprintf(file, "type=0x%x\n", (unsigned)mapping.type);
        fprintf(file, "vendorID=0x%x\n", (unsigned)mapping.vendorID);
        fprintf(file, "productID=0x%x\n", (unsigned)mapping.productID);
        fputs("mappingTypes=", file);
        // Every slot of entries is written, not only those read in. The trailing comma gives an
        // empty item, which SplitList skips.
        for (const GamePadMappingEntry &entry : mapping.entries)
            fprintf(file, "%d,", (int)entry.mappingType);
        fputs("\noffsets=", file);
        for (const GamePadMappingEntry &entry : mapping.entries)
            fprintf(file, "%d,", (int)entry.offset);
        fputs("\nmaskVals=", file);
        for (const GamePadMappingEntry &entry : mapping.entries) {
            fputs(MaskName(entry.maskVal), file);
            fputc(',', file);
        }
        fputc('\n', file);
    }
}
