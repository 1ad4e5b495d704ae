#pragma once
// The audio output on SDL: one device opened for 44100 Hz float stereo in buffers of 1024 frames,
// with no changes allowed (SDL converts for the hardware). Shared by the SDL platform and the tests
// that play through a real device under SDL's disk driver.

#include <cstdint>

#include "Platform/PlatformAudio.hpp"

namespace Platform::Sdl {

int32_t OpenAudio(AudioMixCallback mix);
void StartAudio();
void StopAudio();
void CloseAudio();
void ShutdownAudio();

// The open device's id (its removal event names it); 0 when none is open.
uint32_t OpenedAudioDevice();

} // namespace Platform::Sdl
