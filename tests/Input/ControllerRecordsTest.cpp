// The per-frame input step: held and first-frame values, input slots and their engine operations.

#include "Core/GameLink.hpp"
#include "Input/InputFixture.hpp"
#include "Input/XInputDevice.hpp"
#include "Platform/PlatformEvents.hpp"
#include "User/UserCore.hpp"

namespace {

namespace Headless = Platform::Headless;
using Held2 = std::pair<int32_t, int32_t>;

class ControllerRecords : public InputFixture {};

// Builds the name "KBDevice" followed by k and returns InputDeviceID of that name. These tests use
// k from 0 to 3, which fits easily in the 16-byte buffer.
uint32_t KeyboardID(int32_t k)
{
    char name[16];
    snprintf(name, sizeof(name), "KBDevice%d", (int)k);
    return InputDeviceID(name);
}

TEST_F(ControllerRecords, AHeldButtonPressesOnlyInItsFirstFrameOnEveryRecordItReaches)
{
    // Keyboard 0 feeds record 0 through its binding and record 1 through slot 1. Record 2 has no
    // device.
    Bind(0, ButtonStart, Platform::KeyEnter);
    AssignInputSlotToDevice(1, KeyboardID(0));
    Key(Platform::KeyEnter, true);
    // Each pair is (held, first-frame). A held key keeps the first value in every frame, but the
    // second value appears only in the first frame.
    const Held2 expected[] = {{1, 1}, {1, 0}, {1, 0}};
    for (const Held2 &frame : expected) {
        Frame();
        EXPECT_EQ(Held(controllers[0].keyStart), frame);
        EXPECT_EQ(Held(controllers[1].keyStart), frame);
        EXPECT_EQ(Held(controllers[2].keyStart), Held2(0, 0));
    }
    Key(Platform::KeyEnter, false);
    Frame();
    EXPECT_EQ(Held(controllers[0].keyStart), Held2(0, 0));
    EXPECT_EQ(Held(controllers[1].keyStart), Held2(0, 0));
    // Sticks and triggers go through the same edges.
    triggerL[0].keyBumper.press = 1;
    ProcessInputDevices();
    EXPECT_EQ(Held(triggerL[0].keyBumper), Held2(0, 0)); // cleared before the devices report
}

TEST_F(ControllerRecords, TwoDevicesPressingOneButtonGiveOnePress)
{
    // Keyboard 0 maps A to 'A', keyboard 1 maps it to 'J', and the attached pad has its own A.
    // After one frame the list holds five devices.
    Bind(0, ButtonA, 'A');
    Bind(1, ButtonA, 'J');
    Headless::AttachPad(0);
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);

    Key('A', true);
    Key('J', true);
    Platform::PadState pad = {};
    pad.buttons = Platform::PadA;
    Headless::state.pads[0] = pad;
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 1));
    Key('A', false);
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 0)); // J and the pad still hold it
    Key('J', false);
    Headless::state.pads[0].buttons = 0;
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 0)); // the pad's value runs one poll behind
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(0, 0));
}

TEST_F(ControllerRecords, WaitingSlotsGoToTheFirstDevicesToPressOneDeviceOneSlot)
{
    // Keyboard 0 has 'A' and 'M', and keyboard 1 has 'B' and 'N', for buttons A and B.
    for (int32_t k = 0; k < 2; ++k) {
        Bind(k, ButtonA, 'A' + k);
        Bind(k, ButtonB, 'M' + k);
    }
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(GetInputDeviceID((uint8_t)s), InputSlotAutoAssign);

    Key('A', true); // keyboard 0
    Frame();
    EXPECT_EQ(GetInputDeviceID(1), KeyboardID(0));
    EXPECT_TRUE(IsInputDeviceAssigned(KeyboardID(0)));
    EXPECT_EQ(Held(controllers[1].keyA), Held2(0, 0)); // the slot record follows from the next frame
    Frame();
    EXPECT_EQ(Held(controllers[1].keyA), Held2(1, 1));
    EXPECT_EQ(GetInputDeviceID(2), InputSlotAutoAssign);

    Key('M', true); // keyboard 0 again: it already has slot 1
    Key('B', true); // keyboard 1
    Frame();
    EXPECT_EQ(GetInputDeviceID(2), KeyboardID(1));
    EXPECT_EQ(GetInputDeviceID(3), InputSlotAutoAssign);
    Frame();
    EXPECT_EQ(Held(controllers[2].keyA), Held2(1, 1));
    // 'M' was pressed two frames back, so record 1 shows B held without the first-frame flag.
    // Record 2 now follows keyboard 1, which holds no B.
    EXPECT_EQ(Held(controllers[1].keyB), Held2(1, 0));
    EXPECT_EQ(Held(controllers[2].keyB), Held2(0, 0));

    // Two devices pressing in one frame fill two slots in list order.
    ResetInputSlotAssignments();
    // After the reset every slot reads InputSlotNone, so slots 1 and 2 are set back to waiting by
    // hand.
    inputSlotIDs[0] = inputSlotIDs[1] = InputSlotAutoAssign;
    // Both keys are released for one frame first, so the presses that follow are new first-frame
    // presses.
    Key('A', false);
    Key('B', false);
    Frame();
    Key('A', true);
    Key('B', true);
    Frame();
    EXPECT_EQ(GetInputDeviceID(1), KeyboardID(0));
    EXPECT_EQ(GetInputDeviceID(2), KeyboardID(1));
}

TEST_F(ControllerRecords, GameLogicSlotsKeepTheirValuesAndEmptySlotsStayIdle)
{
    // Slot 1 is kept for game logic and slot 2 is left empty. Values written into their records by
    // hand must survive three frames in slot 1 and be cleared in slot 2.
    AssignInputSlotToDevice(1, InputSlotGameLogic);
    AssignInputSlotToDevice(2, InputSlotNone);
    controllers[1].keyA = {1, 1, 0};
    stickL[1].keyUp = {0, 1, 0};
    stickL[1].hDelta = 0.5f;
    triggerR[1].keyTrigger = {1, 0, 0};
    controllers[2].keyA = {1, 1, 0};
    stickR[2].keyLeft = {1, 1, 0};
    Frame(3);
    EXPECT_EQ(Held(controllers[1].keyA), Held2(1, 1));
    EXPECT_EQ(Held(stickL[1].keyUp), Held2(0, 1));
    EXPECT_EQ(stickL[1].hDelta, 0.5f);
    EXPECT_EQ(Held(triggerR[1].keyTrigger), Held2(1, 0));
    EXPECT_EQ(Held(controllers[2].keyA), Held2(0, 0));
    EXPECT_EQ(Held(stickR[2].keyLeft), Held2(0, 0));

    // A pressing device takes neither slot.
    Bind(0, ButtonA, 'A');
    Key('A', true);
    Frame();
    EXPECT_EQ(GetInputDeviceID(1), InputSlotGameLogic);
    EXPECT_EQ(GetInputDeviceID(2), InputSlotNone);
    // The first waiting slot, 3, takes the keyboard instead.
    EXPECT_EQ(GetInputDeviceID(3), KeyboardID(0));
}

TEST_F(ControllerRecords, SlotQueriesAndAssignment)
{
    struct Case {
        uint32_t id;
        bool32 assigned;
    };
    // Slot 3 takes each special id and then a keyboard. Every value except InputSlotNone counts as
    // assigned.
    const Case cases[] = {{InputSlotNone, 0}, {InputSlotAutoAssign, 1}, {InputSlotGameLogic, 1}, {KeyboardID(2), 1}};
    for (const Case &c : cases) {
        AssignInputSlotToDevice(3, c.id);
        EXPECT_EQ(IsInputSlotAssigned(3), c.assigned) << std::hex << c.id;
        EXPECT_EQ(GetInputDeviceID(3), c.id);
    }
    // Slots outside 1 to 4 read as unassigned, with id 0.
    EXPECT_EQ(IsInputSlotAssigned(0), 0);
    EXPECT_EQ(IsInputSlotAssigned(5), 0);
    EXPECT_EQ(GetInputDeviceID(0), 0u);
    EXPECT_EQ(GetInputDeviceID(5), 0u);

    // An unknown id changes nothing; -2 keeps the device marked; 0 and -1 free it.
    AssignInputSlotToDevice(3, KeyboardID(2));
    AssignInputSlotToDevice(3, 0x12345678);
    EXPECT_EQ(GetInputDeviceID(3), KeyboardID(2));
    AssignInputSlotToDevice(3, InputSlotGameLogic);
    EXPECT_TRUE(IsInputDeviceAssigned(KeyboardID(2)));
    AssignInputSlotToDevice(3, KeyboardID(2));
    AssignInputSlotToDevice(3, InputSlotAutoAssign);
    EXPECT_FALSE(IsInputDeviceAssigned(KeyboardID(2)));
    EXPECT_EQ(inputSlotDevices[2], FindInputDevice(KeyboardID(2))); // the pointer stays
    // Slot 6 is out of range, so keyboard 1 is not marked.
    AssignInputSlotToDevice(6, KeyboardID(1));
    EXPECT_FALSE(IsInputDeviceAssigned(KeyboardID(1)));
    EXPECT_FALSE(IsInputDeviceAssigned(0x12345678));

    // Reset: every slot empty, no device marked, the device count answered.
    AssignInputSlotToDevice(1, KeyboardID(0));
    Headless::AttachPad(2);
    Frame();
    // The reset answers 5 here, the same count seen after attaching one pad in the two-devices
    // test.
    EXPECT_EQ(ResetInputSlotAssignments(), 5);
    for (int32_t s = 1; s <= 4; ++s) {
        EXPECT_EQ(GetInputDeviceID((uint8_t)s), InputSlotNone);
        EXPECT_EQ(inputSlotDevices[s - 1], nullptr);
    }
    for (int32_t d = 0; d < inputDeviceCount; ++d)
        EXPECT_EQ(inputDevices[d]->isAssigned, 0);
}

TEST_F(ControllerRecords, DeviceTypesHooksAndStubs)
{
    struct Case {
        uint32_t id;
        int32_t type;
    };
    // The pad is attached and polled once, so XInputDevice1 exists for the type query.
    Headless::AttachPad(1);
    Frame();
    char padName[] = "XInputDevice1";
    const Case cases[] = {{KeyboardID(0), 0x10101}, {KeyboardID(3), 0x10104}, {InputDeviceID(padName), 0x20201}};
    for (const Case &c : cases) {
        EXPECT_EQ(GetInputDeviceType(c.id), c.type);
        // Both device hooks answer 0 for each device listed. The two query stubs below answer
        // 0xFFFF, and the slot hooks answer 0 for a valid slot and for slot 9.
        EXPECT_EQ(CallInputDeviceHookA(c.id, 1, 2), 0);
        EXPECT_EQ(CallInputDeviceHookB(c.id, 1, 2), 0);
    }
    EXPECT_EQ(QueryInputDeviceStub(KeyboardID(0)), 0xFFFF);
    EXPECT_EQ(QueryInputSlotStub(), 0xFFFF);
    AssignInputSlotToDevice(1, KeyboardID(0));
    EXPECT_EQ(CallInputSlotHookA(1, 1, 2, 3), 0);
    EXPECT_EQ(CallInputSlotHookB(9, 1, 2, 3), 0);

    // Without such a device: the platform core's default pad type.
    const int32_t platform = platformSettings.platform;
    EXPECT_EQ(GetInputDeviceType(0x12345678), 0x200);
    InitUserCore();
    platformSettings.platform = 3;
    EXPECT_EQ(GetInputDeviceType(0x12345678), 0x204);
    platformSettings.platform = 0;
    EXPECT_EQ(GetInputDeviceType(0x12345678), 0x200);
    ReleaseUserCore();
    platformSettings.platform = platform;
}

TEST_F(ControllerRecords, FilteredDeviceIsTheOneWithTheSmallestCounter)
{
    // Four keyboards, each with A on one of the letters 'A' to 'D' and Up on one of the digits '1'
    // to '4'.
    for (int32_t k = 0; k < 4; ++k) {
        Bind(k, ButtonA, 'A' + k);
        Bind(k, ButtonUp, '1' + k);
    }
    ResetInputSlotAssignments(); // no slot takes a device by itself here
    // Two idle frames leave every device with an equal counter.
    Frame(2);
    // Every counter equal: the first device.
    EXPECT_EQ(GetFilteredInputDeviceID(0, 0, 0), KeyboardID(0));

    Key('C', true); // keyboard 2: A, a confirm press
    Frame();
    Key('2', true); // keyboard 1: up
    Frame();
    // Kind 0 picks keyboard 1, the latest to press anything, and so the smallest counter. Kind 1
    // picks keyboard 2, the only keyboard with a confirm press.
    EXPECT_EQ(GetFilteredInputDeviceID(0, 0, 0), KeyboardID(1));
    EXPECT_EQ(GetFilteredInputDeviceID(1, 0, 0), KeyboardID(2));
    // Past the idle limit the smallest counter still wins.
    EXPECT_EQ(GetFilteredInputDeviceID(1, 0, 1), KeyboardID(2));
    // Other counter kinds count as 0 for every device.
    EXPECT_EQ(GetFilteredInputDeviceID(7, 0, 0), KeyboardID(0));

    // Once keyboard 1 holds slot 1, a second argument of 1 leaves it out and keyboard 2 wins. With
    // 0, keyboard 1 still counts.
    AssignInputSlotToDevice(1, KeyboardID(1));
    EXPECT_EQ(GetFilteredInputDeviceID(0, 0, 0), KeyboardID(1));
    EXPECT_EQ(GetFilteredInputDeviceID(0, 1, 0), KeyboardID(2));

    // No device qualifies: 0.
    for (int32_t d = 0; d < inputDeviceCount; ++d)
        inputDevices[d]->isAssigned = 1;
    // Every device is now marked as assigned, so with the second argument 1 none is left.
    EXPECT_EQ(GetFilteredInputDeviceID(0, 1, 0), 0u);
}

TEST_F(ControllerRecords, InputOrATouchKeepsThePictureFromDimming)
{
    Bind(0, ButtonA, 'A');
    // With dimLimit 3, dimTimer rises by one per idle frame and stops at the limit, so five frames
    // leave it at 3.
    videoSettings.dimLimit = 3;
    Frame(5);
    EXPECT_EQ(videoSettings.dimTimer, 3u);
    // A new press resets the timer to 0. A held button with no new press does not reset it, and a
    // touch count of 1 resets it again.
    Key('A', true);
    Frame();
    EXPECT_EQ(videoSettings.dimTimer, 0u);
    Frame();
    EXPECT_EQ(videoSettings.dimTimer, 1u); // held, no new press
    touchStates.count = 1;
    Frame();
    EXPECT_EQ(videoSettings.dimTimer, 0u);
}

} // namespace
