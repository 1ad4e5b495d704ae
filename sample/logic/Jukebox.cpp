#include "Jukebox.hpp"

ObjectJukebox *Jukebox = nullptr;

namespace {

constexpr uint8_t ActiveNormal = 2; // the static update runs while the scene runs

void Jukebox_StageLoad()
{
    Jukebox->base.active = ActiveNormal;
    Jukebox->timer = 0;
    Jukebox->beep = Engine->GetSfx("Beep.wav");
    // Loaded on a thread of its own; loop point 1 goes back to the first sample at the end.
    Jukebox->musicChannel = Engine->PlayStream("Theme.ogg", 0, 0, 1, true);
}

void Jukebox_StaticUpdate()
{
    if (Jukebox->timer++ % 60 != 30)
        return;
    const int32_t channel = Engine->PlaySfx(Jukebox->beep, 0, 1);
    if (channel >= 0)
        Engine->SetChannelAttributes((uint8_t)channel, 0.8f, (Jukebox->timer / 60) % 2 ? 0.6f : -0.6f, 1.0f);
}

} // namespace

void Jukebox_Register()
{
    Engine->RegisterObject((void **)&Jukebox, "Jukebox", sizeof(Entity), sizeof(ObjectJukebox), nullptr, nullptr,
                           Jukebox_StaticUpdate, nullptr, nullptr, Jukebox_StageLoad, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr
#endif
    );
}
