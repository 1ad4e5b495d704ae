// Mod settings files, config files and the "modConfig.cfg" cache.

#include <gtest/gtest.h>

#include <filesystem>

#include "Core/EngineStrings.hpp"
#include "Core/FormattedText.hpp"
#include "Mods/ModSettings.hpp"
#include "Mods/ModSettingsAccess.hpp"
#include "Mods/ModTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

class ModSettingsTest : public testing::Test {
protected:
    void SetUp() override { engineCore.generation = 5; }

    // Creates the mod folder so saves have a place to write. The id can differ from the folder
    // name, and the path is built from the folder name.
    ModEntry &AddMod(const std::string &folder, const std::string &id)
    {
        ModEntry mod;
        mod.id = id;
        mod.folder = folder;
        mod.path = "mods/" + folder;
        mod.active = 1;
        fs::create_directories(mod.path);
        return modList.push_back(mod);
    }

    ModScope scope;
};

TEST_F(ModSettingsTest, SettingsFileRoundTrips)
{
    ModEntry &mod = AddMod("M", "M");
    mod.settings[""]["a"] = "1";
    mod.settings["Video"]["scale"] = "2";
    // A category with no keys is still saved.
    mod.settings["Empty"];
    currentMod = &mod;
    LogWatch log;
    SaveSettings();
    EXPECT_TRUE(log.Has("[MOD] Saved mod settings for mod M")) << log.Text();
    // The unnamed category comes first with no header, and the others follow in name order. Each
    // header comes after a blank line, and every line is "key = value" ending in CRLF.
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "a = 1\r\n\r\n[Empty]\r\n\r\n[Video]\r\nscale = 2\r\n");

    ModEntry copy;
    copy.path = mod.path;
    // Reading needs only the path, and it gives back the same store, the empty category included.
    EXPECT_TRUE(ReadModSettings(&copy, false));
    EXPECT_EQ(copy.settings, mod.settings);
}

// A setting the mod makes through the mod table either reads back exactly after the list is saved
// and the mods loaded again, or is left out of the file with a log line; the mod's other settings
// always come back.
TEST_F(ModSettingsTest, EverySavedSettingReadsBackOrIsRefused)
{
    using namespace std::string_literals;
    // keyPath follows the setter's rule of splitting at the first colon. kept says whether the
    // saved file can hold the setting.
    struct Case {
        const char *name;
        std::string keyPath; // "category:key", or a key of the unnamed category
        std::string value;
        bool kept;
    };
    // Refused cases: line breaks anywhere; a key with an equals sign, a leading comment mark or
    // outer spaces; an empty key. Also refused are a value with both quotes and a comment mark, an
    // overlong value, and a category holding a bracket or only spaces. The value just inside the
    // limit makes "k = " plus 1017 characters, a 1021-character line.
    const Case cases[] = {
        {"plain", "plain", "value", true},
        {"line break in the value", "k", "one\ntwo", false},
        {"line break injecting a section", "k", "x\n[Video]\nscale = 9", false},
        {"carriage return inside", "k", "a\rb", true},
        {"equals sign in the key", "a=b", "v", false},
        {"equals sign in the value", "k", "a=b", true},
        {"value starting with a comment mark", "k", ";not a comment", true},
        {"value holding a hash", "k", "colour #fff", true},
        {"value starting with a bracket", "k", "[Video]", true},
        {"key and value that look like a section", "[k", "v]", true},
        {"outer spaces of the value", "k", "  padded  ", true},
        {"value in quotes", "k", "\"quoted\"", true},
        {"both quotes and a comment mark", "k", "\"a\" ; 'b'", false},
        {"trailing backslash", "k", "C:\\Games\\", true},
        {"empty value", "k", "", true},
        {"value longer than the reader's line", "k", std::string(1100, 'v'), false},
        {"value just inside the reader's line", "k", std::string(1021 - 4, 'v'), true},
        {"key starting with a comment mark", "#k", "v", false},
        {"key with outer spaces", " k ", "v", false},
        {"empty key", "", "v", false},
        {"key holding a line break", "k\nj", "v", false},
        {"colon in the key", "Video:a:b", "v", true},
        {"category with a bracket", "Vi]deo:k", "v", false},
        {"category of spaces", "  :k", "v", false},
    };
    // Each case starts from a fresh mod scope and a mod folder holding two settings, loaded
    // through the mod list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModScope scope;
        WriteModFolder("mods", "M", {{"ModID", "M"}});
        WriteModFile("mods", "M", "modSettings.ini", "keep = me\r\n\r\n[Video]\r\nscale = 2\r\n");
        WriteModList("mods", {{"M", "y"}});
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 1u);
        currentMod = &modList[0];
        EngineString value = {};
        InitString(&value, c.value.c_str(), 0);
        // The setting is made the way a mod would make it, with M as the current mod.
        SetSettingsString(c.keyPath.c_str(), &value);
        // The store after the set is what a kept setting must read back.
        const ModValueStore set = modList[0].settings;
        currentMod = nullptr;

        LogWatch log;
        SaveMods();
        // The "cannot be saved" log line appears exactly when the setting is refused.
        EXPECT_EQ(log.Text().find("cannot be saved") != std::string::npos, !c.kept) << log.Text();
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 1u);
        ModValueStore expected = set;
        // A refused setting is left out of the file, so only the file's own two settings come
        // back. The mod's other settings still save.
        if (!c.kept) {
            expected = {{"", {{"keep", "me"}}}, {"Video", {{"scale", "2"}}}};
        }
        EXPECT_EQ(modList[0].settings, expected) << ReadWholeFile("mods/M/modSettings.ini");
    }
}

TEST_F(ModSettingsTest, CategoriesWithColonsNeverTakeAnotherCategorysKeys)
{
    // "a" holding "b:c" and "a:b" holding "c" would both be read as "a:b:c"; "a" holding "b" would
    // be read in place of the header of "a:b".
    ModEntry &mod = AddMod("M", "M");
    mod.settings["a"]["b:c"] = "1";
    mod.settings["a"]["b"] = "2";
    mod.settings["a"]["d"] = "3";
    mod.settings["a:b"]["c"] = "4";
    currentMod = &mod;
    LogWatch log;
    SaveSettings();
    // Both keys of "a" that would read as a key of "a:b" are refused.
    EXPECT_TRUE(log.Has("[MOD] Setting a:b:c of mod M cannot be saved")) << log.Text();
    EXPECT_TRUE(log.Has("[MOD] Setting a:b of mod M cannot be saved")) << log.Text();

    ModEntry copy;
    copy.path = mod.path;
    EXPECT_TRUE(ReadModSettings(&copy, false));
    // What was saved reads back under its own category.
    EXPECT_EQ(copy.settings, (ModValueStore{{"a", {{"d", "3"}}}, {"a:b", {{"c", "4"}}}}));
}

TEST_F(ModSettingsTest, AGetterFallbackAloneMakesAOneLineFile)
{
    ModEntry &mod = AddMod("M", "M");
    currentMod = &mod;
    EngineString out = {};
    // The read writes its fallback into the settings. That one value is then all the file holds:
    // one line and no header.
    GetSettingsString("", "k", &out, "x");
    SaveSettings();
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "k = x\r\n");
}

TEST_F(ModSettingsTest, OnlyAnActiveCurrentModWithSettingsWrites)
{
    ModEntry &mod = AddMod("M", "M");
    // No current mod, then a current mod with no settings, then settings on an inactive mod: none
    // of these writes a file.
    SaveSettings();
    currentMod = &mod;
    SaveSettings();
    mod.settings[""]["a"] = "1";
    mod.active = 0;
    SaveSettings();
    EXPECT_FALSE(fs::exists("mods/M/modSettings.ini"));
}

TEST_F(ModSettingsTest, ModsWithOneIdKeepTheirOwnSettingsFiles)
{
    WriteModFolder("mods", "First", {{"ModID", "Same"}});
    WriteModFolder("mods", "Second", {{"ModID", "Same"}});
    WriteModFile("mods", "First", "modSettings.ini", "who = first\r\n");
    // The second folder's file has an upper-case name.
    WriteModFile("mods", "Second", "MODSETTINGS.INI", "who = second\r\n");
    WriteModList("mods", {{"First", "y"}, {"Second", "y"}});
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 2u);
    // Each mod reads the file in its own folder, not the other folder's file with the same id.
    EXPECT_EQ(modList[1].settings[""]["who"], "second");
    modList[0].settings[""]["who"] = "first again";
    modList[1].settings[""]["who"] = "second again";
    SaveMods();
    // Each save goes back to the file it was read from, keeping that file's spelling. SaveMods
    // leaves no current mod behind.
    EXPECT_EQ(ReadWholeFile("mods/First/modSettings.ini"), "who = first again\r\n");
    EXPECT_EQ(ReadWholeFile("mods/Second/MODSETTINGS.INI"), "who = second again\r\n");
    EXPECT_EQ(currentMod, nullptr);
}

// A settings file the player edited by hand, with one line the reader refuses: the mod starts with
// no settings, and its first save keeps the player's file under a name no file had.
TEST_F(ModSettingsTest, AnUnreadableSettingsFileIsKeptBeforeTheFirstSave)
{
    const std::string edited = "volume = 7\r\nthis line has no equals sign\r\n\r\n[Video]\r\nscale = 3\r\n";
    WriteModFolder("mods", "M", {{"ModID", "M"}});
    WriteModFile("mods", "M", "modSettings.ini", edited);
    WriteModFile("mods", "M", "modSettings.ini.bad", "an earlier backup");
    WriteModList("mods", {{"M", "y"}});
    LogWatch log;
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 1u);
    // The log names the line number and the text the reader refused, and the mod starts with no
    // settings.
    EXPECT_TRUE(log.Has("[MOD] Could not read mod settings for mod M (line 2: this line has no equals sign)"))
        << log.Text();
    EXPECT_TRUE(modList[0].settings.empty());

    // The mod reads a setting, which writes its fallback back, and saves.
    currentMod = &modList[0];
    // The fallback 5 is returned and written back, as for any missing setting.
    EXPECT_EQ(GetSettingsInteger("", "volume", 5), 5);
    SaveSettings();
    // .bad is taken, so the kept copy gets the first free numbered name, .bad.2, and the earlier
    // backup is untouched. The new file holds only what the mod now has.
    EXPECT_TRUE(log.Has("[MOD] Mod settings of mod M could not be read; the file is kept as "
                        "mods/M/modSettings.ini.bad.2 (line 2: this line has no equals sign)"))
        << log.Text();
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini.bad.2"), edited);
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini.bad"), "an earlier backup");
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "volume = 5\r\n");

    // Later saves, and the file read back at the next load, keep nothing more.
    SetSettingsInteger("volume", 6);
    currentMod = nullptr;
    SaveMods();
    LoadMods(0, 0);
    currentMod = &modList[0];
    SaveSettings();
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "volume = 6\r\n");
    EXPECT_FALSE(fs::exists("mods/M/modSettings.ini.bad.3"));
}

TEST_F(ModSettingsTest, AnUnreadableSettingsFileThatCannotBeKeptIsNotReplaced)
{
    WriteModFolder("mods", "M", {{"ModID", "M"}});
    WriteModFile("mods", "M", "modSettings.ini", "no equals\r\n");
    WriteModFile("mods", "M", "modSettings.ini.bad", "");
    // With .bad and .bad.2 through .bad.100 all taken, the unreadable file has no name left to be
    // kept under.
    for (int32_t n = 2; n <= 100; ++n)
        WriteModFile("mods", "M", "modSettings.ini.bad." + std::to_string(n), "");
    WriteModList("mods", {{"M", "y"}});
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 1u);
    currentMod = &modList[0];
    SetSettingsInteger("volume", 6);
    LogWatch log;
    SaveSettings();
    EXPECT_TRUE(log.Has("[MOD] Could not keep the unreadable mod settings file mods/M/modSettings.ini of mod M; "
                        "settings not saved"))
        << log.Text();
    // The save gives up, and the player's file stays as it was.
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "no equals\r\n");

    // Once the player has removed the file, the settings are saved.
    fs::remove("mods/M/modSettings.ini");
    // With the file gone there is nothing to keep, so the settings are written.
    SaveSettings();
    EXPECT_EQ(ReadWholeFile("mods/M/modSettings.ini"), "volume = 6\r\n");
}

TEST_F(ModSettingsTest, ConfigCacheBytes)
{
    ModEntry &mod = AddMod("M", "M");
    mod.config["Main"]["name"] = "hi";
    mod.config["Main"]["speed"] = "3";
    // Writes modConfig.cfg in the mod's folder.
    WriteModConfigCache(mod);
    // The length is given as 25 because the bytes hold NULs, which would end a plain string
    // literal early.
    const std::string expected = std::string("\x01\x04Main\x02\x04name\x02hi\x85speed\x03\x00\x00\x00", 25);
    EXPECT_EQ(ReadWholeFile("mods/M/modConfig.cfg"), expected);

    ModEntry copy;
    // Reading the cache gives back the same values, with speed as the text "3".
    LoadModConfigFile(&copy, "mods/M/modConfig.cfg");
    EXPECT_EQ(copy.config, mod.config);

    // Values that read as integers are cached as integers.
    mod.config["Main"]["hex"] = "0x10";
    mod.config["Main"]["float"] = "1.5";
    mod.config["Main"]["big"] = "4294967296";
    WriteModConfigCache(mod);
    ModEntry numbers;
    LoadModConfigFile(&numbers, "mods/M/modConfig.cfg");
    EXPECT_EQ(numbers.config["Main"]["hex"], "16");
    EXPECT_EQ(numbers.config["Main"]["float"], "1");
    EXPECT_EQ(numbers.config["Main"]["big"], "4294967296");
}

TEST_F(ModSettingsTest, ConfigCacheKeepsToItsFieldsAndReadsBackWhole)
{
    ModEntry &mod = AddMod("M", "M");
    // The config gets 300 named categories, 300 more keys in C1000, a 200-character key with a
    // 300-character value, and an unnamed category.
    for (int32_t c = 0; c < 300; ++c)
        mod.config["C" + std::to_string(1000 + c)]["k"] = "v";
    for (int32_t k = 0; k < 300; ++k)
        mod.config["C1000"]["k" + std::to_string(1000 + k)] = "v";
    mod.config["C1001"][std::string(200, 'k')] = std::string(300, 'v');
    mod.config[""]["unnamed"] = "dropped";
    WriteModConfigCache(mod);

    ModEntry copy;
    LoadModConfigFile(&copy, "mods/M/modConfig.cfg");
    // Only 255 categories and 255 keys of C1000 come back. The long key is cut to 127 characters
    // and its value to 255, and the unnamed category is gone.
    EXPECT_EQ(copy.config.size(), 255u);
    EXPECT_EQ(copy.config.count(""), 0u);
    EXPECT_EQ(copy.config["C1000"].size(), 255u);
    EXPECT_EQ(copy.config["C1001"][std::string(127, 'k')], std::string(255, 'v'));
    // Categories go out in name order, so the 255 that are kept run from C1000 to C1254.
    EXPECT_EQ(copy.config.rbegin()->first, "C1254");
}

TEST_F(ModSettingsTest, MalformedBinaryConfigFiles)
{
    const std::string key127(127, 'k');
    struct Case {
        const char *name;
        std::string bytes;
        ModValueStore expected;
    };
    // A well-formed file from the helper, used whole and cut short below.
    const std::string whole = WriteModConfig({{"Main", {{"name", false, 0, "hi"}, {"speed", true, 3, ""}}}});
    const Case cases[] = {
        {"whole", whole, {{"Main", {{"name", "hi"}, {"speed", "3"}}}}},
        {"empty file", "", {}},
        // The missing value reads as empty, the second key as an empty key with an empty value.
        {"truncated in a text", whole.substr(0, 12), {{"Main", {{"name", ""}, {"", ""}}}}},
        {"counts past the end", std::string("\xFF\x01X\xFF\x01k\x01v", 8), {{"X", {{"k", "v"}, {"", ""}}}}},
        {"key length 127", WriteModConfig({{"C", {{key127, false, 0, "v"}}}}), {{"C", {{key127, "v"}}}}},
        {"integer with 2 bytes left", std::string("\x01\x01" "C\x01\x81" "k\x05\x01", 8), {{"C", {{"k", "261"}}}}},
        {"negative integer", WriteModConfig({{"C", {{"n", true, -5, ""}}}}), {{"C", {{"n", "-5"}}}}},
    };
    // Each case is read into a fresh entry. Reading stops at the end of the bytes and fills what
    // is missing with empty texts instead of failing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteWholeFile("case.cfg", c.bytes);
        ModEntry mod;
        LoadModConfigFile(&mod, "case.cfg");
        EXPECT_EQ(mod.config, c.expected);
    }
    ModEntry mod;
    // A missing file leaves the config empty, and a null entry is passed over.
    LoadModConfigFile(&mod, "missing.cfg");
    LoadModConfigFile(nullptr, "case.cfg");
    EXPECT_TRUE(mod.config.empty());
}

TEST_F(ModSettingsTest, ConfigFilesMergeInOrderAndRefreshTheCache)
{
    // The list is split at commas and trimmed. The blank entry is skipped, and "../x.ini", which
    // lies outside the mod, is not read.
    WriteModFolder("mods", "M", {{"ConfigFile", " settings, extra.cfg,../x.ini, ,more"}});
    WriteModFile("mods", "M", "modConfig.cfg", WriteModConfig({{"Main", {{"old", false, 0, "cache"}, {"a", false, 0, "cache"}}}}));
    // With both settings.ini and settings.cfg present, the bare name reads the .ini and never the
    // .cfg. The ini's unnamed category adds nothing to the config.
    WriteModFile("mods", "M", "settings.ini", "top = ignored\n[Main]\na = ini\nb = ini\n");
    WriteModFile("mods", "M", "settings.cfg", WriteModConfig({{"Main", {{"a", false, 0, "never read"}}}}));
    WriteModFile("mods", "M", "extra.cfg", WriteModConfig({{"Main", {{"b", true, 7, ""}}}}));
    // "more" finds More.CFG whatever its letter case.
    WriteModFile("mods", "M", "More.CFG", WriteModConfig({{"More", {{"c", false, 0, "found"}}}}));
    WriteWholeFile("mods/x.ini", "[Main]\na = outside\n");
    WriteModList("mods", {{"M", "y"}});
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 1u);
    // The old cache loads first, then each file in list order overrides it: a comes from the ini,
    // and b comes from extra.cfg as the integer 7.
    const ModValueStore expected = {{"Main", {{"old", "cache"}, {"a", "ini"}, {"b", "7"}}}, {"More", {{"c", "found"}}}};
    EXPECT_EQ(modList[0].config, expected);

    // The cache now holds the merged config.
    ModEntry cache;
    LoadModConfigFile(&cache, "mods/M/modConfig.cfg");
    // The cache is rewritten with the merged config.
    EXPECT_EQ(cache.config, expected);
}

TEST_F(ModSettingsTest, OnlyBinaryConfigFilesLeaveTheCacheAlone)
{
    WriteModFolder("mods", "M", {{"ConfigFile", "data.cfg"}});
    WriteModFile("mods", "M", "data.cfg", WriteModConfig({{"Main", {{"a", false, 0, "1"}}}}));
    WriteModList("mods", {{"M", "y"}});
    LoadMods(0, 0);
    EXPECT_EQ(modList[0].config["Main"]["a"], "1");
    // With no text config file, no cache is written.
    EXPECT_FALSE(fs::exists("mods/M/modConfig.cfg"));
}

TEST_F(ModSettingsTest, AModsOwnFilesComeFromItsOwnFolder)
{
    // B comes first, so its files win data-file look-ups, and it holds a file at the path of each
    // of A's own files.
    WriteModFolder("mods", "A", {{"ModID", "A"}, {"ConfigFile", "extra.cfg, more"}});
    WriteModFile("mods", "A", "modConfig.cfg", WriteModConfig({{"Main", {{"who", false, 0, "A"}}}}));
    WriteModFile("mods", "A", "extra.cfg", WriteModConfig({{"Extra", {{"who", false, 0, "A"}}}}));
    WriteModFile("mods", "A", "more.ini", "[More]\r\nwho = A\r\n");
    WriteModFile("mods", "A", "modSettings.ini", "who = A\r\n");
    WriteModFolder("mods", "B", {{"ModID", "B"}});
    for (const char *file : {"modConfig.cfg", "extra.cfg"})
        WriteModFile("mods", "B", std::string("mods/A/") + file,
                     WriteModConfig({{"Main", {{"who", false, 0, "B"}}}, {"Extra", {{"who", false, 0, "B"}}}}));
    WriteModFile("mods", "B", "mods/A/more.ini", "[More]\r\nwho = B\r\n");
    WriteModFile("mods", "B", "mods/A/modSettings.ini", "who = B\r\n");
    WriteModFile("mods", "B", "mods/A/mod.ini", "ModID=B\r\nName=B's\r\n");
    WriteModList("mods", {{"B", "y"}, {"A", "y"}});
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 2u);
    const ModEntry &a = modList[1];
    ASSERT_EQ(a.id, "A");
    // The mod.ini that B holds at A's path is not used. A's own file has no name, so the default
    // name is reported.
    EXPECT_EQ(a.name, "Unnamed Mod");
    // Config and settings all come from A's folder, not from B's copies at the same paths.
    EXPECT_EQ(a.config, (ModValueStore{{"Main", {{"who", "A"}}}, {"Extra", {{"who", "A"}}}, {"More", {{"who", "A"}}}}));
    EXPECT_EQ(a.settings, (ModValueStore{{"", {{"who", "A"}}}}));
}

TEST_F(ModSettingsTest, FormattedTextIsWrittenWhole)
{
    FILE *file = fopen("text.txt", "wb");
    ASSERT_NE(file, nullptr);
    const std::string longText(600, 'z');
    // A 600-character text is written whole. The return is the byte count, 600 + 4.
    EXPECT_EQ(WriteFormattedText(file, "%s=%c\r\n", longText.c_str(), 'y'), 604);
    EXPECT_EQ(WriteFormattedText(file, "[%s]", "Mods"), 6);
    // A null file writes nothing and returns 0.
    EXPECT_EQ(WriteFormattedText(nullptr, "x"), 0);
    fclose(file);
    EXPECT_EQ(ReadWholeFile("text.txt"), longText + "=y\r\n[Mods]");
}

} // namespace

namespace {

// Broken "mod.ini" and "modSettings.ini" texts (both files hold the same bytes). A file the INI
// reader refuses leaves the mod without an id, so it is dropped; otherwise the mod loads with what
// the reader made of it, and its settings save and read back unchanged.
TEST(ModTextFiles, MalformedModIniAndSettingsFiles)
{
    using namespace std::string_literals;
    // A null id means the mod is dropped.
    struct Case {
        const char *name;
        std::string bytes;
        const char *id; // null: dropped
        bool active;
    };
    // An empty file gives the folder name as the id. A carriage return alone does not end a line,
    // so the id runs on to "X\rName=N". A non-numeric target version loads the mod inactive, and
    // the remaining texts are refused.
    const Case cases[] = {
        {"empty", "", "M", true},
        {"no line end", "ModID=X", "X", true},
        {"carriage returns only", "ModID=X\rName=N\r", "X\rName=N", true},
        {"non-numeric target", "TargetVersion=abc\n", "M", false},
        {"nul bytes", "ModID=X\0Y\nName=\0\n"s, nullptr, false},
        {"unclosed section", "[Sect\nModID=X\n", nullptr, false},
        {"line without equals", "ModID\nName=N\n", nullptr, false},
        {"blank id", "ModID=   \n", nullptr, false},
        {"line past the reader's limit", "ModID=" + std::string(5000, 'x') + "\n", nullptr, false},
        {"binary", "\xFF\xFE[\x01=\x02]\n=\n[]\n==\n\x80\x81"s, nullptr, false},
        {"empty key", "=v\n[S]\n=w\n", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModScope scope;
        engineCore.generation = 5;
        WriteWholeFile("mods/M/mod.ini", c.bytes);
        WriteWholeFile("mods/M/modSettings.ini", c.bytes);
        WriteModList("mods", {{"M", "y"}});
        LogWatch log;
        LoadMods(0, 0);
        if (!c.id) {
            EXPECT_TRUE(modList.empty());
            // A dropped mod is logged as not existing.
            EXPECT_TRUE(log.Has("[MOD] Mod M doesn't exist!")) << log.Text();
            continue;
        }
        ASSERT_EQ(modList.size(), 1u);
        EXPECT_EQ(modList[0].id, c.id);
        EXPECT_EQ(modList[0].active, c.active ? 1 : 0);
        const ModValueStore settings = modList[0].settings;
        // Whatever settings were read, a save and a fresh load give them back unchanged.
        SaveMods();
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 1u);
        EXPECT_EQ(modList[0].settings, settings);
        // Unloaded so the next case starts with no mods.
        UnloadMods();
    }
}

} // namespace
