// The legacy input step: the any-start value for the scripts.

#include "Input/InputFixture.hpp"
#include "Legacy/World/GlobalVariables.hpp"
#include "Legacy/Script/LegacyScript.hpp"

namespace {

// Press values are checked for every button in turn, each one pressed, held for a frame and
// released before the next.
class LegacyInput : public InputFixture {};

TEST_F(LegacyInput, AnyStartIsAFirstFramePressOfAFaceButtonStartOrSelect)
{
    // Each button's key is bound as 'A' plus its place in this list but pressed as 'A' plus the
    // button's own value, so the list must stay in the enum's order.
    const ControllerButton buttons[] = {ButtonUp, ButtonDown, ButtonLeft, ButtonRight, ButtonA, ButtonB,
                                        ButtonC,  ButtonX,    ButtonY,    ButtonZ,     ButtonStart, ButtonSelect};
    for (int32_t b = 0; b < ControllerButtonCount; ++b)
        Bind(0, buttons[b], 'A' + b);
    // The value reaches the scripts through the global the game declares.
    Legacy::globalVariableCount = 0;
    Legacy::AddGlobalVariable("input.pressButton", -1);
    for (ControllerButton button : buttons) {
        SCOPED_TRACE(button);
        // The four directions come before ButtonA, so they are expected to leave the value at 0,
        // while ButtonA and every later button count as 1.
        const int32_t counts = button >= ButtonA ? 1 : 0;
        const int32_t key = 'A' + (int32_t)button;
        // An idle frame comes first, so the press below is the only thing the value can reflect.
        ProcessEvents();
        Legacy::ProcessInput();
        EXPECT_EQ(Legacy::GetGlobalVariableByName("input.pressButton"), 0);

        Key(key, true);
        ProcessEvents();
        Legacy::ProcessInput();
        // The global is looked up here in a different letter case from the one it was added with,
        // so the lookup must not depend on case.
        EXPECT_EQ(Legacy::GetGlobalVariableByName("Input.PressButton"), counts);
        EXPECT_EQ(Legacy::v3::keyPressAnyStart, counts);

        // Held: no longer a first-frame press.
        ProcessEvents();
        Legacy::ProcessInput();
        EXPECT_EQ(Legacy::GetGlobalVariableByName("input.pressButton"), 0);
        EXPECT_EQ(Legacy::v3::keyPressAnyStart, 0);
        EXPECT_EQ((controllers[0].*controllerButtons[button]).down, 1);
        // The key is released so that the next button's press is a first-frame press on its own.
        Key(key, false);
    }
    // The count is reset so that the global added here does not carry into later tests.
    Legacy::globalVariableCount = 0;
}

} // namespace
