#pragma once
// Audio services of the legacy generations (3 and 4, KOBUv5U only): 16 music tracks played by slot
// on one music channel, volume and pan setters, the tables of sound-effect names the scripts look
// sounds up by, and pausing every channel with the stage.

#include <cstdint>

#include "KOBU/Types.hpp"

#if KOBU_LEGACY

namespace Legacy {

constexpr int32_t MUSIC_TRACK_COUNT = 16;
constexpr int32_t SFX_NAME_COUNT = 256;
constexpr int32_t SFX_NAME_LENGTH = 64;

struct MusicTrack {
    char name[64];      // file under "Data/Music/"; empty: no track
    int32_t loop;       // loop flag
    uint32_t loopPoint; // sample the track loops back to
};

static_assert(sizeof(MusicTrack) == 72);

extern MusicTrack musicTracks[MUSIC_TRACK_COUNT];
// The mixing channel of the music; 16 or more lets the next start choose one.
extern uint32_t musicChannel;
// The track slot last started.
extern int32_t currentMusicTrack;
// 0-100; every start sets it to 100.
extern int32_t musicVolume;
// When non-zero, the next start begins at the current music position times this ratio (and
// resets it to 0).
extern float musicStartRatio;

void SetMusicTrack(const char *name, int32_t slot, int32_t loop, uint32_t loopPoint);
void PlayMusic(int32_t slot);
void SetMusicVolume(int32_t volume);
// Set / clear the pause bit of every channel that is not loading a stream.
void PauseChannels();
void ResumeChannels();

namespace v3 {
// Bank 0 holds the global sound effects' names, bank 1 the stage's.
extern char sfxNames[2][SFX_NAME_COUNT][SFX_NAME_LENGTH];
void SetSfxAttributes(int32_t channel, int32_t loop, int8_t pan);
void SetSfxName(const char *path, int32_t index, bool32 global);
} // namespace v3

namespace v4 {
extern char sfxNames[SFX_NAME_COUNT][SFX_NAME_LENGTH];
// ratio in 1/10000 of the current music position.
void SwapMusicTrack(const char *name, int32_t slot, uint32_t loopPoint, uint32_t ratio);
void SetSfxAttributes(int32_t sfx, int32_t loop, int8_t pan);
void SetSfxName(const char *name, int32_t index);
} // namespace v4

} // namespace Legacy

#endif
