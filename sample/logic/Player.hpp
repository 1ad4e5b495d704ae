#pragma once
// Player: a runner that crosses the stage by itself over the tile terrain: it runs along floors and
// slopes, jumps now and then, and turns round at walls. (Input drives it once the controllers do.)

#include "Game.hpp"

struct ObjectPlayer {
    Object base;
};

struct EntityPlayer : Entity {
    int32_t facing;    // 1 running right, -1 running left
    int32_t jumpTimer; // frames on the ground until the next jump
    Vector2 start;     // 16.16: where the scene file placed it, for a respawn after a fall
};

static_assert(sizeof(EntityPlayer) <= ENTITY_SLOT_SIZE);

extern ObjectPlayer *Player;

void Player_Register();
