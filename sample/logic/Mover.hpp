#pragma once
// Mover: a square that player 1 moves with the direction buttons (arrow keys on the default
// keyboard map, or the first pad that presses a button).

#include "Game.hpp"

struct ObjectMover {
    Object base;
};

struct EntityMover : Entity {
    uint32_t color;
};

static_assert(sizeof(EntityMover) <= ENTITY_SLOT_SIZE);

extern ObjectMover *Mover;

void Mover_Register();
