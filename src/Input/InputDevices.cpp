/*
 * Runs the per-frame input step over the controller records: record 0 collects every active
 * device, and records 1-4 belong to the input slots. ProcessInputDevices clears the press fields
 * and lets each device OR its buttons into record 0. It then resolves each slot: waiting slots
 * take a device, and bound slots get their device's input again. Last, it turns the ORed press
 * fields into held and first-frame values. Records of slots left to game logic are neither cleared
 * nor updated, so values written by game logic survive the step.
 */
#include "Input/InputDevices.hpp"

#include <initializer_list>

#include "Graphics/VideoSettings.hpp"
#include "Input/InputSlots.hpp"
#include "Input/KeyboardDevice.hpp"
#include "Input/RawDevice.hpp"
#include "Input/XInputDevice.hpp"
#if KOBU_LEGACY
#include "Legacy/Script/LegacyScript.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#endif

namespace {

// Every button record of one controller index: 12 buttons, 5 per stick, 2 per trigger.
template <typename Visit>
void ForEachInputState(int32_t index, Visit visit)
{
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        visit(controllers[index].*controllerButtons[b]);
    for (AnalogStickState *stick : {&stickL[index], &stickR[index]}) {
        visit(stick->keyUp);
        visit(stick->keyDown);
        visit(stick->keyLeft);
        visit(stick->keyRight);
        visit(stick->keyStick);
    }
    for (TriggerState *trigger : {&triggerL[index], &triggerR[index]}) {
        visit(trigger->keyBumper);
        visit(trigger->keyTrigger);
    }
}

// Index 0 is the combined record and never belongs to game logic; index n is slot n, whose id is
// stored at inputSlotIDs[n - 1].
bool SlotLeftToGameLogic(int32_t index)
{
    return index > 0 && inputSlotIDs[index - 1] == InputSlotGameLogic;
}

// Held and first-frame values from what the devices ORed into the press fields.
void UpdateHeldStates(InputState &state)
{
    // Example of holding a button for two frames and releasing it: on frame 1, press 1 and down 0
    // give down 1 and press stays 1. On frame 2, press 1 and down 1 clear press. On release, press
    // 0 clears down. So press stays set only on the first frame.
    if (!state.press)
        state.down = 0;
    else if (state.down)
        state.press = 0;
    else
        state.down = 1;
}

// A slot waiting for a device takes the first free one that pressed something this frame.
void AssignWaitingSlot(uint8_t slot)
{
    for (int32_t d = 0; d < inputDeviceCount; ++d) {
        InputDevice *device = inputDevices[d];
        // Only the first eligible device in list order is taken; the others stay free for later
        // slots.
        if (device->active && !device->disabled && !device->isAssigned && device->anyPress) {
            AssignInputSlotToDevice(slot, device->id);
            return;
        }
    }
}

} // namespace

void InitInputDevices()
{
    ReleaseInputDevices();
    for (uint32_t &id : inputSlotIDs)
        id = InputSlotAutoAssign;
    AddKeyboardDevices();
    RegisterRawInputPads();
    UpdateXInputDevices();
}

void ClearInputStates()
{
    for (int32_t index = 0; index <= InputSlotCount; ++index) {
        if (!SlotLeftToGameLogic(index))
            ForEachInputState(index, [](InputState &state) { state.press = 0; });
    }
}

void ProcessInputDevices()
{
    // Must come first: devices only OR into press, so values from the last frame would otherwise
    // stay set.
    ClearInputStates();

    bool anyPress = false;
    for (int32_t d = 0; d < inputDeviceCount; ++d) {
        inputDevices[d]->UpdateInput();
        anyPress = anyPress || inputDevices[d]->anyPress;
    }

    // Input or a touch keeps the picture from dimming.
    if (anyPress || touchStates.count != 0)
        videoSettings.dimTimer = 0;
    else if (videoSettings.dimTimer < videoSettings.dimLimit)
        videoSettings.dimTimer++;

    for (int32_t s = 0; s < InputSlotCount; ++s) {
        const uint32_t id = inputSlotIDs[s];
        if (id == InputSlotNone || id == InputSlotGameLogic)
            continue;
        if (id == InputSlotAutoAssign) {
            AssignWaitingSlot((uint8_t)(s + 1));
            continue;
        }
        InputDevice *device = inputSlotDevices[s];
        // The id check skips a pointer the slot still holds from a device it has since let go of.
        if (device && device->id == id && device->active)
            device->ProcessInput(s + 1);
    }

    for (int32_t index = 0; index <= InputSlotCount; ++index) {
        if (!SlotLeftToGameLogic(index))
            ForEachInputState(index, UpdateHeldStates);
    }
}

void HandleInputDeviceChange()
{
    ClearXInputDisconnectFlags();
    RegisterRawInputPads();
    UpdateXInputDevices();
}

#if KOBU_LEGACY
void Legacy::ProcessInput()
{
    ProcessInputDevices();
    // Record 0 has already had its held states made, so these press fields are set only on a
    // button's first frame.
    const ControllerState &any = controllers[0];
    const int32_t anyStart = any.keyA.press || any.keyB.press || any.keyC.press || any.keyX.press || any.keyY.press
                             || any.keyZ.press || any.keyStart.press || any.keySelect.press;
    v3::keyPressAnyStart = anyStart;
    SetGlobalVariableByName("input.pressButton", anyStart);
}
#endif
