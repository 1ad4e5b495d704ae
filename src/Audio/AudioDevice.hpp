#pragma once
// The audio device: one float stereo output at 44100 Hz into which the engine mixes its 16
// channels, 1024 frames at a time, on the audio system's thread. Without a device the engine runs
// silently; after the output is lost it is opened again 28 frames later.

#include <cstdint>
#include <mutex>

#include "Audio/Channels.hpp"

// 0 no device, 1 ready, 30 down to 3 a restart countdown in frames.
extern uint8_t audioDeviceState;
// Set once the channels and the stream buffer are set up (first Init); Release clears it.
extern uint8_t audioInitialized;
// Guards the channel and sound-effect tables against the mixer (see Audio/Channels.hpp).
extern std::mutex audioLock;
// Entry i = i / 1024: the weight of the next sample at a 16.16 fraction f is entry f >> 6.
extern float interpolationTable[1024];

namespace AudioDevice {
// Starts the audio output; a failure is told to the user (windowed only) and the engine goes on
// silently. Always 1.
int32_t Init();
// Once a frame: counts a restart down and restarts the output at 2.
void Update();
// Shutdown: waits for a music loader, closes the output and the music decoder.
void Release();
// The window's focus handling: runs (true) or halts (false) the open output.
void SetVoiceRunning(bool run);
} // namespace AudioDevice

// Every channel free, the interpolation table, and sound slot 255 as the stream buffer.
void InitAudioChannels();

// Mixes every playing channel into floatCount floats (left, right, ...); the caller holds audioLock.
void MixAudioChannels(float *buffer, int32_t floatCount);

// The output's callback: MixAudioChannels under audioLock.
void MixAudioOutput(float *buffer, int32_t floatCount);

namespace Audio {
// Waits for a music loader thread that is still running.
void JoinStreamLoader();
} // namespace Audio
