/*
 * Turns the shared key state into four keyboard devices. Window key events set or clear bits of
 * keyboardButtons through the key maps in controllers 1-4. Once a frame, each device copies its
 * word, counts new presses and ORs its buttons into the combined record 0. Keyboard 0 also turns
 * the mouse position into picture coordinates for touch point 0.
 */
#include "Input/KeyboardDevice.hpp"

#include <cstdio>

#include "Graphics/VideoSettings.hpp"
#include "Platform/PlatformInput.hpp"

uint32_t keyboardButtons[KeyboardDeviceCount] = {};

namespace {

// Touch point 0 follows the mouse across the picture; the cursor hides after a while without
// movement and shows again when the mouse moves.
void MapMouse(int32_t &idleFrames)
{
    int32_t clientX = 0, clientY = 0;
    if (!Platform::GetMousePosition(&clientX, &clientY))
        return;
    // Client coordinates minus the view offset, times the view scale, give picture coordinates.
    const float x = ((float)clientX - videoSettings.viewOffsetX) * videoSettings.viewScaleX;
    const float y = ((float)clientY - videoSettings.viewOffsetY) * videoSettings.viewScaleY;
    if (x == touchStates.x[0] && y == touchStates.y[0]) {
        // Counts up to CursorIdleLimit + 1 and then stops; the cursor hides on the frame the count
        // reaches 120. Movement resets the count and shows the cursor only once the count has
        // reached the limit.
        if (idleFrames <= CursorIdleLimit) {
            ++idleFrames;
            if (idleFrames == CursorIdleLimit)
                Platform::ShowCursor(false);
        }
    }
    else if (idleFrames >= CursorIdleLimit) {
        idleFrames = 0;
        Platform::ShowCursor(true);
    }
    touchStates.x[0] = x;
    touchStates.y[0] = y;
}

} // namespace

void AddKeyboardDevices()
{
    for (int32_t k = 0; k < KeyboardDeviceCount; ++k) {
        char name[16];
        snprintf(name, sizeof(name), "KBDevice%d", (int)k);
        InputDeviceKeyboard *keyboard = new InputDeviceKeyboard();
        keyboard->keyboardID = (uint8_t)k;
        // The upper 16 bits hold the input API, which other code reads back with >> 16.
        AddInputDevice(keyboard, InputDeviceID(name), (InputAPIKeyboard << 16) | 0x100 | (k + 1));
    }
}

void InputDeviceKeyboard::UpdateInput()
{
    if (keyboardID == 0)
        MapMouse(cursorIdleFrames);

    prevButtonMasks = buttonMasks;
    buttonMasks = (uint16_t)keyboardButtons[keyboardID & 3];
    // Only bits that went from clear to set count as presses.
    CountPresses((uint32_t)(buttonMasks & ~prevButtonMasks));
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        buttons[b] = (buttonMasks & controllerButtonMasks[b]) ? 1 : 0;
    ProcessInput(0);
}

void InputDeviceKeyboard::ProcessInput(int32_t controllerID)
{
    ControllerState &controller = controllers[controllerID];
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        (controller.*controllerButtons[b]).press |= buttons[b];
}

void KeyboardKeyDown(int32_t key)
{
    // Key code 0 never binds or presses anything.
    if (key == 0)
        return;
    for (int32_t k = 0; k < KeyboardDeviceCount; ++k) {
        ControllerState &map = controllers[k + 1];
        for (int32_t b = 0; b < ControllerButtonCount; ++b) {
            InputState &button = map.*controllerButtons[b];
            if (button.keyMap == key)
                keyboardButtons[k] |= controllerButtonMasks[b];
            else if (button.keyMap == -1)
                button.keyMap = key;
        }
    }
}

void KeyboardKeyUp(int32_t key)
{
    for (int32_t k = 0; k < KeyboardDeviceCount; ++k) {
        const ControllerState &map = controllers[k + 1];
        for (int32_t b = 0; b < ControllerButtonCount; ++b) {
            if ((map.*controllerButtons[b]).keyMap == key)
                keyboardButtons[k] &= ~controllerButtonMasks[b];
        }
    }
}
