// The mod list: "modconfig.ini", the folder pass, "mod.ini", version checks, logic libraries,
// ordering, flags, saving and unloading.

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Core/DataFile.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Settings.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Screens.hpp"
#include "KOBU/ModLogic.hpp"
#include "Mods/ModTestSupport.hpp"
#include "User/UserFiles.hpp"

namespace {

// Collects the ids in list order, so comparing against a vector checks order as well as
// membership.
std::vector<std::string> Ids()
{
    std::vector<std::string> ids;
    for (const ModEntry &mod : modList)
        ids.push_back(mod.id);
    return ids;
}

// Linear search by id. It returns a pointer into modList, or nullptr when no mod has that id.
const ModEntry *Find(const std::string &id)
{
    for (const ModEntry &mod : modList) {
        if (mod.id == id)
            return &mod;
    }
    return nullptr;
}

// SetUp runs before each test and sets generation 5, so version checks see generation 5 unless a
// case overrides it. scope supplies the test directory, copies test libraries into mod folders and
// exposes the log those libraries write.
class ModLoaderTest : public testing::Test {
protected:
    void SetUp() override { engineCore.generation = 5; }
    ModScope scope;
};

TEST_F(ModLoaderTest, ListedFoldersComeFirstMissingOnesAreDroppedAndTheListSavesBack)
{
    for (const char *folder : {"A", "B", "D"})
        WriteModFolder("mods", folder, {{"Name", folder}});
    // A is listed on, B off, and C is listed but has no folder. D exists only on disk, so only the
    // folder pass can find it.
    WriteModList("mods", {{"A", "y"}, {"B", "n"}, {"C", "y"}});

    LogWatch log;
    LoadMods(0, 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_TRUE(log.Has("[MOD] Mod C doesn't exist!")) << log.Text();
    EXPECT_TRUE(log.Has("[MOD] Loaded mod A! Active: Y")) << log.Text();
    EXPECT_TRUE(log.Has("[MOD] Loaded mod B! Active: N")) << log.Text();
    EXPECT_EQ(modList[0].active, 1);
    EXPECT_EQ(modList[1].active, 0);
    EXPECT_EQ(modList[2].active, 0);
    EXPECT_EQ(modList[0].path, "mods/A");
    EXPECT_EQ(modList[0].name, "A");
    // B's mod.ini gives only Name, so author and version take their fallback values.
    EXPECT_EQ(modList[1].author, "Unknown Author");
    EXPECT_EQ(modList[1].version, "1.0.0");

    SaveMods();
    // SaveMods writes one CRLF-terminated "folder=y/n" line per mod in list order, so D is now
    // listed too, as "n".
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), "[Mods]\r\nA=y\r\nB=n\r\nD=n\r\n");
    EXPECT_TRUE(log.Has("[MOD] Saving mods...")) << log.Text();
}

TEST_F(ModLoaderTest, AFolderTheListCannotCarryIsLeftOutAndTheOthersKeepTheirPlaces)
{
    // "=eq=y" or "  =y" would make the reader refuse the whole list; "a=b=y" would list "a".
    for (const char *folder : {"Good", "=eq", "a=b", "  ", " lead", "Second"})
        WriteModFolder("mods", folder, {{"Name", folder}});
    // Only Second and Good are listed, in that order. The four awkward names can come in only
    // through the folder pass.
    WriteModList("mods", {{"Second", "y"}, {"Good", "y"}});
    LoadMods(0, 0);
    // All six folders load even though four of them cannot be written into the list.
    ASSERT_EQ(modList.size(), 6u);

    LogWatch log;
    SaveMods();
    // SaveMods leaves each unlistable folder out of modconfig.ini and logs one line for each.
    for (const char *folder : {"=eq", "a=b", "  ", " lead"})
        EXPECT_TRUE(log.Has(std::string("[MOD] Mod folder ") + folder + " cannot be listed")) << log.Text();
    // After the save, the reload finds Second and Good listed first and active. The other four
    // come back through the folder pass, inactive.
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 6u);
    EXPECT_EQ(modList[0].folder, "Second");
    EXPECT_EQ(modList[1].folder, "Good");
    // For example, m = 0 and m = 1 (Second, Good) expect active 1, and m = 2 to 5 expect 0.
    for (size_t m = 0; m < modList.size(); ++m)
        EXPECT_EQ(modList[m].active, m < 2 ? 1 : 0) << modList[m].folder;
}

TEST_F(ModLoaderTest, ListFileDetailsDropOrIgnoreEntries)
{
    // One scenario per case. list is the exact modconfig.ini text, iniOfB holds the keys of B's
    // mod.ini, writeIniOfB false gives B only a data file, ids is the expected id list, and lines
    // are log lines that must appear.
    struct Case {
        const char *name;
        std::string list;
        ModIniKeys iniOfB;
        bool writeIniOfB;
        std::vector<std::string> ids;
        std::vector<std::string> lines;
    };
    // In order: a lower-case section lists nothing, so A and B both join inactive. "../x" is
    // refused even though the folder exists, while A stays listed and B joins. An empty ModID
    // drops B. A folder without mod.ini drops B.
    const Case cases[] = {
        // Section names are case-sensitive: nothing is listed, the folders join inactive.
        {"lower-case section", ModListText({{"A", "y"}, {"B", "y"}}, "mods"), {}, true, {"A", "B"}, {}},
        {"parent folder", ModListText({{"../x", "y"}, {"A", "y"}}), {}, true, {"A", "B"},
         {"[MOD] Mod ../x doesn't exist!"}},
        {"empty id", ModListText({{"B", "y"}, {"A", "y"}}), {{"ModID", ""}}, true, {"A"},
         {"[MOD] Mod B doesn't exist!"}},
        {"missing mod.ini", ModListText({{"B", "y"}, {"A", "y"}}), {}, false, {"A"}, {"[MOD] Mod B doesn't exist!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh temporary directory for each case keeps one case's folders and list from leaking
        // into the next.
        TempDir dir("kobu-list");
        WriteModFolder("mods", "A", {});
        if (c.writeIniOfB)
            WriteModFolder("mods", "B", c.iniOfB);
        else
            WriteModFile("mods", "B", "Data/x.bin", "x");
        WriteWholeFile("mods/modconfig.ini", c.list);
        // This creates a real mod beside "mods". The "doesn't exist" line for "../x" therefore
        // shows that the listed entry is refused, not merely missing, and x must not join the list
        // either.
        WriteModFolder("mods", "../x", {});

        LogWatch log;
        LoadMods(0, 0);
        std::vector<std::string> ids = Ids();
        // An active listed mod keeps its place at the front. The rest are sorted so the
        // expectation does not depend on the order the folder pass finds them. For example, in the
        // parent-folder case A stays at index 0 and only B is sorted; in the lower-case case the
        // whole list is sorted.
        std::sort(ids.begin() + (modList[0].active ? 1 : 0), ids.end());
        EXPECT_EQ(ids, c.ids);
        for (const std::string &line : c.lines)
            EXPECT_TRUE(log.Has(line)) << log.Text();
        // Each case starts from an empty list.
        UnloadMods();
    }
}

TEST_F(ModLoaderTest, AFolderWhoseNameHoldsABackslashIsSkippedWithALogLine)
{
    WriteModFolder("mods", "Good", {});
    WriteModFolder("mods", "Back\\slash", {});
    // This folder holds only a data file, with no mod.ini. It must not show up anywhere in the
    // log.
    WriteModFile("mods", "Not\\a mod", "Data/x.bin", "x");
    // The skip has to work the same whether the backslash folder is named in modconfig.ini or
    // found on disk.
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "found by the folder pass");
        WriteModList("mods", listed ? ModIniKeys{{"Back\\slash", "y"}} : ModIniKeys{});
        LogWatch log;
        LoadMods(0, 0);
        EXPECT_EQ(Ids(), std::vector<std::string>{"Good"});
        const std::string line =
            "[MOD] Mod folder Back\\slash is skipped: a \"\\\" in a folder name reads as a folder separator";
        const std::string text = log.Text();
        // The skip line is searched again from just past its first match to prove it is logged
        // exactly once.
        const size_t first = text.find(line);
        EXPECT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "once: " << text;
        EXPECT_FALSE(log.Has("[MOD] Mod Back\\slash doesn't exist!")) << text; // the skip line says it all
        EXPECT_FALSE(log.Has("Not\\a mod")) << log.Text();
    }
}

TEST_F(ModLoaderTest, RescanOnlyAddsNewFoldersAndRecordsKeepTheirAddresses)
{
    WriteModFolder("mods", "A", {});
    WriteModFolder("mods", "B", {});
    WriteModList("mods", {{"B", "n"}, {"A", "y"}});
    LoadMods(0, 0);
    ASSERT_EQ(Ids(), (std::vector<std::string>{"A", "B"}));
    // Keeps the record addresses so the rescan and the save can be checked for moving records.
    ModEntry *a = &modList[0];
    ModEntry *b = &modList[1];

    WriteModFolder("mods", "C", {});
    // A first argument of 1 rescans. Only the new folder C is appended, and A and B stay at the
    // same addresses, so pointers held elsewhere stay valid.
    LoadMods(1, 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(&modList[0], a);
    EXPECT_EQ(&modList[1], b);

    // Switching A off and B on and saving reorders the records, never moves them.
    modList[0].active = 0;
    modList[1].active = 1;
    SaveMods();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(&modList[0], b);
    EXPECT_EQ(&modList[1], a);
    EXPECT_EQ(ReadWholeFile("mods/modconfig.ini"), "[Mods]\r\nB=y\r\nA=n\r\nC=n\r\n");
}

TEST_F(ModLoaderTest, VersionChecks)
{
    // Per case: generation is written into engineCore before loading, configOnly is passed as
    // LoadMods' second argument, activeAfterLoad is the expected flag, and line is a log line to
    // find, or nullptr when none is required.
    struct Case {
        const char *name;
        ModIniKeys ini;
        int32_t generation;
        bool configOnly;
        bool activeAfterLoad;
        const char *line;
    };
    const Case cases[] = {
        // A forced generation is the target too: it passes the load and the sort switches it off.
        {"force 4 with target 5", {{"ForceVersion", "4"}, {"TargetVersion", "5"}}, 5, false, false,
         "[MOD] Mod M disabled due to target version mismatch"},
        {"any generation", {{"TargetVersion", "-1"}}, 5, false, true, nullptr},
        {"invalid target", {{"TargetVersion", "6"}}, 5, false, false, "[MOD] Invalid target version. Should be 3, 4, or 5"},
        {"other generation", {{"TargetVersion", "4"}}, 5, false, false,
         "[MOD] Target version does not match current engine version."},
        {"hexadecimal target", {{"TargetVersion", "0x5"}}, 5, false, true, nullptr},
#if KOBU_LEGACY
        // Before the generation is known nothing is checked.
        {"invalid target before detection", {{"TargetVersion", "6"}}, 0, true, true, nullptr},
        {"generation 3", {{"TargetVersion", "3"}}, 3, false, true, nullptr},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("kobu-version");
        WriteModFolder("mods", "M", c.ini);
        WriteModList("mods", {{"M", "y"}});
        // The legacy "before detection" case uses generation 0, the state in which no target is
        // checked.
        engineCore.generation = (EngineGeneration)c.generation;
        LogWatch log;
        LoadMods(0, c.configOnly);
        ASSERT_EQ(modList.size(), 1u);
        EXPECT_EQ(modList[0].active, c.activeAfterLoad ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(log.Has(c.line)) << log.Text();
        }
        // Each case unloads so the next one loads M afresh into an empty list.
        UnloadMods();
    }
}

TEST_F(ModLoaderTest, ActiveModFlagsFollowTheFirstActiveMod)
{
    // Cleared so that the txtScripts value checked later can only come from a mod.
    settingsValues.txtScripts = 0;
    for (const char *id : {"A", "B", "C", "D"}) {
        ModEntry mod;
        mod.id = mod.folder = id;
        // A, B and C are active; D is not.
        mod.active = id[0] != 'D';
        modList.push_back(mod);
    }
    modList[0].redirectSaveRAM = 1;
    modList[2].redirectSaveRAM = 1;
    modList[0].forceVersion = 3;
    modList[2].forceVersion = 4;
    modList[1].disableGameLogic = 1;
    modList[2].txtScripts = 1;
    modList[3].redirectSaveRAM = 1; // inactive: ignored
    // The expected result: the save folder comes from A, the first active mod that redirects.
    // redirectSaveRAM and disableGameLogic are set because some active mod sets them. forceVersion
    // is 3 from A, not C's 4, and txtScripts comes from C. D's flag does not count because D is
    // inactive.
    ApplyActiveModFlags();
    EXPECT_STREQ(modSaveFolder, "mods/A/");
    EXPECT_EQ(activeModFlags.redirectSaveRAM, 1);
    EXPECT_EQ(activeModFlags.disableGameLogic, 1);
#if KOBU_LEGACY
    EXPECT_EQ(activeModFlags.forceVersion, 3);
    EXPECT_EQ(activeModFlags.txtScripts, 1);
#endif

    // With A no longer redirecting, C is the first active mod that does. The folder becomes
    // basePath + "mods/" + folder + "/": "base/" + "mods/C/".
    strcpy(basePath, "base/");
    modList[0].redirectSaveRAM = 0;
    ApplyActiveModFlags();
    EXPECT_STREQ(modSaveFolder, "base/mods/C/");
    // Empties basePath again so later tests build paths without the prefix.
    basePath[0] = 0;

    // Unloading clears the save folder and sets modFileIndex back to -1.
    UnloadMods();
    EXPECT_STREQ(modSaveFolder, "");
    EXPECT_EQ(engineCore.modFileIndex, -1);
}

TEST_F(ModLoaderTest, ASaveFolderTooLongForItsBufferRefusesUserFiles)
{
    // 250 characters, plus the "mods/" prefix and a trailing slash, give a save folder this test
    // relies on being too long to store.
    const std::string folder(250, 'S');
    WriteModFolder("mods", folder, {{"ModID", "Saver"}, {"RedirectSaveRAM", "y"}});
    WriteModList("mods", {{folder, "y"}});
    WriteWholeFile("SaveData.bin", "game");
    LogWatch log;
    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 1u);
    EXPECT_TRUE(log.Has("[MOD] Save folder of mod Saver is too long")) << log.Text();
    // The redirect flag stays set even though the folder could not be stored. User files are
    // therefore refused instead of falling back to the game's folder.
    EXPECT_EQ(activeModFlags.redirectSaveRAM, 1);

    uint8_t bytes[4] = {1, 2, 3, 4};
    // Both calls return 0. The existing "game" file is untouched and the buffer keeps 1, 2, 3, 4.
    EXPECT_EQ(SaveUserFile("SaveData.bin", bytes, sizeof(bytes)), 0);
    EXPECT_EQ(LoadUserFile("SaveData.bin", bytes, sizeof(bytes)), 0);
    EXPECT_TRUE(log.Has("WARNING: Refused user file SaveData.bin: the mod save folder is unusable")) << log.Text();
    EXPECT_EQ(ReadWholeFile("SaveData.bin"), "game");
    EXPECT_EQ(bytes[0], 1);

    // Without the mod the game's own folder serves again.
    UnloadMods();
    // With the mod gone, the save succeeds (returns 1) and overwrites the file with the four
    // bytes.
    EXPECT_EQ(SaveUserFile("SaveData.bin", bytes, sizeof(bytes)), 1);
    EXPECT_EQ(ReadWholeFile("SaveData.bin"), std::string("\x01\x02\x03\x04", 4));
}

// One mod with the given "LogicFile"; the libraries are copied in first.
struct LibraryCase {
    const char *name;
    // The test library to copy in, and the file name it gets inside the mod folder.
    std::vector<std::pair<std::string, std::string>> copies; // test library -> file name
    std::string logicFile;
    // Whether the mod stays active after loading.
    bool loads;
    std::vector<std::string> lines;
    // The expected number of opened library handles on the mod.
    size_t handles;
    // The expected number of link functions recorded on the mod.
    size_t links;
};

TEST_F(ModLoaderTest, LogicLibraries)
{
    // The engine version as text, for the expected mismatch message.
    const std::string engineVer = std::to_string(KOBU_MOD_ENGINE_VERSION);
    // Spaces are trimmed and ".dll" finds the ".so". "LOGIC.DLL" still finds logic.so. A
    // comma-separated list opens each library. An old mod-loader version is only logged.
    // "../M/Logic" is refused even though it leads back to the same file. A library that opens but
    // fails a later check counts a handle but no link. After a failure the rest of the list is not
    // opened: NoInfo is one handle, and Logic is never opened.
    const LibraryCase cases[] = {
        {"good", {{"ModGood", "Logic.so"}}, "Logic", true, {}, 1, 1},
        {"windows name", {{"ModGood", "Logic.so"}}, " Logic.dll ", true, {}, 1, 1},
        {"letter case", {{"ModGood", "logic.so"}}, "LOGIC.DLL", true, {}, 1, 1},
        {"no library named", {}, "", true, {}, 0, 0},
        {"two libraries", {{"ModGood", "A.so"}, {"ModNoUnload", "B.so"}}, "A,B", true, {}, 2, 2},
        {"old mod loader", {{"ModOldLoader", "Old.so"}}, "Old", true,
         {"[MOD] ERROR: Logic file 'mods/M/Old' modLoaderVer  1 does not match expected modLoaderVer of 2"}, 1, 1},
        {"missing", {}, "Missing", false,
         {"[MOD] ERROR: Failed to link logic 'mods/M/Missing'"}, 0, 0},
        {"outside the mod", {{"ModGood", "Logic.so"}}, "../M/Logic", false,
         {"[MOD] ERROR: Failed to link logic 'mods/M/../M/Logic'"}, 0, 0},
        {"no modInfo", {{"ModNoInfo", "NoInfo.so"}}, "NoInfo", false, {"[MOD] ERROR: Failed to find modInfo"}, 1, 0},
        {"engine version", {{"ModBadEngine", "Bad.so"}}, "Bad", false,
         {"[MOD] ERROR: Logic file 'mods/M/Bad' engineVer 99 does not match expected engineVer of " + engineVer}, 1, 0},
        {"no link function", {{"ModNoLink", "NoLink.so"}}, "NoLink", false,
         {"[MOD] ERROR: Failed to link logic 'mods/M/NoLink'"}, 1, 0},
        {"failure stops the list", {{"ModNoInfo", "NoInfo.so"}, {"ModGood", "Logic.so"}}, "NoInfo,Logic", false, {}, 1, 0},
    };
    for (const LibraryCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("kobu-logic");
        for (const auto &[library, file] : c.copies)
            scope.CopyLibrary("M", library, file);
        WriteModFolder("mods", "M", {{"LogicFile", c.logicFile}});
        WriteModList("mods", {{"M", "y"}});
        LogWatch log;
        LoadMods(0, 0);
        ASSERT_EQ(modList.size(), 1u);
        const ModEntry &mod = modList[0];
        EXPECT_EQ(mod.active, c.loads ? 1 : 0);
        EXPECT_TRUE(log.Has(c.loads ? "[MOD] Loaded mod M! Active: Y" : "[MOD] Failed to load mod M.")) << log.Text();
        for (const std::string &line : c.lines)
            EXPECT_TRUE(log.Has(line)) << log.Text();
        // When nothing opened, a failure line is logged with the system's error text after the
        // arrow. Only the prefix is matched because that text varies.
        if (!c.loads && c.handles == 0) {
            EXPECT_NE(log.Text().find("[MOD] ERROR: Failed to open mod logic file -> "), std::string::npos) << log.Text();
        }
        EXPECT_EQ(mod.modLogicHandles.size(), c.handles);
        EXPECT_EQ(mod.linkModLogic.size(), c.links);
        UnloadMods();
    }
}

TEST_F(ModLoaderTest, UnloadCallsTheLastLibrarysUnloadFunctionAndReleasesFailedLibraries)
{
    scope.CopyLibrary("One", "ModGood", "Logic.so");
    WriteModFolder("mods", "One", {{"LogicFile", "Logic"}});
    scope.CopyLibrary("Two", "ModGood", "A.so");
    scope.CopyLibrary("Two", "ModNoUnload", "B.so");
    WriteModFolder("mods", "Two", {{"LogicFile", "A,B"}});
    scope.CopyLibrary("Bad", "ModBadEngine", "Bad.so");
    WriteModFolder("mods", "Bad", {{"LogicFile", "Bad"}});
    // One has one library that exports UnloadMod. Two's last library, B, does not export it. Bad
    // fails the engine-version check.
    WriteModList("mods", {{"One", "y"}, {"Two", "y"}, {"Bad", "y"}});

    LoadMods(0, 0);
    ASSERT_EQ(modList.size(), 3u);
    // Bad ends last and inactive.
    EXPECT_EQ(modList[2].id, "Bad");
    EXPECT_EQ(modList[2].active, 0);
    const std::string badPath = scope.dir.Path() + "/mods/Bad/Bad.so";
    // RTLD_NOLOAD returns a handle only if the library is already loaded, so a non-null result
    // shows the failed library is still open. dlclose drops the reference this probe took.
    void *stillThere = dlopen(badPath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(stillThere, nullptr);
    dlclose(stillThere);

    UnloadMods();
    // Only the first mod's last library exports UnloadMod; the second mod's last one does not.
    EXPECT_EQ(scope.ProbeLog(), "unload ModGood\n");
    EXPECT_TRUE(modList.empty());
    // The failed mod's library went with the others.
    EXPECT_EQ(dlopen(badPath.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(ModLoaderTest, TheLinkWalkSwitchesOffAModWhoseLinkFails)
{
    scope.CopyLibrary("Good", "ModGood", "Logic.so");
    // Good's ModID replaces its folder name as the id. Fails has no ModID and keeps "Fails".
    WriteModFolder("mods", "Good", {{"LogicFile", "Logic"}, {"ModID", "GoodID"}});
    scope.CopyLibrary("Fails", "ModLinkFails", "Logic.so");
    WriteModFolder("mods", "Fails", {{"LogicFile", "Logic"}});
    WriteModList("mods", {{"Fails", "y"}, {"Good", "y"}});
    activeModFlags.disableGameLogic = 1;
    LoadMods(0, 0);
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Fails", "GoodID"}));
    // Set again after LoadMods so BindGameLogic sees it, whatever the load left in activeModFlags.
    activeModFlags.disableGameLogic = 1;

    LogWatch log;
    BindGameLogic();
    // Both link functions run, in list order, each given its mod's id. Fails' failure does not
    // stop the walk before Good.
    EXPECT_EQ(scope.ProbeLog(), "link ModLinkFails Fails\nlink ModGood GoodID\n");
    EXPECT_TRUE(log.Has("[MOD] Failed to link logic for mod Fails!")) << log.Text();
    EXPECT_EQ(Find("Fails")->active, 0);
    EXPECT_EQ(Find("GoodID")->active, 1);
    // currentMod is cleared once the walk ends.
    EXPECT_EQ(currentMod, nullptr);
    // Resets the flags so later tests start with none set.
    activeModFlags = {};
}

TEST_F(ModLoaderTest, ConfigurationOnlyPassIndexesOnlyTheGameConfiguration)
{
    scope.CopyLibrary("M", "ModGood", "Logic.so");
    WriteModFolder("mods", "M", {{"LogicFile", "Logic"}});
    WriteModFile("mods", "M", "data/GAME/gameconfig.BIN", "config");
    WriteModFile("mods", "M", "Data/Other.bin", "other");
    WriteModList("mods", {{"M", "y"}});
    // A second argument of 1 makes this the configuration-only pass.
    LoadMods(0, 1);
    ASSERT_EQ(modList.size(), 1u);
    const ModEntry &mod = modList[0];
    ASSERT_EQ(mod.fileMap.size(), 1u);
    // Only the game configuration is indexed. Its key is the lower-cased path inside the mod, its
    // value the real path with its original case. Data/Other.bin is skipped, and no logic library
    // is opened.
    EXPECT_EQ(mod.fileMap.begin()->first, "data/game/gameconfig.bin");
    EXPECT_EQ(mod.fileMap.begin()->second, "mods/M/data/GAME/gameconfig.BIN");
    EXPECT_TRUE(mod.modLogicHandles.empty());
}

TEST_F(ModLoaderTest, LoadingPanelAndStatusLinesLandAroundTheScreenCentre)
{
    WriteModFolder("mods", "M", {});
    WriteModList("mods", {{"M", "y"}});
    // A 424 × 240 screen; its centre gives the reference point for every pixel checked below.
    SetScreenSize(0, 424, 240);
    currentScreen = &screens[0];
    const int32_t cx = screens[0].center.x;
    const int32_t cy = screens[0].center.y;
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    std::vector<std::vector<uint16_t>> frames;
    // A lambda without captures cannot reach the local vector, so this static pointer carries it.
    static std::vector<std::vector<uint16_t>> *sink;
    sink = &frames;
    // Each present copies pitch × 240 pixels of screen 0, keeping one snapshot per frame.
    modLoaderPresentHook = [] { sink->emplace_back(screens[0].pixels, screens[0].pixels + screens[0].pitch * 240); };

    LoadMods(0, 0);
    ASSERT_GE(frames.size(), 3u);
    const int32_t pitch = screens[0].pitch;
    auto pixel = [&](const std::vector<uint16_t> &frame, int32_t x, int32_t y) { return frame[(size_t)(y * pitch + x)]; };
    const uint16_t panel = 0x0010; // 0x000080 in RGB565
    // The first frame: the "Loading mod" panel from (centre - 128, centre - 32), 256 x 72, with
    // the "Parsing INI..." status line 20 lines below the centre.
    EXPECT_EQ(pixel(frames[0], cx - 128, cy - 32), panel);
    // The panel edges are inclusive: x runs from cx − 128 to cx + 127 (256 wide) and y from cy −
    // 32 to cy + 39 (72 high). The next two lines check one pixel past each edge.
    EXPECT_EQ(pixel(frames[0], cx + 127, cy + 39), panel);
    EXPECT_NE(pixel(frames[0], cx + 128, cy + 39), panel);
    EXPECT_NE(pixel(frames[0], cx - 129, cy - 32), panel);
    // White text of the status line on the panel colour, in the rows centre + 20 to centre + 27.
    int32_t white = 0;
    // Counts fully white pixels across the panel width in rows cy + 20 to cy + 27, where the
    // status text is drawn.
    for (int32_t y = cy + 20; y < cy + 28; ++y) {
        for (int32_t x = cx - 128; x < cx + 128; ++x)
            white += pixel(frames[0], x, y) == 0xFFFF;
    }
    EXPECT_GT(white, 0);
    // The final panel.
    EXPECT_EQ(pixel(frames.back(), cx - 128, cy - 32), panel);
}

} // namespace
