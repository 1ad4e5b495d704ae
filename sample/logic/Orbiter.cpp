#include "Orbiter.hpp"

#include <cstddef>

ObjectOrbiter *Orbiter = nullptr;

namespace {

// Attribute value types of scene files.
constexpr uint8_t VarInt32 = 5;

EntityOrbiter *Self()
{
    return (EntityOrbiter *)sceneInfo->entity;
}

void Orbiter_Create(void *data)
{
    (void)data;
    EntityOrbiter *self = Self();
    self->base.visible = 1;
    self->base.drawGroup = 3;
    self->base.active = 2; // normal: runs while a camera sees it
    self->base.updateRange = {128 << 16, 128 << 16};
    self->center = self->base.position;
    if (self->radius <= 0)
        self->radius = 24;
}

void Orbiter_Update()
{
    EntityOrbiter *self = Self();
    self->angle1024 = (self->angle1024 + self->speed) & 1023;
    // Sin1024 and Cos1024 give values of +-1024 for +-1.0.
    self->base.position.x = self->center.x + ((Engine->Cos1024(self->angle1024) * self->radius) << 6);
    self->base.position.y = self->center.y + ((Engine->Sin1024(self->angle1024) * self->radius) << 6);
}

void Orbiter_Draw()
{
    EntityOrbiter *self = Self();
    Engine->DrawCircle(self->base.position.x, self->base.position.y, 6, Orbiter->color, 255, 0, false);
}

// Declares the attributes the scene file may set.
void Orbiter_Serialize()
{
    Engine->AddEditableVariable(VarInt32, "radius", 0, (int32_t)offsetof(EntityOrbiter, radius));
    Engine->AddEditableVariable(VarInt32, "speed", 0, (int32_t)offsetof(EntityOrbiter, speed));
}

} // namespace

void Orbiter_Register()
{
    Engine->RegisterObject((void **)&Orbiter, "Orbiter", sizeof(EntityOrbiter), sizeof(ObjectOrbiter),
                           Orbiter_Update, nullptr, nullptr, Orbiter_Draw, Orbiter_Create, nullptr, nullptr, nullptr,
                           Orbiter_Serialize
#if KOBU_LEGACY
                           ,
                           nullptr // StaticLoad: the colour comes from the static-variable file
#endif
    );
}
