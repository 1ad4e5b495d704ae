/*
 * Keeps the input device list and ties it to the input slots. Adding a device hands it to every
 * slot waiting for its id. Removing one detaches those slots but keeps their ids, compacts the
 * list and then calls ReattachInputSlots. The list owns its devices: it deletes them on removal,
 * on release and when an addition is refused. Also holds the base class's default hooks, its press
 * counters and the stick helper.
 */
#include "Core/Hash.hpp"
#include "Input/InputDevice.hpp"
#include "Input/InputSlots.hpp"

InputDevice *inputDevices[InputDeviceMax] = {};
int32_t inputDeviceCount = 0;

const uint32_t controllerButtonMasks[ControllerButtonCount] = {
    MaskUp, MaskDown, MaskLeft, MaskRight, MaskA, MaskB, MaskC, MaskX, MaskY, MaskZ, MaskStart, MaskSelect,
};

int32_t InputDevice::HookA(int32_t, int32_t, int32_t)
{
    // The default hooks ignore their arguments and answer 0.
    return 0;
}

int32_t InputDevice::HookB(int32_t, int32_t, int32_t)
{
    return 0;
}

void InputDevice::CountPresses(uint32_t newPresses)
{
    // Any new press zeroes the any-press count. The confirm count resets only when A or Start is
    // among the new presses, and otherwise keeps growing.
    if (newPresses) {
        framesSinceAnyPress = 0;
        anyPress = 1;
        if (newPresses & MaskConfirm)
            framesSinceConfirmPress = 0;
        else
            framesSinceConfirmPress++;
    }
    else {
        framesSinceAnyPress++;
        framesSinceConfirmPress++;
        anyPress = 0;
    }
}

uint32_t InputDeviceID(const char *name)
{
    uint32_t id = 0;
    Crc32Text(&id, name);
    return id;
}

InputDevice *AddInputDevice(InputDevice *device, uint32_t id, int32_t gamePadType)
{
    // The caller's device is deleted on a full list, so it must not be used after a null return.
    if (inputDeviceCount >= InputDeviceMax) {
        delete device;
        return nullptr;
    }
    // A device left behind the last listed one goes first; a live one there blocks the addition.
    if (InputDevice *leftover = inputDevices[inputDeviceCount]) {
        if (leftover->active) {
            delete device;
            return nullptr;
        }
        delete leftover;
    }
    device->gamePadType = gamePadType;
    device->disabled = 0;
    device->id = id;
    device->active = 1;
    inputDevices[inputDeviceCount++] = device;
    // A device that comes back keeps its slot.
    for (int32_t s = 0; s < InputSlotCount; ++s) {
        // Every slot with this id takes the device, so one device can fill several slots.
        if (inputSlotIDs[s] == id) {
            inputSlotDevices[s] = device;
            device->isAssigned = 1;
        }
    }
    return device;
}

void RemoveInputDevice(InputDevice *device)
{
    if (!device)
        return;
    int32_t index = 0;
    // A device not in the list is neither closed nor deleted.
    while (index < inputDeviceCount && inputDevices[index] != device)
        ++index;
    if (index == inputDeviceCount)
        return;

    // Slots lose a device with this id but keep the id, so the device is attached again when it
    // returns.
    for (int32_t s = 0; s < InputSlotCount; ++s) {
        // Matched by id, not pointer, so a slot holding another device with the same id is cleared
        // too.
        if (inputSlotDevices[s] && inputSlotDevices[s]->id == device->id)
            inputSlotDevices[s] = nullptr;
    }
    device->Close();
    delete device;
    inputDeviceCount--;
    // Shifting keeps the list compact and in addition order; the freed last entry is nulled.
    for (int32_t d = index; d < inputDeviceCount; ++d)
        inputDevices[d] = inputDevices[d + 1];
    inputDevices[inputDeviceCount] = nullptr;
    ReattachInputSlots();
}

InputDevice *FindInputDevice(uint32_t id)
{
    for (int32_t d = 0; d < inputDeviceCount; ++d) {
        if (inputDevices[d]->id == id)
            return inputDevices[d];
    }
    return nullptr;
}

void ReleaseInputDevices()
{
    // Walks all 16 entries, not only the counted ones, so devices left past the end are also
    // closed and deleted.
    for (InputDevice *&device : inputDevices) {
        if (device)
            device->Close();
        delete device;
        device = nullptr;
    }
    inputDeviceCount = 0;
    // The slot ids are kept, so devices added later reattach to their slots.
    for (InputDevice *&slotDevice : inputSlotDevices)
        slotDevice = nullptr;
}

void SetStickInput(AnalogStickState &stick, uint8_t stickPress, float h, float v)
{
    // ORed, so presses from several devices in one frame accumulate, while the deltas keep only
    // the last call's values.
    stick.keyStick.press |= stickPress;
    stick.hDelta = h;
    stick.vDelta = v;
    // Positive v is up and negative v is down, and exactly 0.3 presses nothing. For example, h 0.5
    // with v -0.2 presses right only.
    stick.keyUp.press |= v > 0.3f;
    stick.keyDown.press |= v < -0.3f;
    stick.keyLeft.press |= h < -0.3f;
    stick.keyRight.press |= h > 0.3f;
}
