/*
 * Checks the legacy object layer: conversion between whole numbers and the 16.16 fixed-point
 * positions, bounds on the slot accessors, the defaults each generation's clear writes, and how
 * players are bound to object slots. The object and player arrays are shared globals, so each test
 * plants values before calling the code under test.
 */
#include <gtest/gtest.h>

#include "Legacy/World/Objects.hpp"

TEST(LegacyObjects, IntegerPositionsAreTheHighHalf)
{
    Legacy::v3::Object object{};
    object.XPos = Legacy::PositionFromInteger(5);
    // The integer goes into the high 16 bits, so 5 becomes 5 << 16 = 327680.
    EXPECT_EQ(object.XPos, 327680);
    object.XPos = -65536;
    // -65536 is -1 << 16, so the sign comes back intact.
    EXPECT_EQ(Legacy::IntegerPosition(object.XPos), -1);
    EXPECT_EQ(Legacy::IntegerPosition(0x0001FFFF), 1); // the fraction does not round
    EXPECT_EQ(Legacy::PositionFromInteger(-3), -196608);
}

TEST(LegacyObjects, AccessorsRefuseSlotsOutsideTheArrays)
{
    // Slots 0 to 1183 are valid, so 1184 is the first index that gives null, and negative indices
    // give null too.
    EXPECT_EQ(Legacy::v3::GetObject(0), &Legacy::v3::objectList3[0]);
    EXPECT_EQ(Legacy::v3::GetObject(1183), &Legacy::v3::objectList3[1183]);
    EXPECT_EQ(Legacy::v3::GetObject(1184), nullptr);
    EXPECT_EQ(Legacy::v3::GetObject(-1), nullptr);
    EXPECT_EQ(Legacy::v3::GetPlayer(1), &Legacy::v3::playerList3[1]);
    // Only player slots 0 and 1 exist.
    EXPECT_EQ(Legacy::v3::GetPlayer(2), nullptr);
    EXPECT_EQ(Legacy::v4::GetEntity(1183), &Legacy::v4::entityList4[1183]);
    EXPECT_EQ(Legacy::v4::GetEntity(1184), nullptr);
    EXPECT_EQ(Legacy::v4::GetEntity(-7), nullptr);
}

TEST(LegacyObjects, ClearingGivesEachGenerationsDefaults)
{
    // Values that are not defaults are planted first, so the loop can show that the clear rewrote
    // the slot.
    Legacy::v3::objectList3[10].Type = 4;
    Legacy::v3::objectList3[10].Value7 = 9;
    Legacy::v3::ClearObjects();
    for (const Legacy::v3::Object &object : Legacy::v3::objectList3) {
        ASSERT_EQ(object.Type, 0);
        ASSERT_EQ(object.DrawOrder, 3);
        ASSERT_EQ(object.Scale, 512);
        ASSERT_EQ(object.Value7, 0);
    }

    // A late slot and a late value index are dirtied, so the clear is seen to reach them.
    Legacy::v4::entityList4[1100].type = 3;
    Legacy::v4::entityList4[1100].values[47] = 1;
    Legacy::v4::ClearEntities();
    for (const Legacy::v4::Entity &entity : Legacy::v4::entityList4) {
        ASSERT_EQ(entity.type, 0);
        ASSERT_EQ(entity.values[47], 0);
        ASSERT_EQ(entity.drawOrder, 3);
        ASSERT_EQ(entity.scale, 512);
        ASSERT_EQ(entity.visible, 1);
        ASSERT_EQ(entity.tileCollisions, 1);
        ASSERT_EQ(entity.interaction, 1);
        ASSERT_EQ(entity.priority, 0);
    }
}

TEST(LegacyObjects, PlayersBindToTheFirstTwoSlots)
{
    // Both bindings are broken first, so the reset is seen to rewrite them.
    Legacy::v3::playerList3[0].EntityNo = 9;
    Legacy::v3::playerList3[1].objectPtr = nullptr;
    Legacy::v3::ResetPlayerBindings();
    for (int32_t p = 0; p < Legacy::v3::PLAYER_COUNT; ++p) {
        EXPECT_EQ(Legacy::v3::playerList3[p].EntityNo, p);
        EXPECT_EQ(Legacy::v3::playerList3[p].objectPtr, &Legacy::v3::objectList3[p]);
        EXPECT_NE(Legacy::v3::playerList3[p].animationFile, nullptr);
    }
}
