#pragma once
// HID game pads that a game-pad map of Settings.ini describes (matched by product id; a pad that
// two maps name becomes two devices). Reports are read once a frame in the event step.

#include "Input/GamePadMapping.hpp"
#include "Input/HidReport.hpp"
#include "Input/InputDevice.hpp"

class InputDeviceRaw : public InputDevice {
public:
    ~InputDeviceRaw() override;
    void UpdateInput() override;
    void ProcessInput(int32_t controllerID) override;

    uint32_t handle = 0;     // the platform's handle of the open HID node
    uint32_t inputFlags = 0; // the button word of the last report
    uint32_t buttonMasks = 0;
    uint32_t prevButtonMasks = 0;
    // The twelve controller buttons, then left and right bumper, left and right stick press,
    // left and right trigger.
    uint8_t buttons[18] = {};
    // Entries 18-23: left trigger, right trigger, left stick h, left stick v, right stick v,
    // right stick h.
    float axes[HidAxisCount] = {};
    GamePadMappingEntry entries[GamePadMappingEntryCount] = {};
};

// The HID devices reports go to, rebuilt by InitHIDDevices.
extern InputDeviceRaw *rawDevices[InputDeviceMax];
extern int32_t rawDeviceCount;
// Set once HID input has been started (also when starting failed).
extern int32_t rawInputRegistered;

// Starts HID input (logging "Unable to Register HID Device." on failure), then InitHIDDevices.
void RegisterRawInputPads();

// Matches the system's HID game pads against the game-pad maps: removes the devices of pads that
// are gone, adds one device per matching map for a new pad, and rebuilds rawDevices.
void InitHIDDevices();

// Decodes one report into every device of rawDevices on that handle.
void ReadRawInputReport(uint32_t handle, const uint8_t *report, int32_t size);

// The event step: the newest report of every open pad, decoded.
void ReadRawInputReports();
