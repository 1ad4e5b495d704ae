#pragma once
// Audio output: one stream of 32-bit float stereo at 44100 Hz, pulled in buffers of 1024 frames by
// a callback on the audio system's own thread. The format is fixed: the output never converts.

#include <cstdint>

namespace Platform {

constexpr int32_t AUDIO_OUTPUT_RATE = 44100;
constexpr int32_t AUDIO_OUTPUT_CHANNELS = 2;
constexpr int32_t AUDIO_OUTPUT_FRAMES = 1024;
constexpr int32_t AUDIO_OUTPUT_FLOATS = AUDIO_OUTPUT_FRAMES * AUDIO_OUTPUT_CHANNELS;

// Fills floatCount floats (left, right, left, ...) of the next buffer. Runs on the audio thread.
typedef void (*AudioMixCallback)(float *buffer, int32_t floatCount);

enum AudioOpenResult : int32_t {
    AudioOpened = 0,
    AudioSystemFailed = 1, // the audio system could not be started
    AudioDeviceFailed = 2, // no output device could be opened
    AudioFormatFailed = 3, // the device does not take the fixed format
};

// Starts the audio system (once; it stays up until ShutdownAudioSystem) and opens the output with
// the mix callback, stopped. On AudioDeviceFailed the system is up without a device; on
// AudioFormatFailed the device was closed again.
int32_t OpenAudioOutput(AudioMixCallback mix);

// Runs and halts the callback. Neither may be called while holding a lock the callback takes:
// the system holds its own lock around the callback.
void StartAudioOutput();
void StopAudioOutput();

// Closes the output; the callback has returned for the last time when this returns.
void CloseAudioOutput();

// Stops the audio system after the output was closed (a restart starts it again).
void ShutdownAudioSystem();

} // namespace Platform
