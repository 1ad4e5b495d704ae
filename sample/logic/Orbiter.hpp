#pragma once
// Orbiter: a dot that circles the point the scene file placed it at. Its radius and speed come from
// the scene file's attributes, its colour from the class's static-variable file.

#include "Game.hpp"

struct ObjectOrbiter {
    Object base;
    uint32_t color; // from "Data/Objects/Static/<hash of Orbiter>.bin"
};

// The base record is a member (not a base class), so the attribute offsets are plain offsetof values.
struct EntityOrbiter {
    Entity base;
    Vector2 center; // 16.16, the placed position
    int32_t radius; // whole pixels (scene attribute "radius")
    int32_t speed;  // angle steps of 1024 a turn per frame (scene attribute "speed")
    int32_t angle1024;
};

static_assert(sizeof(EntityOrbiter) <= ENTITY_SLOT_SIZE);

extern ObjectOrbiter *Orbiter;

void Orbiter_Register();
