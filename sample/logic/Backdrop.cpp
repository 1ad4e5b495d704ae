#include "Backdrop.hpp"

ObjectBackdrop *Backdrop = nullptr;

namespace {

constexpr uint32_t BackgroundColor = 0x182038;

void Backdrop_Create(void *data)
{
    (void)data;
    Entity *self = sceneInfo->entity;
    self->active = 1; // always
    self->visible = 1;
    self->drawGroup = 0;
}

// The first update after start: the scene is running, so the picture returns to it.
void Backdrop_Update()
{
    if (globals->splashShown)
        return;
    globals->splashShown = 1;
    // One second between fades of a quarter second (4 / 60 of full brightness a frame).
    Engine->LoadImage("Splash.png", 1.0, 4.0, nullptr);
}

void Backdrop_Draw()
{
    Engine->FillScreen(BackgroundColor, 255, 255, 255);
}

} // namespace

void Backdrop_Register()
{
    Engine->RegisterObject((void **)&Backdrop, "Backdrop", sizeof(Entity), sizeof(ObjectBackdrop), Backdrop_Update,
                           nullptr, nullptr, Backdrop_Draw, Backdrop_Create, nullptr, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
