#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "Core/FunctionTables.hpp"
#include "Core/WholeFile.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(WholeFile, ReplacesTheFileOnlyWhenTheWholeWriteSucceeds)
{
    TempDir dir("wholefile");
    WriteWholeFile("data.bin", "old");
    EXPECT_TRUE(WriteFileWhole("data.bin", "new bytes", 9));
    EXPECT_EQ(ReadWholeFile("data.bin"), "new bytes");
    EXPECT_FALSE(std::filesystem::exists("data.bin.tmp"));

    // A writer that gives up, or a temporary file that cannot be made, leaves the old file.
    EXPECT_FALSE(WriteFileWhole("data.bin", [](FILE *file) {
        fputs("partial", file);
        return false;
    }));
    EXPECT_EQ(ReadWholeFile("data.bin"), "new bytes");
    EXPECT_FALSE(std::filesystem::exists("data.bin.tmp"));
    EXPECT_FALSE(WriteFileWhole("missing/folder/data.bin", "x", 1));
    EXPECT_TRUE(WriteFileWhole("empty.bin", nullptr, 0));
    EXPECT_TRUE(std::filesystem::exists("empty.bin"));
}

// The names in the folder but the log file, sorted.
std::vector<std::string> Entries(const char *folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "log.txt")
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WholeFile, TheTemporaryFileNeverTakesTheNameOfAnotherFile)
{
    TempDir dir("wholefile");
    // Files of the names a temporary file might have had are the game's own and stay.
    WriteWholeFile("data.bin.tmp", "game file");
    std::filesystem::create_directory("save.bin.tmp");
    EXPECT_TRUE(WriteFileWhole("data.bin", "new", 3));
    EXPECT_TRUE(WriteFileWhole("save.bin", "saved", 5));
    EXPECT_EQ(ReadWholeFile("data.bin.tmp"), "game file");
    EXPECT_EQ(ReadWholeFile("save.bin"), "saved");
    EXPECT_EQ(Entries("."), (std::vector<std::string>{"data.bin", "data.bin.tmp", "save.bin", "save.bin.tmp"}));
}

TEST(WholeFile, TwoWritersOfOneFileEachWriteTheirOwnTemporary)
{
    TempDir dir("wholefile");
    std::filesystem::create_directory("folder");
    FileReplacement first, second;
    ASSERT_TRUE(BeginFileReplacement(&first, "folder/file.txt"));
    ASSERT_TRUE(BeginFileReplacement(&second, "folder/file.txt"));
    EXPECT_NE(first.temporary, second.temporary);
    EXPECT_EQ(first.temporary.rfind("folder/file.txt.", 0), 0u) << first.temporary; // in the same folder
    fputs("first writer", first.file);
    fputs("second", second.file);
    EXPECT_TRUE(FinishFileReplacement(&first));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "first writer");
    EXPECT_TRUE(FinishFileReplacement(&second));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "second");

    // A writer that gives up leaves the file and no temporary behind.
    FileReplacement third;
    ASSERT_TRUE(BeginFileReplacement(&third, "folder/file.txt"));
    fputs("abandoned", third.file);
    AbandonFileReplacement(&third);
    EXPECT_FALSE(FinishFileReplacement(&third));
    EXPECT_EQ(ReadWholeFile("folder/file.txt"), "second");
    EXPECT_EQ(Entries("folder"), std::vector<std::string>{"file.txt"});
}

} // namespace

namespace {

// A process of its own that starts replacing a file and stays inside the write until it is
// killed, as a game killed mid-save would.
struct Writer {
    pid_t pid = -1;
    std::string temporary;

    explicit Writer(const char *path)
    {
        int names[2];
        if (pipe(names) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(names[0]);
            FileReplacement replacement;
            if (BeginFileReplacement(&replacement, path)) {
                fputs("half a save", replacement.file);
                fflush(replacement.file);
                (void)!write(names[1], replacement.temporary.c_str(), replacement.temporary.size());
            }
            close(names[1]);
            pause();
            _exit(0);
        }
        close(names[1]);
        char name[256];
        const ssize_t got = pid > 0 ? read(names[0], name, sizeof(name)) : 0;
        temporary.assign(name, got > 0 ? (size_t)got : 0);
        close(names[0]);
    }
    ~Writer() { Kill(); }

    void Kill()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

TEST(WholeFile, TemporariesOfAGoneWriterGoWhenTheFileIsNextWritten)
{
    TempDir dir("wholefile");
    DataFileScope files;
    LinkEngineTables();
    Writer crashed("Save.bin"), live("Save.bin");
    ASSERT_FALSE(crashed.temporary.empty());
    ASSERT_FALSE(live.temporary.empty());
    // This process's own write of the file, still going on.
    FileReplacement ours;
    ASSERT_TRUE(BeginFileReplacement(&ours, "Save.bin"));
    const std::string dead = std::to_string(crashed.pid);
    crashed.Kill();
    // An earlier process that had this one's number, and another crash of the dead writer.
    const std::string earlierRun = "Save.bin." + std::to_string(getpid()) + "-7-1f.tmp";
    WriteWholeFile(earlierRun, "earlier run");
    WriteWholeFile("Save.bin." + dead + "-3-0.tmp", "x");
    // Names that only look like the dead writer's temporaries are someone else's files.
    const std::vector<std::string> others = {
        "Save.bin." + dead + "-1-ff.tmp.bak", "Save.bin." + dead + "-01-ff.tmp",
        "Save.bin." + dead + "-1-FF.tmp",     "Save.bin." + dead + "-1-0ff.tmp",
        "Save.bin." + dead + "-1-3b9aca00.tmp", "Save.bin." + dead + "-4294967296-ff.tmp",
        "Save.bin." + dead + "-1.tmp",        "Save.bin.0-1-ff.tmp",
        "Save.bin.-" + dead + "-1-ff.tmp",    "Save.bin.0" + dead + "-1-ff.tmp",
        "Other.bin." + dead + "-1-ff.tmp",    "xSave.bin." + dead + "-1-ff.tmp",
        "save.bin." + dead + "-1-ff.tmp",     "Save.bin" + dead + "-1-ff.tmp",
    };
    for (const std::string &name : others)
        WriteWholeFile(name, "kept");
    std::filesystem::create_directory("Save.bin." + dead + "-2-ff.tmp");

    LogWatch log;
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(engineFunctions.SaveUserFile("Save.bin", (void *)data, 3), 1);
    std::vector<std::string> expected = others;
    for (const std::string &name :
         {std::string("Save.bin"), "Save.bin." + dead + "-2-ff.tmp", live.temporary, ours.temporary})
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("."), expected);
    for (const std::string &name : {crashed.temporary, earlierRun, "Save.bin." + dead + "-3-0.tmp"})
        EXPECT_TRUE(log.Has("Removed the temporary file ./" + name + " that an earlier write left")) << log.Text();

    fputs("ours", ours.file);
    EXPECT_TRUE(FinishFileReplacement(&ours));
    EXPECT_EQ(ReadWholeFile("Save.bin"), "ours");
    // Once the other writer is gone too, the next write removes its temporary.
    live.Kill();
    EXPECT_TRUE(WriteFileWhole("Save.bin", "again", 5));
    expected.erase(std::find(expected.begin(), expected.end(), live.temporary));
    expected.erase(std::find(expected.begin(), expected.end(), ours.temporary));
    EXPECT_EQ(Entries("."), expected);
}

} // namespace
