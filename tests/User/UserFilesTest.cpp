#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/FunctionTables.hpp"
#include "Mods/ModServices.hpp"
#include "User/UserFiles.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

TEST(UserFiles, SaveWholeLoadAtMostTheBufferAndMissingFilesAnswerZero)
{
    TempDir dir("userfiles");
    DataFileScope files;
    LinkEngineTables();

    std::vector<uint8_t> buffer(8, 0xAA);
    LogWatch log;
    EXPECT_EQ(engineFunctions.LoadUserFile("Save.bin", buffer.data(), 8), 0);
    EXPECT_TRUE(log.Has("Attempting to load user file: Save.bin"));
    EXPECT_TRUE(log.Has("Nope!"));
    EXPECT_EQ(buffer, std::vector<uint8_t>(8, 0xAA));

    std::vector<uint8_t> data = {1, 2, 3, 4, 5};
    EXPECT_EQ(engineFunctions.SaveUserFile("Save.bin", data.data(), 5), 1);
    EXPECT_TRUE(log.Has("Attempting to save user file: Save.bin"));
    EXPECT_EQ(ReadWholeFile("Save.bin"), std::string("\x01\x02\x03\x04\x05", 5));
    EXPECT_FALSE(std::filesystem::exists("Save.bin.tmp"));

    // A file shorter than the buffer fills its start; a longer one stops at the buffer's size.
    EXPECT_EQ(LoadUserFile("Save.bin", buffer.data(), 8), 1);
    EXPECT_EQ(buffer, (std::vector<uint8_t>{1, 2, 3, 4, 5, 0xAA, 0xAA, 0xAA}));
    std::vector<uint8_t> small(3, 0);
    EXPECT_EQ(LoadUserFile("Save.bin", small.data(), 3), 1);
    EXPECT_EQ(small, (std::vector<uint8_t>{1, 2, 3}));

    // A save-redirecting mod keeps user files in its folder; a folder that does not exist fails.
    std::filesystem::create_directories("mods/Saver");
    snprintf(modSaveFolder, sizeof(modSaveFolder), "mods/Saver/");
    EXPECT_EQ(SaveUserFile("Save.bin", data.data(), 2), 1);
    EXPECT_EQ(ReadWholeFile("mods/Saver/Save.bin"), std::string("\x01\x02", 2));
    snprintf(modSaveFolder, sizeof(modSaveFolder), "missing/");
    EXPECT_EQ(SaveUserFile("Save.bin", data.data(), 2), 0);
    EXPECT_EQ(ReadWholeFile("Save.bin").size(), 5u); // the base path's file is untouched
}
