#pragma once
// Game pads, HID game pads and the mouse, as the input devices read them.

#include <cstdint>

namespace Platform {

// One game pad's state, shaped like the pad records the input devices were written for: buttons
// as a word, sticks signed 16-bit with y growing upwards, triggers 0-255.
struct PadState {
    uint32_t packetNumber; // changes whenever the state changes
    uint16_t buttons;      // PadButton bits
    uint8_t leftTrigger;
    uint8_t rightTrigger;
    int16_t thumbLX;
    int16_t thumbLY;
    int16_t thumbRX;
    int16_t thumbRY;
};
static_assert(sizeof(PadState) == 16);

enum PadButton : uint16_t {
    PadDpadUp = 0x0001,
    PadDpadDown = 0x0002,
    PadDpadLeft = 0x0004,
    PadDpadRight = 0x0008,
    PadStart = 0x0010,
    PadBack = 0x0020,
    PadLeftStick = 0x0040,
    PadRightStick = 0x0080,
    PadLeftShoulder = 0x0100,
    PadRightShoulder = 0x0200,
    PadA = 0x1000,
    PadB = 0x2000,
    PadX = 0x4000,
    PadY = 0x8000,
};

enum { PadCount = 4 };

// Starts pad and HID input (pads are read whether or not the window has focus). Pads present now
// are reported like pads plugged in later: EventPadsChanged, after which they can be read. False
// when the HID layer could not start (the pads may still work). Later calls only answer again.
bool StartInputDevices();

// The state of the pad at index 0-3 (a new pad takes the lowest free index; a fifth waits until
// one of the four goes and then takes its index).
// False, with state untouched, when no pad is attached there.
bool GetPadState(int32_t index, PadState *state);

// One HID game pad (usage page 1, usage 5) that is open for reading.
struct HidPad {
    uint32_t handle;    // the open node; a pad opened again after unplugging gets a new handle
    int32_t vendorID;
    int32_t productID;
    char name[256];     // the same text whenever the pad is plugged into the same port
};

// Looks for HID game pads again: opens new ones (a node that does not open is logged and left
// out) and closes those that are gone. Writes at most capacity pads and returns how many there
// are; -1 when the HID layer is not available.
int32_t ListHidPads(HidPad *pads, int32_t capacity);

// The newest report of an open pad, earlier pending ones dropped; the first byte is always the
// report id (0 for pads without numbered reports). Returns its size (cut to capacity), 0 when no
// report came since the last call, -1 when the handle is not open.
int32_t ReadHidReport(uint32_t handle, uint8_t *report, int32_t capacity);

// The mouse position in the window's client area (window units); false without a window.
bool GetMousePosition(int32_t *x, int32_t *y);

// Shows or hides the mouse cursor over the window.
void ShowCursor(bool visible);

} // namespace Platform
