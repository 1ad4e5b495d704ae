#pragma once
// The four input slots (controllers 1-4): each binds one device by its id, set by game logic or
// taken automatically by the first device that presses a button.

#include <cstdint>

#include "KOBU/Types.hpp"

class InputDevice;

// Slot id values besides device ids.
constexpr uint32_t InputSlotNone = 0;                 // no device
constexpr uint32_t InputSlotAutoAssign = 0xFFFFFFFF;  // the next device that presses a button
constexpr uint32_t InputSlotGameLogic = 0xFFFFFFFE;   // left alone: game logic drives the records

enum { InputSlotCount = 4 };

extern uint32_t inputSlotIDs[InputSlotCount];
extern InputDevice *inputSlotDevices[InputSlotCount];

// Points every slot at the listed device with its id (the last one in list order wins).
void ReattachInputSlots();

// Function-table operations; input slots are numbered 1-4.
uint32_t GetInputDeviceID(uint8_t inputSlot);
uint32_t GetFilteredInputDeviceID(int32_t counterKind, bool32 excludeAssigned, int32_t maxIdleFrames);
int32_t GetInputDeviceType(uint32_t deviceID);
bool32 IsInputDeviceAssigned(uint32_t deviceID);
int32_t QueryInputDeviceStub(uint32_t deviceID);
int32_t CallInputDeviceHookA(uint32_t deviceID, int32_t a, int32_t b);
int32_t CallInputDeviceHookB(uint32_t deviceID, int32_t a, int32_t b);
int32_t QueryInputSlotStub();
int32_t CallInputSlotHookA(uint8_t inputSlot, int32_t a, int32_t b, int32_t c);
int32_t CallInputSlotHookB(uint8_t inputSlot, int32_t a, int32_t b, int32_t c);
void AssignInputSlotToDevice(uint8_t inputSlot, uint32_t deviceID);
bool32 IsInputSlotAssigned(uint8_t inputSlot);
int32_t ResetInputSlotAssignments();
