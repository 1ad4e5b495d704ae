// The object passes of both generations with a recording interpreter: the activity rules, draw
// lists, type groups, the two-player pass, the start-up pass, the line palettes and the generation 3
// player control with its follow history.

#include "Legacy/World/StageTestSupport.hpp"

#include "Input/Controllers.hpp"

namespace {

using namespace Legacy;

class LegacyObjectPasses : public LegacyStageTest {
protected:
    void SetUp() override
    {
        LegacyStageTest::SetUp();
        // Every object placed below is type 1, so this gives type 1 its scripts before any pass
        // runs.
        GiveScripts(1);
        // The camera at (1000, 1000) with a 320-pixel screen: the wide box is x 872..1448 (exclusive)
        // and y 744..1496, the narrow box x 968..1352 and y 872..1368.
        xScrollOffset = 1000;
        yScrollOffset = 1000;
    }
};

// Positions against the boxes: 1400 is inside the wide box (x < 1448) but outside the narrow one
// (x ≥ 1352), y 2000 is below the wide box (y ≥ 1496), and x 2000 is right of it. In the table,
// priority 4 below the box ('x' for generation 3, 'r' for generation 4) shows where the
// generations part: generation 3 destroys that object, while generation 4 runs it.
TEST_F(LegacyObjectPasses, PriorityAndPositionDecideWhoRunsAndWhoIsDestroyed)
{
    struct Position {
        const char *name;
        int32_t x, y;
    };
    const Position positions[] = {{"inside", 1100, 1100},     {"narrow only misses", 1400, 1100},
                                  {"below the box", 1100, 2000}, {"right of the box", 2000, 1100}};
    // Per priority 0-8 and position: 'r' runs, '-' skipped, 'x' skipped and destroyed.
    struct Row {
        const char *v3;
        const char *v4;
    };
    const Row rows[9] = {
        {"rr--", "rr--"}, {"rrrr", "rrrr"}, {"rrrr", "rrrr"}, {"rrr-", "rrr-"}, {"rrxx", "rrrx"},
        {"----", "----"}, {"----", "r---"}, {"----", "rrrr"}, {"----", "----"},
    };
    for (int32_t priority = 0; priority < 9; ++priority) {
        for (int32_t p = 0; p < 4; ++p) {
            SCOPED_TRACE(testing::Message() << "priority " << priority << ", " << positions[p].name);
            for (int32_t generation : {3, 4}) {
                const char want = (generation == 3 ? rows[priority].v3 : rows[priority].v4)[p];
                // Cleared before every pass so its size counts only that pass's runs.
                scriptRuns.clear();
                if (generation == 3) {
                    PlaceV3(100, 1, (uint8_t)priority, positions[p].x, positions[p].y);
                    v3::ProcessObjects();
                    EXPECT_EQ(v3::objectList3[100].Type, want == 'x' ? 0 : 1) << "generation 3";
                    // Empties the slot again, so the object does not stay in the list once its
                    // check is done.
                    PlaceV3(100, 0, 0);
                }
                else {
                    PlaceV4(100, 1, (uint8_t)priority, positions[p].x, positions[p].y);
                    v4::ProcessObjects();
                    EXPECT_EQ(v4::entityList4[100].type, want == 'x' ? 0 : 1) << "generation 4";
                    // activeEntities holds 1 only for an entity that ran; an object that is
                    // skipped or destroyed leaves 0.
                    EXPECT_EQ(v4::activeEntities[100], want == 'r' ? 1 : 0) << "generation 4";
                    PlaceV4(100, 0, 0);
                }
                EXPECT_EQ(scriptRuns.size(), want == 'r' ? 1u : 0u) << "generation " << generation;
                // A run puts exactly one entry in draw list 3, the list the placed objects draw
                // in; a skipped object puts none.
                EXPECT_EQ(drawLists[3].listSize, want == 'r' ? 1 : 0) << "generation " << generation;
            }
        }
    }
}

TEST_F(LegacyObjectPasses, Generation3InteractionRunsPerPlayerAndPausedPassUsesBothRecords)
{
    PlaceV3(100, 1, 1);
    PlaceV3(101, 1, 2);
    v3::objectList3[101].DrawOrder = 8; // runs but is never drawn
    v3::playerList3[0].ObjectInteraction = 1;
    v3::playerList3[1].ObjectInteraction = 1;
    // The main sub empties its own slot: the object is still drawn this frame.
    scriptAction = [](int32_t slot, int32_t sub) {
        if (slot == 100 && sub == v3::SubMain)
            v3::objectList3[100].Type = 0;
    };
    v3::ProcessObjects();
    // With one player, each object runs its main sub (0) and then its interaction sub (1), in slot
    // order.
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{100, 0}, {100, 1}, {101, 0}, {101, 1}}));
    // Slot 101 ran but has draw order 8, so it adds no entry; only slot 100 is in draw list 3.
    EXPECT_EQ(drawLists[3].listSize, 1);
    EXPECT_EQ(drawLists[3].entityRefs[0], 100);

    scriptAction = nullptr;
    scriptRuns.clear();
    // Puts back slot 100, which the main sub emptied in the running pass above.
    PlaceV3(100, 1, 1);
    v3::ProcessPausedObjects();
    // Slot 100 has priority 1, which the paused pass skips. Slot 101 (priority 2) runs its main
    // sub once and its interaction sub once for each of the two player records.
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{101, 0}, {101, 1}, {101, 1}})) << "both player records interact";
    EXPECT_EQ(drawLists[3].listSize, 0);
}

// A current slot past the end (5000) or below zero (-3) stops the pass. Slot 200 never runs, and
// slot 100 gets no draw entry even though its script ran, so the pass ends before that object is
// drawn.
TEST_F(LegacyObjectPasses, ACurrentObjectMovedOutsideTheSlotsEndsThePass)
{
    for (int32_t generation : {3, 4}) {
        SCOPED_TRACE(generation);
        scriptRuns.clear();
        if (generation == 3) {
            PlaceV3(100, 1, 1);
            PlaceV3(200, 1, 1);
            scriptAction = [](int32_t slot, int32_t) {
                if (slot == 100)
                    v3::objectLoop = 5000;
            };
            v3::ProcessObjects();
        }
        else {
            PlaceV4(100, 1, 1);
            PlaceV4(200, 1, 1);
            scriptAction = [](int32_t slot, int32_t) {
                if (slot == 100)
                    v4::objectEntityPos = -3;
            };
            v4::ProcessObjects();
        }
        EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{100, 0}}));
        EXPECT_EQ(drawLists[3].listSize, 0);
    }
}

// Each of the six passes must stop at PASS_VISIT_LIMIT slot visits instead of looping for ever.
TEST_F(LegacyObjectPasses, EveryPassEndsWhenScriptsKeepMovingTheCurrentObjectBack)
{
    struct Pass {
        const char *name;
        int32_t generation;
        void (*run)();
    };
    const Pass passes[] = {{"generation 3 running", 3, v3::ProcessObjects},
                           {"generation 3 paused", 3, v3::ProcessPausedObjects},
                           {"generation 4 running", 4, v4::ProcessObjects},
                           {"generation 4 frozen", 4, v4::ProcessFrozenObjects},
                           {"generation 4 two-player", 4, v4::Process2PObjects},
                           {"generation 4 paused", 4, v4::ProcessPausedObjects}};
    for (const Pass &pass : passes) {
        SCOPED_TRACE(pass.name);
        scriptRuns.clear();
        // The warning comes once per stage, so it is reset to give each pass the same start.
        ResetPassVisitWarning();
        // Slot 3 sends the pass back to slot 0 after each of its main runs.
        if (pass.generation == 3) {
            PlaceV3(3, 1, 2);
            scriptAction = [](int32_t slot, int32_t sub) {
                if (slot == 3 && sub == v3::SubMain)
                    v3::objectLoop = 0;
            };
        }
        else {
            PlaceV4(3, 1, 2);
            scriptAction = [](int32_t slot, int32_t) {
                if (slot == 3)
                    v4::objectEntityPos = 0;
            };
        }
        pass.run();
        // Slots 0-3, then 1-3 again until the visits are used up.
        EXPECT_EQ(scriptRuns.size(), (size_t)(1 + (PASS_VISIT_LIMIT - 4) / 3));
        // Slot 3 is added again on each run, so the list fills to its capacity and then takes no
        // more.
        EXPECT_EQ(drawLists[3].listSize, OBJECT_COUNT) << "a full draw list takes no more";
        // Empties slot 3 in both generations so the next pass starts with only its own object.
        PlaceV3(3, 0, 0);
        PlaceV4(3, 0, 0);
    }
}

TEST_F(LegacyObjectPasses, Generation4TypeGroupsAndTheTwoPlayerPass)
{
    PlaceV4(50, 1, 1);
    v4::entityList4[50].groupID = 257;
    PlaceV4(60, 1, 1);
    // With interaction off, slot 60 joins no type group, not even group 0.
    v4::entityList4[60].interaction = 0;
    PlaceV4(70, 1, 1);
    v4::entityList4[70].groupID = 300; // no such group: only its type and group 0
    // Every other slot is empty, interacting and, with priority 1, active: group 0 takes them twice.
    for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot) {
        if (!v4::entityList4[slot].type)
            v4::entityList4[slot].priority = 1;
    }
    v4::ProcessObjects();
    EXPECT_EQ(v4::typeGroups[257].listSize, 1);
    EXPECT_EQ(v4::typeGroups[257].entityRefs[0], 50);
    // Slots 50 and 70 share type 1, in slot order; slot 60 is missing because it does not
    // interact.
    EXPECT_EQ(v4::typeGroups[1].listSize, 2);
    EXPECT_EQ(v4::typeGroups[1].entityRefs[1], 70);
    const int32_t empty = OBJECT_COUNT - 3;
    // Every interacting active entity joins group 0 once. Empty slots, being type 0, join it a
    // second time, which gives 2 per empty slot plus one each for slots 50 and 70.
    EXPECT_EQ(v4::typeGroups[0].listSize, 2 * empty + 2);
    // Slot 0 is empty: once as group 0, once under type 0; slot 50 once.
    EXPECT_EQ(v4::typeGroups[0].entityRefs[0], 0);
    EXPECT_EQ(v4::typeGroups[0].entityRefs[1], 0);
    // Slots 0-49 are all empty and take two entries each (100 in all), so slot 50 lands at index
    // 100.
    EXPECT_EQ(v4::typeGroups[0].entityRefs[2 * 50], 50);

    // Two players: entity 1 far from the camera keeps an entity near it active.
    for (int32_t slot = 0; slot < OBJECT_COUNT; ++slot)
        v4::entityList4[slot] = {};
    PlaceV4(0, 1, 1, 1100, 1100);
    PlaceV4(1, 1, 1, 9000, 9000);
    // With priority 0 this entity runs only inside a box. It runs here because entity 1's
    // surroundings count in the two-player pass, even though it is far from the camera.
    PlaceV4(300, 1, 0, 9100, 9100);  // near entity 1
    PlaceV4(301, 1, 4, 20000, 1100); // near neither: destroyed
    PlaceV4(302, 1, 6, 9000 + 384, 9000); // on the narrow bound: inactive
    scriptRuns.clear();
    v4::Process2PObjects();
    // Entity 302 neither runs nor is destroyed, the same as priority 6 just outside the narrow box
    // in the one-player table.
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{0, 0}, {1, 0}, {300, 0}}));
    EXPECT_EQ(v4::entityList4[301].type, 0);
    EXPECT_EQ(v4::entityList4[302].type, 1);
}

// Each start-up script adds type % 3 + 1 frames, and frameListOffset is the running total. Type 0
// adds 1 (offset 0), type 1 adds 2 (offset 1), type 200 adds 3 (offset 3), and every later type
// such as 255 then starts at 6.
TEST_F(LegacyObjectPasses, StartupPassesRunEveryTypeWithFrameOffsets)
{
    GiveScripts(0);
    GiveScripts(200);
    // Each start-up script adds type % 3 + 1 frames.
    scriptAction = [](int32_t, int32_t) {
        // Only the temporary slot of the generation now running holds a type (the other reads 0
        // here), so the OR reads whichever is set.
        const int32_t type = v3::objectList3[TEMPENTITY_START].Type | v4::entityList4[TEMPENTITY_START].type;
        scriptFrameCount += type % 3 + 1;
    };
    v3::objectScriptList[5].spriteSheetID = 7;
    v3::ProcessStartupScripts();
    EXPECT_EQ(scriptRuns, (std::vector<ScriptRun>{{TEMPENTITY_START, v3::SubStartup}, {TEMPENTITY_START, v3::SubStartup},
                                                  {TEMPENTITY_START, v3::SubStartup}}));
    EXPECT_EQ(v3::objectScriptList[1].frameListOffset, 1);
    EXPECT_EQ(v3::objectScriptList[1].frameCount, 2);
    EXPECT_EQ(v3::objectScriptList[200].frameListOffset, 3);
    EXPECT_EQ(v3::objectScriptList[200].frameCount, 3);
    EXPECT_EQ(v3::objectScriptList[255].frameListOffset, 6);
    // The start-up pass sets the sprite sheet of a type without scripts back to 0.
    EXPECT_EQ(v3::objectScriptList[5].spriteSheetID, 0);
    EXPECT_EQ(v3::objectList3[TEMPENTITY_START].Type, 0);
    EXPECT_EQ(v3::scriptEng.arrayPos[2], TEMPENTITY_START);

    scriptRuns.clear();
    SetScreenValues(424);
    // Set to a wrong value so the test can show that the generation 4 start-up pass sets all four
    // object borders again from the 424-pixel screen width.
    objectBorderX1 = 5;
    v4::ProcessStartupScripts();
    EXPECT_EQ(scriptRuns.size(), 3u);
    EXPECT_EQ(v4::objectScriptList[200].frameListOffset, 3);
    EXPECT_EQ(v4::objectScriptList[200].frameCount, 3);
    EXPECT_EQ(objectBorderX1, 128);
    EXPECT_EQ(objectBorderX2, 424 + 128);
    EXPECT_EQ(objectBorderX4, 424 + 32);
    EXPECT_EQ(v4::foreachStack[1023], -1);
}

TEST_F(LegacyObjectPasses, SetActivePaletteLines)
{
    struct Case {
        int32_t bank, start, end;
        int32_t line0, line10, line239;
    };
    const Case cases[] = {
        {3, -20, 11, 3, 3, 0}, // a negative start starts at line 0
        {5, 200, 999, 0, 0, 5},
        {8, 0, 240, 0, 0, 0}, // no such bank: lines unchanged
    };
    for (const Case &c : cases) {
        memset(palettes.lines, 0, sizeof(palettes.lines));
        v4::SetActivePalette((uint8_t)c.bank, c.start, c.end);
        EXPECT_EQ(palettes.lines[0], c.line0);
        EXPECT_EQ(palettes.lines[10], c.line10);
        EXPECT_EQ(palettes.lines[239], c.line239);
        EXPECT_EQ(palettes.active, palettes.banks[c.line0]);
    }
}

TEST_F(LegacyObjectPasses, FollowerRepeatsPlayerOneFifteenInputsAndFourteenPositionsLater)
{
    v3::playerCount = 2;
    v3::Player &leader = v3::playerList3[0];
    v3::Player &follower = v3::playerList3[1];
    follower.ControlMode = 1;
    follower.FollowPlayer1 = 1;
    follower.objectPtr = &v3::objectList3[1];
    // Cleared so that no input or position recorded earlier is replayed to the follower.
    memset(v3::playerInputHistory, 0, sizeof(v3::playerInputHistory));
    for (int32_t call = 0; call < 40; ++call) {
        controllers[1].keyRight.down = call == 3;
        leader.XPos = (100 + call) << 16;
        v3::ProcessPlayerControl(&leader);
        EXPECT_EQ(leader.Right, call == 3 ? 1 : 0);
        v3::ProcessPlayerControl(&follower);
        // The right press at call 3 reaches the follower at call 18, 15 calls later.
        EXPECT_EQ(follower.Right, call == 3 + 15 ? 1 : 0) << "call " << call;
        if (call >= 15) {
            // The follower's object takes the leader's x from 14 calls earlier; at call 20 that is
            // 100 + 6.
            EXPECT_EQ(v3::objectList3[1].XPos >> 16, 100 + call - 14) << "call " << call;
        }
    }
    // Released so the key is not still held in the next test.
    controllers[1].keyRight.down = 0;
}

} // namespace
