/*
 * Runs the game window's life. Creation builds the window, the display mode list, the render
 * device, the shaders, the screens, audio and input, in that order. Each frame, ProcessEvents
 * drains the platform events through ProcessWindowEvent and then reads the raw HID reports. Focus
 * loss stops the audio voice and focus return restarts it. Minimise pauses the channels that were
 * running, and restore resumes exactly those, as recorded in minimisePausedChannels. While
 * windowState is Uninitialised (during RecreateWindow), focus, minimise, restore and resize
 * handling leave audio, channels and state alone.
 */
#include "Graphics/Window.hpp"

#include "Audio/AudioDevice.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameLink.hpp"
#include "Core/Log.hpp"
#include "Core/Settings.hpp"
#include "Graphics/DevKeys.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "Input/InputDevices.hpp"
#include "Input/RawDevice.hpp"
#include "Platform/PlatformWindow.hpp"

bool windowVoiceStopped = false;
uint16_t minimisePausedChannels = 0;
void (*windowAudioVoice)(bool run) = AudioDevice::SetVoiceRunning;

namespace {

// The windowed flag takes precedence over exclusiveFS. A windowed request uses the client size. An
// exclusive one uses the full-screen size and refresh rate. A borderless one sets no size or rate,
// and the border flag is copied in every mode.
Platform::WindowDescription DescribeWindow()
{
    Platform::WindowDescription description;
    description.title = gameTitle.title;
    description.border = videoSettings.border;
    if (videoSettings.windowed) {
        description.mode = Platform::WindowModeWindowed;
        description.width = videoSettings.winWidth;
        description.height = videoSettings.winHeight;
    }
    else if (videoSettings.exclusiveFS) {
        description.mode = Platform::WindowModeExclusive;
        description.width = videoSettings.fsWidth;
        description.height = videoSettings.fsHeight;
        description.refreshRate = videoSettings.refreshRate;
    }
    else {
        description.mode = Platform::WindowModeBorderless;
    }
    return description;
}

void ReleaseTouch()
{
    touchStates.down[0] = 0;
    touchStates.count = 0;
}

void PressTouch(const Platform::Event &event)
{
    touchStates.down[0] = 1;
    touchStates.count = 1;
    // Position across the picture, 0 to 1.
    touchStates.x[0] = ((float)event.x - videoSettings.viewOffsetX) * videoSettings.viewScaleX;
    touchStates.y[0] = ((float)event.y - videoSettings.viewOffsetY) * videoSettings.viewScaleY;
}

void Activate()
{
    if (videoSettings.windowState == WindowStateUninitialised)
        return;
    // The voice restarts only if focus loss stopped it, so repeated focus-gained events call it
    // once.
    if (windowVoiceStopped) {
        windowVoiceStopped = false;
        if (windowAudioVoice)
            windowAudioVoice(true);
    }
    GetDisplayModes();
    videoSettings.windowState = WindowStateActive;
}

void Deactivate()
{
    // Touch is released before the state check, so a button held while focus leaves is not left
    // down.
    ReleaseTouch();
    // With disableFocusPause set, losing focus keeps audio running and the state active.
    if (videoSettings.windowState == WindowStateUninitialised || settingsValues.disableFocusPause)
        return;
    if (!windowVoiceStopped) {
        windowVoiceStopped = true;
        if (windowAudioVoice)
            windowAudioVoice(false);
    }
    videoSettings.windowState = WindowStateInactive;
}

void Minimise()
{
    ReleaseTouch();
    if (videoSettings.windowState == WindowStateUninitialised)
        return;
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        // Only channels that were not already paused, and whose ChangeChannelState call returned
        // true, are recorded. Restore then cannot unpause channels the game paused itself.
        if (!(ChannelStateOf(channels[c]) & ChannelPausedBit) && ChangeChannelState(channels[c], 0, ChannelPausedBit))
            minimisePausedChannels |= (uint16_t)(1u << c);
    }
    videoSettings.windowState = WindowStateInactive;
}

void Restore()
{
    if (videoSettings.windowState == WindowStateUninitialised)
        return;
    for (int32_t c = 0; c < CHANNEL_COUNT; ++c) {
        if (minimisePausedChannels & (1u << c))
            ChangeChannelState(channels[c], ChannelPausedBit, 0);
    }
    // Cleared, so a second restore or maximise resumes nothing.
    minimisePausedChannels = 0;
    videoSettings.windowState = WindowStateActive;
}

} // namespace

bool CreateGameWindow()
{
    const Platform::WindowDescription description = DescribeWindow();
    const bool created = Platform::CreateWindow(description);
    PrintLog(LogNormal, "w: %d h: %d windowed: %d", (int)description.width, (int)description.height,
             (int)videoSettings.windowed);
    if (!created)
        return false;

    ReleaseDisplayModes(); // the mode list is always read afresh for a new window
    GetDisplayModes();
    // On failure, windowState is not set active and audio and input are not started.
    if (!CreateRenderDevice() || !InitShaders())
        return false;

    // The scroll records are a fixed table for the widest screen; they start cleared.
    InitScreens();

    // A new window starts at full brightness, with no stopped voice or minimise-paused channels
    // carried over.
    videoSettings.windowState = WindowStateActive;
    videoSettings.dimMax = 1.0f;
    videoSettings.dimPercent = 1.0f;
    windowVoiceStopped = false;
    minimisePausedChannels = 0;

    AudioDevice::Init();
    InitInputDevices();
    return true;
}

bool ProcessEvents()
{
    Platform::Event event;
    while (Platform::PollEvent(&event)) {
        ProcessWindowEvent(event);
        // Checked after each event, so a quit stops the pump at once and leaves later events
        // queued.
        if (!engineRunning)
            return false;
    }
    // Raw reports are read only after the queue is empty and the engine still runs.
    ReadRawInputReports();
    return engineRunning != 0;
}

void ProcessWindowEvent(const Platform::Event &event)
{
    switch (event.type) {
        case Platform::EventQuit: engineRunning = 0; break;
        case Platform::EventFocusGained: Activate(); break;
        case Platform::EventFocusLost: Deactivate(); break;
        case Platform::EventMinimised: Minimise(); break;
        case Platform::EventMaximised:
        case Platform::EventRestored: Restore(); break;
        case Platform::EventMoveEnded:
            ReleaseTouch();
            GetDisplayModes();
            break;
        case Platform::EventResized:
            // Not while the device is rebuilt: the new device takes the size it finds.
            if (videoSettings.windowState != WindowStateUninitialised)
                ResizePresentation();
            break;
        case Platform::EventMouseDown: PressTouch(event); break;
        case Platform::EventMouseUp: ReleaseTouch(); break;
        case Platform::EventKeyDown: HandleKeyDown(event.key, event.system != 0); break;
        case Platform::EventKeyUp: HandleKeyUp(event.key); break;
        case Platform::EventPadsChanged: HandleInputDeviceChange(); break;
        case Platform::EventAudioDeviceAdded:
        case Platform::EventAudioDeviceLost: audioDeviceState = 30; break; // the output restarts
        default: break;
    }
}

void RecreateWindow()
{
    // Set first, so focus, minimise and resize events arriving during the rebuild change no state.
    videoSettings.windowState = WindowStateUninitialised;
    ReleaseRenderDevice(false);
    GetDisplayModes();

    // A window as large as the display or larger becomes a whole multiple of the pixel size.
    if (videoSettings.windowed) {
        int32_t displayW = 0, displayH = 0;
        GetDisplaySize(&displayW, &displayH);
        // The unsigned casts make a negative window size count as too large.
        if (displayW > 0 && displayH > 0
            && ((uint32_t)videoSettings.winWidth >= (uint32_t)displayW
                || (uint32_t)videoSettings.winHeight >= (uint32_t)displayH)) {
            // A display 1080 high gives scale 2, so a 424 by 240 picture gets an 848 by 480
            // window; displays under 480 high use scale 1.
            const int32_t scale = displayH / 480 > 0 ? displayH / 480 : 1;
            videoSettings.winWidth = videoSettings.pixWidth * scale;
            videoSettings.winHeight = videoSettings.pixHeight * scale;
        }
    }
    Platform::ReshapeWindow(DescribeWindow());

    // If either step fails, windowState stays Uninitialised and focus and resize events are
    // ignored until a later rebuild succeeds.
    if (CreateRenderDevice() && InitShaders())
        videoSettings.windowState = WindowStateActive;
}

void RefreshWindow()
{
    RecreateWindow();
}

void DestroyGameWindow()
{
    ReleaseRenderDevice(true);
}
