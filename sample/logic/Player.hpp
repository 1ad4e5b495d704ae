#pragma once
// Player: a runner that crosses the stage by itself over the foreground's tile collision: it runs
// along the ground, jumps over pits it sees coming (and now and then onto the floating platform,
// which holds it from above only), and turns round at the ends of the stage.

#include "Game.hpp"

struct ObjectPlayer {
    Object base;
};

struct EntityPlayer : Entity {
    int32_t facing;    // 1 running right, -1 running left
    int32_t jumpTimer; // frames on the ground until the next jump of its own accord
    Vector2 start;     // 16.16: where the scene file placed it, for a respawn after a fall
};

static_assert(sizeof(EntityPlayer) <= ENTITY_SLOT_SIZE);

extern ObjectPlayer *Player;

void Player_Register();
