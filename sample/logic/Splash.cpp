#include "Splash.hpp"

ObjectSplash *Splash = nullptr;

namespace {

void Splash_Create(void *data)
{
    (void)data;
    sceneInfo->entity->active = 1; // always
}

// The first update after start: the scene is running, so the picture returns to it.
void Splash_Update()
{
    if (globals->splashShown)
        return;
    globals->splashShown = 1;
    // One second between fades of a quarter second (4 / 60 of full brightness a frame).
    Engine->LoadImage("Splash.png", 1.0, 4.0, nullptr);
}

} // namespace

void Splash_Register()
{
    Engine->RegisterObject((void **)&Splash, "Splash", sizeof(Entity), sizeof(ObjectSplash), Splash_Update, nullptr,
                           nullptr, nullptr, Splash_Create, nullptr, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
