/*
 * Moves a square with player 1's direction buttons. Each frame, every held axis adds 2 px in its
 * direction, and the centre is clamped so the 16 px square stays inside a 424 x 240 area. The
 * square is drawn centred on the position, white while button A is held and in its own colour
 * otherwise.
 */
#include "Mover.hpp"

ObjectMover *Mover = nullptr;

namespace {

// Held diagonally, both axes move 2 px, about 2.8 px overall.
constexpr int32_t Speed = 2 << 16;     // pixels a frame, 16.16
constexpr int32_t HalfSize = 8 << 16;
constexpr int32_t PictureWidth = 424;
constexpr int32_t PictureHeight = 240;

EntityMover *Self()
{
    return (EntityMover *)sceneInfo->entity;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

void Mover_Create(void *data)
{
    (void)data;
    EntityMover *self = Self();
    self->visible = 1;
    self->drawGroup = 4;
    self->active = 1; // always
    self->color = 0xF04060;
}

void Mover_Update()
{
    EntityMover *self = Self();
    // Controller 1 is the first device to press a button; held buttons move the square.
    const ControllerState &player = controllers[1];
    // The result is -1, 0 or +1 times Speed; holding both opposite buttons cancels to 0.
    self->position.x += ((player.keyRight.down ? 1 : 0) - (player.keyLeft.down ? 1 : 0)) * Speed;
    self->position.y += ((player.keyDown.down ? 1 : 0) - (player.keyUp.down ? 1 : 0)) * Speed;
    // The stage is one screen of the sample's picture: the square stays on it.
    self->position.x = Clamp(self->position.x, HalfSize, (PictureWidth << 16) - HalfSize);
    self->position.y = Clamp(self->position.y, HalfSize, (PictureHeight << 16) - HalfSize);
}

void Mover_Draw()
{
    EntityMover *self = Self();
    // The corner is the centre minus HalfSize, and the size is 16 px, both in 16.16.
    Engine->DrawRect(self->position.x - HalfSize, self->position.y - HalfSize, HalfSize * 2, HalfSize * 2,
                     controllers[1].keyA.down ? 0xFFFFFF : self->color, 255, 0, false);
}

} // namespace

void Mover_Register()
{
    Engine->RegisterObject((void **)&Mover, "Mover", sizeof(EntityMover), sizeof(ObjectMover), Mover_Update, nullptr,
                           nullptr, Mover_Draw, Mover_Create, nullptr, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
