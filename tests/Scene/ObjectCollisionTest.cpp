/*
 * Tests the entity-against-entity hit tests: overlap checks for boxes and circles, and the box and
 * platform checks that push a mover out and may set its velocity, ground speed, ground state and
 * angle. Each case builds zeroed entities with At, copies the hitboxes, calls the check, and
 * compares the returned hit or side. It also compares the hitbox copies byte for byte against the
 * originals, since direction mirroring is applied and must be undone. Box and platform cases run
 * with setValues on and off. Cases with tileCollisions 2 expect different results when KOBU_LEGACY
 * is set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Scene/CollisionCourse.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/ObjectCollision.hpp"

namespace {

// Builds a zeroed entity at whole-pixel coordinates stored in 16.16, with an optional direction.
Entity At(int32_t x, int32_t y, uint8_t direction = 0)
{
    Entity entity{};
    entity.position = {Px(x), Px(y)};
    entity.direction = direction;
    return entity;
}

// Compares whole records, so a check that mirrors a box and does not restore it fails here.
bool SameBox(const Hitbox &a, const Hitbox &b) { return memcmp(&a, &b, sizeof(Hitbox)) == 0; }

class ObjectCollision : public testing::Test {
protected:
    // The debug hitbox list is shared state; clearing it before and after keeps tests independent.
    void SetUp() override
    {
        showHitboxes = 0;
        debugHitboxCount = 0;
    }
    void TearDown() override
    {
        showHitboxes = 0;
        debugHitboxCount = 0;
    }
};

TEST_F(ObjectCollision, TouchBox)
{
    // Boxes are left, top, right, bottom offsets from the entity's position. Direction 1 mirrors x
    // and direction 2 mirrors y, and this entity's direction applies to both boxes.
    struct Case {
        const char *name;
        Vector2 thisAt, otherAt;
        uint8_t direction;
        Hitbox thisBox, otherBox;
        bool hit;
    } cases[] = {
        {"overlapping", {0, 0}, {15, 0}, 0, {-8, -8, 8, 8}, {-8, -8, 8, 8}, true},
        {"edges touching", {0, 0}, {16, 0}, 0, {-8, -8, 8, 8}, {-8, -8, 8, 8}, false},
        {"rows touching", {0, 0}, {0, 16}, 0, {-8, -8, 8, 8}, {-8, -8, 8, 8}, false},
        {"apart unmirrored", {0, 0}, {-6, 0}, 0, {2, -5, 10, 5}, {0, -1, 3, 1}, false},
        // This entity's direction mirrors both boxes: this -10..-2, the other -9..-6.
        {"both mirrored in x", {0, 0}, {-6, 0}, 1, {2, -5, 10, 5}, {0, -1, 3, 1}, true},
        {"both mirrored in y", {0, 0}, {0, -6}, 2, {-5, 2, 5, 10}, {-1, 0, 1, 3}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Entity self = At(c.thisAt.x, c.thisAt.y, c.direction), other = At(c.otherAt.x, c.otherAt.y);
        Hitbox thisBox = c.thisBox, otherBox = c.otherBox;
        EXPECT_EQ(CheckTouchBox(&self, &thisBox, &other, &otherBox), c.hit);
        EXPECT_TRUE(SameBox(thisBox, c.thisBox));
        EXPECT_TRUE(SameBox(otherBox, c.otherBox));
    }
    Entity self = At(0, 0);
    Hitbox box = {-8, -8, 8, 8};
    // A null entity or a null box gives no hit.
    EXPECT_FALSE(CheckTouchBox(nullptr, &box, &self, &box));
    EXPECT_FALSE(CheckTouchBox(&self, &box, &self, nullptr));
}

TEST_F(ObjectCollision, TouchCircle)
{
    Entity self = At(0, 0), other = At(3, 4);
    // The centres are 5 px apart (3-4-5), so the squared distance is 25, and radii of 2 + 3 square
    // to 25 as well.
    EXPECT_FALSE(CheckTouchCircle(&self, Px(2), &other, Px(3))); // 25 is not below 25
    EXPECT_TRUE(CheckTouchCircle(&self, Px(3), &other, Px(3)));
    // Px(5) + 0xFFFF + 1 is exactly Px(6) before shifting, so it reaches the other centre. Shifted
    // one by one, the radii would give 5 + 0.
    EXPECT_TRUE(CheckTouchCircle(&self, Px(5) + 0xFFFF, &other, 1)); // the sum is taken before the shift
    EXPECT_FALSE(CheckTouchCircle(nullptr, Px(3), &other, Px(3)));
    EXPECT_FALSE(CheckTouchCircle(&self, Px(3), nullptr, Px(3)));
}

// A 32 x 16 block at (100, 100) (box -16, -8, 16, 8) and a 16 x 32 mover (box -8, -16, 8, 16).
TEST_F(ObjectCollision, BoxCollisionSides)
{
    const Hitbox blockBox = {-16, -8, 16, 8}, moverBox = {-8, -16, 8, 16};
    struct Case {
        const char *name;
        Vector2 at;
        Vector2 velocity;
        int32_t groundVel, tileCollisions, onGround, collisionMode;
        uint8_t side;
        Vector2 end;             // pixels
        Vector2 endVelocity;     // 16.16
        int32_t endGroundVel, endOnGround, endAngle;
    } cases[] = {
        {"falling onto the top", {100, 78}, {Px(1), Px(3)}, 0, 1, 0, 0, C_TOP, {100, 76}, {Px(1), 0}, Px(1), 1, 0},
#if KOBU_LEGACY
        {"upside down onto the top", {100, 78}, {Px(1), Px(3)}, 0, 2, 0, 0, C_TOP, {100, 76}, {Px(1), 0}, 0, 0, 0x33},
        {"upside down under the bottom", {100, 122}, {Px(1), -Px(2)}, 0, 2, 0, 0, C_BOTTOM, {100, 124}, {Px(1), 0}, -Px(1), 1, 0x80},
#else
        {"upside down onto the top", {100, 78}, {Px(1), Px(3)}, 0, 2, 0, 0, C_TOP, {100, 76}, {Px(1), 0}, Px(1), 1, 0},
        {"upside down under the bottom", {100, 122}, {Px(1), -Px(2)}, 0, 2, 0, 0, C_BOTTOM, {100, 124}, {Px(1), 0}, 0, 0, 0x33},
#endif
        {"jumping into the bottom", {100, 122}, {0, -Px(5)}, 0, 1, 0, 0, C_BOTTOM, {100, 124}, {0, 0}, 0, 0, 0x33},
        {"running into the left face", {80, 100}, {Px(4), 0}, Px(4), 1, 1, 0, C_LEFT, {76, 100}, {0, 0}, 0, 1, 0x33},
        {"backing off the left face", {80, 100}, {-Px(4), 0}, -Px(4), 1, 1, 0, C_LEFT, {76, 100}, {-Px(4), 0}, -Px(4), 1, 0x33},
        {"on a roof into the left face", {80, 100}, {Px(4), 0}, -Px(4), 1, 1, CMODE_ROOF, C_LEFT, {76, 100}, {0, 0}, 0, 1, 0x33},
        {"flying into the right face", {120, 100}, {-Px(2), 0}, 0, 1, 0, 0, C_RIGHT, {124, 100}, {0, 0}, 0, 0, 0x33},
        {"apart", {140, 100}, {0, 0}, 0, 1, 0, 0, C_NONE, {140, 100}, {0, 0}, 0, 0, 0x33},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with setValues on and off, from a fresh block and mover.
        for (bool setValues : {true, false}) {
            Entity block = At(100, 100);
            Entity mover = At(c.at.x, c.at.y);
            mover.velocity = c.velocity;
            mover.groundVel = c.groundVel;
            mover.tileCollisions = c.tileCollisions;
            mover.onGround = c.onGround;
            mover.collisionMode = (uint8_t)c.collisionMode;
            // 0x33 marks an untouched angle; cases expecting 0x33 must leave it alone.
            mover.angle = 0x33;
            Hitbox thisBox = blockBox, otherBox = moverBox;
            EXPECT_EQ(CheckBoxCollision(&block, &thisBox, &mover, &otherBox, setValues), c.side);
            EXPECT_TRUE(SameBox(thisBox, blockBox));
            EXPECT_TRUE(SameBox(otherBox, moverBox));
            EXPECT_EQ(block.position.x, Px(100));
            // With setValues, all of the mover's end state is checked.
            if (setValues) {
                EXPECT_EQ(mover.position.x, Px(c.end.x));
                EXPECT_EQ(mover.position.y, Px(c.end.y));
                EXPECT_EQ(mover.velocity.x, c.endVelocity.x);
                EXPECT_EQ(mover.velocity.y, c.endVelocity.y);
                EXPECT_EQ(mover.groundVel, c.endGroundVel);
                EXPECT_EQ(mover.onGround, c.endOnGround);
                EXPECT_EQ(mover.angle, c.endAngle);
            }
            else {
                // Only a test: KOBUv5U changes nothing, KOBUv5 still moves the mover out.
#if KOBU_LEGACY
                EXPECT_EQ(mover.position.x, Px(c.at.x));
                EXPECT_EQ(mover.position.y, Px(c.at.y));
#else
                EXPECT_EQ(mover.position.x, Px(c.end.x));
                EXPECT_EQ(mover.position.y, Px(c.end.y));
#endif
                // Without setValues, speed and ground state must stay as given.
                EXPECT_EQ(mover.velocity.x, c.velocity.x);
                EXPECT_EQ(mover.velocity.y, c.velocity.y);
                EXPECT_EQ(mover.onGround, c.onGround);
            }
        }
    }
}

TEST_F(ObjectCollision, BoxCollisionMirroring)
{
    // A tall box reaching 20 pixels to the right of this entity, and a mover 8 pixels right of it.
    const Hitbox tall = {0, -30, 20, 30};
    Entity self = At(0, 0, 1), mover = At(8, 0);
    Hitbox a = tall, b = tall;
    // Mirrored, this box reaches to the left: the mover is past its centre, on the right side.
    EXPECT_EQ(CheckBoxCollision(&self, &a, &mover, &b, false), C_RIGHT);
    EXPECT_TRUE(SameBox(a, tall));
    EXPECT_TRUE(SameBox(b, tall));

    // One record passed for both is mirrored twice, so the test sees it unmirrored.
    Hitbox shared = tall;
    mover = At(8, 0);
    EXPECT_EQ(CheckBoxCollision(&self, &shared, &mover, &shared, false), C_LEFT);
    EXPECT_TRUE(SameBox(shared, tall));
    // A null box gives no touch.
    EXPECT_FALSE(CheckTouchBox(&self, &shared, &mover, nullptr));
    // A null entity yields C_NONE and leaves the shared box as passed, even with setValues on.
    EXPECT_EQ(CheckBoxCollision(nullptr, &shared, &mover, &shared, true), C_NONE);
    EXPECT_TRUE(SameBox(shared, tall));
}

TEST_F(ObjectCollision, Platform)
{
    // The platform's top is at 96 and its bottom at 104; the mover's feet are 16 px below its
    // position.
    const Hitbox platformBox = {-16, -4, 16, 4}, moverBox = {-8, -16, 8, 16};
    struct Case {
        const char *name;
        Vector2 at;
        Vector2 velocity;
        int32_t tileCollisions, onGround;
        bool hit;
        int32_t endY;
    } cases[] = {
        {"landing from above", {100, 82}, {Px(1), Px(4)}, 1, 0, true, 80},
        {"moving up through it", {100, 82}, {0, -Px(4)}, 1, 0, false, 82},
        {"feet below its bottom", {100, 100}, {0, 0}, 1, 0, false, 100},
        {"beside it", {130, 82}, {0, Px(4)}, 1, 0, false, 82},
#if KOBU_LEGACY
        {"upside down onto its underside", {100, 118}, {Px(1), -Px(2)}, 2, 0, true, 120},
#endif
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool setValues : {true, false}) {
            Entity platform = At(100, 100), mover = At(c.at.x, c.at.y);
            mover.velocity = c.velocity;
            mover.tileCollisions = c.tileCollisions;
            mover.onGround = c.onGround;
            mover.angle = 0x33;
            Hitbox thisBox = platformBox, otherBox = moverBox;
            EXPECT_EQ(CheckPlatformCollision(&platform, &thisBox, &mover, &otherBox, setValues), c.hit);
            EXPECT_TRUE(SameBox(thisBox, platformBox));
            EXPECT_TRUE(SameBox(otherBox, moverBox));
            // The position is corrected even when setValues is off.
            EXPECT_EQ(mover.position.y, Px(c.endY)); // moved out also without setValues
            if (c.hit && setValues) {
                EXPECT_EQ(mover.velocity.y, 0);
                EXPECT_EQ(mover.onGround, 1);
                EXPECT_EQ(mover.angle, c.tileCollisions == 2 ? 0x80 : 0);
                // groundVel takes the x speed, negated when tileCollisions is 2.
                EXPECT_EQ(mover.groundVel, c.tileCollisions == 2 ? -c.velocity.x : c.velocity.x);
            }
            else {
                EXPECT_EQ(mover.velocity.y, c.velocity.y);
                EXPECT_EQ(mover.onGround, c.onGround);
            }
        }
    }
}

} // namespace
