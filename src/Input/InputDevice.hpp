#pragma once
// Input devices: every source of game input is a device in one list of at most 16 (four keyboard
// devices on the one keyboard, up to four game pads, HID pads described by a game-pad map). Each
// frame a device reads its hardware and ORs its buttons into controller 0 and, when an input slot
// uses it, into that slot's controller.

#include <cstdint>

#include "Input/Controllers.hpp"

// The API byte of a device's gamePadType ((API << 16) | (type << 8) | sub type).
enum InputDeviceAPI : int32_t {
    InputAPIKeyboard = 1,
    InputAPIXInput = 2,
    InputAPIRaw = 3,
};

// The button word shared by the keyboard and HID devices and by the game-pad maps' mask names.
enum InputButtonMask : uint32_t {
    MaskUp = 0x0001,
    MaskDown = 0x0002,
    MaskLeft = 0x0004,
    MaskRight = 0x0008,
    MaskStart = 0x0010,
    MaskSelect = 0x0020,
    MaskLeftStick = 0x0040,
    MaskRightStick = 0x0080,
    MaskLeftBumper = 0x0100,
    MaskRightBumper = 0x0200,
    MaskC = 0x0400,
    MaskZ = 0x0800,
    MaskA = 0x1000,
    MaskB = 0x2000,
    MaskX = 0x4000,
    MaskY = 0x8000,
    MaskLeftTrigger = 0x10000,
    MaskRightTrigger = 0x20000,
    MaskConfirm = MaskA | MaskStart,
};

// The mask of each controller button, in ControllerButton order.
extern const uint32_t controllerButtonMasks[ControllerButtonCount];

class InputDevice {
public:
    virtual void UpdateInput() {}
    // ORs this frame's state into the records of controller controllerID (0-4).
    virtual void ProcessInput(int32_t controllerID) { (void)controllerID; }
    // Called just before the device is destroyed.
    virtual void Close() {}
    virtual int32_t HookA(int32_t a, int32_t b, int32_t c);
    virtual int32_t HookB(int32_t a, int32_t b, int32_t c);
    virtual ~InputDevice() = default;

    int32_t gamePadType = 0;
    uint32_t id = 0;            // CRC-32 of the device's name text
    uint8_t active = 0;         // 1 while in the list
    uint8_t isAssigned = 0;     // 1 while an input slot uses the device
    uint8_t reserved = 0;
    uint8_t disabled = 0;       // not offered for input slots
    uint8_t anyPress = 0;       // this frame brought a new press
    int32_t framesSinceAnyPress = 0;
    int32_t framesSinceConfirmPress = 0;

protected:
    // The press counters of the keyboard and HID devices, from this frame's new presses.
    void CountPresses(uint32_t newPresses);
};

enum { InputDeviceMax = 16 };

// The device list, compact, in the order devices were added.
extern InputDevice *inputDevices[InputDeviceMax];
extern int32_t inputDeviceCount;

// Appends a device the caller created, with its id and type; every input slot waiting for that
// id takes it. Null (and the device destroyed) when the list is full.
InputDevice *AddInputDevice(InputDevice *device, uint32_t id, int32_t gamePadType);

// Takes a device out of the list and destroys it; its input slot keeps the id for its return.
void RemoveInputDevice(InputDevice *device);

// The first listed device with this id; null when none has it.
InputDevice *FindInputDevice(uint32_t id);

// Destroys every device (a fresh list for InitInputDevices).
void ReleaseInputDevices();

// A device id: the CRC-32 of its name text.
uint32_t InputDeviceID(const char *name);

// Direction presses of a stick record from its axes (beyond 0.3), with the deltas assigned.
void SetStickInput(AnalogStickState &stick, uint8_t stickPress, float h, float v);
