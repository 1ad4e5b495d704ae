/*
 * Tests the engine callbacks of both generations: generation 3 raises them through EngineCallback,
 * which reads its parameters from globals, and generation 4 through NotifyCallback, which takes up
 * to three value pointers. A table of cases goes through Raise, and each case is checked for its
 * log text, the globals it changes, whether the stage restarts, the legacy state and the player
 * count. Two further tests cover id 134 stepping the running object's state in generation 3 only,
 * and generation 4 ignoring a call that lacks an id or a first value.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Legacy/World/LegacyTestSupport.hpp"
#include "Legacy/World/LegacyWorld.hpp"
#include "Legacy/World/NotifyCallbacks.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

// SetUp puts the stage and scene into known non-zero values (stage state 1, category 2, list
// position 7). A callback that restarts the stage then shows as these values falling to 0.
class LegacyCallbacks : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        Legacy::stageState = 1;
        engineCore.legacyState = 0;
        Legacy::v3::playerCount = 1;
        Legacy::v3::objectLoop = 0;
        sceneInfo.activeCategory = 2;
        sceneInfo.listPos = 7;
    }
    void TearDown() override
    {
        ResetLegacyConfigState();
        Legacy::stageState = 0;
        engineCore.legacyState = 1;
    }
    // A scratch folder for the duration of each test.
    TempDir dir{"legacycallbacks"};
};

// One callback raised and what it must leave behind. Cases that leave the defaults for
// restartsStage, legacyState and playerCount expect the stage kept, state 0 and one player.
struct CallbackCase {
    int32_t generation;
    int32_t id;
    std::vector<int32_t> values; // p0, p1, p2 (generation 4: a missing one is a null reference)
    std::vector<std::pair<const char *, int32_t>> declared;
    const char *logLine;          // null: nothing logged
    std::vector<std::pair<const char *, int32_t>> expected; // globals afterwards
    bool restartsStage = false;   // list 0, position 0, stage state 0
    int32_t legacyState = 0;      // the legacy engine state afterwards
    int32_t playerCount = 1;
};

// Generation 3 parameters go in as globals named game.callbackParam0 to 2, one per value given.
// Generation 4 parameters are passed by address, and a value not given becomes a null pointer, so
// a case with {1} passes only p0.
void Raise(const CallbackCase &c)
{
    if (c.generation == 3) {
        const char *names[3] = {"game.callbackParam0", "game.callbackParam1", "game.callbackParam2"};
        for (size_t v = 0; v < c.values.size(); ++v)
            Legacy::AddGlobalVariable(names[v], c.values[v]);
        Legacy::v3::EngineCallback(c.id);
        return;
    }
    int32_t id = c.id;
    int32_t values[3] = {};
    for (size_t v = 0; v < c.values.size(); ++v)
        values[v] = c.values[v];
    Legacy::v4::NotifyCallback(&id, c.values.size() > 0 ? &values[0] : nullptr, c.values.size() > 1 ? &values[1] : nullptr,
                               c.values.size() > 2 ? &values[2] : nullptr);
}

} // namespace

TEST_F(LegacyCallbacks, TableOfIds)
{
    // Ids are checked against the generation that raises them, because the same id can log
    // differently: 138 and 153 log all three values in generation 3 but only p0 in generation 4.
    const CallbackCase cases[] = {
        {3, 131, {5}, {{"game.coinCount", 10}}, "NOTIFY: AddCoin() -> 5", {{"game.coinCount", 15}}},
        {3, 131, {5}, {}, "NOTIFY: AddCoin() -> 5", {{"game.coinCount", 0}}},
        {4, 131, {-3}, {{"game.coinCount", 10}}, "NOTIFY: AddCoin() -> -3", {{"game.coinCount", 7}}},
        {3, 128, {1, 2, 3}, {}, "NOTIFY: DeathEvent() -> 1", {}},
        {3, 138, {1, 2, 3}, {}, "NOTIFY: DebugPrint() -> 1, 2, 3", {}},
        {4, 138, {1, 2, 3}, {}, "NOTIFY: DebugPrint() -> 1", {}},
        {3, 153, {4, 5, 6}, {}, "NOTIFY: StageRetry() -> 4, 5, 6", {}},
        {4, 153, {4, 5, 6}, {}, "NOTIFY: StageRetry() -> 4", {}},
        {4, 141, {1, 2, 3}, {}, "NOTIFY: StatsEnemy() -> 1, 2, 3", {}},
        {4, 141, {1}, {}, "NOTIFY: StatsEnemy() -> 1, 0, 0", {}}, // missing references read 0
        {4, 163, {8, 9}, {}, "NOTIFY: StatsBreakObject() -> 8, 9", {}},
        {3, 165, {}, {}, "NOTIFY: StatsCharaAction2() -> 0, 0, 0", {}},
        {3, 151, {2}, {}, "NOTIFY: 1PVSSelect() -> 2", {}},
        {4, 144, {0}, {}, "NOTIFY: StatsMovie() -> 0", {}, true, 1},
        {3, 147, {0}, {{"game.callbackResult", 0}, {"game.continueFlag", 1}}, "NOTIFY: CharacterSelect() -> 0",
         {{"game.callbackResult", 1}, {"game.continueFlag", 0}}},
        {4, 148, {1, 2, 3}, {{"game.callbackResult", 0}}, "NOTIFY: SpecialRetry() -> 1, 2, 3", {{"game.callbackResult", 1}}},
        {3, 152, {0}, {{"game.callbackResult", 0}}, "NOTIFY: ControllerSupport() -> 0", {{"game.callbackResult", 1}}},
        {4, 500, {7}, {}, "NOTIFY: Unknown Callback -> 7", {}},
        {4, 6, {7}, {}, "NOTIFY: Unknown Callback -> 7", {}},
        {3, 0, {}, {}, "Callback: Display Logos", {}},
        {3, 6, {}, {}, "Callback: Restart Selected", {}},
        {3, 7, {}, {}, nullptr, {}, true},
        {3, 100, {}, {{"HaveLoadAllGDPRValue", 0}}, "Callback: Age Gate", {{"HaveLoadAllGDPRValue", 1}}},
        {3, 101, {}, {{"Config.NumOfLives", 0}}, "Callback: startGame()", {{"Config.NumOfLives", 3}}},
        {3, 1018, {}, {{"RewardAdCallback", 0}}, "Callback: onShowRewardAds(0)", {{"RewardAdCallback", 1}}},
        {3, 1020, {}, {}, "Callback: onShowInterstitial(0, 0)", {}},
        {3, 1009, {}, {}, "Callback: onShowInterstitial(0, 0)", {}},
        {3, 9, {}, {}, "Callback: PC = How to play Menu, Mobile = Terms & Conditions Screen", {}},
        {3, 1000, {}, {}, "Callback: Unknown (1000)", {}},
        {3, -5, {}, {}, "Callback: Unknown (-5)", {}},
        {3, 4098, {}, {}, nullptr, {}, false, 0, 2},
        {3, 4097, {}, {}, nullptr, {}, false, 0, 1},
    };
    for (const CallbackCase &c : cases) {
        // The fixture's SetUp runs once per test, so it is called again here to reset the stage,
        // scene and player count before each case, and to clear the globals before the case
        // declares its own.
        SetUp();
        // Id 4097 is expected to lower the player count from 2 to 1, so the case starts from 2. Id
        // 4098 starts from the default 1 and expects 2.
        if (c.id == 4097)
            Legacy::v3::playerCount = 2;
        for (const auto &[name, value] : c.declared)
            Legacy::AddGlobalVariable(name, value);
        LogWatch log;
        Raise(c);
        const std::string context = "generation " + std::to_string(c.generation) + " id " + std::to_string(c.id);
        // A logged case must print exactly its one line followed by a newline, and a case with a
        // null line must print nothing.
        if (c.logLine)
            EXPECT_EQ(log.Text(), std::string(c.logLine) + "\n") << context;
        else
            EXPECT_EQ(log.Text(), "") << context;
        for (const auto &[name, value] : c.expected)
            EXPECT_EQ(Legacy::GetGlobalVariableByName(name), value) << context << " " << name;
        // Generation 3 id 6 clears the stage state but, unlike a full restart, keeps the list
        // position and category at 7 and 2.
        const bool stageKept = !(c.generation == 3 && c.id == 6) && !c.restartsStage;
        EXPECT_EQ(Legacy::stageState, stageKept ? 1 : 0) << context;
        EXPECT_EQ(sceneInfo.listPos, c.restartsStage ? 0 : 7) << context;
        EXPECT_EQ(sceneInfo.activeCategory, c.restartsStage ? 0 : 2) << context;
        EXPECT_EQ(engineCore.legacyState, c.legacyState) << context;
        EXPECT_EQ(Legacy::v3::playerCount, c.playerCount) << context;
    }
}

TEST_F(LegacyCallbacks, EraWarpStepsTheRunningObjectsStateInGeneration3Only)
{
    // Slot 40 starts at 255 to show the state is a byte that wraps to 0.
    Legacy::v3::objectList3[40].State = 255;
    Legacy::v3::objectList3[41].State = 3;
    Legacy::v3::objectLoop = 41;
    Legacy::v3::EngineCallback(134);
    EXPECT_EQ(Legacy::v3::objectList3[41].State, 4);
    Legacy::v3::objectLoop = 40;
    Legacy::v3::EngineCallback(134);
    EXPECT_EQ(Legacy::v3::objectList3[40].State, 0); // wraps at 256

    // Object indexes outside the list must change nothing. The test only passes through them, so
    // none of these calls may touch memory.
    for (int32_t outside : {-1, 1184, 5000}) {
        Legacy::v3::objectLoop = outside;
        Legacy::v3::EngineCallback(134); // nothing to change
    }
    int32_t id = 134, p0 = 0;
    Legacy::v3::objectLoop = 41;
    // Raised through generation 4 with the same id, the state of slot 41 must stay at the 4 left
    // by the earlier step.
    Legacy::v4::NotifyCallback(&id, &p0, nullptr, nullptr);
    EXPECT_EQ(Legacy::v3::objectList3[41].State, 4);
    // The object list is global and outlives the test, so the states are put back to 0 here.
    Legacy::v3::objectList3[40].State = 0;
    Legacy::v3::objectList3[41].State = 0;
}

TEST_F(LegacyCallbacks, Generation4WithoutIdOrFirstValueDoesNothing)
{
    int32_t id = 131, p0 = 1;
    Legacy::AddGlobalVariable("game.coinCount", 1);
    LogWatch log;
    // With a null id or a null p0 the call returns before logging or adding coins, even when the
    // other pointers are valid.
    Legacy::v4::NotifyCallback(nullptr, &p0, &p0, &p0);
    Legacy::v4::NotifyCallback(&id, nullptr, &p0, &p0);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Legacy::GetGlobalVariableByName("game.coinCount"), 1);
}
