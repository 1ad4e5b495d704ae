// Generation 4 collision statements compiled from script text and run by the interpreter: each one
// must leave the entities and the check result exactly as the world routine it names.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Legacy/Script/InterpreterV4.hpp"
#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/Script/ScriptTestSupport.hpp"
#include "Legacy/World/CollisionTrack.hpp"

namespace {

using namespace Legacy::v4;
using CollisionTrack::Build;
using CollisionTrack::ResetMovers;

constexpr int32_t P(int32_t pixels) { return pixels * 65536; }

// What a collision statement may change: entities 0-3 and the check result.
struct Outcome {
    Entity entities[4];
    int32_t checkResult;

    bool operator==(const Outcome &other) const
    {
        return memcmp(entities, other.entities, sizeof(entities)) == 0 && checkResult == other.checkResult;
    }
};

Outcome Take()
{
    Outcome outcome;
    memcpy(outcome.entities, entityList4, sizeof(outcome.entities));
    outcome.checkResult = scriptEng.checkResult;
    return outcome;
}

void Restore(const Outcome &outcome)
{
    memcpy(entityList4, outcome.entities, sizeof(outcome.entities));
    scriptEng.checkResult = outcome.checkResult;
}

class StatementsV4World : public LegacyScriptTest {
protected:
    void SetUp() override
    {
        LegacyScriptTest::SetUp();
        Build(std::vector<std::string>(8, std::string(8, '.')));
        ResetMovers();
        Legacy::v4::scriptStatementBudget = -1;
    }
    void TearDown() override
    {
        ResetMovers();
        LegacyScriptTest::TearDown();
    }

    // Runs the statements as the update event of type 1 for entity 0 (checkResult preset to 5), then
    // the world routine from the same state; both must agree. Returns the statements' outcome.
    Outcome RunAgainstWorld(const std::string &statements, const std::function<void()> &world)
    {
        static int32_t file = 0;
        CompileV4("World" + std::to_string(file++) + ".txt",
                  "eventObjectUpdate\n" + statements + "temp7 = checkResult\nendevent\n", 1);
        EXPECT_FALSE(ScriptErrorShown()) << statements;
        objectScriptList[1].animFile = &Legacy::animationFileList[0];
        scriptEng.checkResult = 5;
        const Outcome before = Take();

        objectEntityPos = 0;
        ProcessScript(objectScriptList[1].eventUpdate.scriptCodePtr, objectScriptList[1].eventUpdate.jumpTablePtr, 0);
        const Outcome fromScript = Take();
        EXPECT_EQ(scriptEng.tempValue[7], fromScript.checkResult) << statements;

        Restore(before);
        objectEntityPos = 0;
        world();
        EXPECT_TRUE(fromScript == Take()) << statements;
        return fromScript;
    }

    static Entity &Mover() { return entityList4[0]; }

    // Entity 3 of type 1 at (120, 120): its own box 0 spans x 110-130 and y 100-140.
    static void PlaceOwner()
    {
        entityList4[3].type = 1;
        entityList4[3].xpos = P(120);
        entityList4[3].ypos = P(120);
    }
};

TEST_F(StatementsV4World, BoxTestWithTheBoxOperandLandsAndPushes)
{
    struct Case {
        const char *what;
        const char *type;
        int32_t typeValue;
        int32_t x, y, xvel, yvel, speed;
        uint8_t gravity;
        int32_t result, afterX, afterY;
    };
    const Case cases[] = {
        {"lands on the owner's top", "C_SOLID", 1, P(120), P(81), 0, P(2), 0, 1, 1, P(120), P(80)},
        {"solid 2 lands alike", "C_SOLID2", 2, P(120), P(81), 0, P(2), 0, 1, 1, P(120), P(80)},
        {"pushed back from the left side", "C_SOLID", 1, P(101), P(120), P(2), 0, P(2), 0, 2, P(100), P(120)},
        {"pushed back from the right side", "C_SOLID", 1, P(139), P(120), -P(1), 0, -P(1), 0, 3, P(140), P(120)},
        {"platform lands from above", "C_PLATFORM", 3, P(120), P(80), 0, P(1), 0, 1, 1, P(120), P(80)},
        {"touch overlaps", "C_TOUCH", 0, P(105), P(85), 0, 0, 0, 1, 1, P(105), P(85)},
        {"the box value as a type does nothing", "C_BOX", C_BOX, P(120), P(81), 0, P(2), 0, 1, 5, P(120), P(81)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetMovers();
        PlaceOwner();
        Entity &m = Mover();
        m.xpos = c.x;
        m.ypos = c.y;
        m.xvel = c.xvel;
        m.yvel = c.yvel;
        m.speed = c.speed;
        m.gravity = c.gravity;
        const Outcome after = RunAgainstWorld(
            std::string("BoxCollisionTest(") + c.type + ",3,C_BOX,C_BOX,C_BOX,C_BOX,0,C_BOX,C_BOX,C_BOX,C_BOX)\n",
            [&] { BoxCollisionTest(c.typeValue, 3, C_BOX, C_BOX, C_BOX, C_BOX, 0, C_BOX, C_BOX, C_BOX, C_BOX); });
        EXPECT_EQ(after.checkResult, c.result);
        EXPECT_EQ(after.entities[0].xpos, c.afterX);
        EXPECT_EQ(after.entities[0].ypos, c.afterY);
    }
}

TEST_F(StatementsV4World, BoxTestWithASlotOutsideTheTableSaysNothingHit)
{
    PlaceOwner();
    Mover().xpos = P(120);
    Mover().ypos = P(81);
    Mover().yvel = P(2);
    Mover().gravity = 1;
    for (const char *slots : {"5000,C_BOX,C_BOX,C_BOX,C_BOX,0", "3,C_BOX,C_BOX,C_BOX,C_BOX,-1"}) {
        SCOPED_TRACE(slots);
        const int32_t first = slots[0] == '5' ? 5000 : 3, second = slots[0] == '5' ? 0 : -1;
        const Outcome after = RunAgainstWorld(
            std::string("BoxCollisionTest(C_SOLID,") + slots + ",C_BOX,C_BOX,C_BOX,C_BOX)\n",
            [&] { BoxCollisionTest(1, first, C_BOX, C_BOX, C_BOX, C_BOX, second, C_BOX, C_BOX, C_BOX, C_BOX); });
        EXPECT_EQ(after.checkResult, 0);
        EXPECT_EQ(after.entities[0].ypos, P(81));
    }
}

TEST_F(StatementsV4World, TileModesFourAndFiveTakeTheirOperands)
{
    // One solid block at pixels 32-47 both ways; the current entity stands at (40, 40).
    std::vector<std::string> rows(8, std::string(8, '.'));
    rows[2][2] = '#';
    Build(rows);
    struct Case {
        const char *statement;
        int32_t mode, a, b, c;
        bool grip;
        int32_t result, x; // x in pixels
    };
    const Case cases[] = {
        // Collision: a names the entity whose plane is used, b is the x offset (less one for the right
        // wall: offset 6 probes x 45 inside the block, whose right face 47 puts the entity at 42).
        {"ObjectTileCollision(4,7,0,0)", 4, 7, 0, 0, false, 1, 32},
        {"ObjectTileCollision(5,7,6,0)", 5, 7, 6, 0, false, 1, 42},
        {"ObjectTileCollision(4,5000,0,0)", 4, 5000, 0, 0, false, 0, 40},
        {"ObjectTileCollision(5,-1,8,0)", 5, -1, 8, 0, false, 0, 40},
        // Grip: without type group members the wall grips decide, the right one with its offset as
        // given (probe x 48, face 47: the entity goes to 39).
        {"ObjectTileGrip(4,0,0,0)", 4, 0, 0, 0, true, 1, 32},
        {"ObjectTileGrip(5,8,0,0)", 5, 8, 0, 0, true, 1, 39},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        ResetMovers();
        Mover().xpos = P(40);
        Mover().ypos = P(40);
        const Outcome after = RunAgainstWorld(std::string(c.statement) + "\n", [&] {
            if (c.grip)
                ObjectTileGrip(c.mode, c.a, c.b, c.c);
            else
                ObjectTileCollision(c.mode, c.a, c.b, c.c);
        });
        EXPECT_EQ(after.checkResult, c.result);
        EXPECT_EQ(after.entities[0].xpos, P(c.x));
    }

    // A member of the entity's type group decides the grip before the wall.
    ResetMovers();
    Mover().xpos = P(100);
    Mover().ypos = P(100);
    Mover().values[44] = 5;
    entityList4[1].xpos = P(80);
    entityList4[1].ypos = P(100);
    entityList4[1].values[0] = 1;
    typeGroups[5].entityRefs[0] = 1;
    typeGroups[5].listSize = 1;
    const Outcome after = RunAgainstWorld("ObjectTileGrip(4,0,0,0)\n", [] { ObjectTileGrip(4, 0, 0, 0); });
    EXPECT_EQ(after.checkResult, 1);
    EXPECT_EQ(after.entities[0].xpos, P(64));
}

} // namespace
