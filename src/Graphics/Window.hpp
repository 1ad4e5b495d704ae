#pragma once
// The game window: creation with everything that hangs on it, the per-frame event pump with the
// developer keys, focus and minimise handling, and rebuilding after a change of display settings.

#include <cstdint>

#include "Platform/PlatformEvents.hpp"

enum WindowState : int32_t {
    WindowStateUninitialised = 0, // no usable device (while it is rebuilt)
    WindowStateActive = 1,
    WindowStateInactive = 2,      // focus lost or minimised
};

// Set while focus loss holds the audio output stopped.
extern bool windowVoiceStopped;
// Channels the last minimise paused (bit n = channel n); restoring resumes exactly these.
extern uint16_t minimisePausedChannels;

// Focus loss stops the audio output (false) and focus return starts it (true); null: nothing.
extern void (*windowAudioVoice)(bool run);

// Creates the window, the render device, the shaders, audio output and the input devices; sets
// windowState active and full brightness. False when the window, device or shaders cannot be made.
bool CreateGameWindow();

// Handles every pending event, then reads the HID pads' reports; false as soon as engineRunning
// is 0.
bool ProcessEvents();

// One event: keys (with the developer keys), mouse, focus, minimise, window moves, pad changes.
void ProcessWindowEvent(const Platform::Event &event);

// Re-applies window mode, border and size after a change of the display settings and rebuilds
// the render device and shaders; windowState is 0 until that succeeded.
void RecreateWindow();

// Function-table entry: applies the display settings now.
void RefreshWindow();

// Shutdown: releases the render device and the window.
void DestroyGameWindow();
