#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Legacy/Script/ScriptStorage.hpp"
#include "Legacy/World/CollisionTrack.hpp"
#include "Legacy/World/LegacyTestSupport.hpp"
#include "Scene/DebugHitboxes.hpp"

namespace {

using namespace CollisionTrack;
using Legacy::v4::C_BOX;

// The box used throughout: pixels 100-140 both ways, owned by an object / entity at (120, 120) with
// offsets -20 ... 20. The mover's box 0 is {-10, -20, 10, 20}.
constexpr int32_t Left = 100, Top = 100, Right = 140, Bottom = 140;

// A mover's state before and after a test.
struct State {
    int32_t x = 0, y = 0, xv = 0, yv = 0, speed = 0;
    uint8_t gravity = 0, mode = 0, left = 0, right = 0, direction = 0;
};

struct Expect {
    int32_t result;
    int32_t x, y, xv, yv, speed; // 16.16
    uint8_t gravity, pushing;
};

struct Case {
    const char *what;
    int32_t type;
    State before;
    Expect after;
};

constexpr int32_t P(int32_t pixels) { return pixels * 65536; }

class LegacyObjectBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        ResetLegacyConfigState();
        Build(std::vector<std::string>(8, std::string(8, '.')));
        ResetMovers();
        showHitboxes = 0;
        debugHitboxCount = 0;
    }
    void TearDown() override
    {
        showHitboxes = 0;
        debugHitboxCount = 0;
        ResetLegacyConfigState();
    }

    static void Load(TestMover &m, const State &s)
    {
        *m.x = s.x;
        *m.y = s.y;
        *m.xv = s.xv;
        *m.yv = s.yv;
        *m.speed = s.speed;
        *m.gravity = s.gravity;
        *m.mode = s.mode;
        *m.left = s.left;
        *m.right = s.right;
        *m.direction = s.direction;
        *m.pushing = 0;
    }

    static void Check(const TestMover &m, const Expect &e)
    {
        EXPECT_EQ(*m.checkResult, e.result);
        EXPECT_EQ(*m.x, e.x);
        EXPECT_EQ(*m.y, e.y);
        EXPECT_EQ(*m.xv, e.xv);
        EXPECT_EQ(*m.yv, e.yv);
        EXPECT_EQ(*m.speed, e.speed);
        EXPECT_EQ(*m.gravity, e.gravity);
        EXPECT_EQ(*m.pushing, e.pushing);
    }

    // Generation 3: PlayerObjectCollision of the given type for player 0 against object 5 at (120,
    // 120), the box made absolute as the interpreter does.
    static void RunV3(int32_t type, int32_t l = -20, int32_t t = -20, int32_t r = 20, int32_t b = 20,
                      int32_t slot = 5)
    {
        using namespace Legacy::v3;
        Legacy::v3::Object &object = objectList3[slot];
        object.XPos = P(120);
        object.YPos = P(120);
        objectLoop = slot;
        const int32_t x = object.XPos, y = object.YPos;
        const int32_t px = x >> 16, py = y >> 16;
        switch (type) {
            case 0: TouchCollision(px + l, py + t, px + r, py + b); break;
            case 1: BoxCollision(x + P(l), y + P(t), x + P(r), y + P(b)); break;
            case 2: BoxCollision2(x + P(l), y + P(t), x + P(r), y + P(b)); break;
            case 3: PlatformCollision(x + P(l), y + P(t), x + P(r), y + P(b)); break;
            case 4: ContactBoxCollision(x + P(l), y + P(t), x + P(r), y + P(b)); break;
            case 5: TouchCollision2(px + l, py + t, px + r, py + b); break;
        }
    }

    // Generation 4: BoxCollisionTest with entity 3 at (120, 120) owning the box and entity 0 moving.
    static void RunV4(int32_t type, int32_t l = -20, int32_t t = -20, int32_t r = 20, int32_t b = 20)
    {
        Legacy::v4::Entity &owner = Legacy::v4::entityList4[3];
        owner.type = 1;
        owner.xpos = P(120);
        owner.ypos = P(120);
        Legacy::v4::BoxCollisionTest(type, 3, l, t, r, b, 0, C_BOX, C_BOX, C_BOX, C_BOX);
    }
};

TEST_F(LegacyObjectBoxes, EveryBoxTypeOfBothGenerations)
{
    // Player / entity positions are its centre; box 0 reaches 10 pixels sideways and 20 up and down.
    const Case v3Cases[] = {
        {"touch overlap", 0, {P(95), P(85), 0, 0, 0, 1, 0}, {1, P(95), P(85), 0, 0, 0, 1, 0}},
        {"touch shared edge", 0, {P(90), P(85), 0, 0, 0, 1, 0}, {0, P(90), P(85), 0, 0, 0, 1, 0}},
        {"touch 2 is touch", 5, {P(95), P(85), 0, 0, 0, 1, 0}, {1, P(95), P(85), 0, 0, 0, 1, 0}},
        {"solid landing", 1, {P(120), P(81), 0, P(2), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"solid landing at YV 0", 1, {P(120), P(81), 0, 0, 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"mode 1 landing stops", 1, {P(120), P(81), P(1), 0, P(3), 0, 1}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"solid from below", 1, {P(120), P(159), 0, -P(4), 0, 1, 0}, {4, P(120), P(160), 0, 0, 0, 1, 0}},
        {"solid left side", 1, {P(91), P(120), P(2), 0, P(2), 0, 0}, {2, P(90), P(120), 0, 0, 0, 0, 2}},
        {"solid right side", 1,
         {P(149), P(120), -P(2), 0, -P(2), 0, 0, 0, 0, 1},
         {3, P(150), P(120), 0, 0, 0, 0, 2}},
        // Feet 15 pixels into the box's top: type 1's window (Y - 2 ... Y + 8) misses, type 2's
        // (its own height) does not.
        {"solid side window", 1, {P(91), P(85), P(2), 0, P(2), 0, 0}, {0, P(91), P(85), P(2), 0, P(2), 0, 0}},
        {"solid 2 side window", 2, {P(91), P(85), P(2), 0, P(2), 0, 0}, {2, P(90), P(85), 0, 0, 0, 0, 2}},
        {"solid 2 far below", 2, {P(91), P(155), P(2), 0, P(2), 0, 0}, {2, P(90), P(155), 0, 0, 0, 0, 2}},
        {"solid far below", 1, {P(91), P(155), P(2), 0, P(2), 0, 0}, {0, P(91), P(155), P(2), 0, P(2), 0, 0}},
        {"platform at the top", 3, {P(120), P(80), 0, P(1), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"platform one unit above", 3, {P(120), P(80) - 1, 0, P(1), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"platform two units above", 3,
         {P(120), P(80) - 2, 0, P(1), 0, 1, 0},
         {0, P(120), P(80) - 2, 0, P(1), 0, 1, 0}},
        {"platform moving up", 3, {P(120), P(85), 0, -1, 0, 1, 0}, {0, P(120), P(85), 0, -1, 0, 1, 0}},
        // The contact box pushes out without touching velocity, speed or pushing.
        {"contact side", 4, {P(91), P(120), P(2), 0, P(2), 0, 0}, {2, P(90), P(120), P(2), 0, P(2), 0, 0}},
        {"contact landing", 4, {P(120), P(81), 0, P(2), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
    };
    for (const Case &c : v3Cases) {
        SCOPED_TRACE(std::string("generation 3 ") + c.what);
        ResetMovers();
        TestMover m = MoverOf(3);
        Load(m, c.before);
        RunV3(c.type);
        Check(m, c.after);
    }

    const Case v4Cases[] = {
        {"touch overlap", 0, {P(95), P(85), 0, 0, 0, 1, 0}, {1, P(95), P(85), 0, 0, 0, 1, 0}},
        {"touch shared edge", 0, {P(90), P(85), 0, 0, 0, 1, 0}, {0, P(90), P(85), 0, 0, 0, 1, 0}},
        {"solid landing", 1, {P(120), P(81), 0, P(2), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"solid from below", 1, {P(120), P(159), 0, -P(4), 0, 1, 0}, {4, P(120), P(160), 0, 0, 0, 1, 0}},
        {"solid left side", 1, {P(91), P(120), P(2), 0, P(2), 0, 0}, {2, P(90), P(120), 0, 0, 0, 0, 2}},
        // Holding left while walking right into the box in floor mode keeps a small speed.
        {"solid creep", 1,
         {P(91), P(120), P(2), 0, P(2), 0, 0, 1},
         {2, P(90), P(120), 0, 0, -0x8000, 0, 2}},
        {"solid right side slow", 1,
         {P(149), P(120), -P(1), 0, -P(1), 0, 0, 0, 0, 1},
         {3, P(150), P(120), 0, 0, 0, 0, 2}},
        {"solid right side fast", 1,
         {P(149), P(120), -P(2), 0, -P(2), 0, 0, 0, 0, 1},
         {3, P(150) + 0x8000, P(120), 0, 0, 0, 0, 2}},
        {"solid 2 right side fast", 2,
         {P(149), P(120), -P(2), 0, -P(2), 0, 0, 0, 1},
         {3, P(150) + 0x8000, P(120), 0, 0, 0, 0, 0}},
        {"solid 2 from below on the ground", 2,
         {P(120), P(159), 0, -P(4), 0, 0, 0},
         {4, P(120), P(160), 0, 0, 0, 0, 0}},
        {"platform at the top", 3, {P(120), P(80), 0, P(1), 0, 1, 0}, {1, P(120), P(80), 0, 0, 0, 0, 0}},
        {"platform one pixel above", 3, {P(120), P(79), 0, P(1), 0, 1, 0}, {0, P(120), P(79), 0, P(1), 0, 1, 0}},
        {"other types do nothing", 4, {P(120), P(81), 0, P(2), 0, 1, 0}, {0, P(120), P(81), 0, P(2), 0, 1, 0}},
    };
    for (const Case &c : v4Cases) {
        SCOPED_TRACE(std::string("generation 4 ") + c.what);
        ResetMovers();
        TestMover m = MoverOf(4);
        Load(m, c.before);
        RunV4(c.type);
        Check(m, c.after);
    }
}

TEST_F(LegacyObjectBoxes, BoxOperandOfBothEntitiesUsesTheirHitboxes)
{
    TestMover m = MoverOf(4);
    Load(m, {P(120), P(81), 0, P(2), 0, 1, 0});
    // Entity 3's own box 0 is 40 pixels tall: its top is 100, the mover lands with its feet there.
    Legacy::v4::Entity &owner = Legacy::v4::entityList4[3];
    owner.type = 1;
    owner.xpos = P(120);
    owner.ypos = P(120);
    Legacy::v4::BoxCollisionTest(1, 3, C_BOX, C_BOX, C_BOX, C_BOX, 0, C_BOX, C_BOX, C_BOX, C_BOX);
    EXPECT_EQ(*m.checkResult, 1);
    EXPECT_EQ(*m.y, P(80));
    // Explicit edges other than C_BOX are taken as given.
    Load(m, {P(120), P(71), 0, P(2), 0, 1, 0});
    Legacy::v4::BoxCollisionTest(1, 3, -20, -30, 20, 20, 0, C_BOX, C_BOX, C_BOX, C_BOX);
    EXPECT_EQ(*m.checkResult, 1);
    EXPECT_EQ(*m.y, P(70));
}

TEST_F(LegacyObjectBoxes, ContactsFollowTheirObjectUntilReleased)
{
    using namespace Legacy::v3;
    TestMover m = MoverOf(3);
    // Fresh records hold nothing: the grip reports 0.
    ObjectContactGrip(0, 0, 0);
    EXPECT_EQ(scriptEng.checkResult, 0);

    objectList3[5].Type = 7;
    Load(m, {P(91), P(120), P(2), 0, P(2), 0, 0});
    RunV3(4);
    EXPECT_EQ(scriptEng.checkResult, 2);
    EXPECT_EQ(objectContacts[0].objectPos, 5);
    EXPECT_EQ(objectContacts[0].type, 7);
    EXPECT_EQ(objectContacts[0].left, -20);
    EXPECT_EQ(objectContacts[0].bottom, 20);
    EXPECT_EQ(objectContacts[1].objectPos, -1);

    // The object moves 5 pixels left: the grip on side 0 keeps the player at its left side.
    objectList3[5].XPos = P(115);
    ObjectContactGrip(0, 0, 0);
    EXPECT_EQ(scriptEng.checkResult, 1);
    EXPECT_EQ(*m.x, P(85));
    // The player 80 pixels lower no longer meets the box (lifted by B + 5) vertically: the result is
    // 0 and action 1 releases both records.
    *m.y = P(200);
    ObjectContactGrip(0, 1, 1);
    EXPECT_EQ(scriptEng.checkResult, 0);
    EXPECT_EQ(objectContacts[0].objectPos, -1);
    EXPECT_EQ(objectContacts[0].type, 0xFF);
    ObjectContactGrip(0, 0, 0);
    EXPECT_EQ(scriptEng.checkResult, 0);

    // Two objects are remembered; a third is not; the same object twice takes one record.
    for (int32_t slot : {5, 5, 6, 8}) {
        objectList3[slot].Type = (uint8_t)slot;
        Load(m, {P(91), P(120), P(2), 0, P(2), 0, 0});
        RunV3(4, -20, -20, 20, 20, slot);
        EXPECT_EQ(scriptEng.checkResult, 2);
    }
    EXPECT_EQ(objectContacts[0].objectPos, 5);
    EXPECT_EQ(objectContacts[1].objectPos, 6);
    // Two in use: reports 1, follows nothing, and action 1 releases.
    ObjectContactGrip(1, 0, 1);
    EXPECT_EQ(scriptEng.checkResult, 1);
    EXPECT_EQ(objectContacts[1].objectPos, -1);
}

TEST_F(LegacyObjectBoxes, ReplayRunsTheContactBoxForEveryObjectOfTheRecordedType)
{
    using namespace Legacy::v3;
    TestMover m = MoverOf(3);
    objectList3[5].Type = 7;
    Load(m, {P(91), P(120), P(2), 0, P(2), 0, 0});
    RunV3(4);
    ASSERT_EQ(objectContacts[0].objectPos, 5);
    // A second object of type 7 stands 60 pixels right; the player walks into its left side.
    objectList3[9].Type = 7;
    objectList3[9].XPos = P(180);
    objectList3[9].YPos = P(120);
    Load(m, {P(151), P(120), P(2), 0, P(2), 0, 0});
    ObjectContactGrip(0, 0, 2);
    EXPECT_EQ(scriptEng.checkResult, 2); // the last object's run
    EXPECT_EQ(*m.x, P(150));
    // An emptied record (type 0xFF) replays nothing, even against objects of type 255.
    ClearObjectContacts();
    objectList3[9].Type = 0xFF;
    Load(m, {P(151), P(120), P(2), 0, P(2), 0, 0});
    ObjectContactGrip(0, 0, 2);
    EXPECT_EQ(scriptEng.checkResult, 0);
    EXPECT_EQ(*m.x, P(151));
}

TEST_F(LegacyObjectBoxes, DebugEntriesCarryTheSidesOfEachResult)
{
    showHitboxes = 1;
    struct Case {
        const char *what;
        int32_t generation, type;
        State before;
        uint8_t ownerBits, moverBits, ownerType;
    };
    const Case cases[] = {
        {"touch", 3, 0, {P(95), P(85), 0, 0, 0, 1, 0}, 1, 1, DebugTouchBox},
        {"touch miss", 3, 0, {P(90), P(85), 0, 0, 0, 1, 0}, 0, 0, DebugTouchBox},
        {"solid top", 3, 1, {P(120), P(81), 0, P(2), 0, 1, 0}, 1, 8, DebugSolidBox},
        {"solid left", 3, 2, {P(91), P(120), P(2), 0, P(2), 0, 0}, 2, 4, DebugSolidBox},
        {"solid bottom", 3, 1, {P(120), P(159), 0, -P(4), 0, 1, 0}, 8, 1, DebugSolidBox},
        {"platform", 3, 3, {P(120), P(80), 0, P(1), 0, 1, 0}, 1, 8, DebugPlatform},
        {"contact", 3, 4, {P(91), P(120), P(2), 0, P(2), 0, 0}, 1, 8, DebugSolidBox},
        {"touch", 4, 0, {P(95), P(85), 0, 0, 0, 1, 0}, 1, 1, DebugTouchBox},
        {"solid right", 4, 1, {P(149), P(120), -P(1), 0, 0, 0, 0}, 4, 2, DebugSolidBox},
        {"platform", 4, 3, {P(120), P(80), 0, P(1), 0, 1, 0}, 1, 8, DebugPlatform},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.generation) + " " + c.what);
        ResetMovers();
        debugHitboxCount = 0;
        TestMover m = MoverOf(c.generation);
        Load(m, c.before);
        if (c.generation == 3)
            RunV3(c.type);
        else
            RunV4(c.type);
        ASSERT_EQ(debugHitboxCount, 2);
        EXPECT_EQ(debugHitboxList[0].type, c.ownerType);
        EXPECT_EQ(debugHitboxList[0].collision, c.ownerBits);
        EXPECT_EQ(debugHitboxList[1].collision, c.moverBits);
        // The owner's box relative to it and the mover's box 0; generation 3 records the player
        // after the test, generation 4 both entities before it.
        EXPECT_EQ(debugHitboxList[0].hitbox.left, -20);
        EXPECT_EQ(debugHitboxList[1].hitbox.top, -20);
        EXPECT_EQ(debugHitboxList[1].position.x, c.generation == 3 ? *m.x : c.before.x);
    }

    // A full list records and marks nothing.
    debugHitboxCount = DEBUG_HITBOX_COUNT;
    debugHitboxList[DEBUG_HITBOX_COUNT - 1].collision = 0;
    TestMover m = MoverOf(3);
    Load(m, {P(120), P(81), 0, P(2), 0, 1, 0});
    RunV3(1);
    EXPECT_EQ(Legacy::v3::scriptEng.checkResult, 1);
    EXPECT_EQ(debugHitboxCount, DEBUG_HITBOX_COUNT);
    EXPECT_EQ(debugHitboxList[DEBUG_HITBOX_COUNT - 1].collision, 0);
}

} // namespace
