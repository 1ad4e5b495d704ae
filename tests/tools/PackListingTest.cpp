// kobupack --list: a pack's header and entries, named where the tool knows the path, and the same
// verdict on a damaged pack as the engine's loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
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

// Builds a configuration's bytes for a generation: 5 goes through the generation 5 writer with
// default data, and any other number goes through the legacy writer with that generation set. The
// string is then copied into bytes for the pack builders.
std::vector<uint8_t> Config(int32_t generation)
{
    std::string bytes;
    if (generation == 5) {
        bytes = WriteGameConfig(GameConfigData{});
    }
    else {
        LegacyConfigData data;
        data.generation = generation;
        bytes = WriteLegacyGameConfig(data);
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Rebuilds one listing row as the tool is expected to print it: the hash, then the offset and size
// right-aligned in ten columns each, then "scrambled" or "plain" padded to nine, then the path.
std::string EntryLine(const char *hash, uint32_t offset, int32_t size, bool scrambled, const char *path)
{
    char line[256];
    snprintf(line, sizeof(line), "%s %10u %10d  %-9s  %s", hash, offset, size, scrambled ? "scrambled" : "plain", path);
    return line;
}

// Packs four files with generation 4, so the Bytecode folder beside Data is packed as well, then
// lists the pack plain and scrambled, once with the data folder and once without it.
TEST(PackListing, ListsEveryEntryNamedWhereThePathIsKnown)
{
    TempDir dir("kobu-packlist");
    const std::vector<uint8_t> config = Config(4);
    WriteWholeFile("game/Data/Game/GameConfig.bin", AsString(config));
    WriteWholeFile("game/Data/Stages/Field/Act1.bin", "act");
    WriteWholeFile("game/Bytecode/GlobalCode.bin", "global");
    WriteWholeFile("game/Bytecode/Field.bin", "field");
    const char *const configHash = "47289ad44141265aa11986639e281b32";    // MD5 of "data/game/gameconfig.bin"
    const char *const globalCodeHash = "50d8352e5d48b4d1999ee5823f87ebfc"; // MD5 of "bytecode/globalcode.bin"
    // The configuration's row is expected first, so its data starts right after the 8-byte header
    // and the four table rows.
    const uint32_t firstOffset = DATAPACK_HEADER_SIZE + 4 * DATAPACK_ENTRY_SIZE;

    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble ? "scrambled" : "plain");
        std::vector<std::string> pack = {"game/Data", "Data.kobu", "--generation", "4"};
        if (scramble)
            pack.push_back("--scramble");
        ASSERT_EQ(RunKobupack(pack).status, 0);
        // The header line carries the generation, the file count and the pack's whole size as read
        // from disk.
        const std::string header = "Data.kobu: generation 4, 4 files, " + std::to_string(fs::file_size("Data.kobu")) +
                                   " bytes";

        // Named from the folder given: the data folder's files, then the Bytecode folder's.
        PackToolRun run = RunKobupack({"--list", "Data.kobu", "game/Data"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        std::vector<std::string> lines = OutputLines(run.out);
        // Six lines: the header, the column titles and the four entries.
        ASSERT_EQ(lines.size(), 6u) << run.out;
        EXPECT_EQ(lines[0], header);
        EXPECT_EQ(lines[1], "hash                                 offset       size  stored     path");
        EXPECT_EQ(lines[2], EntryLine(configHash, firstOffset, (int32_t)config.size(), scramble,
                                      "Data/Game/GameConfig.bin"));
        // Only the path at the end of each later row is compared, in the order listed here.
        const char *const paths[] = {"Data/Stages/Field/Act1.bin", "Bytecode/Field.bin", "Bytecode/GlobalCode.bin"};
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(lines[3 + i].substr(lines[3 + i].size() - strlen(paths[i])), paths[i]);

        // Without a folder only the names the engine always asks for.
        run = RunKobupack({"--list", "Data.kobu"});
        EXPECT_EQ(run.status, 0);
        lines = OutputLines(run.out);
        ASSERT_EQ(lines.size(), 6u) << run.out;
        // Without the folder, the fixed path is still named: 26 is two spaces plus the 24
        // characters of Data/Game/GameConfig.bin. The act and the Field bytecode have no known
        // name and end in "?".
        EXPECT_EQ(lines[2].substr(lines[2].size() - 26), "  Data/Game/GameConfig.bin");
        EXPECT_EQ(lines[3].substr(lines[3].size() - 3), "  ?");
        EXPECT_EQ(lines[4].substr(lines[4].size() - 3), "  ?");
        // GlobalCode.bin is named from the tool's fixed paths. Its row comes last, and the row
        // starts with the 32 hex digits of its hash.
        EXPECT_EQ(lines[5].substr(0, 32), globalCodeHash);
        EXPECT_EQ(lines[5].substr(lines[5].size() - 25), "  Bytecode/GlobalCode.bin");
    }
}

// Damages one part of a good generation 5 pack at a time. Each case checks the exit status,
// standard error, the rows listed, and that the engine's own LoadDataPack agrees on whether the
// pack loads.
TEST(PackListing, ADamagedPackGetsTheEngineLoadersVerdict)
{
    // A generation 5 pack of two plain files: the table's rows at 8 and 32, the data from 56.
    std::vector<uint8_t> good;
    ASSERT_TRUE(BuildPackImage({{"Data/Game/GameConfig.bin", Config(5)}, {"Data/Other.bin", PatternBytes(10, 0)}}, '5',
                               &good));
    // Start of the second table row: 8 + 24 = 32. Within a row, the offset sits at +16 and the
    // size at +20.
    const size_t row1 = DATAPACK_HEADER_SIZE + DATAPACK_ENTRY_SIZE;
    // Writes value little-endian, low byte first.
    auto put32 = [](std::vector<uint8_t> &image, size_t at, uint32_t value) {
        for (int32_t i = 0; i < 4; ++i)
            image[at + i] = (uint8_t)(value >> (8 * i));
    };
    // Other.bin's 10 bytes are the last in the image.
    const uint32_t otherOffset = (uint32_t)good.size() - 10;
    const std::string refused = ": the engine does not load this pack";

    struct Case {
        const char *name;
        std::function<void(std::vector<uint8_t> &)> damage;
        bool loads;                    // the engine loads the pack, and the listing ends well
        std::vector<std::string> err;  // standard error's lines
        size_t rows;                   // entries listed
    };
    // Byte 5 is the generation character ('x' is 120), and bytes 6 and 7 hold the file count.
    // Copying 16 bytes from row 0 over row 1 repeats its hash. A size of 11 puts the 10-byte
    // Other.bin one byte past the end. A pack that starts with "KOBU" but is damaged still lists
    // the rows that fit.
    const Case cases[] = {
        {"undamaged", [](std::vector<uint8_t> &) {}, true, {}, 2},
        {"another signature", [](std::vector<uint8_t> &image) { image[0] = 'P'; }, false,
         {"kobupack: Bad.kobu is not a data pack (it does not start with KOBU)"}, 0},
        {"seven bytes", [](std::vector<uint8_t> &image) { image.resize(7); }, false,
         {"kobupack: Bad.kobu is not a data pack (it does not start with KOBU)"}, 0},
        {"empty file", [](std::vector<uint8_t> &image) { image.clear(); }, false,
         {"kobupack: Bad.kobu is not a data pack (it does not start with KOBU)"}, 0},
        {"table past the end", [](std::vector<uint8_t> &image) { image[6] = 200; }, false,
         {"kobupack: the file table of 200 entries reaches past the end of the file, which has room for " +
          std::to_string((good.size() - 8) / 24) + refused},
         (good.size() - 8) / 24},
        {"more files than the engine holds",
         [](std::vector<uint8_t> &image) {
             // 5000 is 0x1388, so 0x88 goes to byte 6 and 0x13 to byte 7. The resize makes room
             // for all 5000 rows, so only the count limit can refuse the pack.
             image[6] = 5000 & 0xFF;
             image[7] = 5000 >> 8;
             image.resize(8 + 5000 * 24);
         },
         false, {"kobupack: the header counts 5000 files, more than the 4096 the engine holds" + refused}, 5000},
        {"entry past the end", [&](std::vector<uint8_t> &image) { put32(image, row1 + 20, 11); }, false,
         {"kobupack: entry 1 (offset " + std::to_string(otherOffset) + ", size 11) reaches past the end of the file" +
          refused},
         2},
        {"offset and size at their limits",
         [&](std::vector<uint8_t> &image) {
             // The expected message prints the offset in full, but the size as 2147483647, the
             // signed 32-bit maximum.
             put32(image, row1 + 16, 0xFFFFFFFFu);
             put32(image, row1 + 20, 0xFFFFFFFFu);
         },
         false,
         {"kobupack: entry 1 (offset 4294967295, size 2147483647) reaches past the end of the file" + refused}, 2},
        {"a hash stored twice", [](std::vector<uint8_t> &image) { std::copy_n(&image[8], 16, &image[row1]); }, true,
         {"kobupack: warning: entry 1 has the lookup hash of entry 0: the engine never reads it"}, 2},
        {"an unknown generation", [](std::vector<uint8_t> &image) { image[5] = 'x'; }, true,
         {"kobupack: warning: the header's generation character (byte 120) is not 3, 4 or 5: the engine keeps the "
          "generation it has, 5 at start-up"},
         2},
        {"no files", [](std::vector<uint8_t> &image) { image[6] = 0; }, true,
         {"kobupack: warning: there is no Data/Game/GameConfig.bin: the game has no configuration unless a mod "
          "supplies one"},
         0},
    };

    // Each case gets a fresh temp folder and DataFileScope, and damages its own copy of the good
    // image.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("kobu-packlist");
        DataFileScope scope;
        std::vector<uint8_t> image = good;
        c.damage(image);
        WriteWholeFile("Bad.kobu", AsString(image));

        const PackToolRun run = RunKobupack({"--list", "Bad.kobu"});
        EXPECT_EQ(run.status, c.loads ? 0 : 1);
        EXPECT_EQ(OutputLines(run.err), c.err);
        // Output lines minus the header and the column titles. Empty output, as in the signature
        // cases, counts as zero.
        const size_t listed = run.out.empty() ? 0 : OutputLines(run.out).size() - 2;
        EXPECT_EQ(listed, c.rows);
        EXPECT_EQ(LoadDataPack("Bad.kobu", false) != 0, c.loads);
    }

    // The exact error of the last call shows that the folder argument is checked before the pack
    // is opened.
    TempDir dir("kobu-packlist");
    const PackToolRun missing = RunKobupack({"--list", "Missing.kobu"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "kobupack: cannot open Missing.kobu\n");
    EXPECT_EQ(RunKobupack({"--list", "Missing.kobu", "no such folder"}).err, "kobupack: not a folder: no such folder\n");
}

// Pairs configurations with header generations, plain and scrambled. A scrambled pack passes only
// if the tool descrambles the configuration's head before reading its generation.
TEST(PackListing, ChecksTheHeadersGenerationAgainstThePlainConfiguration)
{
    struct Case {
        int32_t config;
        char header;
        const char *error; // the start of the error line; null: none
    };
    const Case cases[] = {
        {5, '5', nullptr},
        {5, '4', "kobupack: Data/Game/GameConfig.bin is a generation 5 game's configuration, but the pack is generation 4"},
        {3, '3', nullptr},
        {3, '5', "kobupack: Data/Game/GameConfig.bin is a generation 3 game's configuration, but the pack is generation 5"},
        {4, '5', "kobupack: Data/Game/GameConfig.bin is a generation 4 game's configuration, but the pack is generation 5"},
    };
    TempDir dir("kobu-packlist");
    for (const Case &c : cases) {
        for (bool scrambled : {false, true}) {
            SCOPED_TRACE(std::to_string(c.config) + " in a pack of " + c.header + (scrambled ? ", scrambled" : ""));
            WriteTestPack("Game.kobu", {{"Data/Game/GameConfig.bin", Config(c.config), scrambled}}, c.header);
            const PackToolRun run = RunKobupack({"--list", "Game.kobu"});
            EXPECT_EQ(run.status, c.error ? 1 : 0);
            if (c.error)
                EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
            else
                EXPECT_EQ(run.err, "");
        }
    }
}

} // namespace
