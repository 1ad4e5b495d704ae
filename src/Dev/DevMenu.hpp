#pragma once
// The developer menu: small text screens shown over the last game picture instead of game frames.

#include <cstddef>
#include <cstdint>

#include "KOBU/Types.hpp"

struct DevMenuState {
    void (*screen)();        // the current screen, run once per frame while the menu shows
    int32_t selection;       // the highlighted entry
    int32_t scroll;          // first visible row of a list; the key binding screen's key index
    int32_t repeatTimer;     // up/down repeat, cycles 0 to 7
    int32_t windowedChoice;  // video screen: working windowed setting
    uint8_t savedState;      // engine state (generation 5) or legacy engine state on opening
    uint8_t chosenCategory;  // stage select: the chosen category
    uint8_t windowScale;     // video screen: working window scale, 0 to 3 (1x to 4x)
    uint8_t windowAspect;    // video screen: working aspect index, 0 to 4
    int32_t reloadPending;   // the mod list changed; the main loop's full engine reload clears it
#if KOBU_LEGACY
    uint8_t generationOnOpen; // engine generation when the menu opened
    int32_t chosenPlayer;     // legacy player select: the chosen player
#endif
};

static_assert(offsetof(DevMenuState, selection) == 8);
static_assert(offsetof(DevMenuState, windowedChoice) == 20);
static_assert(offsetof(DevMenuState, savedState) == 24);
static_assert(offsetof(DevMenuState, windowAspect) == 27);
static_assert(offsetof(DevMenuState, reloadPending) == 28);
#if KOBU_LEGACY
static_assert(offsetof(DevMenuState, generationOnOpen) == 32);
static_assert(offsetof(DevMenuState, chosenPlayer) == 36);
#endif

extern DevMenuState devMenu;

// Shows the main screen, saving the running generation's state and pausing the audio channels that
// are not loading a stream.
void OpenDevMenu();

// Returns to the saved state and resumes those channels.
void CloseDevMenu();

// One frame of the menu: the current screen runs, drawing on screen 0.
void RunDevMenuScreen();

// Screens, run once per frame through devMenu.screen.
void DevMenuMain();
void DevMenuOptions();
void DevMenuVideo();
void DevMenuAudio();
void DevMenuInput();
void DevMenuKeyBinding();
void DevMenuDebugFlags();
void DevMenuStageCategory();
void DevMenuStageScene();
#if KOBU_LEGACY
void DevMenuPlayerSelect();
#endif
void DevMenuMods();

// Touches into controller 0's buttons. mode 0: plain lists; 1: rows whose value left and right
// change; 2: rows whose value changes while held.
void DevMenuTouchInput(int32_t mode);
