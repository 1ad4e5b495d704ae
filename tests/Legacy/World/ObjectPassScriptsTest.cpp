// The object passes of both generations running compiled scripts: a script that moves the current
// object back cannot hold a pass for ever, the generation 3 player-interaction loop starts where the
// main sub left the active player, and a generation 4 foreach walks a whole type group.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Legacy/Script/InterpreterTestSupport.hpp"
#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/ObjectPasses.hpp"
#include "Legacy/World/Objects.hpp"
#include "Legacy/World/ScreenValues.hpp"
#include "fixtures/PackFixture.hpp"

namespace {

using namespace Legacy;

class ObjectPassScripts : public InterpreterV3Test {
protected:
    void SetUp() override
    {
        InterpreterV3Test::SetUp();
        ResetEntities();
    }
    void TearDown() override
    {
        ResetEntities();
        InterpreterV3Test::TearDown();
    }

    static void ResetEntities()
    {
        v4::ClearEntities();
        memset(v4::typeGroups, 0, sizeof(v4::typeGroups));
        memset(v4::activeEntities, 0, sizeof(v4::activeEntities));
        memset(&v4::scriptEng, 0, sizeof(v4::scriptEng));
        v4::scriptStatementBudget = -1;
        v4::objectEntityPos = 0;
        v3::playerCount = 1;
        SetScreenValues(424);
        objectBorderX1 = 128;
        objectBorderX3 = 32;
        objectBorderX2 = screenWidth + 128;
        objectBorderX4 = screenWidth + 32;
        ResetPassVisitWarning();
    }

    static void PlaceV3(int32_t slot)
    {
        v3::objectList3[slot].Type = 1;
        v3::objectList3[slot].Priority = 2; // runs in the running and the paused pass
        v3::objectList3[slot].DrawOrder = 3;
    }

    static void PlaceV4(int32_t slot)
    {
        v4::entityList4[slot].type = 1;
        v4::entityList4[slot].priority = 2; // runs in every pass
        v4::entityList4[slot].drawOrder = 3;
    }
};

TEST_F(ObjectPassScripts, Generation4ScriptThatResetsTheCurrentEntityEndsEveryPassAtTheBound)
{
    CompileV4("Reset.txt", "eventObjectUpdate\nobject.value0++\nstage.entityPos = 0\nendevent\n");
    ASSERT_FALSE(ScriptErrorShown());
    struct Pass {
        const char *name;
        void (*run)();
    };
    const Pass passes[] = {{"object pass", v4::ProcessObjects},
                           {"frozen object pass", v4::ProcessFrozenObjects},
                           {"two-player object pass", v4::Process2PObjects},
                           {"paused object pass", v4::ProcessPausedObjects}};
    for (const Pass &pass : passes) {
        SCOPED_TRACE(pass.name);
        ResetEntities();
        PlaceV4(10);
        PlaceV4(20);
        LogWatch log;
        pass.run(); // returns: the frame goes on
        // Slots 0-10, then 1-10 again and again until the visits are used up; slot 20 is never
        // reached.
        const int32_t runs = 1 + (PASS_VISIT_LIMIT - 11) / 10;
        EXPECT_EQ(v4::entityList4[10].values[0], runs);
        EXPECT_EQ(v4::entityList4[20].values[0], 0);
        EXPECT_EQ(drawLists[3].listSize, runs);
        const std::string warning = std::string("WARNING: ") + pass.name + " ended after "
                                  + std::to_string(PASS_VISIT_LIMIT) + " slot visits";
        EXPECT_TRUE(log.Has(warning + ": a script keeps moving the current object back")) << log.Text();

        // The warning comes once per stage; the next frame's pass ends the same way.
        LogWatch again;
        pass.run();
        EXPECT_EQ(v4::entityList4[10].values[0], 2 * runs);
        EXPECT_EQ(again.Text().find("WARNING"), std::string::npos) << again.Text();
    }

    // A script that moves the current entity forward skips slots and ends the pass early, unwarned.
    ResetEntities();
    CompileV4("Forward.txt", "eventObjectUpdate\nobject.value0++\nstage.entityPos += 5\nendevent\n");
    PlaceV4(10);
    PlaceV4(12);
    PlaceV4(20);
    LogWatch log;
    v4::ProcessObjects();
    EXPECT_EQ(v4::entityList4[10].values[0], 1);
    EXPECT_EQ(v4::entityList4[12].values[0], 0);
    EXPECT_EQ(v4::entityList4[20].values[0], 1);
    EXPECT_EQ(log.Text().find("WARNING"), std::string::npos) << log.Text();
}

TEST_F(ObjectPassScripts, Generation3ScriptsCannotMoveTheCurrentObject)
{
    // Object.EntityNo reads the slot; a write to it is ignored, so both passes go on in slot order.
    CompileV3("Reset.txt", Sub("Object.Value0++\nObject.EntityNo = 0\n"));
    ASSERT_FALSE(ScriptErrorShown());
    PlaceV3(10);
    PlaceV3(20);
    LogWatch log;
    v3::ProcessObjects();
    v3::ProcessPausedObjects();
    EXPECT_EQ(v3::objectList3[10].Value0, 2);
    EXPECT_EQ(v3::objectList3[20].Value0, 2);
    EXPECT_EQ(drawLists[3].listSize, 2);
    EXPECT_EQ(log.Text().find("WARNING"), std::string::npos) << log.Text();
}

TEST_F(ObjectPassScripts, Generation3InteractionStartsAtTheActivePlayerTheMainSubLeft)
{
    // The interaction sub writes the players it ran for as digits (player + 1), in order.
    struct Case {
        const char *name;
        int32_t activePlayer; // what the main sub sets
        int32_t playerCount;
        bool paused;
        int32_t ran;
    };
    const Case cases[] = {
        {"one player", 0, 1, false, 1},
        {"two players", 0, 2, false, 12},
        {"from player 1", 1, 2, false, 2},
        {"past both records", 5, 2, false, 0},
        {"negative", -3, 2, false, 12},
        {"count beyond the records", 0, 7, false, 12},
        {"paused: both records from player 0", 5, 1, true, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CompileV3("Players.txt", Sub("Stage.ActivePlayer = " + std::to_string(c.activePlayer) + "\n")
                                     + Sub("Object.Value1 *= 10\nObject.Value1 += Stage.ActivePlayer\n"
                                           "Object.Value1++\n",
                                           "ObjectPlayerInteraction"));
        ASSERT_FALSE(ScriptErrorShown());
        PlaceV3(10);
        v3::playerList3[0].ObjectInteraction = 1;
        v3::playerList3[1].ObjectInteraction = 1;
        v3::playerCount = c.playerCount;
        if (c.paused)
            v3::ProcessPausedObjects();
        else
            v3::ProcessObjects();
        EXPECT_EQ(v3::objectList3[10].Value1, c.ran);
        EXPECT_EQ(drawLists[3].listSize, 1);
    }
}

TEST_F(ObjectPassScripts, ForEachActiveWalksAllOfGroupZero)
{
    // Every slot active and interacting, none of them typed: each joins group 0 twice (as group 0
    // and under its type 0), 2368 entries in all.
    for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot) {
        v4::entityList4[slot].priority = 1;
        v4::entityList4[slot].interaction = 1;
    }
    v4::ProcessObjects();
    ASSERT_EQ(v4::typeGroups[0].listSize, 2 * OBJECT_COUNT);

    CompileV4("Count.txt", "eventObjectUpdate\ntemp0 = 0\ntemp1 = 0\nforeach(0,arrayPos0,ACTIVE)\ntemp0++\n"
                           "temp1 += arrayPos0\nnext\nendevent\n");
    ASSERT_FALSE(ScriptErrorShown());
    const v4::ObjectScript &script = v4::objectScriptList[1];
    v4::objectEntityPos = 0;
    v4::ProcessScript(script.eventUpdate.scriptCodePtr, script.eventUpdate.jumpTablePtr, v4::EventUpdate);
    EXPECT_EQ(v4::scriptEng.tempValue[0], 2 * OBJECT_COUNT);
    EXPECT_EQ(v4::scriptEng.tempValue[1], 2 * (OBJECT_COUNT * (OBJECT_COUNT - 1) / 2));
}

} // namespace
