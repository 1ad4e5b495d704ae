// Indexing mod folders and serving their files in place of the game's.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Core/DataFile.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Mods/ModFiles.hpp"
#include "Mods/ModTestSupport.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

namespace fs = std::filesystem;

// An active mod indexed from its folder (written before).
ModEntry &AddScannedMod(const std::string &id)
{
    ModEntry mod;
    // The folder name and the id are the same, and the path is relative.
    mod.id = mod.folder = id;
    mod.path = "mods/" + id;
    mod.active = 1;
    // The entry is scanned after it is stored, so the scan fills the file map of the entry in the
    // list.
    ModEntry &entry = modList.push_back(mod);
    // A null file name scans the whole folder.
    ScanModFolder(&entry, nullptr, 0, 0);
    return entry;
}

class ModRedirectionTest : public testing::Test {
protected:
    ModScope scope;
};

TEST_F(ModRedirectionTest, AModFileServesEverySpellingOfItsPath)
{
    WriteModFile("mods", "M", "Data/Sprites/Player.GIF", "from the mod");
    // On a file system where a backslash is an ordinary character, this writes a single file whose
    // name holds backslashes.
    WriteModFile("mods", "M", "Data\\Sprites\\Back.GIF", "one name with backslashes");
    WriteModFile("", "Data", "Sprites/Player.gif", "from the game");
    ModEntry &mod = AddScannedMod("M");
    // Keys are lower-cased and use forward slashes. Values keep the spelling on disk.
    EXPECT_EQ(mod.fileMap.at("data/sprites/player.gif"), "mods/M/Data/Sprites/Player.GIF");

    // Every case and slash spelling folds to that one key.
    for (const char *path : {"Data/Sprites/Player.gif", "data/sprites/player.gif", "DATA/SPRITES/PLAYER.GIF",
                             "Data\\Sprites\\Player.gif"})
        EXPECT_EQ(ReadDataFile(path), "from the mod") << path;
    // The backslash name was indexed as the path data/sprites/back.gif, so a forward-slash request
    // finds it.
    EXPECT_EQ(ReadDataFile("Data/Sprites/Back.gif"), "one name with backslashes");

    // Clearing the flag is enough for reads to fall back to the game's copy. The mod's map is left
    // as it was.
    mod.active = 0;
    EXPECT_EQ(ReadDataFile("Data/Sprites/Player.gif"), "from the game");
}

TEST_F(ModRedirectionTest, APinnedSearchStartsAtItsModAndReportsTheModsItPasses)
{
    WriteModFile("mods", "First", "Data/First.bin", "first");
    WriteModFile("mods", "Second", "Data/Nothing.bin", "-");
    WriteModFile("mods", "Third", "Data/Third.bin", "third");
    for (const char *id : {"First", "Second", "Third"})
        AddScannedMod(id);

    // Pinning the search at index 1 starts it at Second, so First is passed over.
    engineCore.modFileIndex = 1;
    LogWatch log;
    EXPECT_EQ(ReadDataFile("Data/Third.bin"), "third");
    // The first and last positions of the failure line match, so Second is the only mod logged as
    // passed before Third serves the file.
    EXPECT_EQ(log.Text().find("[MOD] Failed to find file"), log.Text().rfind("[MOD] Failed to find file"));
    EXPECT_TRUE(log.Has("[MOD] Failed to find file Data/Third.bin in active mod Second")) << log.Text();
    // First comes before the pinned start, so its file is not found.
    EXPECT_EQ(ReadDataFile("Data/First.bin"), "missing");
    // -1 removes the pin, and the search starts from the first mod again.
    engineCore.modFileIndex = -1;
    EXPECT_EQ(ReadDataFile("Data/First.bin"), "first");
}

TEST_F(ModRedirectionTest, ExclusionsAndReloads)
{
    WriteModFile("mods", "A", "Data/Shared.bin", "a");
    WriteModFile("mods", "A", "Data/Own.bin", "own");
    WriteModFile("mods", "B", "Data/Shared.bin", "b");
    AddScannedMod("A");
    AddScannedMod("B");
    // A is first in the list, so its copy of the shared path wins.
    EXPECT_EQ(ReadDataFile("Data/Shared.bin"), "a");

    LogWatch log;
    // The path matches in any letter case. A second exclusion of the same file reports 0 because
    // the file is excluded already.
    EXPECT_EQ(ExcludeFile("A", "DATA/Shared.bin"), 1);
    EXPECT_EQ(ExcludeFile("A", "data/shared.bin"), 0);
    EXPECT_EQ(ReadDataFile("Data/Shared.bin"), "b");
    // The log names the file as it is spelled in the mod's folder, not as it was passed.
    EXPECT_TRUE(log.Has("[MOD] Excluded File: Data/Shared.bin")) << log.Text();

    // After excluding everything, the first reload only lifts the exclusion; the second indexes
    // the file again.
    EXPECT_EQ(ExcludeAllFiles("A"), 1);
    // Excluding all files empties the file map.
    EXPECT_TRUE(modList[0].fileMap.empty());
    EXPECT_EQ(ReloadFile("A", "Data/Own.bin"), 1);
    EXPECT_EQ(ReadDataFile("Data/Own.bin"), "missing");
    // The second reload indexes Own.bin again.
    EXPECT_EQ(ReloadFile("A", "Data/Own.bin"), 1);
    EXPECT_EQ(ReadDataFile("Data/Own.bin"), "own");
    // Reloading a file that is not in the folder still reports 1 but adds nothing, so the map
    // holds only Own.bin.
    EXPECT_EQ(ReloadFile("A", "Data/NotThere.bin"), 1);
    EXPECT_EQ(modList[0].fileMap.size(), 1u);

    EXPECT_EQ(ReloadAllFiles("A"), 1);
    // ReloadAllFiles clears the exclusions, and A's shared file serves again.
    EXPECT_TRUE(modList[0].excludedFiles.empty());
    EXPECT_EQ(ReadDataFile("Data/Shared.bin"), "a");

    // Unknown, inactive and unnamed mods.
    EXPECT_EQ(ExcludeFile("Nobody", "x"), 0);
    // A null id matches no mod, and neither does the empty id while there is no current mod.
    EXPECT_EQ(ExcludeFile(nullptr, "x"), 0);
    EXPECT_EQ(ExcludeFile("", "x"), 0);
    currentMod = &modList[1];
    // The empty id now means the current mod, B, whose copy is excluded.
    EXPECT_EQ(ExcludeFile("", "data/shared.bin"), 1);
    currentMod = nullptr;
    modList[0].active = 0;
    // A is inactive, so reloading its files reports 0.
    EXPECT_EQ(ReloadAllFiles("A"), 0);
}

TEST_F(ModRedirectionTest, TheOneFileScanFindsTheFileInAnyLetterCaseAndStaysInTheMod)
{
    WriteModFile("mods", "M", "data/GAME/gameconfig.BIN", "config");
    WriteModFile("mods", "Secret", "x.bin", "secret");
    // Stored without a scan, so the map starts empty.
    ModEntry mod;
    mod.id = mod.folder = "M";
    mod.path = "mods/M";
    mod.active = 1;
    ModEntry &entry = modList.push_back(mod);

    // A one-file scan finds the file whatever the letter case of each part of the path. It returns
    // 1 and maps the file under the folded key to its spelling on disk.
    EXPECT_EQ(ScanModFolder(&entry, "Data/Game/GameConfig.bin", 1, 1), 1);
    EXPECT_EQ(entry.fileMap.at("data/game/gameconfig.bin"), "mods/M/data/GAME/gameconfig.BIN");
    EXPECT_EQ(ReadDataFile("Data/Game/GameConfig.bin"), "config");
    EXPECT_EQ(ScanModFolder(&entry, "Data/Missing.bin", 1, 1), 0);
    // A name climbing out to another mod's folder is refused even though the file exists. An
    // absolute path outside the mod is refused too, and a null entry returns 0.
    EXPECT_EQ(ScanModFolder(&entry, "../Secret/x.bin", 0, 0), 0);
    EXPECT_EQ(ScanModFolder(&entry, "/etc/passwd", 0, 0), 0);
    EXPECT_EQ(ScanModFolder(nullptr, nullptr, 0, 0), 0);
    // None of the refused scans added a key.
    EXPECT_EQ(entry.fileMap.size(), 1u);

    // A whole scan of a missing folder leaves an empty map.
    entry.path = "mods/Gone";
    // A whole scan of a folder that is gone still returns 1. It clears the map, dropping the
    // earlier gameconfig entry.
    EXPECT_EQ(ScanModFolder(&entry, nullptr, 0, 0), 1);
    EXPECT_TRUE(entry.fileMap.empty());
}

TEST_F(ModRedirectionTest, FolderWalkNeverFollowsFolderLinks)
{
    WriteModFile("mods", "M", "Data/Real.bin", "real");
    WriteModFile("", "Outside", "Secret.bin", "secret");
    // A folder link inside the mod points at a folder outside it.
    fs::create_directory_symlink(fs::absolute("Outside"), "mods/M/Data/Linked");
    ModEntry &mod = AddScannedMod("M");
    EXPECT_EQ(mod.fileMap.count("data/real.bin"), 1u);
    // The file behind the link is not indexed.
    EXPECT_EQ(mod.fileMap.count("data/linked/secret.bin"), 0u);
}

TEST_F(ModRedirectionTest, ScanProgressCountsInTwoHundredsThenShowsTheIndexing)
{
    // 450 files give two counts of two hundred, at 200 and at 400.
    for (int32_t i = 0; i < 450; ++i)
        WriteModFile("mods", "Big", "Data/F" + std::to_string(i) + ".bin", "x");
    SetScreenSize(0, 424, 240);
    const int32_t cx = screens[0].center.x;
    const int32_t cy = screens[0].center.y;
    const int32_t pitch = screens[0].pitch;

    // The bar area of every presented frame.
    static std::vector<std::vector<uint16_t>> bars;
    // bars is a static local so that the hook, a lambda that captures nothing, can reach it. It is
    // cleared because a static keeps its contents between runs.
    bars.clear();
    // The hook copies the 224 by 16 pixel bar from each presented frame: rows center.y + 16 to
    // center.y + 31 and columns center.x - 112 to center.x + 111.
    modLoaderPresentHook = [] {
        const ScreenBuffer &screen = screens[0];
        std::vector<uint16_t> bar;
        for (int32_t y = screen.center.y + 16; y < screen.center.y + 32; ++y)
            bar.insert(bar.end(), screen.pixels + y * screen.pitch + screen.center.x - 112,
                       screen.pixels + y * screen.pitch + screen.center.x + 112);
        bars.push_back(bar);
    };
    // Paints a reference bar with the same calls on cleared pixels and cuts out the same area.
    auto expectedBar = [&](const char *text, uint32_t colour) {
        memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
        DrawRect(cx - 112, cy + 16, 224, 16, colour, 255, 0, 1);
        if (text)
            DrawDevText(text, cx, cy + 20, DevTextCenter, 0xFFFFFF);
        std::vector<uint16_t> bar;
        for (int32_t y = cy + 16; y < cy + 32; ++y)
            bar.insert(bar.end(), screens[0].pixels + y * pitch + cx - 112, screens[0].pixels + y * pitch + cx + 112);
        return bar;
    };

    ModEntry mod;
    mod.id = mod.folder = "Big";
    mod.path = "mods/Big";
    mod.active = 1;
    ModEntry &entry = modList.push_back(mod);
    // The scan starts with another screen current, and it must leave screen 0 current.
    currentScreen = &screens[1];
    screens[1].center = screens[0].center;
    // With both flags set to 1, the whole scan presents progress frames.
    EXPECT_EQ(ScanModFolder(&entry, nullptr, 1, 1), 1);
    EXPECT_EQ(currentScreen, &screens[0]);
    EXPECT_EQ(entry.fileMap.size(), 450u);
    // Unhooked so that later presents are not recorded.
    modLoaderPresentHook = nullptr;

    // "Getting count...", two counts, a frame each time the indexing passes another hundredth
    // (k > s x 450 / 100 for s = 1 to 99), the final paint.
    ASSERT_EQ(bars.size(), 1u + 2u + 99u + 1u);
    EXPECT_EQ(bars[0], expectedBar("Getting count...", 0));
    EXPECT_EQ(bars[1], expectedBar("200 files", 0));
    EXPECT_EQ(bars[2], expectedBar("400 files", 0));
    // The final paint has no text and a bar of another colour.
    EXPECT_EQ(bars.back(), expectedBar(nullptr, 0x000080));
    // The last indexing frame comes at entry 446 (past 99 x 4.5): a green bar 446 / 450 x 220
    // pixels wide under "446/450".
    std::vector<uint16_t> last;
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    DrawRect(cx - 112, cy + 16, 224, 16, 0, 255, 0, 1);
    // The inner bar sits 2 pixels inside the frame and is 12 pixels high. Its width 218 is 220 x
    // 446 / 450 = 218.04, cut to a whole number.
    DrawRect(cx - 110, cy + 18, 218, 12, 0x00FF00, 255, 0, 1);
    DrawDevText("446/450", cx, cy + 20, DevTextCenter, 0xFFFFFF);
    for (int32_t y = cy + 16; y < cy + 32; ++y)
        last.insert(last.end(), screens[0].pixels + y * pitch + cx - 112, screens[0].pixels + y * pitch + cx + 112);
    // Second to last, because the very last frame is the final paint.
    EXPECT_EQ(bars[bars.size() - 2], last);
}

TEST_F(ModRedirectionTest, ReadBytesStopsAtTheEndOfAPackEntry)
{
    WriteTestPack("Data.kpk", {{"Data/Ten.bin", std::vector<uint8_t>(10, 'x'), false}});
    ASSERT_TRUE(LoadDataPack("Data.kpk", 1));
    OpenFileState file = {};
    ASSERT_TRUE(OpenFile(&file, "Data/Ten.bin", FileModeRead));
    char buffer[64];
    // Asked for 64 bytes, the read returns the entry's 10 and stops at the entry's end. The next
    // read gives 0.
    EXPECT_EQ(ReadBytes(&file, buffer, 64), 10);
    EXPECT_EQ(ReadBytes(&file, buffer, 64), 0);
    CloseFile(&file);
}

} // namespace
