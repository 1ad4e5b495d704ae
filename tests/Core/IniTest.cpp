/*
 * Exercises the INI reader and the dictionary beneath it. LoadedIni writes text to a temp file,
 * loads it with IniLoadReporting and keeps both the standard-error output and the refusal record.
 * The tests then query keys, which are "section:key" strings matched with case, and sections, kept
 * in file order. Bad files must give a null dictionary, a formatted diagnostic on standard error
 * and a refusal the caller can describe. The dictionary tests check its growth from 128 slots,
 * that slots stay put, and the one-at-a-time key hash over signed bytes, against ReferenceHash.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Core/Ini.hpp"
#include "support/TempDir.hpp"

namespace {

// Loads `text` from a file of its own, keeping what the reader reported on standard error.
struct LoadedIni {
    // Null when the reader refused the file; the destructor hands it to IniFreeDictionary either
    // way.
    IniDictionary *dictionary = nullptr;
    std::string errors;
    std::string path;
    IniRefusal refusal;

    // dir is declared last, but every member is built before this body runs, so dir.Path() is
    // already valid here.
    explicit LoadedIni(const std::string &text)
    {
        path = dir.Path() + "/test.ini";
        WriteWholeFile(path, text);
        // Standard error is captured around the load alone, so errors holds only what the reader
        // printed.
        testing::internal::CaptureStderr();
        dictionary = IniLoadReporting(path.c_str(), &refusal);
        errors = testing::internal::GetCapturedStderr();
    }
    std::string Refusal() const
    {
        // Sized for a full line plus room for the description's own words.
        char text[IniLineSize + 64];
        IniDescribeRefusal(refusal, text, sizeof(text));
        return text;
    }
    ~LoadedIni() { IniFreeDictionary(dictionary); }

    TempDir dir{"kobu-ini"};
};

// Independent one-at-a-time hash with bytes taken as signed values.
uint32_t ReferenceHash(const char *key)
{
    // Every byte goes through signed char before being added, so 0xE9 adds 0xFFFFFFE9 rather than
    // 0xE9.
    uint32_t h = 0;
    for (; *key; ++key) {
        int32_t b = (signed char)*key;
        h += (uint32_t)b;
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

TEST(Ini, ReadsSectionsValuesAndTheirEdgeCases)
{
    LoadedIni ini("orphan = before any section\n"
                  "# comment line\n"
                  "; another comment\n"
                  "\n"
                  "   \n"
                  "[Keyboard Map 1]\n"
                  "up = 0x26\n"
                  "[ Game ]\n"
                  "quoted = \"a;b # c\" trailing ignored\n"
                  "single = ' spaced '\n"
                  "plain = value with spaces   ; comment\n"
                  "hashed = left#right\n"
                  "empty =\n"
                  "emptyComment = ;nothing\n"
                  "twoQuotes = \"\"\n"
                  "twoSingles = ''\n"
                  "openQuote = \"unclosed\n"
                  "equalsInside = a=b\n"
                  "continued = first \\\n"
                  "second\n"
                  "Case = upper\n"
                  "case = lower\n"
                  "repeat = 1\n"
                  "repeat = 2\n"
                  "[Game]\n"
                  "late = yes\n");

    ASSERT_NE(ini.dictionary, nullptr) << ini.errors;
    EXPECT_EQ(ini.errors, "");

    struct Case {
        const char *key;
        const char *value; // null: absent (the default comes back)
    };
    // A key before any section lives under the empty section, as ":orphan". Quoted values keep ';'
    // and '#', while unquoted ones stop at them and lose trailing spaces. A backslash joins the
    // next line on with one space. Section names match only with their exact case.
    const Case cases[] = {
        {":orphan", "before any section"},
        {"Keyboard Map 1:up", "0x26"},
        {"keyboard map 1:up", nullptr},
        {"Keyboard Map 1:UP", nullptr},
        {"Game:quoted", "a;b # c"},
        {"Game:single", " spaced "},
        {"Game:plain", "value with spaces"},
        {"Game:hashed", "left"},
        {"Game:empty", ""},
        {"Game:emptyComment", ""},
        {"Game:twoQuotes", ""},
        {"Game:twoSingles", ""},
        {"Game:openQuote", "unclosed"},
        {"Game:equalsInside", "a=b"},
        {"Game:continued", "first second"},
        {"Game:Case", "upper"},
        {"Game:case", "lower"},
        {"Game:repeat", "2"},
        {"Game:late", "yes"},
        {"Game", nullptr}, // a section has no value
        {"Game:missing", nullptr},
    };
    for (const Case &c : cases) {
        const char *value = IniGetString(ini.dictionary, c.key, "<default>");
        EXPECT_STREQ(value, c.value ? c.value : "<default>") << c.key;
    }

    // Sections are entries too, found with the exact case only.
    EXPECT_EQ(IniFindEntry(ini.dictionary, "Game"), 1);
    EXPECT_EQ(IniFindEntry(ini.dictionary, "game"), 0);

    // Sections in file order; the repeated [Game] adds nothing.
    ASSERT_EQ(IniGetSectionCount(ini.dictionary), 2);
    EXPECT_STREQ(IniGetSectionName(ini.dictionary, 0), "Keyboard Map 1");
    EXPECT_STREQ(IniGetSectionName(ini.dictionary, 1), "Game");
    EXPECT_EQ(IniGetSectionName(ini.dictionary, 2), nullptr);

    ASSERT_EQ(IniGetSectionKeyCount(ini.dictionary, "Keyboard Map 1"), 1);
    // 15 keys, quoted through late: the two "repeat" lines share one slot, and Case and case are
    // separate keys.
    EXPECT_EQ(IniGetSectionKeyCount(ini.dictionary, "Game"), 15);
    // A section name that is only a prefix of "Keyboard Map 1" matches nothing.
    EXPECT_EQ(IniGetSectionKeyCount(ini.dictionary, "Keyboard"), 0);
    const char *keys[15] = {};
    // On success the keys are written into the caller's array and that same array is returned.
    ASSERT_EQ(IniGetSectionKeys(ini.dictionary, "Game", keys), keys);
    EXPECT_STREQ(keys[0], "Game:quoted");
    EXPECT_STREQ(keys[14], "Game:late");
    EXPECT_EQ(IniGetSectionKeys(ini.dictionary, "Missing", keys), nullptr);
}

TEST(Ini, ASectionAndKeyLongerThanALookupTogetherAreListedButNotFound)
{
    // Each line fits; the joined key "<section>:<key>" does not fit a lookup, which cuts keys at
    // IniLineSize characters.
    const std::string section(600, 's');
    const std::string key(600, 'k');
    LoadedIni ini("[" + section + "]\n" + key + " = 1\nshort = 2\n");
    ASSERT_NE(ini.dictionary, nullptr) << ini.errors;

    ASSERT_EQ(IniGetSectionKeyCount(ini.dictionary, section.c_str()), 2);
    const char *keys[2] = {};
    ASSERT_EQ(IniGetSectionKeys(ini.dictionary, section.c_str(), keys), keys);
    // The listing still holds the full 1201-character joined key.
    EXPECT_EQ(keys[0], section + ":" + key);
    // A lookup cuts the key at IniLineSize, so the cut key matches no stored entry and the default
    // comes back.
    EXPECT_EQ(IniFindEntry(ini.dictionary, keys[0]), 0);
    EXPECT_STREQ(IniGetString(ini.dictionary, keys[0], "<default>"), "<default>");
    EXPECT_STREQ(IniGetString(ini.dictionary, (section + ":short").c_str(), "<default>"), "2");
}

TEST(Ini, RejectsBadFiles)
{
    struct Case {
        const char *name;
        std::string text;
        std::string diagnostic; // "%s" stands for the path
        std::string refusal;    // what the caller is told, for its own log line
    };
    const std::string longLine = "key = " + std::string(1018, 'v') + "\n"; // 1024 characters
    // The diagnostic repeats the offending line with its trailing spaces and carriage return
    // removed, while the refusal also drops leading spaces. With several bad lines, only the first
    // is named, followed by a total. A continued line is judged on its joined length and reported
    // at the line where it ends.
    const Case cases[] = {
        {"bare word", "[Game]\nok = 1\nbareword\nlater = 2\n",
         "iniparser: syntax error in %s (3):\n-> bareword\n", "line 3: bareword"},
        {"equals first", "= value\n", "iniparser: syntax error in %s (1):\n-> = value\n", "line 1: = value"},
        {"two errors", "one\ntwo\n",
         "iniparser: syntax error in %s (1):\n-> one\niniparser: syntax error in %s (2):\n-> two\n",
         "line 1: one; 2 lines refused in all"},
        {"spaces around", "[A]\n  stray text  \r\n", "iniparser: syntax error in %s (2):\n->   stray text\n",
         "line 2: stray text"},
        {"1024-character line", "[Game]\n" + longLine + "after = 1\n", "iniparser: input line too long in %s (2)\n",
         "line 2 is too long"},
        {"long continued line", "a = " + std::string(600, 'x') + "\\\n" + std::string(600, 'y') + "\n",
         "iniparser: input line too long in %s (2)\n", "line 2 is too long"},
    };
    for (const Case &c : cases) {
        LoadedIni ini(c.text);
        EXPECT_EQ(ini.dictionary, nullptr) << c.name;
        std::string expected = c.diagnostic;
        // Replaces every "%s", since "two errors" names the path twice.
        for (size_t at; (at = expected.find("%s")) != std::string::npos;)
            expected.replace(at, 2, ini.path);
        EXPECT_EQ(ini.errors, expected) << c.name;
        EXPECT_EQ(ini.Refusal(), c.refusal) << c.name;
    }

    // A file that is read reports nothing.
    LoadedIni good("[A]\nb = c\n");
    ASSERT_NE(good.dictionary, nullptr);
    EXPECT_EQ(good.refusal.kind, IniRefusedNothing);

    // The longest line that still fits, even without a final line feed.
    LoadedIni fits("key = " + std::string(1016, 'v') + "\n" + "last = " + std::string(1000, 'w'));
    ASSERT_NE(fits.dictionary, nullptr) << fits.errors;
    EXPECT_EQ(strlen(IniGetString(fits.dictionary, ":key", "")), 1016u);
    EXPECT_EQ(strlen(IniGetString(fits.dictionary, ":last", "")), 1000u);

    testing::internal::CaptureStderr();
    // The plain loader prints the same "cannot open" message but gives no refusal.
    EXPECT_EQ(IniLoad("no/such/file.ini"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "iniparser: cannot open no/such/file.ini\n");
    IniRefusal missing;
    testing::internal::CaptureStderr();
    // The reporting loader also records the kind of refusal and the errno from the failed open.
    EXPECT_EQ(IniLoadReporting("no/such/file.ini", &missing), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.kind, IniRefusedOpen);
    EXPECT_EQ(missing.error, ENOENT);
    char text[IniLineSize + 64];
    IniDescribeRefusal(missing, text, sizeof(text));
    EXPECT_STREQ(text, "it cannot be opened: No such file or directory");
}

TEST(Ini, TypedGetters)
{
    // Integers take decimal, 0x and leading-zero octal forms; "010" reads as 8.
    LoadedIni ini("[V]\n"
                  "dec = 42\nhex = 0x1F\noct = 010\nneg = -7\ntext = abc\nbig = 0xFFFFFFFF\n"
                  "real = 2.5e1\n"
                  "yes = yes\nYes = Y\nt = true\none = 1\nno = N\nf = false\nzero = 0\ntwo = 2\nblank =\n");
    ASSERT_NE(ini.dictionary, nullptr) << ini.errors;
    const IniDictionary *d = ini.dictionary;

    EXPECT_EQ(IniGetInt(d, "V:dec", -1), 42);
    EXPECT_EQ(IniGetInt(d, "V:hex", -1), 31);
    EXPECT_EQ(IniGetInt(d, "V:oct", -1), 8);
    EXPECT_EQ(IniGetInt(d, "V:neg", -1), -7);
    // Text that is not a number reads as 0, not as the default.
    EXPECT_EQ(IniGetInt(d, "V:text", -1), 0);
    // 0xFFFFFFFF does not fit and is clamped to INT32_MAX.
    EXPECT_EQ(IniGetInt(d, "V:big", -1), INT32_MAX);
    EXPECT_EQ(IniGetInt(d, "V:missing", -1), -1);
    // A section entry has no value, so the default is returned.
    EXPECT_EQ(IniGetInt(d, "V", -1), -1);
    EXPECT_DOUBLE_EQ(IniGetDouble(d, "V:real", 0.0), 25.0);
    EXPECT_DOUBLE_EQ(IniGetDouble(d, "V:missing", 0.5), 0.5);

    struct Case {
        const char *key;
        int32_t expected;
    };
    // yes, Y, true and 1 read as true, and N, false and 0 as false; anything else, including "2"
    // and a blank value, returns the default 7.
    const Case booleans[] = {{"V:yes", 1}, {"V:Yes", 1}, {"V:t", 1},  {"V:one", 1},     {"V:no", 0},
                             {"V:f", 0},   {"V:zero", 0}, {"V:two", 7}, {"V:blank", 7}, {"V:missing", 7}};
    for (const Case &c : booleans)
        EXPECT_EQ(IniGetBoolean(d, c.key, 7), c.expected) << c.key;

    // A null dictionary or null key returns the default, and the section count reports -1 for a
    // null dictionary.
    EXPECT_EQ(IniGetString(nullptr, "V:dec", "d"), std::string("d"));
    EXPECT_EQ(IniGetString(d, nullptr, "d"), std::string("d"));
    EXPECT_EQ(IniGetInt(nullptr, "V:dec", 3), 3);
    EXPECT_EQ(IniFindEntry(nullptr, "V"), 0);
    EXPECT_EQ(IniGetSectionCount(nullptr), -1);
}

TEST(Ini, DictionaryGrowsAndKeepsSlots)
{
    IniDictionary *d = IniDictionaryNew(0);
    ASSERT_NE(d, nullptr);
    // A requested size of 0 still starts with 128 slots.
    EXPECT_EQ(d->size, 128);

    char key[32];
    for (int32_t i = 0; i < 128; ++i) {
        snprintf(key, sizeof(key), "S:key%d", i);
        // The value is the key without its "S:" prefix, so "S:key5" maps to "key5".
        ASSERT_EQ(IniDictionarySet(d, key, key + 2), 0);
    }
    // Exactly 128 entries fit without growing.
    EXPECT_EQ(d->size, 128);
    std::vector<char *> before(d->keys, d->keys + 128);

    ASSERT_EQ(IniDictionarySet(d, "S:key128", "v128"), 0);
    EXPECT_EQ(d->count, 129);
    // The 129th entry doubles the slots to 256; the existing key pointers are kept, so only the
    // slot array moved.
    EXPECT_EQ(d->size, 256);
    for (int32_t i = 0; i < 128; ++i)
        EXPECT_EQ(d->keys[i], before[i]) << i;
    EXPECT_STREQ(d->keys[128], "S:key128");
    // Each slot stores the hash of its key, the same as ReferenceHash computes.
    EXPECT_EQ(d->hashes[128], ReferenceHash("S:key128"));
    EXPECT_STREQ(IniDictionaryGet(d, "S:key5", nullptr), "key5");

    // Replacing a value keeps the count; a null value is allowed.
    ASSERT_EQ(IniDictionarySet(d, "S:key5", nullptr), 0);
    EXPECT_EQ(d->count, 129);
    EXPECT_EQ(IniDictionaryGet(d, "S:key5", "x"), nullptr);

    EXPECT_EQ(IniDictionarySet(nullptr, "k", "v"), -1);
    // A null dictionary or null key is refused with -1.
    EXPECT_EQ(IniDictionarySet(d, nullptr, "v"), -1);
    IniDictionaryDelete(d);

    d = IniDictionaryNew(1000);
    ASSERT_NE(d, nullptr);
    // An explicit size is used as given, not rounded.
    EXPECT_EQ(d->size, 1000);
    IniDictionaryDelete(d);
}

TEST(Ini, KeyHashIsOneAtATimeOverSignedBytes)
{
    IniDictionary *d = IniDictionaryNew(0);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(IniDictionarySet(d, "a", nullptr), 0);
    ASSERT_EQ(IniDictionarySet(d, "The quick brown fox jumps over the lazy dog", nullptr), 0);
    ASSERT_EQ(IniDictionarySet(d, "\xC3\xA9t\xE9", nullptr), 0);
    // Slots fill in insertion order, so hashes[0] belongs to "a".
    EXPECT_EQ(d->hashes[0], 0xCA2E9442u);
    EXPECT_EQ(d->hashes[1], 0x519E91F5u);
    // High bytes are added as negative values; this key would hash differently over unsigned
    // bytes.
    EXPECT_EQ(d->hashes[2], ReferenceHash("\xC3\xA9t\xE9"));
    IniDictionaryDelete(d);
}

TEST(Ini, StripSpace)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {{"  a b \t\n", "a b"}, {"", ""}, {" \t ", ""}, {"x", "x"}};
    for (const Case &c : cases) {
        char buffer[32];
        strcpy(buffer, c.text);
        // The strip is done in place and the result is the new length; a null buffer gives 0.
        EXPECT_EQ(IniStripSpace(buffer), (int32_t)strlen(c.expected));
        EXPECT_STREQ(buffer, c.expected);
    }
    EXPECT_EQ(IniStripSpace(nullptr), 0);
}

} // namespace
