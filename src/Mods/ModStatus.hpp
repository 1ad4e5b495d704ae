#pragma once
// What the mod loader draws on the loading screen: panels, status lines and the scan progress.
// Everything is drawn around the current screen's centre and presented at once.

#include <cstdint>

#include "KOBU/Types.hpp"

constexpr uint32_t MOD_PANEL_COLOUR = 0x000080;

// The current screen's centre.
Vector2 ModScreenCenter();
// An opaque rectangle at (centre x + dx, centre y + dy) of the current screen.
void DrawModRect(Vector2 center, int32_t dx, int32_t dy, int32_t width, int32_t height, uint32_t colour);
// White developer-font text centred on (centre x, centre y + dy) of the current screen.
void DrawModText(Vector2 center, const char *text, int32_t dy);
// Copies the software screens and presents them.
void PresentModScreen();

// The loading screen's status line: text in a panel-coloured bar under the loading panel; the
// frame is presented.
void DrawModLoadStatus(const char *text);

// Test hook: called after every frame the mod loader presents, while set.
extern void (*modLoaderPresentHook)();
