/*
 * Keeps the binding of the four input slots to devices. inputSlotIDs holds each slot's device id
 * or one of the special values, and inputSlotDevices holds the device pointer found for it. The
 * function-table operations read and change these. They mark bound devices with isAssigned so
 * automatic assignment and filtered lookups can skip them. Slots are numbered 1-4 and stored at
 * index slot - 1.
 */
#include "Input/InputSlots.hpp"

#include "Input/InputDevice.hpp"
#include "User/UserCore.hpp"

uint32_t inputSlotIDs[InputSlotCount] = {InputSlotAutoAssign, InputSlotAutoAssign, InputSlotAutoAssign,
                                         InputSlotAutoAssign};
InputDevice *inputSlotDevices[InputSlotCount] = {};

namespace {

bool ValidSlot(uint8_t inputSlot)
{
    return inputSlot >= 1 && inputSlot <= InputSlotCount;
}

// The device of a slot that has an id and a device; null otherwise.
InputDevice *SlotDevice(uint8_t inputSlot)
{
    // For AutoAssign or GameLogic ids this answers whatever pointer the slot still holds, which
    // may be null.
    if (!ValidSlot(inputSlot) || inputSlotIDs[inputSlot - 1] == InputSlotNone)
        return nullptr;
    return inputSlotDevices[inputSlot - 1];
}

} // namespace

void ReattachInputSlots()
{
    for (int32_t s = 0; s < InputSlotCount; ++s) {
        for (int32_t d = 0; d < inputDeviceCount; ++d) {
            if (inputDevices[d]->id == inputSlotIDs[s])
                inputSlotDevices[s] = inputDevices[d];
        }
    }
}

uint32_t GetInputDeviceID(uint8_t inputSlot)
{
    // An out-of-range slot answers 0, the same value as InputSlotNone.
    return ValidSlot(inputSlot) ? inputSlotIDs[inputSlot - 1] : 0;
}

uint32_t GetFilteredInputDeviceID(int32_t counterKind, bool32 excludeAssigned, int32_t maxIdleFrames)
{
    // The limit is not applied: the device with the smallest counter is answered whether or not it
    // lies within maxIdleFrames.
    (void)maxIdleFrames;
    InputDevice *best = nullptr;
    uint32_t bestCount = 0;
    for (int32_t d = 0; d < inputDeviceCount; ++d) {
        InputDevice *device = inputDevices[d];
        if (!device->active || device->disabled || (device->isAssigned && excludeAssigned))
            continue;
        uint32_t count = 0;
        // Any other counterKind leaves every count at 0, so the first eligible device in list
        // order is answered.
        if (counterKind == 0)
            count = (uint32_t)device->framesSinceAnyPress;
        else if (counterKind == 1)
            count = (uint32_t)device->framesSinceConfirmPress;
        // The strict comparison keeps the earlier device on ties; example: counters 5, 3, 3 answer
        // the second device. With no eligible device the answer is 0.
        if (!best || count < bestCount) {
            best = device;
            bestCount = count;
        }
    }
    return best ? best->id : 0;
}

int32_t GetInputDeviceType(uint32_t deviceID)
{
    if (InputDevice *device = FindInputDevice(deviceID))
        return device->gamePadType;
    // An unknown id gets the default pad type rather than an error value.
    return GetDefaultGamepadType();
}

bool32 IsInputDeviceAssigned(uint32_t deviceID)
{
    InputDevice *device = FindInputDevice(deviceID);
    return device ? device->isAssigned : 0;
}

int32_t QueryInputDeviceStub(uint32_t)
{
    return 0xFFFF;
}

int32_t CallInputDeviceHookA(uint32_t deviceID, int32_t a, int32_t b)
{
    InputDevice *device = FindInputDevice(deviceID);
    return device ? device->HookA(a, b, 0) : 0;
}

int32_t CallInputDeviceHookB(uint32_t deviceID, int32_t a, int32_t b)
{
    InputDevice *device = FindInputDevice(deviceID);
    return device ? device->HookB(a, b, 0) : 0;
}

int32_t QueryInputSlotStub()
{
    return 0xFFFF;
}

int32_t CallInputSlotHookA(uint8_t inputSlot, int32_t a, int32_t b, int32_t c)
{
    InputDevice *device = SlotDevice(inputSlot);
    return device ? device->HookA(a, b, c) : 0;
}

int32_t CallInputSlotHookB(uint8_t inputSlot, int32_t a, int32_t b, int32_t c)
{
    InputDevice *device = SlotDevice(inputSlot);
    return device ? device->HookB(a, b, c) : 0;
}

void AssignInputSlotToDevice(uint8_t inputSlot, uint32_t deviceID)
{
    if (!ValidSlot(inputSlot))
        return;
    uint32_t &slotID = inputSlotIDs[inputSlot - 1];
    // Releasing or reopening a slot clears isAssigned on its current device, so that device can be
    // taken automatically again.
    if (deviceID == InputSlotNone || deviceID == InputSlotAutoAssign) {
        // The slot's device pointer stays; only the device is no longer marked as taken.
        if (InputDevice *previous = FindInputDevice(slotID))
            previous->isAssigned = 0;
        slotID = deviceID;
    }
    else if (deviceID == InputSlotGameLogic) {
        // The previous device keeps its isAssigned mark and the slot keeps its pointer.
        slotID = deviceID;
    }
    else if (InputDevice *device = FindInputDevice(deviceID)) {
        device->isAssigned = 1;
        inputSlotDevices[inputSlot - 1] = device;
        slotID = deviceID;
    }
}

bool32 IsInputSlotAssigned(uint8_t inputSlot)
{
    return ValidSlot(inputSlot) && inputSlotIDs[inputSlot - 1] != InputSlotNone;
}

int32_t ResetInputSlotAssignments()
{
    for (int32_t s = 0; s < InputSlotCount; ++s) {
        // Every slot ends at InputSlotNone, not AutoAssign, so no device is taken automatically
        // until a slot is set to AutoAssign again.
        inputSlotIDs[s] = InputSlotNone;
        inputSlotDevices[s] = nullptr;
    }
    for (int32_t d = 0; d < inputDeviceCount; ++d)
        inputDevices[d]->isAssigned = 0;
    // Answers the number of listed devices, after all of their marks are cleared.
    return inputDeviceCount;
}
