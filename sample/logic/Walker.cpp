/*
 * Loads the walker's sprite set once per stage; then each entity steps its animation and walks 1
 * pixel a frame, turning 44 pixels either side of where it was placed. Draw draws the sprite
 * twice, the second time flipped upside down and translucent as a reflection. It then puts back
 * the direction, ink and alpha it changed, so Update and the next frame's first draw see the
 * entity's own values.
 */
#include "Walker.hpp"

ObjectWalker *Walker = nullptr;

namespace {

constexpr uint8_t DrawFlip = 1;  // drawFX: mirror by direction
constexpr uint8_t MirrorX = 1;   // direction bits
constexpr uint8_t MirrorY = 2;
constexpr uint8_t InkAlpha = 2;  // inkEffect: drawn with the entity's alpha
constexpr int32_t TurnDistance = 44 << 16;

EntityWalker *Self()
{
    return (EntityWalker *)sceneInfo->entity;
}

void Walker_StageLoad()
{
    Walker->animations = Engine->LoadSpriteAnimation("Sample/Walker.bin", SCOPE_STAGE);
}

void Walker_Create(void *data)
{
    (void)data;
    EntityWalker *self = Self();
    self->base.visible = 1;
    self->base.drawGroup = 4;
    self->base.active = 1; // always
    // Without this flag the direction bits set by Update and Draw would not mirror the sprite.
    self->base.drawFX = DrawFlip;
    self->base.alpha = 255;
    // 16.16, so 1 pixel a frame.
    self->base.velocity.x = 1 << 16;
    self->homeX = self->base.position.x;
    Engine->SetSpriteAnimation(Walker->animations, 0, &self->animator, true, 0);
}

void Walker_Update()
{
    EntityWalker *self = Self();
    Engine->ProcessAnimation(&self->animator);
    self->base.position.x += self->base.velocity.x;
    // The velocity check makes each edge flip it once; placed at x 100, it turns at 145 and heads
    // left, facing mirrored.
    if (self->base.position.x > self->homeX + TurnDistance && self->base.velocity.x > 0) {
        self->base.velocity.x = -self->base.velocity.x;
        self->base.direction = MirrorX;
    }
    else if (self->base.position.x < self->homeX - TurnDistance && self->base.velocity.x < 0) {
        self->base.velocity.x = -self->base.velocity.x;
        self->base.direction = 0;
    }
}

void Walker_Draw()
{
    EntityWalker *self = Self();
    Engine->DrawSprite(&self->animator, nullptr, false);

    // The reflection: mirrored upside down from the feet, a third opaque.
    const uint8_t direction = self->base.direction;
    self->base.direction = direction | MirrorY;
    self->base.inkEffect = InkAlpha;
    self->base.alpha = 0x50;
    Engine->DrawSprite(&self->animator, nullptr, false);
    // Restored because these are the entity's lasting fields.
    self->base.direction = direction;
    self->base.inkEffect = 0;
    self->base.alpha = 255;
}

} // namespace

void Walker_Register()
{
    Engine->RegisterObject((void **)&Walker, "Walker", sizeof(EntityWalker), sizeof(ObjectWalker), Walker_Update,
                           nullptr, nullptr, Walker_Draw, Walker_Create, Walker_StageLoad, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
