#include "Player.hpp"

ObjectPlayer *Player = nullptr;

namespace {

constexpr int32_t RunSpeed = 0x30000;    // 3 pixels a frame
constexpr int32_t Acceleration = 0x0C00;
constexpr int32_t JumpStrength = 0x68000;
constexpr int32_t Gravity = 0x3800;
constexpr int32_t JumpInterval = 150;    // frames on the ground between jumps of its own accord
constexpr int32_t StageLeft = 24 << 16;  // it turns round this close to the stage's ends
constexpr int32_t StageRight = (512 - 24) << 16;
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
    const uint16_t ground = Engine->GetTileLayerID("Foreground");
    self->collisionLayers = ground < 8 ? (uint8_t)(1 << ground) : 0;
    self->collisionPlane = 0;
    self->facing = 1;
    self->jumpTimer = JumpInterval;
    self->start = self->position;
}

void Jump(EntityPlayer *self)
{
    self->jumpTimer = JumpInterval;
    self->velocity.x = (self->groundVel * Engine->Cos256(self->angle)) >> 8;
    self->velocity.y = ((self->groundVel * Engine->Sin256(self->angle)) >> 8) - JumpStrength;
    self->onGround = 0;
    self->angle = 0;
    self->collisionMode = 0;
}

void Player_Update()
{
    EntityPlayer *self = Self();
    if (self->onGround) {
        // A wall stopped it, or the stage ends: turn round.
        if ((self->groundVel == 0 && self->jumpTimer < JumpInterval - 2) ||
            (self->position.x < StageLeft && self->facing < 0) || (self->position.x > StageRight && self->facing > 0))
            self->facing = -self->facing;
        const int32_t target = self->facing * RunSpeed;
        if (self->groundVel < target)
            self->groundVel = self->groundVel + Acceleration > target ? target : self->groundVel + Acceleration;
        else if (self->groundVel > target)
            self->groundVel = self->groundVel - Acceleration < target ? target : self->groundVel - Acceleration;

        // No floor under a point 20 pixels ahead and 8 below the feet: a pit is coming, jump it.
        const bool floorAhead = Engine->EntityTileCollision(self, self->collisionLayers, 0, 0,
                                                            self->facing * (20 << 16), (14 + 8) << 16, false);
        if (--self->jumpTimer <= 0 || (!floorAhead && self->groundVel * self->facing > 0))
            Jump(self);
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
