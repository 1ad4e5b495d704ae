#pragma once
// Collision sensors: probe points that look through the tile layers an entity collides with for a
// surface. Ground sensors find the floor, wall or roof a grounded entity follows; snap sensors push
// a probe that entered a solid back onto its surface. They read the collision context that the last
// ProcessEntityMovement call set; before any such call they leave the sensor as it is.

#include <cstdint>

#include "KOBU/Collision.hpp"
#include "KOBU/Entity.hpp"

// The collision context of the entity being moved (main thread only, one entity at a time).
extern Entity *collisionEntity;
extern Hitbox collisionOuterBox; // sensor extents: bottom to the feet, left/right the wall reach
extern Hitbox collisionInnerBox; // spread of the ground sensors
extern int32_t collisionTolerance; // pixels: grip of the ground sensors
#if KOBU_LEGACY
extern int32_t collisionFlatGround; // nonzero: the floor-mode wall sensor sits 4 pixels lower
#else
extern int32_t collisionSensorOffset; // 16.16: how much lower the wall sensors sit
#endif
extern int32_t collisionStepShift; // 19 or 17: airborne sub-steps under 8 or under 2 pixels
// On the ground: 0 left, 1 middle, 2 right ground sensor, 3 wall sensor, 4 the position being
// built. In the air: 0 right-wall, 1 left-wall, 2 and 3 floor, 4 and 5 roof probes.
constexpr int32_t COLLISION_SENSOR_COUNT = 6;
extern CollisionSensor collisionSensors[COLLISION_SENSOR_COUNT];

// Places sensors 0-3 of a six-sensor array around sensor 4 for the entity's collision mode.
void SetGroundSensors(CollisionSensor *sensors);

// Snap sensors: a probe up to 14 pixels inside a wall face moves onto it; a floor or roof probe
// within the snap reach moves onto the surface.
void FloorCollision(CollisionSensor *sensor);
void LeftWallCollision(CollisionSensor *sensor);  // the left face of a solid (met moving right)
void RoofCollision(CollisionSensor *sensor);
void RightWallCollision(CollisionSensor *sensor); // the right face of a solid (met moving left)

// Ground sensors: the nearest surface within the grip tolerance whose angle is close enough to the
// sensor's expected angle.
void FindFloorSurface(CollisionSensor *sensor);
void FindLeftWallSurface(CollisionSensor *sensor);
void FindRoofSurface(CollisionSensor *sensor);
void FindRightWallSurface(CollisionSensor *sensor);

// Shared by the movement routines: whole pixels to 16.16 and magnitudes that exist for every int32.
inline int32_t PixelsToFixed(int32_t pixels) { return (int32_t)((uint32_t)pixels << 16); }
inline int64_t Magnitude(int64_t value) { return value < 0 ? -value : value; }
