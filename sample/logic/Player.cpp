#include "Player.hpp"

ObjectPlayer *Player = nullptr;

namespace {

constexpr int32_t RunSpeed = 0x30000;    // 3 pixels a frame
constexpr int32_t Acceleration = 0x0C00;
constexpr int32_t JumpStrength = 0x68000;
constexpr int32_t Gravity = 0x3800;
constexpr int32_t JumpInterval = 75;     // frames on the ground between jumps
constexpr int32_t FallLimit = 320 << 16; // below this the runner starts over

// The body for the tile terrain: 14 pixels from the position to the feet and the head, 8 to either
// side; the ground sensors stand 6 pixels out.
Hitbox outerBox = {-8, -14, 8, 14};
Hitbox innerBox = {-6, 0, 6, 0};

EntityPlayer *Self()
{
    return (EntityPlayer *)sceneInfo->entity;
}

void Player_Create(void *data)
{
    (void)data;
    EntityPlayer *self = Self();
    self->visible = 1;
    self->drawGroup = 4;
    self->active = 1; // always: it runs off screen too
    self->tileCollisions = 1;
    self->collisionLayers = 0xFF; // only the ground layer's tiles are solid
    self->collisionPlane = 0;
    self->facing = 1;
    self->jumpTimer = JumpInterval;
    self->start = self->position;
}

void Player_Update()
{
    EntityPlayer *self = Self();
    if (self->onGround) {
        // A wall stopped it: turn round.
        if (self->groundVel == 0 && self->jumpTimer < JumpInterval - 2)
            self->facing = -self->facing;
        const int32_t target = self->facing * RunSpeed;
        if (self->groundVel < target)
            self->groundVel = self->groundVel + Acceleration > target ? target : self->groundVel + Acceleration;
        else if (self->groundVel > target)
            self->groundVel = self->groundVel - Acceleration < target ? target : self->groundVel - Acceleration;

        if (--self->jumpTimer <= 0) {
            self->jumpTimer = JumpInterval;
            self->velocity.x = (self->groundVel * Engine->Cos256(self->angle)) >> 8;
            self->velocity.y = ((self->groundVel * Engine->Sin256(self->angle)) >> 8) - JumpStrength;
            self->onGround = 0;
            self->angle = 0;
            self->collisionMode = 0;
        }
    }
    else {
        self->velocity.y += Gravity;
    }

    Engine->ProcessEntityMovement(self, &outerBox, &innerBox);

    if (self->position.y > FallLimit) {
        self->position = self->start;
        self->velocity = {0, 0};
        self->groundVel = 0;
        self->onGround = 0;
    }
}

void Player_Draw()
{
    EntityPlayer *self = Self();
    const uint32_t color = self->onGround ? 0xE04040 : 0xF0A040;
    Engine->DrawRect(self->position.x + (outerBox.left << 16), self->position.y + (outerBox.top << 16),
                     (outerBox.right - outerBox.left) << 16, (outerBox.bottom - outerBox.top) << 16, color, 255, 0,
                     false);
}

} // namespace

void Player_Register()
{
    Engine->RegisterObject((void **)&Player, "Player", sizeof(EntityPlayer), sizeof(ObjectPlayer), Player_Update,
                           nullptr, nullptr, Player_Draw, Player_Create, nullptr, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
