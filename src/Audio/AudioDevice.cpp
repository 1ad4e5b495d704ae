#include "Audio/AudioDevice.hpp"

#include <cstring>

#include "Audio/MusicStream.hpp"
#include "Audio/SoundEffects.hpp"
#include "Core/Log.hpp"
#include "Core/Storage.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Platform/PlatformAudio.hpp"
#include "Platform/PlatformTime.hpp"
#include "Platform/PlatformWindow.hpp"

namespace {

// Between a successful OpenAudioOutput and CloseAudioOutput.
bool outputOpen = false;

constexpr const char *InitCaption = "AudioDevice::Init";

// Shown only when the game runs windowed; always logged.
void ReportFailure(const char *text)
{
    PrintLog(LogNormal, "%s: %s", InitCaption, text);
    if (videoSettings.windowed)
        Platform::ShowMessageBox(InitCaption, text);
}

void CloseOutput()
{
    if (!outputOpen)
        return;
    Platform::StopAudioOutput();
    Platform::CloseAudioOutput();
    outputOpen = false;
}

} // namespace

void MixAudioOutput(float *buffer, int32_t floatCount)
{
    std::lock_guard<std::mutex> lock(audioLock);
    MixAudioChannels(buffer, floatCount);
}

namespace AudioDevice {

int32_t Init()
{
    if (!audioInitialized)
        InitAudioChannels();

    audioDeviceState = 0;
    if (outputOpen)
        return 1;

    switch (Platform::OpenAudioOutput(MixAudioOutput)) {
        case Platform::AudioOpened: break;
        case Platform::AudioSystemFailed:
            ReportFailure("Error Initializing the audio system.\nSound will not be available during this session.");
            return 1;
        case Platform::AudioDeviceFailed:
            ReportFailure("Unable to create mastering voice. Sound will not be available during this session.");
            Platform::ShutdownAudioSystem();
            return 1;
        default:
            ReportFailure("Unable to create source voice. Sound will not be available during this session.");
            return 1;
    }

    outputOpen = true;
    Platform::StartAudioOutput();
    audioDeviceState = 1;
    return 1;
}

void Update()
{
    if (audioDeviceState < 3)
        return;
    if (--audioDeviceState != 2)
        return;

    // The output went away (or another appeared): tear it down and open it again.
    CloseOutput();
    Platform::SleepMilliseconds(1000);
    Platform::ShutdownAudioSystem();
    Init();
}

void Release()
{
    // A loader still writing the stream objects finishes first; then the mixer stops for good
    // before the decoder it reads is closed.
    Audio::JoinStreamLoader();
    CloseOutput();
    Platform::ShutdownAudioSystem();
    CloseMusicDecoder();
    audioDeviceState = 0;
    audioInitialized = 0;
}

void SetVoiceRunning(bool run)
{
    if (!outputOpen)
        return;
    if (run)
        Platform::StartAudioOutput();
    else
        Platform::StopAudioOutput();
}

} // namespace AudioDevice
