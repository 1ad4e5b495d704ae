// Game pads by pad index: sticks, triggers, one poll behind, unplugging and plugging back.

#include "Input/InputFixture.hpp"
#include "Input/XInputDevice.hpp"

namespace {

namespace Headless = Platform::Headless;
using Held2 = std::pair<int32_t, int32_t>;

// Tests write a pad's buttons, sticks and triggers here, and the next Frame polls them.
class XInputDevice : public InputFixture {
protected:
    static Platform::PadState &Pad(int32_t index) { return Headless::state.pads[index]; }
};

// Pad ids are the hash of "XInputDevice" followed by the index, so a replugged pad gets the same
// id.
uint32_t PadID(int32_t index)
{
    char name[16];
    snprintf(name, sizeof(name), "XInputDevice%d", (int)index);
    return InputDeviceID(name);
}

TEST(XInputValues, StickDeadZoneAndTriggerScale)
{
    struct StickCase {
        int16_t x, y;
        float h, v;
    };
    // Traced: outside the dead zone of 7864 the value runs linearly to 32767, so 16316 gives
    // (16316 - 7864) / (32767 - 7864) = 8452 / 24903. For 5000, 5000 the magnitude is about 7071,
    // which lies inside the zone.
    const StickCase sticks[] = {
        {7864, 0, 0.0f, 0.0f},       {0, -7864, 0.0f, 0.0f},         {32767, 0, 1.0f, 0.0f},
        {-32768, 0, -1.0f, 0.0f},    {0, 32767, 0.0f, 1.0f},         {16316, 0, 8452.0f / 24903.0f, 0.0f},
        {23170, 23170, 0.7071f, 0.7071f}, // the magnitude is limited to 32767
        {5000, 5000, 0.0f, 0.0f},         // inside the radial dead zone though past it on no axis
    };
    for (const StickCase &c : sticks) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // The 9s show whether StickValues writes both outputs even inside the dead zone.
        float h = 9, v = 9;
        StickValues(c.x, c.y, &h, &v);
        EXPECT_NEAR(h, c.h, 1e-4);
        EXPECT_NEAR(v, c.v, 1e-4);
    }
    // Triggers start past 30 and scale over the remaining 225 steps: 31 gives 1/225 and 255 gives
    // 1.
    EXPECT_EQ(TriggerValue(0), 0.0f);
    EXPECT_EQ(TriggerValue(30), 0.0f);
    EXPECT_FLOAT_EQ(TriggerValue(31), 1.0f / 225.0f);
    EXPECT_EQ(TriggerValue(255), 1.0f);
}

TEST_F(XInputDevice, PadsJoinAtADeviceChangeAndTheirValuesRunOnePollBehind)
{
    Headless::AttachPad(1);
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);
    InputDeviceXInput &pad = *(InputDeviceXInput *)inputDevices[4];
    EXPECT_EQ(pad.id, PadID(1));
    EXPECT_EQ(pad.controllerID, 1);
    EXPECT_EQ(pad.gamePadType, 0x20201);

    Pad(1).buttons = Platform::PadA | Platform::PadLeftShoulder | Platform::PadDpadLeft;
    Pad(1).thumbLX = 32767;
    Pad(1).thumbRY = -32768;
    Pad(1).leftTrigger = 255;
    Pad(1).rightTrigger = 30;
    // anyPress and the confirm count react on the poll itself, but the records still hold the
    // previous poll's values.
    Frame();
    EXPECT_EQ(pad.anyPress, 1);
    EXPECT_EQ(pad.framesSinceConfirmPress, 0);
    EXPECT_EQ(Held(controllers[0].keyA), Held2(0, 0)); // the values still come from the poll before
    EXPECT_EQ(stickL[0].hDelta, 0.0f);

    // On the second frame the records catch up: 32767 gives 1, -32768 gives -1, and right trigger
    // 30 stays 0 under the threshold.
    Frame();
    EXPECT_EQ(pad.anyPress, 0);
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 1));
    EXPECT_EQ(Held(controllers[0].keyLeft), Held2(1, 1));
    EXPECT_EQ(stickL[0].hDelta, 1.0f);
    EXPECT_EQ(Held(stickL[0].keyRight), Held2(1, 1));
    EXPECT_EQ(stickR[0].vDelta, -1.0f);
    EXPECT_EQ(Held(stickR[0].keyDown), Held2(1, 1));
    EXPECT_EQ(triggerL[0].triggerDelta, 1.0f);
    EXPECT_EQ(triggerL[0].bumperDelta, 1.0f);
    EXPECT_EQ(Held(triggerL[0].keyBumper), Held2(1, 1));
    EXPECT_EQ(Held(triggerL[0].keyTrigger), Held2(0, 0)); // pads leave the trigger button alone
    EXPECT_EQ(triggerR[0].triggerDelta, 0.0f);
    EXPECT_EQ(triggerR[0].bumperDelta, 0.0f);
}

TEST_F(XInputDevice, EveryButtonReachesItsRecordButCAndZStayUntouched)
{
    Headless::AttachPad(0);
    Frame();
    // Two frames are needed because the records run one poll behind.
    Pad(0).buttons = 0xFFFF;
    Frame(2);
    const ControllerState &any = controllers[0];
    for (const InputState *button : {&any.keyUp, &any.keyDown, &any.keyLeft, &any.keyRight, &any.keyA, &any.keyB,
                                     &any.keyX, &any.keyY, &any.keyStart, &any.keySelect})
        EXPECT_EQ(button->down, 1);
    EXPECT_EQ(any.keyC.down, 0);
    EXPECT_EQ(any.keyZ.down, 0);
    EXPECT_EQ(stickL[0].keyStick.down, 1);
    EXPECT_EQ(stickR[0].keyStick.down, 1);
    EXPECT_EQ(triggerR[0].keyBumper.down, 1);
    EXPECT_EQ(triggerR[0].bumperDelta, 1.0f);
}

TEST_F(XInputDevice, AStickCrossingAQuarterOfItsRangeCountsAsAPress)
{
    Headless::AttachPad(0);
    Pad(0).thumbLY = 0x3FFF;
    Frame(3);
    InputDevice &pad = *inputDevices[4];
    EXPECT_EQ(pad.anyPress, 0);
    // Polls in sequence: a press when an axis changes the top two bits of its 16-bit value.
    struct Case {
        int16_t lx, ry;
        uint8_t anyPress;
    };
    // -1 is 0xFFFF and -0x4001 is 0xBFFF as 16-bit values, so a step of one, from 0x3FFF to
    // 0x4000, counts, while 0x4000 to 0x7FFF does not.
    const Case cases[] = {
        {0x3FFF, 0, 0},         // 00 -> 00
        {0x4000, 0, 1},         // 00 -> 01
        {0x7FFF, 0, 0},         // 01 -> 01
        {-1, 0, 1},             // 01 -> 11
        {-0x4000, 0, 0},        // 11 -> 11
        {-0x4001, 0, 1},        // 11 -> 10
        {-0x4001, -0x8000, 1},  // right y 00 -> 10
        {-0x4001, -0x7000, 0},  // 10 -> 10
    };
    for (const Case &c : cases) {
        Pad(0).thumbLX = c.lx;
        Pad(0).thumbRY = c.ry;
        Frame();
        EXPECT_EQ(pad.anyPress, c.anyPress) << c.lx << ", " << c.ry;
    }
    // A stick move takes a waiting slot like a button does.
    EXPECT_EQ(GetInputDeviceID(1), PadID(0));
}

TEST_F(XInputDevice, UnpluggedPadsLeaveAtTheDeviceChangeAndKeepTheirSlot)
{
    Headless::AttachPad(0);
    Headless::AttachPad(2);
    Frame();
    ASSERT_EQ(inputDeviceCount, 6);
    AssignInputSlotToDevice(2, PadID(2));
    Pad(2).buttons = Platform::PadB;
    Frame(2);
    EXPECT_EQ(controllers[2].keyB.down, 1);

    // Detached but not yet announced: the query fails and the last values stay.
    Headless::state.padAttached[2] = false;
    Frame();
    EXPECT_EQ(controllers[2].keyB.down, 1);
    Headless::DetachPad(2);
    Frame();
    EXPECT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(FindInputDevice(PadID(2)), nullptr);
    EXPECT_EQ(GetInputDeviceID(2), PadID(2));
    // inputSlotDevices[1] is slot 2's entry; it is cleared while GetInputDeviceID(2) keeps the
    // pad's id.
    EXPECT_EQ(inputSlotDevices[1], nullptr);
    EXPECT_EQ(controllers[2].keyB.down, 0);

    // Plugged in again: the same id, so the same slot.
    Headless::AttachPad(2);
    Pad(2).buttons = Platform::PadY;
    // Two frames: one to join at the device change and poll, one for the values to reach the
    // records.
    Frame(2);
    ASSERT_NE(FindInputDevice(PadID(2)), nullptr);
    EXPECT_EQ(inputSlotDevices[1], FindInputDevice(PadID(2)));
    EXPECT_TRUE(IsInputDeviceAssigned(PadID(2)));
    EXPECT_EQ(controllers[2].keyY.down, 1);
}

TEST_F(XInputDevice, ADisconnectFlagDisablesThePadUntilTheNextDeviceChange)
{
    Headless::AttachPad(3);
    Frame();
    InputDevice &pad = *FindInputDevice(PadID(3));
    Pad(3).buttons = Platform::PadX;
    // While the flag is set the pad is disabled, its buttons do not reach controllers[0], and the
    // filtered lookup returns keyboard 0 instead.
    xinputDisconnected[3] = 1;
    Frame(3);
    EXPECT_EQ(pad.disabled, 1);
    EXPECT_EQ(controllers[0].keyX.down, 0);
    EXPECT_EQ(GetFilteredInputDeviceID(0, 0, 0), inputDevices[0]->id); // not offered

    // Only a device change clears the disable; two frames then bring X to the records.
    Headless::PushEvent({Platform::EventPadsChanged});
    Frame(2);
    EXPECT_EQ(pad.disabled, 0);
    EXPECT_EQ(controllers[0].keyX.down, 1);
}

} // namespace
