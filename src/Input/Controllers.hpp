#pragma once
// The controller records game logic reads.

#include "KOBU/Input.hpp"

// Index 0: any controller; 1-4: the input slots (players).
extern ControllerState controllers[5];

// The buttons of a controller record in ControllerButton order.
inline constexpr InputState ControllerState::*controllerButtons[ControllerButtonCount] = {
    &ControllerState::keyUp,    &ControllerState::keyDown, &ControllerState::keyLeft,
    &ControllerState::keyRight, &ControllerState::keyA,    &ControllerState::keyB,
    &ControllerState::keyC,     &ControllerState::keyX,    &ControllerState::keyY,
    &ControllerState::keyZ,     &ControllerState::keyStart, &ControllerState::keySelect,
};
