// HID game pads described by game-pad maps: report decoding, matching, unplugging and plugging.

#include <cstdlib>
#include <string>
#include <vector>

#include "Core/Log.hpp"
#include "Core/Settings.hpp"
#include "Input/HidReport.hpp"
#include "Input/InputFixture.hpp"
#include "fixtures/HidWriter.hpp"
#include "support/TempDir.hpp"

namespace {

namespace Headless = Platform::Headless;
using Held2 = std::pair<int32_t, int32_t>;

constexpr int32_t TestProduct = 0x5C4;
constexpr int32_t TestVendor = 0x54C;

// A map for pads whose reports (after the report id byte) hold: byte 1 buttons (bit 0 A, bit 1 B
// active low, bit 2 left trigger, bit 3 start, bit 4 right stick press), byte 2 a hat switch,
// bytes 3-8 the axes: triggers, left stick x and y (y inverted), right stick y (inverted) and x.
GamePadMapping TestMapping(const char *name, int32_t type = 4)
{
    GamePadMapping mapping = {};
    snprintf(mapping.name, sizeof(mapping.name), "%s", name);
    mapping.vendorID = TestVendor;
    mapping.productID = TestProduct;
    mapping.type = type;
    const GamePadMappingEntry buttons[] = {
        {MaskA, MappingButton, 8},        {MaskB, MappingButtonInverted, 9}, {MaskLeftTrigger, MappingButton, 10},
        {MaskStart, MappingButton, 11},   {MaskRightStick, MappingButton, 12}, {0, MappingHat, 16},
    };
    for (size_t e = 0; e < sizeof(buttons) / sizeof(buttons[0]); ++e)
        mapping.entries[e] = buttons[e];
    const GamePadMappingEntry axes[6] = {{0, MappingAxis, 24},         {0, MappingAxis, 32},
                                         {0, MappingAxis, 40},         {0, MappingAxisInverted, 48},
                                         {0, MappingAxisInverted, 56}, {0, MappingAxis, 64}};
    for (int32_t a = 0; a < 6; ++a)
        mapping.entries[GamePadMappingButtonCount + a] = axes[a];
    return mapping;
}

void UseMappings(const std::vector<GamePadMapping> &mappings)
{
    FreeGamePadMappings();
    gamePadMappings = (GamePadMapping *)calloc(mappings.size(), sizeof(GamePadMapping));
    for (size_t m = 0; m < mappings.size(); ++m)
        gamePadMappings[m] = mappings[m];
    gamePadMappingCount = (int32_t)mappings.size();
}

// A report as the pad sends it (no report id byte: the test descriptor numbers none).
std::vector<uint8_t> Report(uint8_t buttons, uint8_t hat = 8, std::vector<uint8_t> axes = {128, 128, 128, 128, 128, 128})
{
    std::vector<uint8_t> report = {(uint8_t)(buttons ^ 0x02), hat}; // B is active low
    report.insert(report.end(), axes.begin(), axes.end());
    return report;
}

Platform::Headless::HidNode PadNode(const char *port, int32_t product = TestProduct)
{
    Platform::Headless::HidNode node;
    node.name = std::string("hid:054c:05c4:") + port;
    node.vendorID = TestVendor;
    node.productID = product;
    node.descriptor = WriteGamePadDescriptor();
    return node;
}

uint32_t NodeID(const char *port)
{
    return InputDeviceID(PadNode(port).name.c_str());
}

class RawDevice : public InputFixture {};

TEST(HidReportDecoding, ButtonsHatsAxesAndOffsetsOutsideTheReport)
{
    GamePadMappingEntry entries[GamePadMappingEntryCount] = {};
    entries[0] = {MaskA, MappingButton, 8};          // byte 1 bit 0
    entries[1] = {MaskB, MappingButtonInverted, 9};  // byte 1 bit 1, pressed when clear
    entries[2] = {MaskX, MappingButton, 15};         // byte 1 bit 7
    entries[3] = {0, MappingHat, 20};                // byte 2: its low four bits, whatever the bit
    entries[4] = {MaskY, MappingButtonInverted, -8}; // before the report
    entries[5] = {MaskZ, MappingButtonInverted, 80}; // past the report
    entries[6] = {MaskC, 6, 8};                      // no such type
    entries[7] = {MaskSelect, 0, 8};
    entries[18] = {0, MappingAxis, 24};
    entries[19] = {0, MappingAxisInverted, 24};
    entries[20] = {0, MappingAxis, 80};
    entries[21] = {0, MappingAxisInverted, -1};
    entries[22] = {0, 7, 24};

    struct Case {
        uint8_t buttons, hat, axis;
        uint32_t expected;
        float axis5, axis4;
    };
    const Case cases[] = {
        {0x00, 8, 128, MaskB, 0.0f, 0.0f},
        {0x01, 15, 0, MaskA | MaskB, -1.0f, 1.0f},
        {0x83, 0xF0, 255, MaskA | MaskX | MaskUp, 127.0f / 128.0f, -127.0f / 128.0f},
        {0x02, 5, 64, MaskDown | MaskLeft, -0.5f, 0.5f},
        {0x02, 1, 192, MaskUp | MaskRight, 0.5f, -0.5f},
        {0x02, 3, 128, MaskDown | MaskRight, 0.0f, 0.0f},
        {0x02, 7, 128, MaskUp | MaskLeft, 0.0f, 0.0f},
        {0x02, 0x36, 128, MaskLeft, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << (int)c.buttons << " hat " << (int)c.hat);
        const uint8_t report[4] = {0, c.buttons, c.hat, c.axis};
        uint32_t flags = 0xDEAD;
        float axes[HidAxisCount] = {9, 9, 9, 9, 9, 9};
        DecodeHidReport(entries, report, 4, &flags, axes);
        EXPECT_EQ(flags, c.expected);
        EXPECT_EQ(axes[0], c.axis5);
        EXPECT_EQ(axes[1], c.axis4);
        EXPECT_EQ(axes[2], 0.0f);
        EXPECT_EQ(axes[3], 0.0f);
        EXPECT_EQ(axes[4], 0.0f);
        EXPECT_EQ(axes[5], 0.0f); // type 0
    }
    // A report too short for the axes and the hat: only the buttons it holds.
    const uint8_t shortReport[2] = {0, 0x01};
    uint32_t flags = 0;
    float axes[HidAxisCount] = {};
    DecodeHidReport(entries, shortReport, 2, &flags, axes);
    EXPECT_EQ(flags, MaskA | MaskB);
    EXPECT_EQ(axes[0], 0.0f);
}

TEST_F(RawDevice, AMappedPadBecomesOneDeviceAndItsReportsReachTheRecords)
{
    UseMappings({TestMapping("Test Pad")});
    const uint32_t handle = Headless::PlugHidNode(PadNode("usb-1/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_STREQ(lastLogLine, "Total HID GamePad Count: 1\n");
    InputDeviceRaw &pad = *(InputDeviceRaw *)inputDevices[4];
    EXPECT_EQ(pad.id, NodeID("usb-1/input0"));
    EXPECT_EQ(pad.gamePadType, 0x30204);
    EXPECT_EQ(pad.handle, handle);
    ASSERT_EQ(rawDeviceCount, 1);

    // The newest report of the frame counts; offsets count from a report id byte of 0.
    Headless::PushHidReport(handle, Report(0x01));
    Headless::PushHidReport(handle, Report(0x08 | 0x04 | 0x10, 5, {255, 0, 255, 0, 255, 128}));
    Frame();
    EXPECT_EQ(pad.inputFlags, MaskStart | MaskLeftTrigger | MaskRightStick | MaskDown | MaskLeft);
    EXPECT_EQ(Held(controllers[0].keyA), Held2(0, 0));
    EXPECT_EQ(Held(controllers[0].keyStart), Held2(1, 1));
    EXPECT_EQ(Held(controllers[0].keyDown), Held2(1, 1));
    EXPECT_EQ(Held(triggerL[0].keyTrigger), Held2(1, 1));
    EXPECT_EQ(triggerL[0].triggerDelta, 127.0f / 128.0f);
    EXPECT_EQ(triggerL[0].bumperDelta, 127.0f / 128.0f);
    EXPECT_EQ(triggerR[0].triggerDelta, -1.0f);
    EXPECT_EQ(stickL[0].hDelta, 127.0f / 128.0f);
    EXPECT_EQ(stickL[0].vDelta, 1.0f); // y inverted: 0 is up
    EXPECT_EQ(Held(stickL[0].keyUp), Held2(1, 1));
    EXPECT_EQ(Held(stickL[0].keyRight), Held2(1, 1));
    // The right stick's direction keys follow its own up and down, left and right.
    EXPECT_EQ(stickR[0].vDelta, -127.0f / 128.0f);
    EXPECT_EQ(stickR[0].hDelta, 0.0f);
    EXPECT_EQ(Held(stickR[0].keyDown), Held2(1, 1));
    EXPECT_EQ(Held(stickR[0].keyLeft), Held2(0, 0));
    EXPECT_EQ(Held(stickR[0].keyStick), Held2(1, 1));
    EXPECT_EQ(pad.framesSinceConfirmPress, 0);

    // No report: the last one stays.
    Frame();
    EXPECT_EQ(Held(controllers[0].keyStart), Held2(1, 0));
    // The first press takes a waiting slot.
    EXPECT_EQ(GetInputDeviceID(1), pad.id);
}

TEST_F(RawDevice, OnlyMappedGamePadsThatOpenAreAdded)
{
    UseMappings({TestMapping("Test Pad")});
    Platform::Headless::HidNode joystick = PadNode("usb-2/input0");
    joystick.descriptor = WriteHidDescriptor(1, 4);
    Headless::PlugHidNode(joystick);
    Headless::PlugHidNode(PadNode("usb-3/input0", 0x1234)); // no map names it
    Platform::Headless::HidNode locked = PadNode("usb-4/input0");
    locked.opens = false;
    Headless::PlugHidNode(locked);
    Frame();
    EXPECT_EQ(inputDeviceCount, 4);
    EXPECT_EQ(rawDeviceCount, 0);

    Headless::state.hidFails = true;
    Headless::PushEvent({Platform::EventPadsChanged});
    Frame();
    EXPECT_STREQ(lastLogLine, "Could not get Input Device Count.\n");
    EXPECT_EQ(inputDeviceCount, 4);
}

TEST_F(RawDevice, TwoMapsForOneProductGiveTwoDevicesAndASeventeenthIsRefused)
{
    UseMappings({TestMapping("First", 1), TestMapping("Second", 2)});
    const uint32_t handle = Headless::PlugHidNode(PadNode("usb-1/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 6);
    EXPECT_EQ(inputDevices[4]->gamePadType, 0x30201);
    EXPECT_EQ(inputDevices[5]->gamePadType, 0x30202);
    EXPECT_EQ(inputDevices[4]->id, inputDevices[5]->id);

    // After a later device change both still get the pad's reports.
    Headless::AttachPad(0);
    Frame();
    ASSERT_EQ(inputDeviceCount, 7);
    Headless::PushHidReport(handle, Report(0x01));
    Frame();
    EXPECT_EQ(((InputDeviceRaw *)inputDevices[4])->inputFlags, MaskA);
    EXPECT_EQ(((InputDeviceRaw *)inputDevices[5])->inputFlags, MaskA);

    // Thirteen maps for one pad next to the four keyboards: the list stops at 16.
    Headless::DetachPad(0);
    Headless::UnplugHidNode(handle);
    Frame();
    ASSERT_EQ(inputDeviceCount, 4);
    std::vector<GamePadMapping> many;
    for (int32_t m = 0; m < 13; ++m)
        many.push_back(TestMapping("Many"));
    UseMappings(many);
    Headless::PlugHidNode(PadNode("usb-5/input0"));
    Frame();
    EXPECT_EQ(inputDeviceCount, 16);
    EXPECT_EQ(rawDeviceCount, 12);
    EXPECT_STREQ(lastLogLine, "Total HID GamePad Count: 12\n");
}

TEST_F(RawDevice, EveryVanishedPadLeavesInOnePassAndAReplugGetsItsNewHandle)
{
    UseMappings({TestMapping("Test Pad")});
    const uint32_t first = Headless::PlugHidNode(PadNode("usb-1/input0"));
    const uint32_t second = Headless::PlugHidNode(PadNode("usb-2/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 6);
    AssignInputSlotToDevice(2, NodeID("usb-2/input0"));
    Headless::PushHidReport(first, Report(0x01));
    Headless::PushHidReport(second, Report(0x08));
    Frame(2);
    EXPECT_EQ(controllers[0].keyA.down, 1);
    EXPECT_EQ(controllers[2].keyStart.down, 1);

    // Both unplugged with their buttons held: both devices go at the one device change.
    Headless::UnplugHidNode(first);
    Headless::UnplugHidNode(second);
    Frame();
    EXPECT_EQ(inputDeviceCount, 4);
    EXPECT_EQ(rawDeviceCount, 0);
    EXPECT_EQ(controllers[0].keyA.down, 0);
    EXPECT_EQ(controllers[0].keyStart.down, 0);
    EXPECT_EQ(GetInputDeviceID(2), NodeID("usb-2/input0"));

    // Plugged back into the same port: the same id and slot, reports from the new node.
    const uint32_t back = Headless::PlugHidNode(PadNode("usb-2/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(inputSlotDevices[1], inputDevices[4]);
    Headless::PushHidReport(back, Report(0x01));
    Frame();
    EXPECT_EQ(Held(controllers[2].keyA), Held2(1, 1));

    // Unplugged and plugged in again between two device changes: the old handle is dead, the
    // device follows the new one.
    Headless::state.hidNodes.clear();
    const uint32_t again = Headless::PlugHidNode(PadNode("usb-2/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(((InputDeviceRaw *)inputDevices[4])->handle, again);
    Headless::PushHidReport(again, Report(0x08));
    Frame();
    EXPECT_EQ(Held(controllers[2].keyStart), Held2(1, 1));
    EXPECT_EQ(Held(controllers[2].keyA), Held2(0, 0));
}

TEST_F(RawDevice, MapsReadFromSettingsStillMatchAfterASave)
{
    TempDir dir("rawdevice");
    WriteWholeFile("Settings.ini", "[GamePad Map 1]\n"
                                   "name=Arcade Stick\n"
                                   "type=0x3\n"
                                   "productID=0x5C4\n"
                                   "mappingTypes=1\n"
                                   "offsets=8\n"
                                   "maskVals=A\n");
    const VideoSettings video = videoSettings;
    const SettingsValues values = settingsValues;
    LoadSettingsINI();
    SaveSettingsINI(true);
    videoSettings = video;
    settingsValues = values;
    const uint32_t handle = Headless::PlugHidNode(PadNode("usb-1/input0"));
    Frame();
    ASSERT_EQ(inputDeviceCount, 5);
    EXPECT_EQ(inputDevices[4]->gamePadType, 0x30203);
    Headless::PushHidReport(handle, Report(0x01));
    Frame();
    EXPECT_EQ(Held(controllers[0].keyA), Held2(1, 1));
}

} // namespace
