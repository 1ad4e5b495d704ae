#pragma once
// Key presses of the window: Alt+Enter (windowed mode), Alt+F4 (quit), the developer keys, and
// every other key on to the keyboard device.

#include <cstdint>

// A key went down; system: Alt was held, the key is an Alt key, or F10.
void HandleKeyDown(int32_t key, bool system);
// A key went up. Backspace only ends fast forward.
void HandleKeyUp(int32_t key);

// Moves the scene-list position one scene back or forward across categories, skipping empty
// ones. Nothing without a scene list or categories; gives up after one round when all are empty.
void StepScene(bool forward);
