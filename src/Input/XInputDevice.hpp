#pragma once
// Game pads with the standard layout (up to four, by pad index 0-3): buttons, two sticks with a
// radial dead zone, two triggers. Their values run one poll behind their press detection.

#include "Input/InputDevice.hpp"
#include "Platform/PlatformInput.hpp"

class InputDeviceXInput : public InputDevice {
public:
    void UpdateInput() override;
    void ProcessInput(int32_t controllerID) override;

    Platform::PadState states[2] = {};
    uint8_t activeState = 0;  // the record the next poll fills
    uint8_t controllerID = 0; // pad index 0-3
    // Up, down, left, right, A, B, X, Y, start, select, left and right bumper, left and right
    // stick press.
    uint8_t buttons[14] = {};
    float stickLH = 0, stickLV = 0;
    float stickRH = 0, stickRV = 0;
    float bumperL = 0, triggerLValue = 0;
    float bumperR = 0, triggerRValue = 0;
};

// Per pad index: set while the pad counts as disconnected (its device is then disabled). Nothing
// in the engine sets them; every device change clears them.
extern uint8_t xinputDisconnected[Platform::PadCount];

// Adds a device for every pad index that answers and has none, removes the device of every index
// that no longer answers.
void UpdateXInputDevices();

void ClearXInputDisconnectFlags();

// A stick axis pair as -1..1 values: a radial dead zone of 7864, the rest scaled to 0-1.
void StickValues(int16_t x, int16_t y, float *h, float *v);
// A trigger as 0..1: 30 and below is 0.
float TriggerValue(uint8_t value);
