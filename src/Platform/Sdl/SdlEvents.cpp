// The event pump on SDL: window, key, mouse and device events as the engine's event records.

#include "Platform/PlatformEvents.hpp"
#include "Platform/Sdl/SdlWindowState.hpp"
#include "Platform/SdlCore/SdlAudio.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"
#include "Platform/SdlCore/SdlInput.hpp"

namespace Platform {

namespace {

bool keysHeld[256];
bool audioStarted = false;

bool TranslateWindowEvent(const SDL_WindowEvent &window, Event *event)
{
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE: event->type = EventQuit; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: event->type = EventFocusGained; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: event->type = EventFocusLost; return true;
        case SDL_WINDOWEVENT_MINIMIZED: event->type = EventMinimised; return true;
        case SDL_WINDOWEVENT_MAXIMIZED: event->type = EventMaximised; return true;
        case SDL_WINDOWEVENT_RESTORED: event->type = EventRestored; return true;
        case SDL_WINDOWEVENT_MOVED: event->type = EventMoveEnded; return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            event->type = EventResized;
            event->x = window.data1;
            event->y = window.data2;
            return true;
        default: return false;
    }
}

bool Translate(const SDL_Event &source, Event *event)
{
    *event = Event();
    switch (source.type) {
        case SDL_QUIT: event->type = EventQuit; return true;
        case SDL_WINDOWEVENT: return TranslateWindowEvent(source.window, event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            event->type = source.type == SDL_KEYDOWN ? EventKeyDown : EventKeyUp;
            event->key = Sdl::TranslateKey(source.key.keysym.sym, source.key.keysym.scancode);
            event->repeat = source.key.repeat ? 1 : 0;
            if (event->key > 0 && event->key < 256)
                keysHeld[event->key] = source.type == SDL_KEYDOWN;
            // Alt as it was when this key went down: by the time the event is read, a quick Alt+F4
            // may have let go of Alt already.
            const bool altHeld = (source.key.keysym.mod & KMOD_ALT) != 0;
            event->system = altHeld || event->key == KeyLeftAlt || event->key == KeyRightAlt || event->key == KeyF1 + 9;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (source.button.button != SDL_BUTTON_LEFT)
                return false;
            event->type = source.type == SDL_MOUSEBUTTONDOWN ? EventMouseDown : EventMouseUp;
            event->x = source.button.x;
            event->y = source.button.y;
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            // The pad is opened (or closed) before the engine hears of the change.
            Sdl::HandlePadEvent(source);
            event->type = EventPadsChanged;
            return true;
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED: event->type = EventPadsChanged; return true;
        case SDL_AUDIODEVICEADDED:
            // SDL reports the devices present at audio start-up as added: only later ones count.
            if (source.adevice.iscapture || !audioStarted)
                return false;
            event->type = EventAudioDeviceAdded;
            return true;
        case SDL_AUDIODEVICEREMOVED:
            if (source.adevice.iscapture || source.adevice.which != Sdl::OpenedAudioDevice())
                return false;
            event->type = EventAudioDeviceLost;
            return true;
        default: return false;
    }
}

} // namespace

bool PollEvent(Event *event)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    SDL_Event source;
    while (SDL_PollEvent(&source)) {
        if (Translate(source, event))
            return true;
    }
    // Once the queue has been emptied after audio start-up, device additions are real ones.
    audioStarted = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (Sdl::HidDevicesChanged()) {
        *event = Event();
        event->type = EventPadsChanged;
        return true;
    }
    return false;
}

bool IsKeyHeld(int32_t key)
{
    switch (key) {
        case KeyShift: return keysHeld[KeyLeftShift] || keysHeld[KeyRightShift];
        case KeyControl: return keysHeld[KeyLeftControl] || keysHeld[KeyRightControl];
        case KeyAlt: return keysHeld[KeyLeftAlt] || keysHeld[KeyRightAlt];
        default: return key > 0 && key < 256 && keysHeld[key];
    }
}

} // namespace Platform
