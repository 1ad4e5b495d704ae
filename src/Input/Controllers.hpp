#pragma once
// The input records game logic reads: controllers, analog sticks, triggers and touch points.

#include "KOBU/Input.hpp"

// Index 0: any controller; 1-4: the input slots (players).
extern ControllerState controllers[5];
extern AnalogStickState stickL[5];
extern AnalogStickState stickR[5];
extern TriggerState triggerL[5];
extern TriggerState triggerR[5];
// Point 0 follows the mouse (position from the keyboard device, down from the left button).
extern TouchStates touchStates;

// The buttons of a controller record in ControllerButton order.
inline constexpr InputState ControllerState::*controllerButtons[ControllerButtonCount] = {
    &ControllerState::keyUp,    &ControllerState::keyDown, &ControllerState::keyLeft,
    &ControllerState::keyRight, &ControllerState::keyA,    &ControllerState::keyB,
    &ControllerState::keyC,     &ControllerState::keyX,    &ControllerState::keyY,
    &ControllerState::keyZ,     &ControllerState::keyStart, &ControllerState::keySelect,
};
