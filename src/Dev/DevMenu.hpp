#pragma once
// The developer menu.

#include <cstdint>

// The menu's current screen, run every frame while the menu shows; null when none.
extern void (*DevMenuState)();

// Set by the menu's mod screen when the mod list changed; the frame loop reloads the engine once
// the menu is closed, and clears it.
extern int32_t reloadRequested;

// The main screen.
void DevMenuMain();

// Shows the menu's main screen, saving the running generation's state and pausing the audio
// channels that are not loading a stream.
void OpenDevMenu();

// Returns to the saved state and resumes those channels.
void CloseDevMenu();
