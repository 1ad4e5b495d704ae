// A game whose class cannot get its static block, run headless through start-up and scene frames:
// the class is left out of the scene and everything else runs; and a mod whose own block for a
// class cannot be had, which leaves that class out too. The game's library and the mod's are
// tests/libs/BigStaticsLogic.cpp and BigStaticsMod.cpp.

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

enum class StaticsRun { GameAlone, WithMod, WithHugeMod };

// The game's folder: its library as Game.so, its settings and a loose data folder with two stages,
// "Big" and "Other", alike: each lists Giant, then Keeper, and has one scene file that places two
// Giants after one Keeper, each class with an attribute of its own.
void WriteGame(StaticsRun run)
{
    fs::copy_file(testLibDir + "/BigStaticsLogic.so", "Game.so");
    WriteWholeFile("Settings.ini", "[Game]\ngameLogic=Game\ndataFile=Data.kobu\n");

    GameConfigData config;
    config.categories = {{"Test", {{"Big", "Big", "1", 1}, {"Other", "Other", "1", 1}}}};
    ASSERT_TRUE(WriteDataFile("Data/Game/GameConfig.bin", WriteGameConfig(config)));

    StageConfigData stage;
    stage.objects = {"Giant", "Keeper"};

    SceneFileData scene;
    SceneClass defaultObject{":DefaultObject:", {}, -1, {}, -1};
    SceneClass keeper{"Keeper", {{"value", SceneInt32}}, -1, {{0, 100 << 16, 50 << 16, {SceneValue(7)}}}, -1};
    SceneClass giant{"Giant", {{"value", SceneInt32}}, -1, {{1, 0, 0, {SceneValue(1)}}, {2, 0, 0, {SceneValue(2)}}}, -1};
    scene.classes = {defaultObject, keeper, giant};
    for (const std::string folder : {"Big", "Other"}) {
        ASSERT_TRUE(WriteDataFile("Data/Stages/" + folder + "/StageConfig.bin", WriteStageConfig(stage)));
        ASSERT_TRUE(WriteDataFile("Data/Stages/" + folder + "/Scene1.bin", WriteSceneFile(scene)));
    }

    if (run != StaticsRun::GameAlone) {
        const std::string library = run == StaticsRun::WithMod ? "BigStaticsMod" : "BigStaticsModHuge";
        WriteModFolder("mods", "Big", {{"Name", "Big statics"}, {"ModID", "BigMod"}, {"LogicFile", library}});
        fs::copy_file(testLibDir + "/" + library + ".so", "mods/Big/" + library + ".so");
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

class StaticBlockRoom : public EngineRunTest, public testing::WithParamInterface<StaticsRun> {
protected:
    TempDir dir{"kobu-static-room"};
};

TEST_P(StaticBlockRoom, AClassWithoutRoomForItsStaticBlockIsLeftOutOfTheScene)
{
    const StaticsRun run = GetParam();
    const bool withMod = run != StaticsRun::GameAlone;
    const bool hugeMod = run == StaticsRun::WithHugeMod;
    WriteGame(run);

    Headless::state.clock.frequency = 6000;
    Headless::state.clock.counterStep = 101; // a frame is due at every pass
    ASSERT_TRUE(StartEngine(""));
    ASSERT_EQ(engineRunning, 1);
    ASSERT_NE(gameLogicLibrary, nullptr);
    if (withMod) {
        ASSERT_TRUE(modList.size() == 1 && modList[0].active && modList[0].modLogicHandles.size() == 1);
    }

    auto runSceneFrames = [] {
        int32_t frames = 0, sceneFrames = 0;
        while (sceneFrames < 5 && frames < 200 && RunEngineFrame()) {
            ++frames;
            if (sceneInfo.state == EngineStateRunScene)
                ++sceneFrames;
        }
        return sceneFrames;
    };
    const int32_t sceneFrames = runSceneFrames();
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
    const uint16_t keeperFound = FindObject("Keeper");

    // The next stage tries every class again, whatever it got on the last.
    sceneInfo.listPos = 1;
    sceneInfo.state = EngineStateLoadScene;
    ASSERT_EQ(runSceneFrames(), 5);
    const BigStaticsGameProbe nextGame = *gameProbe();
    BigStaticsModProbe nextMod{};
    if (withMod)
        nextMod = *((BigStaticsModProbeFunction)Platform::FindLibrarySymbol(modList[0].modLogicHandles[0],
                                                                           "BigStaticsMod"))();
    const uint16_t nextKeeperFound = FindObject("Keeper");
    ShutdownEngine();

    const std::string log = ReadWholeFile("log.txt");
    auto times = [&log](const std::string &line) {
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(times("StageConfig: no room for the static block of \"Giant\" (33554432 bytes); "
                    "the class is left out of the scene"),
              2u)
        << log;
    EXPECT_EQ(memcmp(&nextGame.giant, &game.giant, sizeof(game.giant)), 0);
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

    EXPECT_EQ(classCount, 4);
    if (hugeMod) {
        // The mod's own block for Keeper does not fit: Keeper sits the stage out as Giant does,
        // its own block kept for the code of other classes that reads it, and the mod's
        // variable null. The mod's Update, which would use that block, never runs.
        EXPECT_EQ(times("StageConfig: no room for the static block \"BigMod_Keeper\" a mod keeps for \"Keeper\" "
                        "(268435456 bytes); the class is left out of the scene"),
                  2u)
            << log;
        EXPECT_EQ(mod.keeperUpdate, 0);
        EXPECT_EQ(nextMod.keeperUpdate, 0);
        EXPECT_EQ(memcmp(&nextGame.keeper, &none, sizeof(none)), 0);
        EXPECT_EQ(nextKeeperFound, 0);
        EXPECT_EQ(mod.keeperExtra, nullptr);
        EXPECT_NE(game.keeperStatics, nullptr);
        EXPECT_EQ(memcmp(&game.keeper, &none, sizeof(none)), 0);
        EXPECT_EQ(keeperEntities, 0);
        EXPECT_EQ(keeperFound, 0);
        EXPECT_EQ(mod.keeperStaticLoad, KOBU_LEGACY ? 1 : 0);
        EXPECT_EQ(mod.keeperStateHook, 0);
        return;
    }

    // Keeper, listed after it, keeps its number and runs every frame, on the next stage too.
    EXPECT_EQ(keeperFound, BIG_STATICS_GIANT_NUMBER + 1);
    EXPECT_EQ(nextKeeperFound, BIG_STATICS_GIANT_NUMBER + 1);
    EXPECT_EQ(nextGame.keeper.stageLoad, 2);
    EXPECT_GE(nextGame.keeper.update, game.keeper.update + sceneFrames);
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

    // A block the game asks the engine for that does not fit: the variable is null, the log says so.
    EXPECT_EQ(game.hugeAsked, 1);
    EXPECT_EQ(game.hugeBlock, nullptr);
    EXPECT_EQ(times("RegisterStaticVariables: no room for the static block \"HugeBlock\""), 2u) << log;
    EXPECT_NE(log.find("RegisterStaticVariables: no room for the static block \"HugeBlock\" (268435456 bytes); "
                       "it stays null"),
              std::string::npos)
        << log;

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

INSTANTIATE_TEST_SUITE_P(Runs, StaticBlockRoom, testing::Values(StaticsRun::GameAlone, StaticsRun::WithMod, StaticsRun::WithHugeMod),
                         [](const testing::TestParamInfo<StaticsRun> &info) {
                             return info.param == StaticsRun::GameAlone ? "GameAlone"
                                    : info.param == StaticsRun::WithMod ? "WithMod"
                                                                 : "WithHugeMod";
                         });

} // namespace
