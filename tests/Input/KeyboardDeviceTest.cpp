// The keyboard devices: key maps, unbound buttons learning keys, press counters, and touch point
// 0 with the cursor on keyboard 0.

#include "Input/InputFixture.hpp"

namespace {

namespace Headless = Platform::Headless;
using Held2 = std::pair<int32_t, int32_t>;

class KeyboardDevice : public InputFixture {};

// Valid only for k from 0 to 3, where setup puts the four keyboards ahead of any pad, as the first
// test checks; a larger k would cast some other device.
InputDeviceKeyboard *Keyboard(int32_t k)
{
    return (InputDeviceKeyboard *)inputDevices[k];
}

// Each keyboard's id is the hash of its name, from "KBDevice0" to "KBDevice3", and its game-pad
// type rises by one per keyboard.
TEST_F(KeyboardDevice, FourKeyboardsComeFirstWithTheirIdsTypesAndMaps)
{
    ASSERT_EQ(inputDeviceCount, 4);
    for (int32_t k = 0; k < 4; ++k) {
        char name[16];
        snprintf(name, sizeof(name), "KBDevice%d", (int)k);
        EXPECT_EQ(Keyboard(k)->id, InputDeviceID(name));
        EXPECT_EQ(Keyboard(k)->gamePadType, 0x10101 + k);
        EXPECT_EQ(Keyboard(k)->keyboardID, k);
        EXPECT_EQ(Keyboard(k)->active, 1);
    }
    // Keyboard 3 on its own map reaches controller 0 and, through a slot, its player.
    Bind(3, ButtonY, 'Y');
    // Slot 4 is given keyboard 3's id, so the press shows on controllers[4] as well as on
    // controllers[0], while controllers[1] stays released.
    AssignInputSlotToDevice(4, Keyboard(3)->id);
    Key('Y', true);
    Frame();
    EXPECT_EQ(Held(controllers[0].keyY), Held2(1, 1));
    EXPECT_EQ(Held(controllers[4].keyY), Held2(1, 1));
    EXPECT_EQ(Held(controllers[1].keyY), Held2(0, 0));
}

TEST_F(KeyboardDevice, AnUnboundButtonLearnsTheNextKeyWithoutPressing)
{
    Bind(0, ButtonB, 'S');
    // A keyMap of -1 marks the button as unbound, so keyboard 0's next key down becomes its key.
    Bind(0, ButtonA, -1);
    Key('S', true); // already B's key: now A's too, but this press only presses B
    Frame();
    // The learned key lands in controllers[1], keyboard 0's map, while the pressed state is read
    // from controllers[0].
    EXPECT_EQ(controllers[1].keyA.keyMap, 'S');
    EXPECT_EQ(Held(controllers[0].keyA), Held2(0, 0));
    EXPECT_EQ(Held(controllers[0].keyB), Held2(1, 1));
    Key('S', false);
    Frame();
    // Only after a release and a fresh press does 'S' press A as well as B.
    Key('S', true);
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 1));
    EXPECT_EQ(Held(controllers[0].keyB), Held2(1, 1));

    // Key 0 (unknown keys) binds nothing.
    Bind(1, ButtonC, -1);
    // Called directly, without a frame, to show that key code 0 leaves C at -1.
    KeyboardKeyDown(0);
    EXPECT_EQ(controllers[2].keyC.keyMap, -1);
}

TEST_F(KeyboardDevice, OneKeyOnTwoButtonsPressesBothAndReleasesBoth)
{
    Bind(0, ButtonUp, Platform::KeyUp);
    Bind(0, ButtonX, Platform::KeyUp);
    Bind(1, ButtonDown, Platform::KeyUp);
    Key(Platform::KeyUp, true);
    Frame();
    // keyboardButtons keeps one mask per keyboard; both keyboards' masks then feed controllers[0].
    EXPECT_EQ(keyboardButtons[0], MaskUp | MaskX);
    EXPECT_EQ(keyboardButtons[1], MaskDown);
    EXPECT_EQ(Held(controllers[0].keyUp), Held2(1, 1));
    EXPECT_EQ(Held(controllers[0].keyX), Held2(1, 1));
    EXPECT_EQ(Held(controllers[0].keyDown), Held2(1, 1));
    Key(Platform::KeyUp, false);
    Frame();
    EXPECT_EQ(keyboardButtons[0], 0u);
    EXPECT_EQ(keyboardButtons[1], 0u);
    EXPECT_EQ(Held(controllers[0].keyX), Held2(0, 0));
}

TEST_F(KeyboardDevice, PressCountersAndAnyPress)
{
    Bind(0, ButtonA, 'A');
    Bind(0, ButtonStart, Platform::KeyEnter);
    Bind(0, ButtonLeft, Platform::KeyLeft);
    InputDeviceKeyboard &keyboard = *Keyboard(0);
    // With no key for three frames the any-press count reaches 3 and anyPress stays 0.
    Frame(3);
    EXPECT_EQ(keyboard.framesSinceAnyPress, 3);
    EXPECT_EQ(keyboard.anyPress, 0);

    Key(Platform::KeyLeft, true);
    Frame();
    EXPECT_EQ(keyboard.anyPress, 1);
    EXPECT_EQ(keyboard.framesSinceAnyPress, 0);
    // Left restarts only the any-press count, so the confirm count reads 4 after four frames.
    EXPECT_EQ(keyboard.framesSinceConfirmPress, 4); // left is no confirm press
    Frame();
    EXPECT_EQ(keyboard.anyPress, 0); // held, nothing new
    EXPECT_EQ(keyboard.framesSinceAnyPress, 1);

    Key(Platform::KeyEnter, true);
    Frame();
    EXPECT_EQ(keyboard.framesSinceConfirmPress, 0);
    Key('A', true);
    Frame();
    // A restarts the confirm count as Start did.
    EXPECT_EQ(keyboard.framesSinceConfirmPress, 0);
    EXPECT_EQ(keyboard.buttonMasks, MaskLeft | MaskStart | MaskA);
    // prevButtonMasks is the previous frame's mask, taken before A went down.
    EXPECT_EQ(keyboard.prevButtonMasks, MaskLeft | MaskStart);
}

TEST_F(KeyboardDevice, TouchPointZeroFollowsTheMouseAndTheIdleCursorHides)
{
    videoSettings.viewOffsetX = 12.0f;
    videoSettings.viewOffsetY = 0.0f;
    videoSettings.viewScaleX = 1.0f / 400.0f;
    videoSettings.viewScaleY = 1.0f / 240.0f;
    // Traced: x = (212 - 12) / 400 = 0.5 and y = 60 / 240 = 0.25.
    Headless::state.mouseX = 212;
    Headless::state.mouseY = 60;
    Frame();
    EXPECT_FLOAT_EQ(touchStates.x[0], 0.5f);
    EXPECT_FLOAT_EQ(touchStates.y[0], 0.25f);
    EXPECT_FALSE(Headless::state.cursorVisible); // the window hid it

    // A move before the cursor hides does not restart the count.
    Frame(50);
    Headless::state.mouseX = 112;
    Frame();
    EXPECT_FLOAT_EQ(touchStates.x[0], 0.25f);
    EXPECT_EQ(Keyboard(0)->cursorIdleFrames, 50);
    Headless::state.cursorVisible = true;
    // The cursor is shown again by hand, and it stays shown until the idle count reaches 120.
    Frame(69);
    EXPECT_TRUE(Headless::state.cursorVisible);
    Frame();
    EXPECT_EQ(Keyboard(0)->cursorIdleFrames, 120);
    EXPECT_FALSE(Headless::state.cursorVisible);
    const int32_t changes = Headless::state.cursorChanges;
    Frame(10);
    EXPECT_EQ(Headless::state.cursorChanges, changes); // hidden once
    // After hiding, ten more frames raise the count only to 121, and the cursor is not changed
    // again.
    EXPECT_EQ(Keyboard(0)->cursorIdleFrames, 121);

    // Any mouse move shows the cursor and sets the count to 0; y = 120 / 240 = 0.5.
    Headless::state.mouseY = 120;
    Frame();
    EXPECT_TRUE(Headless::state.cursorVisible);
    EXPECT_EQ(Keyboard(0)->cursorIdleFrames, 0);
    EXPECT_FLOAT_EQ(touchStates.y[0], 0.5f);

    // The left button puts touch point 0 down where the mouse is.
    Headless::PushEvent({Platform::EventMouseDown, 0, 0, 0, 112, 120});
    Frame();
    EXPECT_EQ(touchStates.count, 1);
    EXPECT_EQ(touchStates.down[0], 1);
    EXPECT_FLOAT_EQ(touchStates.x[0], 0.25f);
    Headless::PushEvent({Platform::EventMouseUp});
    Frame();
    EXPECT_EQ(touchStates.count, 0);
}

} // namespace
