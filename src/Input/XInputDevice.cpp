/*
 * Polls standard-layout pads and turns them into input devices. UpdateXInputDevices adds or
 * removes a device for each pad index as that index answers or not. Each frame UpdateInput stores
 * the poll in one of two state records and detects presses and stick moves against the other
 * record. It fills button bytes and stick and trigger values from the older poll, and ProcessInput
 * ORs them into a controller record. A set xinputDisconnected flag disables the device until the
 * flags are cleared.
 */
#include "Input/XInputDevice.hpp"

#include <cmath>
#include <cstdio>

uint8_t xinputDisconnected[Platform::PadCount] = {};

namespace {

constexpr float StickDeadZone = 7864.0f;
constexpr float StickRange = 24903.0f; // 7864 + 24903 = 32767
constexpr int32_t TriggerThreshold = 30;
constexpr float TriggerRange = 225.0f; // 30 + 225 = 255
constexpr int32_t XInputGamePadType = (InputAPIXInput << 16) | 0x201;

// Pad buttons in the order of the device's button bytes.
constexpr uint16_t padButtons[14] = {
    Platform::PadDpadUp,     Platform::PadDpadDown,     Platform::PadDpadLeft,      Platform::PadDpadRight,
    Platform::PadA,          Platform::PadB,            Platform::PadX,             Platform::PadY,
    Platform::PadStart,      Platform::PadBack,         Platform::PadLeftShoulder,  Platform::PadRightShoulder,
    Platform::PadLeftStick,  Platform::PadRightStick,
};
enum { PadUp, PadDown, PadLeft, PadRight, PadA, PadB, PadX, PadY, PadStart, PadSelect, PadBumperL, PadBumperR,
       PadStickL, PadStickR };

// The controller buttons a pad feeds, with the button byte each takes (C and Z stay untouched).
constexpr struct {
    ControllerButton button;
    int32_t byte;
} padControllerButtons[10] = {
    {ButtonUp, PadUp}, {ButtonDown, PadDown}, {ButtonLeft, PadLeft}, {ButtonRight, PadRight},
    {ButtonA, PadA},   {ButtonB, PadB},       {ButtonX, PadX},       {ButtonY, PadY},
    {ButtonStart, PadStart}, {ButtonSelect, PadSelect},
};

uint32_t XInputDeviceID(int32_t index)
{
    char name[16];
    snprintf(name, sizeof(name), "XInputDevice%d", (int)index);
    // The id comes from the name, so a pad that returns at the same index gets the same id.
    return InputDeviceID(name);
}

// A stick axis crossed one of the four quarter boundaries of its range.
bool StickMoved(int16_t before, int16_t after)
{
    // The top two bits split the range into -32768..-16385, -16384..-1, 0..16383 and 16384..32767;
    // example: 100 to -100 counts as a move, 100 to 16000 does not.
    return (((uint16_t)before ^ (uint16_t)after) & 0xC000) != 0;
}

} // namespace

void StickValues(int16_t x, int16_t y, float *h, float *v)
{
    const float fx = (float)x, fy = (float)y;
    const float m = sqrtf(fx * fx + fy * fy);
    // Past this point m is above the dead zone, so the divisions below never divide by zero.
    if (m <= StickDeadZone) {
        *h = *v = 0.0f;
        return;
    }
    // Example: (32767, 0) gives scale 1 and h 1, and (16000, 0) gives about 0.327. A diagonal
    // beyond 32767 is clamped to scale 1 and keeps its direction.
    const float scale = ((m < 32767.0f ? m : 32767.0f) - StickDeadZone) / StickRange;
    *h = scale * fx / m;
    *v = scale * fy / m;
}

float TriggerValue(uint8_t value)
{
    // Example: 130 gives 100 / 225, about 0.444, and 255 gives 1.
    return value > TriggerThreshold ? (float)(value - TriggerThreshold) / TriggerRange : 0.0f;
}

void InputDeviceXInput::UpdateInput()
{
    // A disabled device returns before ProcessInput, so it writes nothing this frame.
    if (xinputDisconnected[controllerID & 3]) {
        disabled = 1;
        return;
    }
    disabled = 0;
    Platform::PadState polled;
    if (!Platform::GetPadState(controllerID, &polled)) {
        // A failed poll writes the values from the last successful poll again.
        ProcessInput(0);
        return;
    }
    states[activeState] = polled;
    const Platform::PadState &current = states[activeState];
    // After the flip, activeState names the record holding the previous poll, which the next poll
    // overwrites.
    activeState ^= 1;
    const Platform::PadState &old = states[activeState];

    const uint16_t newPresses = (uint16_t)(current.buttons & ~old.buttons);
    if (newPresses) {
        framesSinceAnyPress = 0;
        // A new press without the confirm button counts the confirm counter up.
        if (newPresses & MaskConfirm)
            framesSinceConfirmPress = 0;
        else
            framesSinceConfirmPress++;
        anyPress = 1;
    }
    else {
        framesSinceAnyPress++;
        framesSinceConfirmPress++;
        // Without a new button press, a stick axis crossing a quarter boundary still counts as
        // activity.
        anyPress = StickMoved(old.thumbLX, current.thumbLX) || StickMoved(old.thumbLY, current.thumbLY)
                   || StickMoved(old.thumbRX, current.thumbRX) || StickMoved(old.thumbRY, current.thumbRY);
    }

    // The values come from the poll before this one.
    for (int32_t b = 0; b < 14; ++b)
        buttons[b] = (old.buttons & padButtons[b]) ? 1 : 0;
    StickValues(old.thumbLX, old.thumbLY, &stickLH, &stickLV);
    StickValues(old.thumbRX, old.thumbRY, &stickRH, &stickRV);
    bumperL = buttons[PadBumperL] ? 1.0f : 0.0f;
    bumperR = buttons[PadBumperR] ? 1.0f : 0.0f;
    triggerLValue = TriggerValue(old.leftTrigger);
    triggerRValue = TriggerValue(old.rightTrigger);
    ProcessInput(0);
}

void InputDeviceXInput::ProcessInput(int32_t controller)
{
    ControllerState &state = controllers[controller];
    for (const auto &entry : padControllerButtons)
        (state.*controllerButtons[entry.button]).press |= buttons[entry.byte];
    SetStickInput(stickL[controller], buttons[PadStickL], stickLH, stickLV);
    SetStickInput(stickR[controller], buttons[PadStickR], stickRH, stickRV);
    // Only the bumper press is set; this device leaves keyTrigger alone.
    triggerL[controller].keyBumper.press |= buttons[PadBumperL];
    triggerL[controller].bumperDelta = bumperL;
    triggerL[controller].triggerDelta = triggerLValue;
    triggerR[controller].keyBumper.press |= buttons[PadBumperR];
    triggerR[controller].bumperDelta = bumperR;
    triggerR[controller].triggerDelta = triggerRValue;
}

void UpdateXInputDevices()
{
    for (int32_t index = 0; index < Platform::PadCount; ++index) {
        const uint32_t id = XInputDeviceID(index);
        InputDevice *device = FindInputDevice(id);
        Platform::PadState state;
        if (!Platform::GetPadState(index, &state)) {
            if (device)
                RemoveInputDevice(device);
        }
        else if (!device) {
            // Adding a pad clears the flags of every index, not only this one.
            ClearXInputDisconnectFlags();
            InputDeviceXInput *pad = new InputDeviceXInput();
            pad->controllerID = (uint8_t)index;
            AddInputDevice(pad, id, XInputGamePadType);
        }
    }
}

void ClearXInputDisconnectFlags()
{
    for (uint8_t &flag : xinputDisconnected)
        flag = 0;
}
