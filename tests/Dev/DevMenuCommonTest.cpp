// The list rule the scrolled screens share: the window of 8 rows follows the highlight, also
// across the wrap, and an empty list moves nothing.

#include "Dev/DevMenuCommon.hpp"
#include "Dev/DevMenuCoreFixture.hpp"

namespace {

using MenuLists = DevMenuCoreTest;

TEST_F(MenuLists, TheEightVisibleRowsFollowTheSelection)
{
    struct Step {
        InputState ControllerState::*button;
        int32_t selection, scroll;
    };
    const Step steps[] = {
        {&ControllerState::keyUp, 19, 12},  // wraps to the last entry, which shows at the bottom
        {&ControllerState::keyUp, 18, 12},
        {&ControllerState::keyDown, 19, 12},
        {&ControllerState::keyDown, 0, 0},  // and back to the top
        {&ControllerState::keyDown, 1, 0},
    };
    for (const Step &step : steps) {
        memset(controllers, 0, sizeof(controllers));
        Press(step.button);
        DevMenuMoveList(20);
        EXPECT_EQ(devMenu.selection, step.selection);
        EXPECT_EQ(devMenu.scroll, step.scroll);
    }
    // Eight presses further down: the row of entry 8 scrolls the list by one.
    for (int32_t n = 0; n < 7; ++n) {
        memset(controllers, 0, sizeof(controllers));
        Press(&ControllerState::keyDown);
        DevMenuMoveList(20);
    }
    EXPECT_EQ(devMenu.selection, 8);
    EXPECT_EQ(devMenu.scroll, 1);

    // Nothing to choose from: nothing moves.
    devMenu.selection = 0;
    devMenu.scroll = 0;
    DevMenuMoveList(0);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_EQ(devMenu.scroll, 0);

    devMenu.scroll = 5;
    DevShowScreen(DevMenuAudio, 2);
    EXPECT_EQ(devMenu.screen, DevMenuAudio);
    EXPECT_EQ(devMenu.selection, 2);
    EXPECT_EQ(devMenu.scroll, 0);
}

} // namespace
