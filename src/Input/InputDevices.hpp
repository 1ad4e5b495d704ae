#pragma once
// The per-frame input step: every device into the controller records, the input slots resolved,
// held and first-frame values made.

#include "KOBU/Revision.hpp"

// At window creation: the four keyboard devices, HID input and the pads present now; every input
// slot waits for the first device to press a button.
void InitInputDevices();

// Clears the press fields of controller 0 and of every slot not left to game logic.
void ClearInputStates();

// Once a frame in every engine state that reads input: the devices into the controller records.
void ProcessInputDevices();

// A game pad or HID device appeared or went away: the pads and HID devices are looked for again.
void HandleInputDeviceChange();

#if KOBU_LEGACY
namespace Legacy {
// The legacy generations' input step: the devices into the controller records, then the legacy
// scripts' any-button values ("KeyPress.AnyStart", "input.pressButton").
void ProcessInput();
} // namespace Legacy
#endif
