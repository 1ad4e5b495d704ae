/*
 * Exercises the data-file layer, which turns a data path into an OpenFileState. It first looks in
 * the file maps of active mods, then in the loaded packs, and otherwise among loose files under
 * basePath. Pack entries are found by a hash of the path, with letter case and slash direction
 * ignored. ReadBytes, ReadInt8/16/32, Seek and Skip keep reads within the entry and give scrambled
 * entries back plain. LoadDataPack checks a pack's header and table against its file before adding
 * its entries to the file table shared by every loaded pack. Each test holds a TempDir and a
 * DataFileScope for its whole run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "Core/EngineCore.hpp"
#include "Mods/ModServices.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

const char *const ConfigPath = "Data/Game/GameConfig.bin";
const char *const ScenePath = "Data/Stages/Test/Scene1.bin";
const char *const SpritePath = "Data/Sprites/Player.bin";

// Reads from readPos to size. The max with 0 keeps a readPos past the end from making a negative
// length, and the resize keeps only what ReadBytes returned.
std::string ReadRest(OpenFileState *file)
{
    std::string out((size_t)std::max(file->size - file->readPos, 0), '\0');
    int32_t got = ReadBytes(file, out.data(), (int32_t)out.size());
    out.resize((size_t)std::max(got, 0));
    return out;
}

// The whole file at path as the data-file layer gives it, or "<not opened>".
std::string OpenAndRead(const char *path, int32_t external = 0)
{
    // A zeroed record is needed because OpenFile refuses a record that is still open.
    OpenFileState file = {};
    // A non-zero external makes the path be used as it stands, outside the data folder.
    file.external = external;
    if (!OpenFile(&file, path, FileModeRead))
        return "<not opened>";
    std::string bytes = ReadRest(&file);
    CloseFile(&file);
    return bytes;
}

// A pack of three files, the middle one scrambled, loaded in memory (true) or read from disk (false).
class PackTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // Config and sprite are stored plain and scene is scrambled. The parameter picks whether
        // the pack is held in memory.
        WriteTestPack("Data.kobu", {{ConfigPath, config, false}, {ScenePath, scene, true}, {SpritePath, sprite, false}});
        ASSERT_TRUE(LoadDataPack("Data.kobu", GetParam()));
    }

    // dir is declared first, so it is constructed before scope and destroyed after it.
    TempDir dir{"kobu-pack"};
    DataFileScope scope;
    std::vector<uint8_t> config = PatternBytes(40, 1);
    std::vector<uint8_t> scene = PatternBytes(301, 100);
    std::vector<uint8_t> sprite = PatternBytes(17, 200);
};

TEST_P(PackTest, OpensEntriesByTheirPathInAnyLetterCase)
{
    EXPECT_EQ(dataPackLoaded, 1);
    EXPECT_EQ(dataFileCount, 3);

    OpenFileState file = {};
    // An upper-case path finds the same entry.
    ASSERT_TRUE(OpenFile(&file, "DATA/game/GAMECONFIG.BIN", FileModeRead));
    EXPECT_EQ(file.size, 40);
    EXPECT_EQ(file.packed, 1);
    // inMemory follows the parameter, while packed is set either way.
    EXPECT_EQ(file.inMemory, GetParam() ? 1 : 0);
    EXPECT_EQ(ReadRest(&file), AsString(config));
    CloseFile(&file);
    EXPECT_EQ(file.handle, nullptr);

    EXPECT_EQ(OpenAndRead(SpritePath), AsString(sprite));
    // Backslashes and lower case reach the same entry.
    EXPECT_EQ(OpenAndRead("data\\sprites\\player.bin"), AsString(sprite));
}

TEST_P(PackTest, ScrambledEntryReadsPlainAfterSeeksAndSkips)
{
    // Stored scrambled...
    HashMD5 hash;
    ASSERT_TRUE(HashDataPath(ScenePath, &hash));
    const DataPackEntry *entry = FindDataPackEntry(hash);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->scrambled, 1);
    // The stored bytes at the entry's offset differ from the plain bytes.
    EXPECT_NE(ReadWholeFile("Data.kobu").substr(entry->offset, scene.size()), AsString(scene));

    // ...read plain, again after a seek back, and from any point a skip or seek reaches.
    OpenFileState file = {};
    ASSERT_TRUE(OpenFile(&file, ScenePath, FileModeRead));
    const std::string plain = AsString(scene);
    EXPECT_EQ(ReadRest(&file), plain);
    Seek(&file, 0);
    EXPECT_EQ(ReadRest(&file), plain);

    for (int32_t skip : {0, 1, 7, 8, 9, 63, 150, 290}) {
        Seek(&file, 0);
        Skip(&file, skip);
        char bytes[37];
        int32_t got = ReadBytes(&file, bytes, sizeof(bytes));
        EXPECT_EQ(std::string(bytes, (size_t)got), plain.substr((size_t)skip, sizeof(bytes))) << "skip " << skip;
    }

    Seek(&file, 5);
    EXPECT_EQ(ReadInt8(&file), scene[5]);
    // ReadInt16 takes the low byte first, so bytes 6 and 7 give scene[6] | scene[7] << 8.
    EXPECT_EQ(ReadInt16(&file), scene[6] | scene[7] << 8);
    // With 1, ReadInt32 puts the first byte highest; with 0 it takes the low byte first, as the
    // loose-file test shows.
    EXPECT_EQ((uint32_t)ReadInt32(&file, 1),
              (uint32_t)scene[8] << 24 | (uint32_t)scene[9] << 16 | (uint32_t)scene[10] << 8 | scene[11]);
    Skip(&file, 3);
    EXPECT_EQ(ReadInt8(&file), scene[15]);

    // Short reads in odd pieces add up to the whole.
    Seek(&file, 0);
    std::string pieces;
    // Piece sizes go 1, 3, 5, ..., 13, then 2, 4, ..., 14, then 3. They never exceed the 16-byte
    // buffer.
    for (int32_t piece = 1; file.readPos < file.size; piece = piece % 13 + 2) {
        char bytes[16];
        pieces.append(bytes, (size_t)ReadBytes(&file, bytes, piece));
    }
    EXPECT_EQ(pieces, plain);
    CloseFile(&file);
}

TEST_P(PackTest, ReadsStayInsideTheEntry)
{
    for (const char *path : {ConfigPath, ScenePath}) {
        SCOPED_TRACE(path);
        OpenFileState file = {};
        ASSERT_TRUE(OpenFile(&file, path, FileModeRead));
        const int32_t size = file.size;
        const std::vector<uint8_t> &plain = path == ConfigPath ? config : scene;

        Seek(&file, size - 1);
        // A 2-byte read with one byte left gives 0 and still moves readPos to the end. A loose
        // file gives the partial value instead.
        EXPECT_EQ(ReadInt16(&file), 0);
        EXPECT_EQ(file.readPos, size);
        EXPECT_EQ(ReadInt8(&file), 0);

        Seek(&file, size - 3);
        // A 4-byte read with three bytes left also gives 0.
        EXPECT_EQ(ReadInt32(&file, 0), 0);
        EXPECT_EQ(file.readPos, size);

        Seek(&file, size - 2);
        EXPECT_EQ(ReadInt16(&file), plain[size - 2] | plain[size - 1] << 8);

        // The next entry's bytes follow this one in the pack file; none of them come out.
        Seek(&file, size - 4);
        char bytes[64];
        // Only the 4 bytes left in the entry come back, though 64 were asked for.
        ASSERT_EQ(ReadBytes(&file, bytes, sizeof(bytes)), 4);
        EXPECT_EQ(std::string(bytes, 4), AsString(plain).substr((size_t)size - 4));
        EXPECT_EQ(ReadBytes(&file, bytes, sizeof(bytes)), 0);

        // Seeks and skips clamp to the entry.
        Seek(&file, size + 1000);
        EXPECT_EQ(file.readPos, size);
        Skip(&file, -5000);
        EXPECT_EQ(file.readPos, 0);
        Skip(&file, 10);
        EXPECT_EQ(ReadInt8(&file), plain[10]);
        // A negative seek clamps to the start.
        Seek(&file, -3);
        EXPECT_EQ(ReadInt8(&file), plain[0]);
        CloseFile(&file);
    }
}

TEST_P(PackTest, FilesThePackLacksAreNotFoundEvenAsLooseFiles)
{
    WriteWholeFile("Data/Sprites/Extra.bin", "loose");
    LogWatch log;
    OpenFileState file = {};
    // Once a pack is loaded, a loose file the pack lacks is not found.
    EXPECT_FALSE(OpenFile(&file, "Data/Sprites/Extra.bin", FileModeRead));
    EXPECT_EQ(file.handle, nullptr);
    EXPECT_TRUE(log.Has("Data file not found: Data/Sprites/Extra.bin")) << log.Text();

    // Writing always goes to a loose file.
    ASSERT_TRUE(OpenFile(&file, "Data/Sprites/Written.bin", FileModeWrite));
    EXPECT_EQ(file.packed, 0);
    // A file opened for writing holds a FILE pointer, which is written to directly.
    fwrite("abc", 1, 3, (FILE *)file.handle);
    CloseFile(&file);
    EXPECT_EQ(ReadWholeFile("Data/Sprites/Written.bin"), "abc");
}

TEST_P(PackTest, OpeningARecordThatIsStillOpenFails)
{
    OpenFileState file = {};
    ASSERT_TRUE(OpenFile(&file, ConfigPath, FileModeRead));
    Skip(&file, 3);
    void *handle = file.handle;
    // Both open calls refuse the still-open record. Its handle and read position are unchanged, so
    // the next byte is config[3].
    EXPECT_FALSE(OpenFile(&file, SpritePath, FileModeRead));
    EXPECT_FALSE(OpenPackedFile(&file, SpritePath));
    EXPECT_EQ(file.handle, handle);
    EXPECT_EQ(ReadInt8(&file), config[3]);
    CloseFile(&file);
}

INSTANTIATE_TEST_SUITE_P(DataFile, PackTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "InMemory" : "FromDisk"; });

// Two bytes, low byte first.
std::string LE16(uint32_t value) { return std::string{(char)value, (char)(value >> 8)}; }

TEST(DataPackLoad, RefusesPacksThatDoNotFitTheirTablesOrFile)
{
    TempDir dir("kobu-pack");
    DataFileScope scope;

    PackWriter writer;
    std::vector<uint8_t> bytes = PatternBytes(10, 7);
    ASSERT_TRUE(PackWriterAddFile(writer, ConfigPath, bytes.data(), bytes.size(), false));
    std::vector<uint8_t> image;
    ASSERT_TRUE(BuildPackImage(writer, &image));
    std::string valid = AsString(image);

    // The header is the six-byte signature and a 16-bit file count, 8 bytes in all. Each table
    // entry is 24 bytes, and the edits use byte 16 of the first entry for its offset and byte 20
    // for its size.
    std::string sizePastEnd = valid;
    sizePastEnd[8 + 20] = (char)11; // size 11 where 10 bytes remain
    std::string offsetPastEnd = valid;
    offsetPastEnd.replace(8 + 16, 4, std::string("\xF0\xFF\xFF\x7F", 4));
    std::string hugeSize = valid;
    hugeSize.replace(8 + 20, 4, std::string("\xFF\xFF\xFF\xFF", 4));

    struct Case {
        const char *name;
        std::string bytes;
        const char *logged;
    } cases[] = {
        {"too many files", "KOBUv5" + LE16(4097) + std::string(24 * 4097, '\0'), "holds 4097 files"},
        {"size past the end", sizePastEnd, "reaches past the end of the file"},
        {"offset past the end", offsetPastEnd, "reaches past the end of the file"},
        {"scrambled size past the end", hugeSize, "reaches past the end of the file"},
        {"table past the end", "KOBUv5" + LE16(3) + std::string(24, '\0'), "the file table reaches past the end"},
        {"no signature", "PACKv5" + LE16(0), "it is not a data pack"},
        {"shorter than a header", "KOBU", "it is not a data pack"},
    };

    // Each bad pack is tried both in memory and from disk. A refusal must leave no pack, no files
    // and an empty first table entry behind.
    for (bool inMemory : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? " in memory" : " from disk"));
            WriteWholeFile("Bad.kobu", c.bytes);
            LogWatch log;
            EXPECT_FALSE(LoadDataPack("Bad.kobu", inMemory));
            EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
            EXPECT_EQ(dataPackLoaded, 0);
            EXPECT_EQ(dataPackCount, 0);
            EXPECT_EQ(dataFileCount, 0);
            EXPECT_EQ(dataPackEntries[0].size, 0);
        }
    }

    // The unedited image loads, so each refusal above comes from its own edit.
    WriteWholeFile("Good.kobu", valid);
    EXPECT_TRUE(LoadDataPack("Good.kobu", true));
    EXPECT_EQ(OpenAndRead(ConfigPath), AsString(bytes));
}

TEST(DataPackLoad, FillsTheFileTableToTheLastEntryAndNoFurther)
{
    TempDir dir("kobu-pack");
    DataFileScope scope;

    // Each file holds its own path as its bytes, so a read shows which entry answered.
    auto writePack = [](const char *name, int32_t count, const char *prefix) {
        PackWriter writer;
        for (int32_t i = 0; i < count; ++i) {
            std::string path = prefix + std::to_string(i);
            ASSERT_TRUE(PackWriterAddFile(writer, path, path.data(), path.size(), false));
        }
        std::string error;
        ASSERT_TRUE(WritePackFile(writer, name, &error)) << error;
    };
    writePack("First.kobu", 4000, "Data/First/");
    writePack("TooBig.kobu", 97, "Data/Second/");
    writePack("Second.kobu", 96, "Data/Second/");

    ASSERT_TRUE(LoadDataPack("First.kobu", false));
    LogWatch log;
    // 4000 files plus 97 is one more than the 4096-entry table, so the whole pack is refused and
    // the count stays at 4000.
    EXPECT_FALSE(LoadDataPack("TooBig.kobu", true));
    EXPECT_NE(log.Text().find("holds 97 files and the file table has room for 96"), std::string::npos) << log.Text();
    EXPECT_EQ(dataFileCount, 4000);

    // 4000 plus 96 fills the table exactly, and both packs' last entries read back.
    ASSERT_TRUE(LoadDataPack("Second.kobu", true));
    EXPECT_EQ(dataFileCount, 4096);
    EXPECT_EQ(dataPackCount, 2);
    EXPECT_EQ(OpenAndRead("Data/First/3999"), "Data/First/3999");
    EXPECT_EQ(OpenAndRead("Data/Second/95"), "Data/Second/95");

    // The writer refuses what the table could not hold.
    PackWriter writer;
    // 4097 entries, even empty ones, are refused when the image is built.
    writer.files.resize(4097);
    std::vector<uint8_t> image;
    std::string error;
    EXPECT_FALSE(BuildPackImage(writer, &image, &error));
    EXPECT_NE(error.find("too many files"), std::string::npos);
}

// A mod folder under the test folder, active, serving its own GameConfig.bin.
class ModRedirectTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteTestPack("Data.kobu", {{ConfigPath, PatternBytes(20, 1), false}, {SpritePath, PatternBytes(9, 50), true}});
        ASSERT_TRUE(LoadDataPack("Data.kobu", true));
        WriteWholeFile("mods/Test/Data/Game/GameConfig.bin", "from the mod");
        // File map keys are lower-case paths with forward slashes. Each maps to a file under the
        // temporary folder.
        modList.push_back(MakeMod("Test", "data/game/gameconfig.bin", "/mods/Test/Data/Game/GameConfig.bin"));
    }

    ModEntry MakeMod(const char *id, const char *key, const char *file)
    {
        ModEntry mod;
        mod.id = id;
        mod.folder = id;
        mod.path = dir.Path() + "/mods/" + id;
        mod.active = 1;
        mod.fileMap[key] = dir.Path() + file;
        return mod;
    }

    TempDir dir{"kobu-mods"};
    DataFileScope scope;
    const std::string packConfig = AsString(PatternBytes(20, 1));
};

TEST_F(ModRedirectTest, AnActiveModsFileWinsOverThePack)
{
    OpenFileState file = {};
    ASSERT_TRUE(OpenFile(&file, "Data/Game/GameConfig.bin", FileModeRead));
    // A mod's file opens as an external loose file, not a pack entry.
    EXPECT_EQ(file.external, 1);
    EXPECT_EQ(file.packed, 0);
    EXPECT_EQ(ReadRest(&file), "from the mod");
    CloseFile(&file);

    EXPECT_EQ(OpenAndRead("DATA/GAME/gameconfig.BIN"), "from the mod");
    EXPECT_EQ(OpenAndRead("Data\\Game\\GameConfig.bin"), "from the mod");
    // A path that no mod maps still comes from the pack.
    EXPECT_EQ(OpenAndRead(SpritePath), AsString(PatternBytes(9, 50)));
}

TEST_F(ModRedirectTest, ExcludedOrInactiveModFilesComeFromThePack)
{
    // An excluded path skips the mod and logs the exclusion.
    modList[0].excludedFiles.push_back("data/game/gameconfig.bin");
    LogWatch log;
    EXPECT_EQ(OpenAndRead(ConfigPath), packConfig);
    EXPECT_TRUE(log.Has("[MOD] Excluded File: Data/Game/GameConfig.bin")) << log.Text();

    modList[0].excludedFiles.clear();
    modList[0].active = 0;
    EXPECT_EQ(OpenAndRead(ConfigPath), packConfig);
}

TEST_F(ModRedirectTest, APinnedSearchStartsAtItsModAndLogsTheModsPassedOver)
{
    WriteWholeFile("mods/Second/Data/Game/GameConfig.bin", "from the second mod");
    // The mods now stand in the order First, Test, Second. First has no GameConfig.bin.
    modList.insert(modList.begin(), MakeMod("First", "data/other.bin", "/mods/First/Data/Other.bin"));
    modList.push_back(MakeMod("Second", "data/game/gameconfig.bin", "/mods/Second/Data/Game/GameConfig.bin"));

    // Unpinned, the earlier mod wins.
    EXPECT_EQ(OpenAndRead(ConfigPath), "from the mod");

    // Index 2 starts the search at Second, passing over the earlier Test.
    engineCore.modFileIndex = 2;
    EXPECT_EQ(OpenAndRead(ConfigPath), "from the second mod");

    // Starting at First, whose map lacks the file, logs First and then finds Test's file. Test is
    // not logged, since it had the file.
    engineCore.modFileIndex = 0;
    LogWatch log;
    EXPECT_EQ(OpenAndRead(ConfigPath), "from the mod");
    EXPECT_TRUE(log.Has("[MOD] Failed to find file Data/Game/GameConfig.bin in active mod First")) << log.Text();
    EXPECT_EQ(log.Text().find("active mod Test"), std::string::npos);
}

class LooseFileTest : public testing::Test {
protected:
    TempDir dir{"kobu-loose"};
    DataFileScope scope;
};

TEST_F(LooseFileTest, MissesAreLookedUpLetterCaseAside)
{
    // With no pack loaded, a path that misses is looked up again with letter case ignored.
    WriteWholeFile("data/stages/Test/scene1.bin", "scene one");
    EXPECT_EQ(OpenAndRead("Data/Stages/Test/Scene1.bin"), "scene one");
    EXPECT_EQ(OpenAndRead("DATA\\STAGES\\test\\SCENE1.BIN"), "scene one");
    EXPECT_EQ(OpenAndRead("Data/Stages/Test/Scene2.bin"), "<not opened>");

    // Under a base path, too.
    WriteWholeFile("game/data/game/gameconfig.bin", "config");
    // basePath is put in front of every loose path. The log shows the file as found on disk, in
    // lower case.
    snprintf(basePath, sizeof(basePath), "game/");
    LogWatch log;
    EXPECT_EQ(OpenAndRead(ConfigPath), "config");
    EXPECT_TRUE(log.Has("Loaded file game/data/game/gameconfig.bin")) << log.Text();

    // A folder is not a file.
    EXPECT_EQ(OpenAndRead("Data"), "<not opened>");
}

TEST_F(LooseFileTest, DataPathsNeverLeaveTheDataFolder)
{
    WriteWholeFile("secret.bin", "secret");
    WriteWholeFile("game/Data/Stages/Test/Scene1.bin", "scene");
    snprintf(basePath, sizeof(basePath), "game/");
    const std::string absolute = dir.Path() + "/secret.bin";

    // Parent steps, absolute paths and drive prefixes are all refused, and each refusal is logged.
    // A "." step is allowed.
    for (const char *path : {"Data/Stages/../../etc/passwd", "../secret.bin", "Data/../../secret.bin",
                             "Data\\..\\..\\secret.bin", "..", absolute.c_str(), "/etc/passwd", "C:\\secret.bin"}) {
        SCOPED_TRACE(path);
        LogWatch log;
        EXPECT_EQ(OpenAndRead(path), "<not opened>");
        EXPECT_NE(log.Text().find("File not found: "), std::string::npos) << log.Text();
    }
    EXPECT_EQ(OpenAndRead("Data/Stages/Test/./Scene1.bin"), "scene");

    // A path the caller marks external is used as it stands.
    EXPECT_EQ(OpenAndRead(absolute.c_str(), 1), "secret");
}

TEST_F(LooseFileTest, PathsThatDoNotFitAreRefusedWhole)
{
    // With the base path in front, the name is one character longer than a path may be.
    WriteWholeFile("game/Settings.ini", "");
    snprintf(basePath, sizeof(basePath), "game/");
    // 5 + 1010 + 4 = 1019 characters. With "game/" in front that is 1024, one more than a path may
    // be.
    std::string path = "Data/" + std::string(0x400 - 5 - 9, 'a') + ".bin";
    LogWatch log;
    EXPECT_EQ(OpenAndRead(path.c_str()), "<not opened>");
    EXPECT_NE(log.Text().find("File not found (path too long): Data/aaa"), std::string::npos) << log.Text();

    basePath[0] = 0;
    // With no base path, a 5000-character path is still refused.
    EXPECT_EQ(OpenAndRead(std::string(5000, 'b').c_str()), "<not opened>");

    LogWatch packLog;
    // A pack name as long as the basePath buffer is refused with its own log line.
    EXPECT_FALSE(LoadDataPack(std::string(sizeof(basePath), 'p').c_str(), true));
    EXPECT_NE(packLog.Text().find("Data pack not loaded (path too long)"), std::string::npos) << packLog.Text();
}

TEST_F(LooseFileTest, ReadsSeeksAndSkipsFollowTheFile)
{
    WriteWholeFile("Data/Values.bin", std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
    OpenFileState file = {};
    ASSERT_TRUE(OpenFile(&file, "Data/Values.bin", FileModeRead));
    EXPECT_EQ(file.size, 7);
    // With 0, bytes 1, 2, 3, 4 give 0x04030201, the low byte first.
    EXPECT_EQ(ReadInt32(&file, 0), 0x04030201);
    EXPECT_EQ(ReadInt16(&file), 0x0605);
    // A loose file gives the bytes that are there.
    EXPECT_EQ(ReadInt16(&file), 0x07);
    EXPECT_EQ(file.readPos, 7);

    // Seek clamps to size 7 and Skip clamps to 0.
    Seek(&file, 100);
    EXPECT_EQ(file.readPos, 7);
    Skip(&file, -100);
    EXPECT_EQ(file.readPos, 0);
    Skip(&file, 2);
    EXPECT_EQ(file.readPos, 2);
    // From position 2, bytes 3, 4, 5, 6 read with the first byte highest.
    EXPECT_EQ(ReadInt32(&file, 1), 0x03040506);
    CloseFile(&file);
}

#if KOBU_LEGACY
TEST(DataFileTextScripts, LegacyTextScriptsAreLooseFilesWithoutTheDataFolder)
{
    TempDir dir("kobu-scripts");
    DataFileScope scope;
    WriteTestPack("Data.kobu", {{"Data/Scripts/Player.txt", {'p', 'a', 'c', 'k'}, false}});
    ASSERT_TRUE(LoadDataPack("Data.kobu", true));
    WriteWholeFile("Scripts/Player.txt", "loose");
    WriteWholeFile("Scripts/Playertxt", "no dot");

    EXPECT_EQ(OpenAndRead("Data/Scripts/Player.txt"), "pack");
    // With txtScripts set, Data/Scripts/ paths are read from a loose Scripts/ folder, ahead of the
    // pack. A name without a dot works too. A path that climbs out is still refused.
    activeModFlags.txtScripts = 1;
    EXPECT_EQ(OpenAndRead("Data/Scripts/Player.txt"), "loose");
    EXPECT_EQ(OpenAndRead("Data/Scripts/Playertxt"), "no dot");
    EXPECT_EQ(OpenAndRead("Data/Scripts/../../Player.txt"), "<not opened>");
}
#else
TEST(DataFileTextScripts, TextScriptsComeFromThePackInTheGenerationFiveBuild)
{
    TempDir dir("kobu-scripts");
    DataFileScope scope;
    WriteTestPack("Data.kobu", {{"Data/Scripts/Player.txt", {'p', 'a', 'c', 'k'}, false}});
    ASSERT_TRUE(LoadDataPack("Data.kobu", true));
    WriteWholeFile("Scripts/Player.txt", "loose");
    // This build's mod flags have no text-script switch at all.
    EXPECT_EQ(OpenAndRead("Data/Scripts/Player.txt"), "pack");
}
#endif

} // namespace
