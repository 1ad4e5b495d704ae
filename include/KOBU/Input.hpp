#pragma once
// Input records shared with game logic and mods. Index 0 of every array is the any-controller
// record that every device feeds; indices 1-4 are the four input slots.

#include "KOBU/Types.hpp"

// One button.
struct InputState {
    int32_t down;   // held, after the frame's input step
    int32_t press;  // first frame of a press, after the frame's input step
    int32_t keyMap; // virtual-key code that presses the button on the controller's keyboard; -1 unbound
};

struct ControllerState {
    InputState keyUp;
    InputState keyDown;
    InputState keyLeft;
    InputState keyRight;
    InputState keyA;
    InputState keyB;
    InputState keyC;
    InputState keyX;
    InputState keyY;
    InputState keyZ;
    InputState keyStart;
    InputState keySelect;
};

struct AnalogStickState {
    InputState keyUp;    // pushed past 0.3 in that direction
    InputState keyDown;
    InputState keyLeft;
    InputState keyRight;
    InputState keyStick; // pressed in
    float unused;        // never written by the engine
    float hDelta;        // -1..1, positive right
    float vDelta;        // -1..1, positive up
};

struct TriggerState {
    InputState keyBumper;
    InputState keyTrigger;
    float bumperDelta;   // 0..1
    float triggerDelta;  // 0..1
};

struct TouchStates {
    float x[16];         // 0..1 across the picture
    float y[16];
    int32_t down[16];
    uint8_t count;
};

// The twelve buttons of a controller, in record order.
enum ControllerButton : int32_t {
    ButtonUp,
    ButtonDown,
    ButtonLeft,
    ButtonRight,
    ButtonA,
    ButtonB,
    ButtonC,
    ButtonX,
    ButtonY,
    ButtonZ,
    ButtonStart,
    ButtonSelect,
    ControllerButtonCount,
};

static_assert(sizeof(InputState) == 12);
static_assert(sizeof(ControllerState) == 12 * sizeof(InputState));
static_assert(offsetof(ControllerState, keyStart) == ButtonStart * sizeof(InputState));
static_assert(sizeof(AnalogStickState) == 72 && offsetof(AnalogStickState, hDelta) == 64);
static_assert(sizeof(TriggerState) == 32 && offsetof(TriggerState, bumperDelta) == 24);
static_assert(sizeof(TouchStates) == 196 && offsetof(TouchStates, count) == 192);
