#pragma once
// Moving an entity over the tile terrain for one frame: along floors, walls and roofs in four
// collision modes while it is on the ground, in sub-steps through the air otherwise.

#include "KOBU/Entity.hpp"

// Engine table operation: sets the collision context (Scene/CollisionSensors.hpp) and runs ground
// or airborne movement; afterwards the velocity follows the ground speed on the ground, and the
// ground speed the horizontal velocity in the air. Nothing happens when a pointer is null.
void ProcessEntityMovement(Entity *entity, Hitbox *outerBox, Hitbox *innerBox);

// The three movement routines, on collisionEntity with the context already set.
void MoveAlongSurface();
void MoveAirborneDown(); // gravity down (KOBUv5: every entity in the air)
#if KOBU_LEGACY
void MoveAirborneUp(); // gravity up: lands on roofs
#endif

// The airborne sub-steps of a velocity: n = (larger magnitude >> stepShift) + 1 steps of velocity / n
// (truncated towards zero), the last taking what is left so that they add up to the velocity.
// Returns n.
int32_t SplitAirborneVelocity(Vector2 velocity, int32_t stepShift, Vector2 *step, Vector2 *last);
