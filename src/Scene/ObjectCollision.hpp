#pragma once
// Collision tests between two entities. The first (this) entity owns the obstacle, the second
// (other) is the one tested or moved. The box tests mirror both hitbox records in place by this
// entity's direction while they run and restore them before returning. With "Show Hitboxes" on,
// each test records both shapes in the debug hitbox list with the touched sides.

#include <cstdint>

#include "KOBU/Entity.hpp"

// Sides of this entity's box on which the other lies.
enum BoxCollisionSide : uint8_t {
    C_NONE = 0,
    C_TOP = 1,
    C_LEFT = 2,
    C_RIGHT = 3,
    C_BOTTOM = 4,
};

// Overlap of the two boxes; touching edges do not count. False for null pointers.
bool CheckTouchBox(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox);
// The two circles overlap; radii are 16.16. False when either entity is null.
bool CheckTouchCircle(Entity *thisEntity, int32_t thisRadius, Entity *otherEntity, int32_t otherRadius);
// The side of this box the other box is pushed out to; with setValues the other entity moves there
// and its speeds towards this box stop (landing on the top).
uint8_t CheckBoxCollision(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox, bool setValues);
// A one-way platform: the other entity lands on this box's top when it comes down onto it.
bool CheckPlatformCollision(Entity *thisEntity, Hitbox *thisBox, Entity *otherEntity, Hitbox *otherBox,
                            bool setValues);
