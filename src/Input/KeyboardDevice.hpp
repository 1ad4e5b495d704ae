#pragma once
// The four keyboard devices, all fed by the one keyboard through the key maps of controllers 1-4
// (Settings.ini "Keyboard Map %d"). Keyboard 0 also moves touch point 0 with the mouse and hides
// the idle cursor.

#include "Input/InputDevice.hpp"

enum { KeyboardDeviceCount = 4, CursorIdleLimit = 120 };

// One button word per keyboard device, set and cleared by the window's key events.
extern uint32_t keyboardButtons[KeyboardDeviceCount];

class InputDeviceKeyboard : public InputDevice {
public:
    void UpdateInput() override;
    void ProcessInput(int32_t controllerID) override;

    uint16_t buttonMasks = 0;     // this frame
    uint16_t prevButtonMasks = 0;
    uint8_t keyboardID = 0;       // 0-3: its key map is controller keyboardID + 1's
    int32_t cursorIdleFrames = 0; // keyboard 0 only: frames the mouse has not moved
    uint8_t buttons[ControllerButtonCount] = {};
};

// Adds the four keyboard devices ("KBDevice0" to "KBDevice3").
void AddKeyboardDevices();

// A key went down (engine key code): sets the button of every key map entry holding it; an
// unbound entry (-1) learns the key instead, without the press counting.
void KeyboardKeyDown(int32_t key);
// A key went up: clears the button of every key map entry holding it.
void KeyboardKeyUp(int32_t key);
