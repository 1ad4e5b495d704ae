/*
 * Tests the input-configuration screen and the key-binding screen it opens. Rows 0 to 3 bind
 * controllers 1 to 4, and row 4 is Back. Binding walks through the twelve buttons in
 * controllerButtons order, with devMenu.scroll counting the button being asked for. It then
 * returns to the input screen on the same row. The tests expect each untouched button b of
 * controller c to hold key 1000 + 16*c + b, which shows what was left alone.
 */
#include "Dev/DevOptionScreens.hpp"

#include "Graphics/VideoSettings.hpp"

namespace {

using DevMenuInputTest = DevOptionScreens;

// These prompts follow controllerButtons order and are indexed like devMenu.scroll during binding.
constexpr const char *Prompts[ControllerButtonCount] = {
    "Press Key For UP",       "Press Key For DOWN",     "Press Key For LEFT",     "Press Key For RIGHT",
    "Press Key For BUTTON A", "Press Key For BUTTON B", "Press Key For BUTTON C", "Press Key For BUTTON X",
    "Press Key For BUTTON Y", "Press Key For BUTTON Z", "Press Key For START",    "Press Key For SELECT",
};

TEST_F(DevMenuInputTest, KeyBindingAsksForTwelveKeysAndReturnsWithTheSamePlayer)
{
    Show(DevMenuInput, 0);
    Press(&ControllerState::keyDown);
    Press(&ControllerState::keyDown);
    ASSERT_EQ(devMenu.selection, 2);
    Press(&ControllerState::keyA);
    ASSERT_EQ(devMenu.screen, DevMenuKeyBinding);
    // Row 2 binds controllers[3]; row r always maps to controller r+1.
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(devMenu.scroll, 0);
    // Entering binding already marks the settings changed and clears the first button at once.
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_EQ(controllers[3].keyUp.keyMap, -1);

    // Each key goes down and up through the keyboard layer: the unbound button learns it.
    for (int32_t b = 0; b < ControllerButtonCount; ++b) {
        Frame();
        ASSERT_EQ(devMenu.screen, DevMenuKeyBinding) << b;
        EXPECT_EQ(devMenu.scroll, b);
        EXPECT_TRUE(ShowsText(Prompts[b], Cx(), Cy() - 24, DevTextCenter, DevValueColor)) << b;
        // The button being asked for is cleared to -1, while the next one still holds its old key.
        EXPECT_EQ((controllers[3].*controllerButtons[b]).keyMap, -1) << b;
        if (b + 1 < ControllerButtonCount) {
            EXPECT_EQ((controllers[3].*controllerButtons[b + 1]).keyMap, 1000 + 16 * 3 + b + 1) << b;
        }
        // Key codes 200+b are all different, so the final check can tell each binding apart.
        KeyboardKeyDown(200 + b);
        KeyboardKeyUp(200 + b);
        // The frame after the key goes up moves on to the next button; after the twelfth it
        // returns to the input screen.
        Frame();
    }
    EXPECT_EQ(devMenu.screen, DevMenuInput);
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(devMenu.scroll, 0);
    for (int32_t b = 0; b < ControllerButtonCount; ++b) {
        EXPECT_EQ((controllers[3].*controllerButtons[b]).keyMap, 200 + b) << b;
        for (int32_t c : {1, 2, 4})
            EXPECT_EQ((controllers[c].*controllerButtons[b]).keyMap, 1000 + 16 * c + b) << c << ", " << b;
    }
}

TEST_F(DevMenuInputTest, BackDuringBindingLeavesTheRestAsTheyWere)
{
    Show(DevMenuInput, 0);
    // Start confirms like A, and row 0 binds controllers[1].
    Press(&ControllerState::keyStart);
    ASSERT_EQ(devMenu.screen, DevMenuKeyBinding);
    Frame();
    // A key going down is enough to bind the button, so the next frame already asks for the second
    // one.
    KeyboardKeyDown(300);
    Frame();
    ASSERT_EQ(devMenu.scroll, 1);

    // B cancels straight to the options screen, not to the input screen. The button being asked
    // for stays at -1 and later buttons keep their keys.
    Press(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 3);
    EXPECT_EQ(controllers[1].keyUp.keyMap, 300);
    EXPECT_EQ(controllers[1].keyDown.keyMap, -1);
    EXPECT_EQ(controllers[1].keyLeft.keyMap, 1000 + 16 + ButtonLeft);
}

TEST_F(DevMenuInputTest, EntriesAndBack)
{
    Show(DevMenuInput, 3);
    Frame();
    const int32_t cx = Cx(), cy = Cy();
    EXPECT_TRUE(ShowsText("CONFIGURE INPUT", cx, cy - 68, DevTextCenter, DevTitleColor));
    EXPECT_TRUE(ShowsText("Set Keys For Input 1", cx, cy - 24, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Set Keys For Input 2", cx, cy - 14, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Set Keys For Input 3", cx, cy - 4, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Set Keys For Input 4", cx, cy + 6, DevTextCenter, DevSelectedColor));
    EXPECT_TRUE(ShowsText("Back", cx, cy + 24, DevTextCenter, DevEntryColor));

    // Down moves from row 3 to Back, and confirming there leaves without changing the settings.
    Press(&ControllerState::keyDown);
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 3);
    EXPECT_EQ(settingsChanged, 0);

    Show(DevMenuInput, 1);
    Press(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 2);
    // B from a row binds nothing, so controller 2's up keeps its key.
    EXPECT_EQ(controllers[2].keyUp.keyMap, 1000 + 16 * 2);
}

} // namespace
