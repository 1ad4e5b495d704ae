#pragma once
// The event pump: what the system tells the program (quit, focus, keys, mouse, window state,
// device changes), as plain records in the order it happened.

#include <cstdint>

namespace Platform {

enum EventType : int32_t {
    EventNone = 0,
    EventQuit,              // the user or the program asked to quit (window closed, RequestQuit)
    EventFocusGained,       // the window was activated
    EventFocusLost,         // the window was deactivated
    EventKeyDown,           // key pressed (auto-repeats included, see `repeat`)
    EventKeyUp,
    EventMouseDown,         // left mouse button; `x`, `y` in window units
    EventMouseUp,
    EventMinimised,
    EventMaximised,
    EventRestored,
    EventMoveEnded,         // the window was moved or resized (end of a size-move)
    EventResized,           // the client area has a new size (`x`, `y` in window units): a user or
                            // window-manager resize, maximising or a tiling layout
    EventPadsChanged,       // a game pad or joystick was added or removed
    EventAudioDeviceAdded,  // an audio output appeared after audio start-up
    EventAudioDeviceLost,   // the open audio output went away
};

// Engine key codes: the Windows virtual-key numbers, so Settings.ini key maps stay portable.
// 0 is an unknown key. A few the engine names itself:
enum KeyCode : int32_t {
    KeyBackspace = 0x08,
    KeyTab = 0x09,
    KeyEnter = 0x0D,
    KeyShift = 0x10,
    KeyControl = 0x11,
    KeyAlt = 0x12,
    KeyPause = 0x13,
    KeyEscape = 0x1B,
    KeySpace = 0x20,
    KeyLeft = 0x25,
    KeyUp = 0x26,
    KeyRight = 0x27,
    KeyDown = 0x28,
    KeyInsert = 0x2D,
    KeyDelete = 0x2E,
    KeyF1 = 0x70, // F1 to F24 follow on: KeyF1 + n - 1
    KeyF12 = 0x7B,
    KeyLeftShift = 0xA0,
    KeyRightShift = 0xA1,
    KeyLeftControl = 0xA2,
    KeyRightControl = 0xA3,
    KeyLeftAlt = 0xA4,
    KeyRightAlt = 0xA5,
};

struct Event {
    int32_t type = EventNone; // EventType
    int32_t key = 0;          // key events: KeyCode, modifiers already told left from right
    int32_t system = 0;       // key events: Alt held, an Alt key itself, or F10
    int32_t repeat = 0;       // key down: an auto-repeat of a held key
    int32_t x = 0;            // mouse events: position in the window's client area; EventResized: size
    int32_t y = 0;
};

// Takes the oldest pending event; false when none is pending.
bool PollEvent(Event *event);

// True while the key is held now (the state at the last PollEvent). KeyShift, KeyControl and
// KeyAlt answer for either side.
bool IsKeyHeld(int32_t key);

// Size of the window's client area in window units (for mouse positions); 0 x 0 without a window.
void GetClientSize(int32_t *width, int32_t *height);

} // namespace Platform
