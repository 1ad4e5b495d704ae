// STAND-INS; see InterpreterSeams.hpp. Each block goes when its owner lands.

#include "Legacy/Script/InterpreterSeams.hpp"

#include "Legacy/Script/LegacyScript.hpp"

// When set, each observed audio call below hands it the call's name, its text (or null) and its
// integer arguments; while null, the calls report nothing.
StandInObserver standInObserver = nullptr;

namespace {
template <typename... Args>
void Observe(const char *name, const char *text, Args... args)
{
    if (!standInObserver)
        return;
    // The trailing 0 keeps the array non-empty for calls without arguments, and the count passed
    // leaves it out: StopSfx(7) passes {7, 0} with count 1.
    const int32_t values[sizeof...(Args) + 1] = {(int32_t)args..., 0};
    standInObserver(name, values, (int32_t)sizeof...(Args), text);
}
} // namespace

// ---- Audio services ----
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority)
{
    Observe("PlaySfx", nullptr, sfx, loopPoint, priority);
    return -1;
}
void StopSfx(uint16_t sfx) { Observe("StopSfx", nullptr, sfx); }

namespace Legacy {

// ---- Legacy audio services ----
int32_t musicVolume = 100;
int32_t currentMusicTrack = 0;
int32_t musicChannel = 16;
void SetMusicTrack(const char *name, uint8_t slot, uint8_t loop, uint32_t loopPoint)
{
    Observe("SetMusicTrack", name, slot, loop, loopPoint);
}
void PlayMusic(int32_t slot)
{
    // Masks the slot to 0-15, so slot 18 becomes track 2; the volume also returns to 100.
    currentMusicTrack = slot & 15;
    musicVolume = 100;
}
// Clamps to 0-100: -5 stores 0, 150 stores 100, 40 stays 40.
void SetMusicVolume(int32_t volume) { musicVolume = volume < 0 ? 0 : volume > 100 ? 100 : volume; }
void v3::SetSfxAttributes(int32_t, int32_t, int8_t) {}

// ---- Generation 4 audio services ----
void v4::SwapMusicTrack(const char *name, uint8_t slot, uint32_t loopPoint, uint32_t ratio)
{
    Observe("SwapMusicTrack", name, slot, loopPoint, ratio);
}
void v4::SetSfxAttributes(uint16_t sfx, int32_t loop, int8_t pan) { Observe("SetSfxAttributes", nullptr, sfx, loop, pan); }

} // namespace Legacy
