/*
 * Checks the pack writer from two sides. A data folder packed by BuildGamePack, plain and
 * scrambled, must read back through the engine's file layer byte for byte like the loose files,
 * both from disk and from memory. PackWriterAddFile must refuse a second path that reaches the
 * same lookup entry once letter case and slash direction are ignored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "fixtures/PackFixture.hpp"
#include "packwriter/GamePack.hpp"
#include "packwriter/PackWriter.hpp"
#include "support/TempDir.hpp"

namespace {

TEST(PackWriter, APackOfADataFolderReadsBackLikeTheLooseFiles)
{
    TempDir dir("kobu-packtool");
    DataFileScope scope;

    const std::vector<std::pair<std::string, std::string>> files = {
        {"Data/Game/GameConfig.bin", "config"},
        {"Data/Stages/GHZ/Scene1.bin", AsString(PatternBytes(5000, 9))},
        {"Data/Sprites/Player/Walk.bin", AsString(PatternBytes(33, 77))},
        {"Data/Empty.bin", ""},
    };
    for (const auto &file : files)
        WriteWholeFile("game/" + file.first, file.second);

    for (bool scramble : {false, true}) {
        GamePackResult result;
        // The trailing slash still resolves to a folder named Data, so the name check passes.
        ASSERT_TRUE(BuildGamePack("game/Data/", "Data.kobu", scramble, '4', &result)) << result.report.errors[0];
        EXPECT_EQ(result.fileCount, (int32_t)files.size());
        EXPECT_EQ(ReadWholeFile("Data.kobu").substr(0, 6), "KOBUv4");

        for (bool inMemory : {false, true}) {
            SCOPED_TRACE(std::string(scramble ? "scrambled" : "plain") + (inMemory ? ", in memory" : ", from disk"));
            // Unloading first leaves only the pack just written to answer OpenFile. Every file
            // must then be reported as packed.
            UnloadDataPacks();
            ASSERT_TRUE(LoadDataPack("Data.kobu", inMemory));
            for (const auto &file : files) {
                OpenFileState state = {};
                ASSERT_TRUE(OpenFile(&state, file.first.c_str(), FileModeRead)) << file.first;
                EXPECT_EQ(state.packed, 1);
                EXPECT_EQ(state.scrambled, scramble ? 1 : 0);
                // Data/Empty.bin has size 0, which gives an empty read that must still match.
                std::string bytes((size_t)state.size, '\0');
                EXPECT_EQ(ReadBytes(&state, bytes.data(), state.size), state.size);
                EXPECT_EQ(bytes, ReadWholeFile("game/" + file.first)) << file.first;
                CloseFile(&state);
            }
        }
    }
}

TEST(PackWriter, RefusesTwoFilesWithOneLookupName)
{
    PackWriter writer;
    std::string error;
    ASSERT_TRUE(PackWriterAddFile(writer, "Data/A.bin", "a", 1, false, &error));
    // Differs from "Data/A.bin" only in letter case and slash direction, so it hashes to the same
    // lookup name. The error names the rejected path.
    EXPECT_FALSE(PackWriterAddFile(writer, "DATA\\a.BIN", "b", 1, false, &error));
    EXPECT_NE(error.find("DATA\\a.BIN"), std::string::npos);
    GamePackResult result;
    EXPECT_FALSE(BuildGamePack("no such folder", "Out.kobu", false, '5', &result));
}

} // namespace
