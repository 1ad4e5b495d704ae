#pragma once
// Single-point tile tests game logic runs for an entity on layers and a plane of its choosing.
// layers: bit k selects tile layer k (bits 8-15 are ignored); side 0 floor, 1 left wall, 2 roof,
// 3 right wall (others: false, nothing changes); plane 0 or 1 (any non-zero plane is plane 1);
// the offsets are 16.16 and give the test point relative to the entity's position.

#include <cstdint>

#include "KOBU/Entity.hpp"

// True when the surface on that side lies at most 14 pixels on the solid side of the point; with
// setPosition the entity moves so the point sits on it.
bool EntityTileCollision(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset,
                         int32_t yOffset, bool setPosition);

// True when the nearest surface on that side lies within tolerance pixels of the point, in front of
// or behind it; the entity then moves so the point sits on it.
bool EntityTileGrip(Entity *entity, uint16_t layers, uint8_t side, uint8_t plane, int32_t xOffset, int32_t yOffset,
                    int32_t tolerance);
