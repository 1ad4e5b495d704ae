// The programs' audio output: the SDL device of Platform/SdlCore.

#include "Platform/SdlCore/SdlAudio.hpp"

namespace Platform {

int32_t OpenAudioOutput(AudioMixCallback mix)
{
    return Sdl::OpenAudio(mix);
}

void StartAudioOutput()
{
    Sdl::StartAudio();
}

void StopAudioOutput()
{
    Sdl::StopAudio();
}

void CloseAudioOutput()
{
    Sdl::CloseAudio();
}

void ShutdownAudioSystem()
{
    Sdl::ShutdownAudio();
}

} // namespace Platform
