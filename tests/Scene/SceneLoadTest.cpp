/*
 * Tests scene loading through the three calls a frame makes: LoadScene, LoadSceneFile and
 * StartObjects. The registry holds a test class "Counter", and the scene list has rows that share
 * stage folders. Each test starts from ResetStageState, registers Counter with callbacks that bump
 * file-level counters, and writes a stage configuration for folder "Zone" that lists Counter. The
 * tests then write scene files or unusable configurations and check class counts, static blocks,
 * log lines, the default camera and palette rows. The counters are file-scope variables because
 * the registered callbacks are plain functions that capture nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/EngineStates.hpp"
#include "Graphics/Screens.hpp"
#include "Scene/Cameras.hpp"
#include "Scene/SceneFile.hpp"
#include "Scene/StageConfig.hpp"
#include "Scene/StageTestSupport.hpp"
#include "fixtures/PackFixture.hpp"
#include "support/TempDir.hpp"

namespace {

// Counter's static block layout; its size is passed as the static size, so the block has room for
// the loads field after the base Object.
struct ObjectCounter {
    Object base;
    int32_t loads;
};

// Set through the pointer handed to RegisterObjectFunctions: non-null once a stage listing Counter
// loads, and null again after a stage without a usable configuration loads.
ObjectCounter *counterStatics = nullptr;
int32_t createdSlots = 0;

void CounterStageLoad() { counterStatics->loads++; }
// Sums the slot of every create call, so one number checks which slots were filled: entities at 64
// and 65 give 129.
void CounterCreate(void *) { createdSlots += sceneInfo.entitySlot; }

class SceneLoad : public testing::Test {
protected:
    void SetUp() override
    {
        ResetStageState();
        counterStatics = nullptr;
        createdSlots = 0;
        // Registered after the reset, so Counter follows the built-in classes; the KOBU_LEGACY
        // build takes one more callback argument, passed empty here.
        RegisterObjectFunctions((void **)&counterStatics, "Counter", (int32_t)sizeof(Entity),
                                (int32_t)sizeof(ObjectCounter), {}, {}, {}, {}, CounterCreate, CounterStageLoad, {}, {},
                                {}
#if KOBU_LEGACY
                                ,
                                {}
#endif
        );
        // Cat holds list positions 0-3 and Other holds 4. Positions 0 and 1 share folder "Zone",
        // so loading 1 after 0 is a same-stage reload. Position 2 uses "Far", which has no
        // configuration unless a test writes one. Position 3 climbs out of the data folder.
        SetSceneList({{"Cat", "One", "Zone", "1", 1}, {"Cat", "Two", "Zone", "2", 2}, {"Cat", "Away", "Far", "1", 3},
                      {"Cat", "Escape", "../../etc", "1", 1}, {"Other", "Solo", "Zone", "1", 1}});
        StageConfigData data;
        data.objects = {"Counter"};
        // Only Zone gets a configuration; with the two built-in classes, its single entry gives a
        // class count of 3.
        WriteDataFile(StagePath("Zone", "StageConfig.bin"), WriteStageConfig(data));
    }
    void TearDown() override
    {
        ClearEntities();
        ResetStageState();
    }

    // The frame step's load: the three steps in order.
    static void LoadFrame(uint16_t listPos)
    {
        // LoadScene reads sceneInfo.listPos, so it must be set before the three steps run.
        sceneInfo.listPos = listPos;
        LoadScene();
        LoadSceneFile();
        StartObjects();
    }

    TempDir dir{"sceneload"};
    DataFileScope files;
};

TEST_F(SceneLoad, SameFolderReloadsAndKeepsStaticBlocks)
{
    LogWatch log;
    LoadFrame(0);
    EXPECT_TRUE(log.Has("Loading Scene \"Cat - One\" with filter 1"));
    ASSERT_NE(counterStatics, nullptr);
    EXPECT_EQ(counterStatics->loads, 1);
    EXPECT_EQ(sceneInfo.classCount, 3);
    EXPECT_EQ(sceneInfo.filter, 1);

    // Position 1 shares Zone, so the stage is reloaded rather than loaded. Counter's stage load
    // runs on the block the first load left, taking loads from 1 to 2.
    LoadFrame(1);
    EXPECT_TRUE(log.Has("Reloading Scene \"Cat - Two\" with filter 2"));
    ASSERT_NE(counterStatics, nullptr);
    EXPECT_EQ(counterStatics->loads, 2); // the same block, as the first scene left it
    EXPECT_EQ(sceneInfo.filter, 2);
    EXPECT_STREQ(currentFolder, "Zone");

    // A hard reset forces a full load of the same folder. The block is made afresh, so loads
    // counts only this load, and the load clears the flag.
    hardResetFlag = 1;
    LogWatch afterReset;
    LoadFrame(1);
    EXPECT_TRUE(afterReset.Has("Loading Scene \"Cat - Two\" with filter 2"));
    EXPECT_EQ(afterReset.Text().find("Reloading"), std::string::npos);
    ASSERT_NE(counterStatics, nullptr);
    EXPECT_EQ(counterStatics->loads, 1); // a fresh block
    EXPECT_EQ(hardResetFlag, 0);
}

TEST_F(SceneLoad, StagesWithoutAUsableConfigurationFallBackToTheBuiltInClasses)
{
    // Far gets a four-byte file with a wrong signature; position 3 names a folder that is refused.
    WriteDataFile(StagePath("Far", "StageConfig.bin"), std::string("NOPE", 4));
    struct Case {
        const char *name;
        uint16_t listPos;
    } cases[] = {{"wrong signature", 2}, {"folder outside the data folder", 3}};

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loading Zone first gives Counter a block, so each case can check that the block is
        // dropped when the next stage lacks a usable configuration.
        LoadFrame(0);
        ASSERT_NE(counterStatics, nullptr);

        LoadFrame(c.listPos);
        // Only the two built-in classes remain, with the dev output class at number 1.
        EXPECT_EQ(sceneInfo.classCount, 2);
        EXPECT_EQ(counterStatics, nullptr); // the old class's block is gone, and nothing reads it
        ASSERT_NE(defaultObjectStatics, nullptr);
        ASSERT_NE(devOutputStatics, nullptr);
        EXPECT_EQ(devOutputStatics->classID, 1);
        EXPECT_EQ(sceneInfo.state, EngineStateRunScene);

        // The scene runs: a running frame updates and draws with the built-in classes alone.
        StepEngineFrame();
        EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
        EXPECT_EQ(counterStatics, nullptr);
    }
}

TEST_F(SceneLoad, StartObjectsCreatesPlacedEntitiesAndAddsADefaultCamera)
{
    SceneFileData data;
    SceneClass counter;
    counter.name = "Counter";
    // Two Counter entities, which the loader puts in slots 64 and 65 (64 + 65 = 129); the entity
    // in slot 64 gets interaction set.
    counter.entities = {{0, 0, 0, {}}, {1, 0, 0, {}}};
    data.classes = {counter};
    WriteDataFile(StagePath("Zone", "Scene1.bin"), WriteSceneFile(data));
    // The default camera's offset is half the screen in 16.16 fixed point: 320 by 240 gives 160 <<
    // 16 by 120 << 16.
    SetScreenDimensions(&screens[0], 320, 240);

    LoadFrame(0);
    EXPECT_EQ(createdSlots, 64 + 65);
    EXPECT_EQ(EntityAt(64)->interaction, 1);
    EXPECT_EQ(sceneInfo.state, EngineStateRunScene);
    EXPECT_EQ(sceneInfo.createSlot, TEMP_ENTITY_START);
    // The scene places no camera, so StartObjects adds one that follows screen 0's position.
    ASSERT_EQ(cameraCount, 1);
    EXPECT_EQ(cameras[0].targetPos, &screens[0].position);
    EXPECT_EQ(cameras[0].offset.x, 160 << 16);
    EXPECT_EQ(cameras[0].offset.y, 120 << 16);
    EXPECT_EQ(cameras[0].worldRelative, 0);
}

TEST_F(SceneLoad, AClassWithoutRoomForItsStaticBlockStaysOutUntilTheStageLoadsAgain)
{
    static Object *giantStatics = nullptr;
    static int32_t giantCalls = 0;
    giantStatics = nullptr;
    giantCalls = 0;
    // Giant's static size equals the whole stage pool, so it never gets a block; every callback it
    // has bumps giantCalls, which must stay 0.
    RegisterObjectFunctions((void **)&giantStatics, "Giant", (int32_t)sizeof(Entity),
                            (int32_t)storagePoolSizes[PoolStage], {}, {}, {}, {}, [](void *) { ++giantCalls; },
                            [] { ++giantCalls; }, {}, {}, {}
#if KOBU_LEGACY
                            ,
                            [](Object *) { ++giantCalls; }
#endif
    );
    StageConfigData stage;
    // Giant is listed before Counter. Its place keeps number 2 but resolves to nothing, so
    // FindObject gives 0 for Giant and 3 for Counter.
    stage.objects = {"Giant", "Counter"};
    WriteDataFile(StagePath("Zone", "StageConfig.bin"), WriteStageConfig(stage));
    SceneFileData scene;
    SceneClass giant;
    giant.name = "Giant";
    giant.entities = {{0, 0, 0, {}}};
    scene.classes = {giant};
    WriteDataFile(StagePath("Zone", "Scene1.bin"), WriteSceneFile(scene));
    WriteDataFile(StagePath("Zone", "Scene2.bin"), WriteSceneFile(scene));
    const std::string line = "StageConfig: no room for the static block of \"Giant\"";

    // A stage change, a reload of the same stage, a forced stage change.
    const struct {
        const char *name;
        uint16_t listPos;
        bool hardReset;
        bool logged;
    } loads[] = {{"stage change", 0, false, true}, {"same stage", 1, false, false}, {"hard reset", 1, true, true}};
    for (const auto &load : loads) {
        SCOPED_TRACE(load.name);
        hardResetFlag = load.hardReset;
        LogWatch log;
        LoadFrame(load.listPos);
        EXPECT_EQ(log.Text().find(line) != std::string::npos, load.logged) << log.Text();
        EXPECT_EQ(giantStatics, nullptr);
        EXPECT_EQ(FindObject("Giant"), 0);
        EXPECT_EQ(FindObject("Counter"), 3);
        ASSERT_NE(counterStatics, nullptr);
        EXPECT_EQ(counterStatics->base.classID, 3);
        // No entity of class 2, Giant's place in the list, is created from the scene file.
        EXPECT_EQ(GetEntityCount(2, false), 0);
        StepEngineFrame();
        EXPECT_EQ(giantCalls, 0);
    }
}

TEST_F(SceneLoad, SetSceneSelectsByName)
{
    // Other is category 1, and its only scene sits at list position 4.
    SetScene("Other", "Solo");
    EXPECT_EQ(sceneInfo.activeCategory, 1);
    EXPECT_EQ(sceneInfo.listPos, 4);

    SetScene("Cat", "Two");
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_EQ(sceneInfo.listPos, 1);

    // An unknown scene in a known category selects that category's first scene.
    SetScene("Cat", "Missing");
    EXPECT_EQ(sceneInfo.listPos, 0); // the category's first scene

    // An unknown category selects category 0 and its first scene.
    SetScene("Nowhere", "Two");
    EXPECT_EQ(sceneInfo.activeCategory, 0);
    EXPECT_EQ(sceneInfo.listPos, 0);
}

TEST_F(SceneLoad, ANewSceneDrawsItsScreenRowsWithBankZeroAndWithoutATintTable)
{
    // Screen 0 is 224 rows tall, so rows 0-223 belong to it and row 224 lies below it.
    SetScreenDimensions(&screens[0], 424, 224);
    static uint16_t table[65536] = {};
    for (uint16_t listPos : {(uint16_t)0, (uint16_t)1, (uint16_t)2}) { // a stage change, a same-stage reload, a missing stage
        SCOPED_TRACE(listPos);
        // Before each load, every row is set to bank 3 and a tint table is installed, so the
        // checks show what the load reset.
        SetActivePalette(3, 0, PALETTE_LINE_COUNT);
        SetLookupTable(table);
        LoadFrame(listPos);
        EXPECT_EQ(tintLookupTable, nullptr);
        EXPECT_EQ(activePaletteLines[0], 0);
        EXPECT_EQ(activePaletteLines[223], 0);
        EXPECT_EQ(activePaletteLines[224], 3) << "rows below screen 0 keep their bank";
    }
    // Restores the 240-row height and clears the banks so later tests do not inherit this test's
    // rows.
    SetScreenDimensions(&screens[0], 424, 240);
    memset(activePaletteLines, 0, sizeof(activePaletteLines));
}

TEST_F(SceneLoad, StageNamesThatLeaveTheDataFolderAreRefused)
{
    const struct {
        const char *name;
        bool safe;
    } cases[] = {{"Zone", true}, {"Zone/Act1", true}, {"..", false}, {"a/../..", false},
                 {"a\\..\\b", false}, {"..x", true}, {"", true}};
    for (const auto &c : cases)
        EXPECT_EQ(StageNameIsSafe(c.name), c.safe) << c.name;
}

} // namespace
