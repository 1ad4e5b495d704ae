#include <gtest/gtest.h>

#include <filesystem>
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
    std::filesystem::create_directory("data.bin.tmp");
    EXPECT_FALSE(WriteFileWhole("data.bin", "x", 1));
    EXPECT_EQ(ReadWholeFile("data.bin"), "new bytes");

    EXPECT_FALSE(WriteFileWhole("missing/folder/data.bin", "x", 1));
    EXPECT_TRUE(WriteFileWhole("empty.bin", nullptr, 0));
    EXPECT_TRUE(std::filesystem::exists("empty.bin"));
}

} // namespace
