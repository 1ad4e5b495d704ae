// A game whose class cannot get its static block, run headless through start-up and scene frames:
// the class is left out of the scene and everything else runs. The game's library and the mod's
// are tests/libs/BigStaticsLogic.cpp and BigStaticsMod.cpp.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "libs/BigStaticsProbe.hpp"
#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/MainLoop.hpp"
#include "Core/Storage.hpp"
#include "Mods/ModServices.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"
#include "Scene/Entity.hpp"
#include "Scene/Object.hpp"
#include "Scene/SceneInfo.hpp"
#include "fixtures/ModFolderWriter.hpp"
#include "fixtures/SceneWriters.hpp"
#include "support/EngineRun.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace Headless = Platform::Headless;

const std::string testLibDir = KOBU_TEST_LIB_DIR;

// The game's folder: its library as Game.so, its settings and a loose data folder with one scene.
// The stage lists Giant, then Keeper; the scene file places two Giants after one Keeper, each
// class with an attribute of its own.
void WriteGame(bool withMod)
{
    fs::copy_file(testLibDir + "/BigStaticsLogic.so", "Game.so");
    WriteWholeFile("Settings.ini", "[Game]\ngameLogic=Game\ndataFile=Data.kobu\n");

    GameConfigData config;
    config.categories = {{"Test", {{"Big", "Big", "1", 1}}}};
    ASSERT_TRUE(WriteDataFile("Data/Game/GameConfig.bin", WriteGameConfig(config)));

    StageConfigData stage;
    stage.objects = {"Giant", "Keeper"};
    ASSERT_TRUE(WriteDataFile("Data/Stages/Big/StageConfig.bin", WriteStageConfig(stage)));

    SceneFileData scene;
    SceneClass defaultObject{":DefaultObject:", {}, -1, {}, -1};
    SceneClass keeper{"Keeper", {{"value", SceneInt32}}, -1, {{0, 100 << 16, 50 << 16, {SceneValue(7)}}}, -1};
    SceneClass giant{"Giant", {{"value", SceneInt32}}, -1, {{1, 0, 0, {SceneValue(1)}}, {2, 0, 0, {SceneValue(2)}}}, -1};
    scene.classes = {defaultObject, keeper, giant};
    ASSERT_TRUE(WriteDataFile("Data/Stages/Big/Scene1.bin", WriteSceneFile(scene)));

    if (withMod) {
        WriteModFolder("mods", "Big", {{"Name", "Big statics"}, {"ModID", "BigMod"}, {"LogicFile", "BigStaticsMod"}});
        fs::copy_file(testLibDir + "/BigStaticsMod.so", "mods/Big/BigStaticsMod.so");
        WriteModList("mods", {{"Big", "y"}});
    }
}

// The registry record of a class by name.
const ObjectClass *RegisteredClass(const char *name)
{
    const HashMD5 hash = HashName(name);
    for (int32_t c = 0; c < objectClassCount; ++c) {
        if (objectClassList[c].hash == hash)
            return &objectClassList[c];
    }
    return nullptr;
}

void ExpectSameEntity(const BigStaticsEntity &actual, const BigStaticsEntity &expected, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.classID, expected.classID);
    EXPECT_EQ(actual.active, expected.active);
    EXPECT_EQ(actual.visible, expected.visible);
    EXPECT_EQ(actual.interaction, expected.interaction);
}

class StaticBlockRoom : public EngineRunTest, public testing::WithParamInterface<bool> {
protected:
    TempDir dir{"kobu-static-room"};
};

TEST_P(StaticBlockRoom, AClassWithoutRoomForItsStaticBlockIsLeftOutOfTheScene)
{
    const bool withMod = GetParam();
    WriteGame(withMod);

    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_NE(gameLogicLibrary, nullptr);
    if (withMod) {
        ASSERT_TRUE(modList.size() == 1 && modList[0].active && modList[0].modLogicHandles.size() == 1);
    }

    int32_t frames = 0, sceneFrames = 0;
    while (sceneFrames < 5 && frames < 200 && RunEngineFrame()) {
        ++frames;
        if (sceneInfo.state == EngineStateRunScene)
            ++sceneFrames;
    }
    ASSERT_EQ(sceneFrames, 5);

    auto gameProbe = (BigStaticsGameProbeFunction)Platform::FindLibrarySymbol(gameLogicLibrary, "BigStaticsGame");
    ASSERT_NE(gameProbe, nullptr);
    const BigStaticsGameProbe game = *gameProbe();
    BigStaticsModProbe mod{};
    if (withMod) {
        auto modProbe =
            (BigStaticsModProbeFunction)Platform::FindLibrarySymbol(modList[0].modLogicHandles[0], "BigStaticsMod");
        ASSERT_NE(modProbe, nullptr);
        mod = *modProbe();
    }
    const ObjectClass *giantClass = RegisteredClass("Giant");
    const ObjectClass *keeperClass = RegisteredClass("Keeper");
    ASSERT_TRUE(giantClass && keeperClass);
    int32_t giantEntities = 0, keeperEntities = 0;
    for (const EntitySlot &slot : objectEntityList) {
        giantEntities += ((const Entity *)slot.bytes)->classID == BIG_STATICS_GIANT_NUMBER;
        keeperEntities += ((const Entity *)slot.bytes)->classID == BIG_STATICS_GIANT_NUMBER + 1;
    }
    const uint16_t classCount = sceneInfo.classCount;
    ShutdownEngine();

    const std::string log = ReadWholeFile("log.txt");
    EXPECT_NE(log.find("StageConfig: no room for the static block of \"Giant\" (33554432 bytes); "
                       "the class is left out of the scene"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Object Class 2 is unimplemented!"), std::string::npos) << log;

    // Giant: no block, and not one of its callbacks ran.
    EXPECT_EQ(game.giantStatics, nullptr);
    const BigStaticsCalls none{};
    EXPECT_EQ(memcmp(&game.giant, &none, sizeof(none)), 0)
        << "StaticLoad " << game.giant.staticLoad << ", StageLoad " << game.giant.stageLoad << ", Create "
        << game.giant.create << ", Update " << game.giant.update << ", LateUpdate " << game.giant.lateUpdate
        << ", StaticUpdate " << game.giant.staticUpdate << ", Draw " << game.giant.draw << ", Serialize "
        << game.giant.serialize << ", state " << game.giant.state;
    EXPECT_EQ(giantEntities, 0);

    // Keeper, listed after it, keeps its number and runs every frame.
    EXPECT_EQ(classCount, 4);
    EXPECT_NE(game.keeperStatics, nullptr);
    EXPECT_EQ(game.keeperBlockClassID, BIG_STATICS_GIANT_NUMBER + 1);
    EXPECT_EQ(game.keeper.staticLoad, KOBU_LEGACY && !withMod ? 1 : 0);
    EXPECT_EQ(game.keeper.stageLoad, 1);
    EXPECT_EQ(game.keeper.serialize, 1);
    EXPECT_EQ(game.keeper.create, 1);
    EXPECT_EQ(keeperEntities, 1);
    EXPECT_GE(game.keeper.update, sceneFrames);
    EXPECT_EQ(game.keeper.lateUpdate, game.keeper.update);
    EXPECT_EQ(game.keeper.staticUpdate, game.keeper.update);
    EXPECT_GT(game.keeper.draw, 0);
    EXPECT_EQ(game.keeper.state, game.keeper.update);

    // To game code Giant is a class the scene lacks: its name finds 0, and creating or resetting
    // an entity by its name or its number gives what class 0 gives.
    EXPECT_EQ(game.findGiant, 0);
    EXPECT_EQ(game.findMissing, 0);
    EXPECT_EQ(game.findKeeper, BIG_STATICS_GIANT_NUMBER + 1);
    EXPECT_EQ(game.made[MadeByMissingName].classID, 0);
    EXPECT_GE(game.made[MadeByMissingName].slot, 2112);
    ExpectSameEntity(game.made[MadeByGiantName], game.made[MadeByMissingName], "created by name");
    ExpectSameEntity(game.made[MadeByGiantNumber], game.made[MadeByMissingName], "created by number");
    EXPECT_EQ(game.made[ResetToClassZero].slot, 21);
    EXPECT_EQ(game.made[ResetToGiantNumber].slot, 20);
    ExpectSameEntity(game.made[ResetToGiantNumber], game.made[ResetToClassZero], "reset by number");

    if (withMod) {
        // Nothing of the mod's for Giant ran or was allocated; Keeper got all of it.
        EXPECT_EQ(mod.giantStaticLoad, 0);
        EXPECT_EQ(mod.keeperStaticLoad, KOBU_LEGACY ? 1 : 0);
        EXPECT_EQ(mod.giantStateHook, 0);
        EXPECT_EQ(mod.keeperStateHook, game.keeper.state);
        EXPECT_EQ(mod.giantHook, nullptr);
        EXPECT_EQ(mod.keeperHook, game.keeperStatics);
        EXPECT_EQ(mod.giantExtra, nullptr);
        EXPECT_NE(mod.keeperExtra, nullptr);
        // The two built-in classes and Keeper.
        ASSERT_EQ(mod.staticLoadEvents, 3);
        EXPECT_EQ(mod.staticLoadClasses[2], keeperClass);
        for (int32_t e = 0; e < mod.staticLoadEvents; ++e)
            EXPECT_NE(mod.staticLoadClasses[e], giantClass) << e;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, StaticBlockRoom, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "WithMod" : "GameAlone"; });

} // namespace
