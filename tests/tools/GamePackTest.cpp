// kobupack packing a game: the data folder, a generation 4 game's Bytecode folder beside it, and the
// checks that refuse or warn about a pack the engine could not run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/DataFile.hpp"
#include "Core/DataPack.hpp"
#include "fixtures/GameConfigWriter.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Generation 5 uses the current writer with default values; generations 3 and 4 use the legacy
// writer.
std::string Config(int32_t generation)
{
    if (generation == 5)
        return WriteGameConfig(GameConfigData{});
    LegacyConfigData data;
    data.generation = generation;
    return WriteLegacyGameConfig(data);
}

TEST(GamePack, GenerationFourPacksTheBytecodeFolderBesideTheDataFolder)
{
    // Both spellings of the folder name must end up stored under the same "Bytecode/" prefix.
    for (const char *bytecodeName : {"Bytecode", "bytecode"}) {
        SCOPED_TRACE(bytecodeName);
        TempDir dir("kobu-gamepack");
        DataFileScope scope;
        const std::string bytecode = std::string("game/") + bytecodeName;
        WriteWholeFile("game/Data/Game/GameConfig.bin", Config(4));
        WriteWholeFile("game/Data/Stages/Field/Act1.bin", "act");
        WriteWholeFile(bytecode + "/GlobalCode.bin", AsString(PatternBytes(300, 1)));
        WriteWholeFile(bytecode + "/Field.bin", AsString(PatternBytes(90, 2)));

        const PackToolRun run = RunKobupack({"game/Data", "Data.kobu", "--generation", "4", "--scramble"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Four files: the configuration, the act, and the two bytecode files, whose source is
        // reported as an absolute path.
        EXPECT_EQ(run.out, "kobupack: 4 files written to Data.kobu (2 of them from " +
                               (fs::current_path() / bytecode).string() + ")\n");

        // Both bytecode files are read back under "Bytecode/", whichever spelling the folder had,
        // and the data files under "Data/".
        ASSERT_TRUE(LoadDataPack("Data.kobu", true));
        EXPECT_EQ(ReadDataFile("Bytecode/GlobalCode.bin"), AsString(PatternBytes(300, 1)));
        EXPECT_EQ(ReadDataFile("Bytecode/Field.bin"), AsString(PatternBytes(90, 2)));
        EXPECT_EQ(ReadDataFile("Data/Stages/Field/Act1.bin"), "act");
    }
}

TEST(GamePack, RefusesAPackThatCannotWorkAndWarnsAboutOneThatMayNot)
{
    // One kobupack run: the folder layout written, the options given, and the status and
    // standard-error line starts expected.
    struct Case {
        const char *name;
        const char *dataFolder;           // under game/; the folder given is game/<dataFolder>
        int32_t config;                   // generation of the configuration written; 0: none
        std::vector<std::string> options; // after the folder and the output
        bool bytecodeBeside;
        int status;
        std::vector<std::string> err; // how the lines of standard error start, in order
        const char *given = nullptr;  // the folder given, when not game/<dataFolder>
    };
    const std::string notWritten = "kobupack: Out.kobu not written";
    const std::string gameConfig = "Data/Game/GameConfig.bin";
    const Case cases[] = {
        {"generation 5 game", "Data", 5, {}, false, 0, {}},
        {"generation 4 game without --generation", "Data", 4, {}, false, 1,
         {"kobupack: " + gameConfig + " is a generation 4 game's configuration, but the pack is generation 5, so the "
                                      "engine would read it as a generation 5 one; pack it with --generation 4",
          notWritten}},
        {"generation 3 game as generation 5", "Data", 3, {"--generation", "5"}, false, 1,
         {"kobupack: " + gameConfig + " is a generation 3 game's configuration, but the pack is generation 5, so the "
                                      "engine would read it as a generation 5 one; pack it with --generation 3",
          notWritten}},
        {"generation 5 game as generation 4", "Data", 5, {"--generation", "4"}, false, 1,
         {"kobupack: " + gameConfig + " is a generation 5 game's configuration, but the pack is generation 4, so the "
                                      "engine would read it as a generation 4 one; pack it with --generation 5",
          notWritten}},
        {"generation 3 configuration as generation 4", "Data", 3, {"--generation", "4"}, false, 0,
         {"kobupack: warning: " + gameConfig + " reads as a generation 3 configuration (its second string is "
                                               "\"Data\"), but the pack is generation 4, and the engine runs it as "
                                               "the pack says; pack it with --generation 3 unless the game is "
                                               "generation 4"}},
        {"generation 4 configuration as generation 3", "Data", 4, {"--generation", "3"}, false, 0,
         {"kobupack: warning: " + gameConfig + " reads as a generation 4 configuration (its second string is not "
                                               "\"Data\"), but the pack is generation 3, and the engine runs it as "
                                               "the pack says; pack it with --generation 4 unless the game is "
                                               "generation 3"}},
        {"no configuration", "Data", 0, {}, false, 0,
         {"kobupack: warning: there is no " + gameConfig +
          ": the game has no configuration unless a mod supplies one"}},
        {"a folder of another name", "Assets", 5, {}, false, 1,
         {"kobupack: the folder \"Assets\" would be stored as \"Assets/...\", but the engine looks for a game's files "
          "under \"Data/\": pack the folder named Data",
          notWritten}},
        {"the folder that holds Data", "Data", 5, {}, false, 1,
         {"kobupack: the folder \"game\" would be stored as \"game/...\", but the engine looks for a game's files "
          "under \"Data/\": pack the folder named Data (",
          notWritten},
         "game"},
        {"a lower-case data folder", "data", 4, {"--generation", "4"}, true, 0, {}},
        {"Bytecode beside a generation 3 game", "Data", 3, {"--generation", "3"}, true, 0,
         {"kobupack: warning: "}},
        {"Bytecode beside a generation 5 game", "Data", 5, {}, true, 0, {"kobupack: warning: "}},
    };

    // Each case runs in a fresh temporary folder, so no pack or file is left over from the case
    // before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("kobu-gamepack");
        const std::string data = std::string("game/") + c.dataFolder;
        WriteWholeFile(data + "/Stages/Field/Act1.bin", "act");
        if (c.config)
            WriteWholeFile(data + "/Game/GameConfig.bin", Config(c.config));
        if (c.bytecodeBeside)
            WriteWholeFile("game/Bytecode/Field.bin", "code");

        std::vector<std::string> args = {c.given ? c.given : data, "Out.kobu"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const PackToolRun run = RunKobupack(args);
        EXPECT_EQ(run.status, c.status);
        // Out.kobu exists exactly when the status is 0, so a refused pack leaves no file behind.
        EXPECT_EQ(fs::exists("Out.kobu"), c.status == 0);

        const std::vector<std::string> lines = OutputLines(run.err);
        ASSERT_EQ(lines.size(), c.err.size()) << run.err;
        // Only the start of each line is compared, so the paths that end some messages need not be
        // spelled out.
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, c.err[i].size()), c.err[i]);
        if (c.status == 0) {
            // The act is always packed, the configuration when one was written, and the bytecode
            // only beside a generation 4 configuration. The lower-case case gives 3 files, "1 of
            // them from" the Bytecode folder.
            const int32_t files = (c.config ? 2 : 1) + (c.bytecodeBeside && c.config == 4 ? 1 : 0);
            EXPECT_EQ(run.out, "kobupack: " + std::to_string(files) + " files written to Out.kobu" +
                                   (files == 3 ? " (1 of them from " + (fs::current_path() / "game/Bytecode").string() +
                                                     ")\n"
                                               : "\n"));
        }
    }

    // What the warnings and errors with a path name say.
    {
        TempDir dir("kobu-gamepack");
        WriteWholeFile("game/Data/Game/GameConfig.bin", Config(3));
        WriteWholeFile("game/Bytecode/Field.bin", "code");
        const std::string bytecode = (fs::current_path() / "game/Bytecode").string();
        // The full text of the warning that bytecode beside a generation 3 game is not packed.
        EXPECT_EQ(RunKobupack({"game/Data", "Out.kobu", "--generation", "3"}).err,
                  "kobupack: warning: " + bytecode + " is not packed: only generation 4 reads bytecode from "
                                                     "\"Bytecode/\" (generation 3 from \"Data/Scripts/Bytecode/\")\n");
        // Packing the parent folder names the Data folder it holds by its absolute path, in
        // parentheses.
        EXPECT_NE(RunKobupack({"game", "Out.kobu"}).err.find("Data (" + (fs::current_path() / "game/Data").string() +
                                                             ")\n"),
                  std::string::npos);
    }
}

TEST(GamePack, AWrongCommandLineGetsTheUsage)
{
    // One folder for all cases, since none of them is expected to write anything.
    TempDir dir("kobu-gamepack");
    // The arguments, and the line that says what is wrong before the usage (none: the usage alone).
    const struct {
        std::vector<std::string> args;
        const char *reason;
    } cases[] = {
        {{}, nullptr},
        {{"Data"}, nullptr},
        {{"Data", "Out.kobu", "More"}, nullptr},
        {{"Data", "Out.kobu", "--generation"}, "kobupack: --generation takes 3, 4 or 5\n"},
        {{"Data", "Out.kobu", "--generation", "6"}, "kobupack: --generation takes 3, 4 or 5, not \"6\"\n"},
        {{"Data", "Out.kobu", "--generation", "7"}, "kobupack: --generation takes 3, 4 or 5, not \"7\"\n"},
        {{"Data", "Out.kobu", "--generation", "44"}, "kobupack: --generation takes 3, 4 or 5, not \"44\"\n"},
        {{"Data", "Out.kobu", "--generation", ""}, "kobupack: --generation takes 3, 4 or 5, not \"\"\n"},
        {{"--compress", "Data", "Out.kobu"}, "kobupack: unknown option \"--compress\"\n"},
        {{"--list"}, nullptr},
        {{"--list", "Out.kobu", "Data", "More"}, nullptr},
        {{"--list", "--scramble", "Out.kobu"}, nullptr},
        {{"Data", "--list", "Out.kobu"}, "kobupack: --list goes first, before the pack\n"},
    };
    for (const auto &c : cases) {
        const PackToolRun run = RunKobupack(c.args);
        // Every wrong command line exits with status 2.
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        const std::string reason = c.reason ? c.reason : "";
        EXPECT_EQ(run.err.substr(0, reason.size()), reason) << run.err;
        // The usage starts right after the reason, so the reason is the only text before it.
        EXPECT_EQ(run.err.find("usage: kobupack <data folder> <output pack>"), reason.size()) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // No case wrote a pack.
    EXPECT_FALSE(fs::exists("Out.kobu"));
}

} // namespace
