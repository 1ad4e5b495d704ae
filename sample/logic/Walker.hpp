#pragma once
// Walker: a figure from the sample's sprite sheet that walks to and fro, its animation stepped
// every frame, mirrored when it turns, with a see-through reflection below its feet.

#include "Game.hpp"
#include "KOBU/Sprites.hpp"

struct ObjectWalker {
    Object base;
    uint16_t animations; // the "Sample/Walker.bin" animation set
};

struct EntityWalker {
    Entity base;
    Animator animator;
    int32_t homeX; // 16.16: the placed position; it turns 44 pixels either side of it
};

static_assert(sizeof(EntityWalker) <= ENTITY_SLOT_SIZE);

extern ObjectWalker *Walker;

void Walker_Register();
