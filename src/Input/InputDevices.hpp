#pragma once
// The input devices behind the controller records. Until the keyboard and pad devices land, the
// per-frame step leaves the controller records as they are (tests write them directly).

#include "KOBU/Revision.hpp"

// Start-up, after the window: registers the keyboard and the pads.
void InitInputDevices();

// Once a frame in every engine state that reads input: the devices into the controller records.
void ProcessInputDevices();

#if KOBU_LEGACY
namespace Legacy {
// The legacy generations' input step: the devices into the controller records, then the legacy
// script's input values.
void ProcessInput();
} // namespace Legacy
#endif
