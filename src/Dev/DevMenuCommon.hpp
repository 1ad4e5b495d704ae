#pragma once
// What every developer menu screen shares: panels and colours, the up/down rule, confirm and back.

#include <cstdint>

#include "Dev/DevMenu.hpp"

constexpr uint32_t DevPanelColor = 0x000080;
constexpr uint32_t DevTitleColor = 0xF0F0F0;
constexpr uint32_t DevEntryColor = 0x808090;
constexpr uint32_t DevSelectedColor = 0xF0F0F0;
constexpr uint32_t DevValueColor = 0xF0F080;
constexpr uint32_t DevWarningColor = 0xF08080;

// Rows a scrolled list shows.
constexpr int32_t DevListRows = 8;

// The centre of screen 0, which every screen draws around.
int32_t DevCenterX();
int32_t DevCenterY();

// An opaque rectangle of screen 0 in screen coordinates.
void DevFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);

// The title panel (cx - 128, cy - 84, 256x48).
void DrawDevTitlePanel();
// The body panel (cx - 128, cy - 32, 256x72).
void DrawDevBodyPanel();
// Both panels with the title centred at (cx, cy - 68).
void DrawDevScreenFrame(const char *title);

// 0xF0F0F0 for the selected entry, else 0x808090.
inline uint32_t DevRowColor(bool selected) { return selected ? DevSelectedColor : DevEntryColor; }

// Up and down over count entries: a press moves at once, a held direction every 8 frames, both
// ends wrap. Nothing moves when count is below 1.
void DevMenuMove(int32_t count);

// Keeps the selection within the 8 visible rows from scroll.
void DevMenuFollowScroll();

// The list rule of scrolled screens: DevMenuMove, then DevMenuFollowScroll.
void DevMenuMoveList(int32_t count);

// This frame's presses of controller 0: confirm is A (B with the platform's confirm flip), back
// the other one; start is the start button.
bool DevConfirmPressed();
bool DevBackPressed();
bool DevStartPressed();
// Confirm or start.
inline bool DevAcceptPressed() { return DevConfirmPressed() || DevStartPressed(); }

// Loads the scene the scene list points at once the menu closes (a legacy game through its
// stage state).
void DevLoadScene();

// Shows another screen with the given selection and scroll 0.
void DevShowScreen(void (*screen)(), int32_t selection);
