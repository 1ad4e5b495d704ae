#pragma once
// Sound-effect slots: WAV files under "Data/SoundFX/" loaded whole as mono float samples into one
// of 256 slots, played on the mixing channels with a loop point and a priority. Slot 255 is the
// music stream buffer: global, never free.

#include <cstddef>
#include <cstdint>

#include "Core/Hash.hpp"
#include "KOBU/Types.hpp"

constexpr int32_t SFX_COUNT = 256;
constexpr int32_t STREAM_SFX_SLOT = 255;
constexpr uint16_t SFX_NONE = 0xFFFF;

struct SfxInfo {
    HashMD5 hash;               // MD5 of the file name as the loader received it
    float *samples;             // the PoolSfx owner of the samples
    uint64_t sampleCount;
    int32_t playCount;          // plays started so far
    uint8_t maxConcurrentPlays; // instances at once before the oldest is taken over
    uint8_t scope;              // ResourceScope; SCOPE_NONE is a free slot
};

// Mods read these records: the layout is fixed.
static_assert(sizeof(SfxInfo) == 40);
static_assert(offsetof(SfxInfo, samples) == 16 && offsetof(SfxInfo, sampleCount) == 24);
static_assert(offsetof(SfxInfo, playCount) == 32 && offsetof(SfxInfo, maxConcurrentPlays) == 36);
static_assert(offsetof(SfxInfo, scope) == 37);

extern SfxInfo sfxList[SFX_COUNT];

// The mods' accessor: the slot's record, or null past the last slot.
SfxInfo *GetSfxEntry(uint16_t sfx);

// Loading (Audio/SfxFile.cpp). Failures are logged with LogError.
void LoadSfx(const char *name, uint8_t maxConcurrentPlays, uint8_t scope);
#if KOBU_LEGACY
void LoadSfxToSlot(const char *name, uint8_t slot, uint8_t scope);
#endif
void ReadSfxFile(const char *name, uint8_t slot, uint8_t maxConcurrentPlays, uint8_t scope);

// Engine function table operations.
uint16_t GetSfx(const char *name);
int32_t PlaySfx(uint16_t sfx, uint32_t loopPoint, uint8_t priority);
void StopSfx(uint16_t sfx);
void SetChannelAttributes(uint8_t channel, float volume, float pan, float speed);
void StopChannel(uint32_t channel);
void PauseChannel(uint32_t channel);
void ResumeChannel(uint32_t channel);
bool32 IsSfxPlaying(uint16_t sfx);
bool32 ChannelActive(uint32_t channel);
uint32_t GetChannelPos(uint32_t channel);
#if KOBU_LEGACY
void StopAllSfx();
#endif

// Stop every sound-effect channel (paused ones too), then free the global slots but 255, or the
// stage slots.
void ClearGlobalSfx();
void ClearStageSfx();
// Before PoolSfx is emptied: stops every sound-effect channel and frees every slot but 255.
void ClearAllSfx();
