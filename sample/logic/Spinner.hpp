#pragma once
// Spinner: a cube model ("Data/Meshes/Cube.bin") turning about two axes and breathing through its
// vertex animation, drawn as lit faces of a 3D scene.

#include "Game.hpp"
#include "KOBU/Sprites.hpp"

struct ObjectSpinner {
    Object base;
    uint16_t model;
    uint16_t scene;
};

struct EntitySpinner : Entity {
    Animator animator; // the cube's vertex animation
    int32_t turn;      // 1024 steps a turn
};

static_assert(sizeof(EntitySpinner) <= ENTITY_SLOT_SIZE);

extern ObjectSpinner *Spinner;

void Spinner_Register();
