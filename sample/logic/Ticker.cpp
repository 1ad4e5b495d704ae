#include "Ticker.hpp"

#include "KOBU/UserServices.hpp"

ObjectTicker *Ticker = nullptr;

namespace {

EntityTicker *Self()
{
    return (EntityTicker *)sceneInfo->entity;
}

void Ticker_Create(void *data)
{
    (void)data;
    EntityTicker *self = Self();
    self->visible = 1;
    self->drawGroup = 2;
    self->active = 1; // always: it counts every frame, seen or not
    self->size = 16;
}

void Ticker_StageLoad()
{
    Ticker->colors[0] = 0xF0C020;
    Ticker->colors[1] = 0x20C0F0;
}

void Ticker_Update()
{
    EntityTicker *self = Self();
    ++self->timer;
    ++globals->frameCount;
    // One line a second (and the first frame), so a run can be followed in the log.
    if (self->timer % 60 == 1)
        Engine->PrintInt32(0, "Ticker update", self->timer);
    // Two seconds in, the first achievement: its notice shows at the bottom right (once per save).
    static AchievementID firstSteps = {{}, "FIRST_STEPS"};
    if (self->timer == 120)
        API->TryUnlockAchievement(&firstSteps);
    if (globals->demoLength > 0 && globals->frameCount >= globals->demoLength) {
        Engine->PrintInt32(0, "Demo over after frames", globals->frameCount);
        API->ExitGame();
    }
}

void Ticker_Draw()
{
    EntityTicker *self = Self();
    const uint32_t color = Ticker->colors[controllers[0].keyA.down ? 1 : 0];
    const int32_t half = self->size << 15; // half the size, in 16.16
    Engine->DrawRect(self->position.x - half, self->position.y - half, self->size << 16, self->size << 16, color,
                     255, 0, false);
}

} // namespace

void Ticker_Register()
{
    // Callbacks in order: Update, LateUpdate, StaticUpdate, Draw, Create, StageLoad, two extra
    // callbacks, Serialize (and, in KOBUv5U, StaticLoad). Null ones are skipped.
    Engine->RegisterObject((void **)&Ticker, "Ticker", sizeof(EntityTicker), sizeof(ObjectTicker), Ticker_Update,
                           nullptr, nullptr, Ticker_Draw, Ticker_Create, Ticker_StageLoad, nullptr, nullptr, nullptr
#if KOBU_LEGACY
                           ,
                           nullptr // StaticLoad: the static block is read from the class's static-variable file
#endif
    );
}
