#pragma once
// Ticker: a square that counts the frames it has run and changes colour while A is held.

#include "Game.hpp"

// The class's static variables: one block per scene, shared by every Ticker.
struct ObjectTicker {
    Object base;
    uint32_t colors[2];
};

// One Ticker entity: the engine's base record, then the class's own fields.
struct EntityTicker : Entity {
    int32_t timer;
    int32_t size; // whole pixels
};

static_assert(sizeof(EntityTicker) <= ENTITY_SLOT_SIZE);

extern ObjectTicker *Ticker;

void Ticker_Register();
