// The input screens: choosing a player, then asking for each of its twelve keys in turn.

#include "Dev/DevMenuCommon.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"

namespace {

constexpr int32_t InputRows = 5;
constexpr const char *InputEntries[InputRows] = {"Set Keys For Input 1", "Set Keys For Input 2",
                                                 "Set Keys For Input 3", "Set Keys For Input 4", "Back"};
constexpr int32_t InputEntryRows[InputRows] = {-24, -14, -4, 6, 24};

constexpr const char *KeyPrompts[ControllerButtonCount] = {
    "Press Key For UP",       "Press Key For DOWN",     "Press Key For LEFT",     "Press Key For RIGHT",
    "Press Key For BUTTON A", "Press Key For BUTTON B", "Press Key For BUTTON C", "Press Key For BUTTON X",
    "Press Key For BUTTON Y", "Press Key For BUTTON Z", "Press Key For START",    "Press Key For SELECT",
};

void DrawInputScreen()
{
    const int32_t cx = DevCenterX();
    const int32_t cy = DevCenterY();
    DrawDevScreenFrame("CONFIGURE INPUT");
    for (int32_t e = 0; e < InputRows; ++e)
        DrawDevText(InputEntries[e], cx, cy + InputEntryRows[e], DevTextCenter, DevRowColor(devMenu.selection == e));
}

// Button k of the player the key binding screen asks for; null outside the four players and the
// twelve buttons.
InputState *BoundButton(int32_t key)
{
    const int32_t player = devMenu.selection + 1;
    if (player < 1 || player > 4 || key < 0 || key >= ControllerButtonCount)
        return nullptr;
    return &(controllers[player].*controllerButtons[key]);
}

} // namespace

void DevMenuInput()
{
    DrawInputScreen();

    DevMenuTouchInput(0);
    DevMenuMove(InputRows);

    if (DevAcceptPressed()) {
        if (devMenu.selection == 4) {
            DevShowScreen(DevMenuOptions, 3);
        }
        else if (devMenu.selection >= 0 && devMenu.selection < 4) {
            // Unbinding the first button starts the keyboard asking for it.
            settingsChanged = 1;
            controllers[devMenu.selection + 1].keyUp.keyMap = -1;
            DevShowScreen(DevMenuKeyBinding, devMenu.selection);
        }
    }
    else if (DevBackPressed()) {
        DevShowScreen(DevMenuOptions, 2);
    }
}

void DevMenuKeyBinding()
{
    const int32_t key = devMenu.scroll;
    DrawDevScreenFrame("SET KEY BINDING");
    if (key >= 0 && key < ControllerButtonCount)
        DrawDevText(KeyPrompts[key], DevCenterX(), DevCenterY() - 24, DevTextCenter, DevValueColor);

    DevMenuTouchInput(0);

    // The keyboard stores the next key into the unbound button; then the next button is asked for.
    InputState *button = BoundButton(key);
    if (button && button->keyMap != -1) {
        if (key < ControllerButtonCount - 1) {
            devMenu.scroll = key + 1;
            BoundButton(key + 1)->keyMap = -1;
        }
        else {
            DevShowScreen(DevMenuInput, devMenu.selection);
        }
    }

    if (DevBackPressed())
        DevShowScreen(DevMenuOptions, 3);
}
