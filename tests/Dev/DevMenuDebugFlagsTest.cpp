/*
 * Tests the debug-flags screen, which lists each registered debug value with its name and current
 * value and ends with a Back row. Left and right edit the highlighted value within its min and
 * max. The highlight wraps and scrolls in an eight-row window. Back, or B from any row, returns to
 * the options screen. Values are registered through AddDebugValue, whose type number picks the
 * size and signedness.
 */
#include "Dev/DevOptionScreens.hpp"

#include <cstdio>

namespace {

using DevMenuDebugFlagsTest = DevOptionScreens;

// y of visible row i.
int32_t RowY(int32_t i) { return screens[0].center.y - 28 + 8 * i; }

TEST_F(DevMenuDebugFlagsTest, ValuesShowInHexWithTheirSign)
{
    int16_t signed16 = -2;
    uint8_t unsigned8 = 171;
    int8_t signed8 = -1;
    int32_t flag = 7;
    int32_t off = 0;
    uint32_t unsigned32 = 0x0012ABCD;
    int32_t signed32 = 0x7FFFFFFF;
    // By the mapping in DebugValuesTest, type 6 is signed 16-bit, 2 is unsigned 8-bit, 5 is signed
    // 8-bit, 1 is bool, 4 is unsigned 32-bit and 7 is signed 32-bit.
    AddDebugValue("Signed 16", &signed16, 6, -100, 100);
    AddDebugValue("Unsigned 8", &unsigned8, 2, 0, 255);
    AddDebugValue("Signed Eight Bits", &signed8, 5, -128, 127);
    AddDebugValue("Flag", &flag, 1, 0, 1);
    AddDebugValue("Off", &off, 1, 0, 1);
    // A null pointer is registered here, and its row is expected to show dashes instead of a
    // value.
    AddDebugValue("Null", nullptr, 4, 0, 1);
    AddDebugValue("U32", &unsigned32, 4, 0, 1);
    AddDebugValue("S32", &signed32, 7, 0, 1);
    Show(DevMenuDebugFlags, 1);
    Frame();

    const int32_t cx = Cx();
    EXPECT_TRUE(ShowsText("CONFIGURE DEBUG FLAGS", cx, Cy() - 68, DevTextCenter, DevTitleColor));
    struct Row {
        const char *name;
        const char *value;
        int32_t align;
    };
    // These are the texts the test expects. Names are cut to 16 characters, booleans show Y or N,
    // the null value shows right-aligned dashes, and other values show hex digits after a sign
    // column.
    const Row rows[] = {
        {"Signed 16", "-7FFE", DevTextCenter}, {"Unsigned 8", " AB", DevTextCenter},
        {"Signed Eight Bit", "-7F", DevTextCenter}, {"Flag", "Y", DevTextCenter},
        {"Off", "N", DevTextCenter},           {"Null", "--------", DevTextRight},
        {"U32", " 0012ABCD", DevTextCenter},   {"S32", " 7FFFFFFF", DevTextCenter},
    };
    for (int32_t i = 0; i < 8; ++i) {
        // Selection 1 was shown, so row 1 is drawn in the selected colour and every other row in
        // the entry colour.
        const uint32_t color = i == 1 ? DevSelectedColor : DevEntryColor;
        EXPECT_TRUE(ShowsText(rows[i].name, cx - 96, RowY(i), DevTextLeft, color)) << i;
        // Eight-digit values run past the body panel; only the shorter ones are compared whole.
        if (strlen(rows[i].value) < 9) {
            EXPECT_TRUE(ShowsText(rows[i].value, cx + 96, RowY(i), rows[i].align, DevValueColor)) << i;
        }
    }
    // Drawing the screen must not change the values.
    EXPECT_EQ(signed16, -2);
    EXPECT_EQ(signed8, -1);

    // The 32-bit values: the digits left of the panel's edge are those of the expected texts.
    for (int32_t i : {6, 7}) {
        // The pixels under the value are captured, the expected text is redrawn on panel colour at
        // the same place, and equal regions mean the visible digits match.
        const std::vector<uint16_t> shown = Region(cx + 56, RowY(i), 72, 8);
        DevFillRect(cx + 56, RowY(i), 72, 8, DevPanelColor);
        DrawDevText(rows[i].value, cx + 96, RowY(i), DevTextCenter, DevValueColor);
        EXPECT_EQ(shown, Region(cx + 56, RowY(i), 72, 8)) << i;
    }
}

TEST_F(DevMenuDebugFlagsTest, LeftAndRightStayWithinTheLimits)
{
    uint8_t unsigned8 = 200;
    int8_t signed8 = -3;
    int16_t signed16 = 5;
    int32_t flag = 1;
    AddDebugValue("U8", &unsigned8, 2, 0, 255);
    AddDebugValue("S8", &signed8, 5, -3, 3);
    AddDebugValue("S16", &signed16, 6, 0, 5);
    AddDebugValue("Flag", &flag, 1, 0, 1);
    AddDebugValue("Nothing", nullptr, 7, -10, 10);

    // 200 read as a signed byte is -56: below the minimum 0, so it cannot be lowered.
    Show(DevMenuDebugFlags, 0);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(unsigned8, 200);
    // Right still raises the value, so 200 becomes 201.
    Press(&ControllerState::keyRight);
    EXPECT_EQ(unsigned8, 201);

    Show(DevMenuDebugFlags, 1);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(signed8, -3);
    // Ten presses from -3 would pass the maximum of 3, so the value must stop at 3.
    for (int32_t i = 0; i < 10; ++i)
        Press(&ControllerState::keyRight);
    EXPECT_EQ(signed8, 3);

    // Both at once: left first, so a value at its maximum comes back to it.
    Show(DevMenuDebugFlags, 2);
    Frame({&ControllerState::keyLeft, &ControllerState::keyRight});
    EXPECT_EQ(signed16, 5);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(signed16, 4);
    // Held without a new press: nothing.
    Frame({}, {&ControllerState::keyLeft});
    EXPECT_EQ(signed16, 4);

    Show(DevMenuDebugFlags, 3);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(flag, 0);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(flag, 1);

    // Row 4 points at nothing; left and right must leave the menu on this screen.
    Show(DevMenuDebugFlags, 4);
    Press(&ControllerState::keyLeft);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(devMenu.screen, DevMenuDebugFlags);
}

TEST_F(DevMenuDebugFlagsTest, BackIsTheRowAfterTheValuesAndTheListWraps)
{
    int32_t a = 0, b = 0, c = 0;
    AddDebugValue("A", &a, 1, 0, 1);
    AddDebugValue("B", &b, 1, 0, 1);
    AddDebugValue("C", &c, 1, 0, 1);
    // With three values, Back is row 3.
    Show(DevMenuDebugFlags, 2);

    // Holding down: "Back" at once, then the first value 8 frames later.
    Frame({&ControllerState::keyDown});
    EXPECT_EQ(devMenu.selection, 3);
    // Seven held frames after the press keep the selection where it is, which makes the repeat
    // period eight frames.
    for (int32_t frame = 0; frame < 7; ++frame) {
        Frame({}, {&ControllerState::keyDown});
        EXPECT_EQ(devMenu.selection, 3) << frame;
    }
    EXPECT_TRUE(ShowsText("Back", Cx(), RowY(3), DevTextCenter, DevSelectedColor));
    EXPECT_TRUE(ShowsText("C", Cx() - 96, RowY(2), DevTextLeft, DevEntryColor));
    Frame({}, {&ControllerState::keyDown});
    // The eighth held frame repeats, and the selection wraps from Back to the first value.
    EXPECT_EQ(devMenu.selection, 0);
    Frame();
    EXPECT_TRUE(ShowsText("Back", Cx(), RowY(3), DevTextCenter, DevEntryColor));
    Press(&ControllerState::keyUp);
    EXPECT_EQ(devMenu.selection, 3);

    // Confirm on a value does nothing; on "Back" it leaves for the options' "Debug Flags".
    Show(DevMenuDebugFlags, 1);
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuDebugFlags);
    Show(DevMenuDebugFlags, 3);
    // Start confirms just as A does.
    Press(&ControllerState::keyStart);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    // Both ways out land on selection 4 of the options screen.
    EXPECT_EQ(devMenu.selection, 4);
    Show(DevMenuDebugFlags, 1);
    Press(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 4);

    // No values: "Back" alone.
    debugValueCount = 0;
    Show(DevMenuDebugFlags, 0);
    Press(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_TRUE(ShowsText("Back", Cx(), RowY(0), DevTextCenter, DevSelectedColor));
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
}

TEST_F(DevMenuDebugFlagsTest, LongListsScrollEightRows)
{
    int32_t values[12] = {};
    char names[12][8];
    for (int32_t i = 0; i < 12; ++i) {
        snprintf(names[i], sizeof(names[i]), "V%d", i);
        AddDebugValue(names[i], &values[i], 7, 0, 99);
    }
    Show(DevMenuDebugFlags, 0);
    // Nine downs from 0 reach row 9. The eight-row window then starts at 2, which puts row 9 at
    // the bottom.
    for (int32_t i = 0; i < 9; ++i)
        Press(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 9);
    EXPECT_EQ(devMenu.scroll, 2);
    Frame();
    EXPECT_TRUE(ShowsText("V2", Cx() - 96, RowY(0), DevTextLeft, DevEntryColor));
    EXPECT_TRUE(ShowsText("V9", Cx() - 96, RowY(7), DevTextLeft, DevSelectedColor));

    Press(&ControllerState::keyUp); // 8
    // From row 8, five downs pass Back at 12 and wrap to 0, which resets the window to 0.
    for (int32_t i = 0; i < 5; ++i)
        Press(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 0); // past "Back" at 12
    EXPECT_EQ(devMenu.scroll, 0);
    // Up from 0 wraps to Back at 12. With 13 rows, the window starts at 12 - 7 = 5.
    Press(&ControllerState::keyUp);
    EXPECT_EQ(devMenu.selection, 12);
    EXPECT_EQ(devMenu.scroll, 5);
    Frame();
    EXPECT_TRUE(ShowsText("Back", Cx(), RowY(7), DevTextCenter, DevSelectedColor));
}

} // namespace
