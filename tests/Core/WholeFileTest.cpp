#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "Core/WholeFile.hpp"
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

// The names in the folder, sorted.
std::vector<std::string> Entries(const char *folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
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
