// Damaged and oversized legacy data: every reader keeps to its tables, stays in step and logs.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Core/MathTables.hpp"
#include "Core/Storage.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/Parallax.hpp"
#include "Legacy/World/StageFiles.hpp"
#include "Legacy/World/StageLayers.hpp"
#include "fixtures/LegacyConfigWriter.hpp"
#include "fixtures/LegacyStageFolder.hpp"
#include "fixtures/LegacyStageWriters.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

// Fixture for the malformed-data cases: each case starts from an empty configuration state with
// storage, the trig tables and cleared tile layers ready, so no case sees what an earlier one
// loaded.
class LegacyMalformed : public testing::Test {
protected:
    // Called once per case by the test's loop, as well as by the framework, so it must be cheap to
    // repeat: storage is set up only while its temporary pool has no data.
    void SetUp() override
    {
        ResetLegacyConfigState();
        if (!storagePools[PoolTemp].data)
            InitStorage();
        BuildTrigTables();
        // Zeroes every tile layer so a layer the next case's reader skips reads as 0 rather than
        // as the previous case's data.
        memset(Legacy::tileLayers, 0, sizeof(Legacy::tileLayers));
    }
    void TearDown() override { ResetLegacyConfigState(); }
    TempDir dir{"legacymalformed"};
};

// Writes the bytes unchanged as the game configuration and always reads them with the generation 3
// reader.
void LoadConfig(const std::string &bytes)
{
    WriteWholeFile("Data/Game/GameConfig.bin", bytes);
    Legacy::v3::LoadGameConfig("Data/Game/GameConfig.bin");
}

// Builds a mod Game.xml with `count` elements named x0, x1, … each with value 1; for example,
// ("players", "player", 2) gives two player elements inside <game><players>…</players></game>.
std::string ManyElements(const char *section, const char *element, int32_t count)
{
    std::string xml = std::string("<game><") + section + ">";
    for (int32_t i = 0; i < count; ++i)
        xml += std::string("<") + element + " name=\"x" + std::to_string(i) + "\" value=\"1\"/>";
    return xml + "</" + section + "></game>";
}

struct MalformedCase {
    const char *name;
    // Receives the active mod root, where a case may place a Game.xml.
    std::function<void(const std::string &root)> run;
    std::function<void()> check;
    // Left null when the case makes no demand on the log.
    const char *logged = nullptr; // a text the log must hold
};

} // namespace

TEST_F(LegacyMalformed, EveryCaseStaysInsideItsTables)
{
    const MalformedCase cases[] = {
        {"300 player names",
         [](const std::string &root) {
             LegacyConfigData data;
             // 255 names from the file plus 45 from the mod make 300; only 16 are kept, so P16 is
             // the first one dropped, and the stage list read after the names must still come out
             // as "After".
             for (int32_t p = 0; p < 255; ++p)
                 data.players.push_back("P" + std::to_string(p));
             data.stageLists[0] = {{"F", "1", "After", 0}};
             AddLegacyMod(root, "Players", ManyElements("players", "player", 45).c_str());
             LoadConfig(WriteLegacyGameConfig(data));
         },
         [] {
             EXPECT_EQ(Legacy::playerNameCount, 16);
             EXPECT_STREQ(sceneList[0].name, "After");
         },
         "WARNING: player \"P16\" dropped"},
        {"a string past the file end",
         [](const std::string &) {
             // The leading byte announces a string longer than the 11 characters that follow, so
             // the reader has to stop at the file's end and keep what it has.
             LoadConfig(std::string("\xC8Short title", 12));
         },
         [] {
             EXPECT_STREQ(gameTitle.title, "Short title");
             EXPECT_EQ(sceneList.size(), 1u);
         }},
        {"300 variables",
         [](const std::string &root) {
             LegacyConfigData data;
             // The file fills 255 variables (v0 to v254), leaving one slot for the mod: x0 takes
             // index 255 with value 1, bringing the count to 256, and x1 is dropped, so looking it
             // up yields 0.
             for (int32_t v = 0; v < 255; ++v)
                 data.variables.push_back({"v" + std::to_string(v), v});
             AddLegacyMod(root, "Variables", ManyElements("variables", "variable", 45).c_str());
             LoadConfig(WriteLegacyGameConfig(data));
         },
         [] {
             EXPECT_EQ(Legacy::globalVariableCount, 256);
             EXPECT_EQ(Legacy::GetGlobalVariableByName("v254"), 254);
             EXPECT_EQ(Legacy::GetGlobalVariableByName("x0"), 1);
             EXPECT_EQ(Legacy::GetGlobalVariableByName("x1"), 0);
         },
         "WARNING: global variable \"x1\" dropped"},
        {"palette bank 9 and (99999999999,0,0)",
         [](const std::string &root) {
             // Bank 9 does not exist, so its colours are skipped with a warning, while the
             // oversized red in bank 0 must be limited: 0xF800 is full red with no green or blue
             // in RGB565.
             AddLegacyMod(root, "Palette", R"(<game><palette><color bank="9" index="0" r="1" g="2" b="3"/>
                 <colors bank="9">#FFFFFF</colors><colors bank="0" start="3">(99999999999,0,0)</colors></palette></game>)");
             Legacy::v4::ApplyModGameXml(true);
         },
         [] { EXPECT_EQ(Legacy::palettes.banks[0][3], 0xF800); },
         "WARNING: [MOD] Game.xml palette bank 9 does not exist"},
        {"chunk 0xFFFF",
         [](const std::string &) {
             LegacyActData act;
             act.xSize = 2;
             act.ySize = 1;
             // A 2 by 1 chunk layout whose first chunk is 0xFFFF: lookups there give -1 and an
             // empty floor tile, while chunk 511 still maps to 511 * 64 at floor entry 8.
             act.layout = {0xFFFF, 511};
             WriteLegacyStageFolder("Zone", "1", {.act = WriteLegacyAct(act)});
             Legacy::v3::LoadActLayout();
             Legacy::Build3DFloorTileMap(0);
         },
         [] {
             EXPECT_EQ(Legacy::tileLayers[0].layout[0], 0xFFFF);
             EXPECT_EQ(Legacy::LayerChunkAt(Legacy::tileLayers[0], 0, 0), -1);
             EXPECT_EQ(Legacy::LayerTileAt(Legacy::tileLayers[0], 10, 10), -1);
             EXPECT_EQ(Legacy::floorTileMap3D[0], Legacy::FLOOR_TILE_EMPTY);
             EXPECT_EQ(Legacy::floorTileMap3D[8], 511 * 64);
         }},
        {"20 background layers",
         [](const std::string &) {
             LegacyBackgroundsData data;
             for (int32_t l = 0; l < 20; ++l)
                 data.layers.push_back({1, 1, (uint8_t)(1 + l % 4), 256, 0, "", {(uint16_t)(l + 1)}});
             data.generation = 4;
             WriteLegacyStageFolder("Zone", "1", {.backgrounds = WriteLegacyBackgrounds(data)});
             Legacy::v4::LoadStageBackgrounds();
         },
         [] {
             EXPECT_EQ(Legacy::tileLayers[8].layout[0], 8);
             EXPECT_EQ(Legacy::tileLayers[0].layout[0], 0);
         },
         "layers past 8 are dropped"},
        {"a 40000-entry line-scroll stream",
         [](const std::string &) {
             std::vector<uint8_t> entries(40000);
             for (size_t i = 0; i < entries.size(); ++i)
                 entries[i] = (uint8_t)(i % 7 == 0 ? 3 : i % 5);
             LegacyBackgroundsData data;
             data.layers = {{1, 1, 1, 256, 0, EncodeLineScroll(entries), {77}}, {1, 1, 2, 256, 0, "", {88}}};
             WriteLegacyStageFolder("Zone", "1", {.backgrounds = WriteLegacyBackgrounds(data)});
             Legacy::v3::LoadStageBackgrounds();
         },
         [] {
             EXPECT_EQ(Legacy::tileLayers[1].lineScroll[32766], (uint8_t)(32766 % 7 == 0 ? 3 : 32766 % 5));
             // A layout read after the long stream equal to 77 shows the reader consumed the whole
             // stream rather than stopping at the table's end.
             EXPECT_EQ(Legacy::tileLayers[1].layout[0], 77); // the reader stayed in step
             EXPECT_EQ(Legacy::tileLayers[2].layout[0], 88);
             EXPECT_EQ(Legacy::tileLayers[2].Type, 2);
         }},
        {"a stream cut before FF FF",
         [](const std::string &) {
             LegacyBackgroundsData data;
             // Per the checks, FF starts a run of 3s covering entries 2 to 9, and 4 follows at
             // entry 10; cutting 32 bytes removes the stream's end and the layout, which stays 0.
             data.layers = {{4, 4, 1, 256, 0, std::string("\x01\x02\xFF\x03\x09\x04", 6), {}}};
             std::string bytes = WriteLegacyBackgrounds(data);
             bytes.resize(bytes.size() - 32); // the layout and the stream's end are missing
             WriteLegacyStageFolder("Zone", "1", {.backgrounds = bytes});
             Legacy::v3::LoadStageBackgrounds();
         },
         [] {
             const Legacy::TileLayer &layer = Legacy::tileLayers[1];
             EXPECT_EQ(layer.lineScroll[0], 1);
             EXPECT_EQ(layer.lineScroll[1], 2);
             EXPECT_EQ(layer.lineScroll[2], 3);
             EXPECT_EQ(layer.lineScroll[9], 3);
             EXPECT_EQ(layer.lineScroll[10], 4);
             EXPECT_EQ(layer.layout[0], 0);
         }},
        {"1300 act objects",
         [](const std::string &) {
             LegacyActData act;
             act.generation = 4;
             // 1300 objects is more than the table holds; the check only requires slot 1183 to
             // receive a type 1 object.
             act.objects.assign(1300, LegacyActObject{1, 0, 0, 0, 0x7FFF});
             WriteLegacyStageFolder("Zone", "1", {.act = WriteLegacyAct(act)});
             Legacy::v4::ClearEntities();
             Legacy::v4::LoadActLayout();
         },
         [] { EXPECT_EQ(Legacy::v4::entityList4[1183].type, 1); },
         "WARNING: object count 1300 exceeds the object limit"},
        {"truncated masks",
         [](const std::string &) {
             LegacyMaskRecord solid;
             solid.solid = 0xFFFF;
             solid.flags = 3;
             solid.heights[0] = 5;
             std::vector<std::vector<LegacyMaskRecord>> records(3, {solid, solid});
             std::string bytes = WriteLegacyCollisionMasks(records, 3);
             // Cuts 20 bytes off the end; entries the shortened file no longer holds must read 64,
             // both in the partly cut mask 0 and in the wholly cut mask 1.
             bytes.resize(bytes.size() - 20);
             WriteLegacyStageFolder("Zone", "1", {.collisionMasks = bytes});
             Legacy::LoadStageCollisionMasks();
         },
         [] {
             EXPECT_EQ(Legacy::collisionMasks[0].floorMasks[16 * 1], 5);
             EXPECT_EQ(Legacy::collisionMasks[0].flags[2], 3);
             EXPECT_EQ(Legacy::collisionMasks[0].floorMasks[16 * 2], 64); // its solidity bytes are cut
             EXPECT_EQ(Legacy::collisionMasks[1].floorMasks[16 * 2], 64); // cut entirely
             EXPECT_EQ(Legacy::collisionMasks[1].floorMasks[16 * 1023 + 15], 64);
         }},
        {"deformation table 7, wavelength 0, offset 570 with count 20",
         [](const std::string &) {
             memset(Legacy::deformationData, 0, sizeof(Legacy::deformationData));
             // Table 7 and a wavelength of 0 must write nothing, and an offset of 570 with a count
             // of 20 must not write entry 575.
             Legacy::SetLayerDeformation(7, 64, 10, 0, 0, 0);
             Legacy::SetLayerDeformation(0, 0, 10, 0, 0, 0);
             Legacy::SetLayerDeformation(3, 64, 10, 1, 570, 20);
         },
         [] {
             EXPECT_EQ(Legacy::deformationData[0][10], 0);
             EXPECT_EQ(Legacy::deformationData[3][575], 0);
         }},
    };

    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the state before each case, and the LogWatch is created afterwards, so the text
        // searched holds only this case's log.
        SetUp();
        LogWatch log;
        c.run(dir.Path());
        c.check();
        if (c.logged) {
            EXPECT_NE(log.Text().find(c.logged), std::string::npos);
        }
    }
}
