/*
 * Opens one SDL audio playback device for the process in 32-bit float at the engine's fixed rate,
 * channel count and block size, filling it from the engine's mix callback. The device id, the
 * callback and whether the audio subsystem is running are file-level state shared by every
 * function here. The device opens paused: StartAudio and StopAudio unpause and pause it,
 * CloseAudio releases it, and ShutdownAudio also stops the subsystem.
 */
#include "Platform/SdlCore/SdlAudio.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace Platform::Sdl {

namespace {

SDL_AudioDeviceID device = 0;
AudioMixCallback mixCallback = nullptr;
bool systemStarted = false;

void Callback(void *, Uint8 *stream, int length)
{
    // SDL passes a length in bytes; the callback gets a count of floats, so 4096 bytes becomes
    // 1024 samples. With no callback, the block is silence.
    if (mixCallback)
        mixCallback((float *)stream, length / (int)sizeof(float));
    else
        memset(stream, 0, (size_t)length);
}

} // namespace

int32_t OpenAudio(AudioMixCallback mix)
{
    // An already open device counts as success and keeps its earlier callback.
    if (device)
        return AudioOpened;
    if (!systemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            fprintf(stderr, "SDL audio: %s\n", SDL_GetError());
            return AudioSystemFailed;
        }
        systemStarted = true;
    }

    SDL_AudioSpec wanted = {}, obtained = {};
    wanted.freq = AUDIO_OUTPUT_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AUDIO_OUTPUT_CHANNELS;
    wanted.samples = AUDIO_OUTPUT_FRAMES;
    wanted.callback = Callback;
    // Set before opening, so it is in place by the time playback is unpaused.
    mixCallback = mix;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device) {
        fprintf(stderr, "SDL audio device: %s\n", SDL_GetError());
        return AudioDeviceFailed;
    }
    // Any difference from the requested spec closes the device and fails the open.
    if (obtained.freq != wanted.freq || obtained.format != wanted.format || obtained.channels != wanted.channels
        || obtained.samples != wanted.samples) {
        SDL_CloseAudioDevice(device);
        device = 0;
        return AudioFormatFailed;
    }
    return AudioOpened;
}

void StartAudio()
{
    if (device)
        SDL_PauseAudioDevice(device, 0);
}

void StopAudio()
{
    if (device)
        SDL_PauseAudioDevice(device, 1);
}

void CloseAudio()
{
    if (device)
        SDL_CloseAudioDevice(device);
    // Zeroed so OpenAudio can open a device again.
    device = 0;
}

void ShutdownAudio()
{
    if (!systemStarted)
        return;
    CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    systemStarted = false;
}

// The SDL device id, or 0 when no device is open.
uint32_t OpenedAudioDevice()
{
    return device;
}

} // namespace Platform::Sdl
