#pragma once
// The developer menu.

// The menu's current screen, run every frame while the menu shows; null when none.
extern void (*DevMenuState)();

// The main screen.
void DevMenuMain();
