/*
 * Draws the developer menu's shared panels on screen 0 and turns controller 0's buttons into list
 * movement, confirm and back, all through the shared devMenu record. DevShowScreen swaps the
 * screen function and resets selection and scroll. DevMenuMove changes the selection, and
 * DevMenuFollowScroll then fits scroll around it, so the list rule calls them in that order.
 * DevLoadScene only sets state values and does not load anything itself.
 */
#include "Dev/DevMenuCommon.hpp"

#include "Core/EngineCore.hpp"
#include "Core/Generation.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Rectangles.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/UserCore.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

int32_t DevCenterX() { return screens[0].center.x; }
int32_t DevCenterY() { return screens[0].center.y; }

void DevFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color)
{
    // DrawRect draws into currentScreen, so it is pointed at screen 0 for this one rectangle and
    // then put back, leaving the caller's screen choice unchanged.
    ScreenBuffer *previous = currentScreen;
    currentScreen = &screens[0];
    DrawRect(x, y, width, height, color, 0xFF, 0, 1);
    currentScreen = previous;
}

// The title panel covers cy - 84 to cy - 36 and the body panel cy - 32 to cy + 40, which leaves a
// 4-pixel gap between them.
void DrawDevTitlePanel() { DevFillRect(DevCenterX() - 128, DevCenterY() - 84, 256, 48, DevPanelColor); }

void DrawDevBodyPanel() { DevFillRect(DevCenterX() - 128, DevCenterY() - 32, 256, 72, DevPanelColor); }

void DrawDevScreenFrame(const char *title)
{
    DrawDevTitlePanel();
    DrawDevText(title, DevCenterX(), DevCenterY() - 68, DevTextCenter, DevTitleColor);
    DrawDevBodyPanel();
}

namespace {

void Step(int32_t direction, int32_t count)
{
    // A single step wraps at either end: with count 5, up from 0 gives 4 and down from 4 gives 0.
    int32_t next = devMenu.selection + direction;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    devMenu.selection = next;
}

} // namespace

void DevMenuMove(int32_t count)
{
    if (count < 1)
        return;
    const ControllerState &pad = controllers[0];
    if (pad.keyUp.press || pad.keyDown.press) {
        Step(pad.keyUp.press ? -1 : 1, count);
        // The timer counts 1 to 7 and then wraps to 0, so after a press the held branch first
        // steps 8 frames later and then every 8 frames.
        devMenu.repeatTimer = 1;
    }
    else if (pad.keyUp.down || pad.keyDown.down) {
        if (devMenu.repeatTimer == 0)
            Step(pad.keyUp.down ? -1 : 1, count);
        devMenu.repeatTimer = (devMenu.repeatTimer + 1) % 8;
    }
}

void DevMenuFollowScroll()
{
    if (devMenu.selection < devMenu.scroll)
        devMenu.scroll = devMenu.selection;
    else if (devMenu.selection >= devMenu.scroll + DevListRows)
        devMenu.scroll = devMenu.selection - (DevListRows - 1);
    // A negative selection would pull scroll below 0 in the branch above, so it is clamped here.
    if (devMenu.scroll < 0)
        devMenu.scroll = 0;
}

void DevMenuMoveList(int32_t count)
{
    DevMenuMove(count);
    DevMenuFollowScroll();
}

bool DevConfirmPressed()
{
    const ControllerState &pad = controllers[0];
    // Back always reads the other face button, so confirm and back never report the same key.
    return GetConfirmButtonFlip() ? pad.keyB.press : pad.keyA.press;
}

bool DevBackPressed()
{
    const ControllerState &pad = controllers[0];
    return GetConfirmButtonFlip() ? pad.keyA.press : pad.keyB.press;
}

bool DevStartPressed() { return controllers[0].keyStart.press; }

void DevShowScreen(void (*screen)(), int32_t selection)
{
    // Scroll 0 is also the first key the key-binding screen asks for; list screens fit scroll to a
    // large selection on their next DevMenuMoveList call.
    devMenu.screen = screen;
    devMenu.selection = selection;
    devMenu.scroll = 0;
}

void DevLoadScene()
{
#if KOBU_LEGACY
    // While a legacy generation runs, the load goes through its own state values and
    // sceneInfo.state is left as it is.
    if (LegacyGenerationRunning()) {
        engineCore.legacyState = 1;
        Legacy::stageState = 0;
        return;
    }
#endif
    sceneInfo.state = EngineStateLoadScene;
}
