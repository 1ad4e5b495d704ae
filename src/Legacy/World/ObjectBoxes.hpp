#pragma once
// The effects the legacy box tests share (internal to the legacy collision files).

#include <cstdint>

#include "Legacy/World/CollisionMover.hpp"

namespace Legacy {

// Lands the mover on a box whose top edge is top (16.16); moverBottom is its hitbox bottom in pixels.
void LandOnBox(const Mover &mover, int64_t top, int32_t moverBottom);
// The mover hit the box's bottom edge from below; the second solid box moves it even on the ground.
void HitBoxFromBelow(const Mover &mover, int64_t bottom, int32_t moverTop, bool secondSolid);
// Pushes the mover out of the box's left side (creep: generation 4's first solid box keeps a small
// speed while the left input is held in floor mode).
void PushOutLeft(const Mover &mover, int64_t left, int32_t moverRight, bool creep);
// Pushes it out of the right side; halfPixel: generation 4 ends half a pixel further right when it
// came faster than one pixel per frame.
void PushOutRight(const Mover &mover, int64_t right, int32_t moverLeft, bool halfPixel, bool creep);
// Marks the sides of a solid-box result (1-4) on the owner's and the mover's debug entries.
void MarkBoxSides(int32_t ownerEntry, int32_t moverEntry, int32_t result);

namespace v3 {
// The contact box against the current object; its result (also left in the check result).
int32_t ContactBoxTest(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Remembers a side contact with the object in slot (absolute 16.16 box) unless it is already held
// or both records are in use.
void RecordContact(int32_t slot, const Object &object, int32_t left, int32_t top, int32_t right, int32_t bottom);
} // namespace v3

} // namespace Legacy
