#pragma once
// Stand-ins for the sound-effect slots and the legacy sound-effect names of the audio services,
// which are not in the engine yet. The configuration readers load and name their sound effects
// through these; the audio services replace this file.

#include <cstdint>

#include "KOBU/Types.hpp"

// Loads "Data/SoundFX/" + path into slot (0-255) with the scope when the slot is free. The stand-in
// only records the slot as taken with the path.
void LoadSfxToSlot(const char *path, uint8_t slot, uint8_t scope);
// The stand-in's record of a slot: the path loaded into it, empty when free; ClearSfxSlots frees all.
const char *LoadedSfxPath(uint8_t slot);
void ClearSfxSlots();
// Frees the slots loaded with stage scope.
void ClearStageSfx();

namespace Legacy {

constexpr int32_t SFX_NAME_COUNT = 256;
constexpr int32_t SFX_NAME_SIZE = 64;

namespace v3 {
// Bank 0 names the global sound effects, bank 1 the stage's.
extern char sfxNames[2][SFX_NAME_COUNT][SFX_NAME_SIZE];
// Entry index of the global or stage bank := the part of the path after its first "/" or "\" up to
// the next ".", blanks removed (empty without a slash).
void SetSfxName(const char *path, int32_t index, bool32 global);
} // namespace v3

namespace v4 {
extern char sfxNames[SFX_NAME_COUNT][SFX_NAME_SIZE];
// Entry index := the name, blanks removed.
void SetSfxName(const char *name, int32_t index);
} // namespace v4

// Pause and resume every playing channel (the stage loop's pause). The stand-ins set or clear the
// paused bit of the channel state bytes that are in use (a channel loading a stream is left alone).
void PauseChannels();
void ResumeChannels();

} // namespace Legacy
