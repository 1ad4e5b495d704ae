/*
 * Drives the developer menu's audio screen through the DevOptionScreens fixture. Row 0 is the
 * streams toggle, rows 1 and 2 are the stream and sound-effect volumes, and row 3 is Back. A
 * volume steps by 1/64 on every frame its direction is held and stays within 0 to 1. The toggle
 * changes only on a new press, and any change sets settingsChanged. The last test checks the drawn
 * labels and the exact pixels of the two volume bars.
 */
#include "Dev/DevOptionScreens.hpp"

#include "Core/EngineCore.hpp"
#include "Graphics/VideoSettings.hpp"

namespace {

using DevMenuAudioTest = DevOptionScreens;

TEST_F(DevMenuAudioTest, HeldRightRaisesTheVolumeByA64thPerFrameUpToOne)
{
    engineCore.streamVolume = 0.0f;
    engineCore.sfxVolume = 0.5f;
    Show(DevMenuAudio, 1);
    // The press is the first of 64 steps, so one step of 1/64 is already applied.
    Press(&ControllerState::keyRight);
    EXPECT_FLOAT_EQ(engineCore.streamVolume, 1.0f / 64.0f);
    EXPECT_EQ(settingsChanged, 1);
    // 63 more held frames reach exactly 1.0. Sums of 1/64 steps are exact in float, which is why
    // EXPECT_EQ is enough here.
    for (int32_t frame = 1; frame < 64; ++frame)
        Frame({}, {&ControllerState::keyRight});
    EXPECT_EQ(engineCore.streamVolume, 1.0f);
    // Further held frames must not push the volume past 1.0.
    for (int32_t frame = 0; frame < 10; ++frame)
        Frame({}, {&ControllerState::keyRight});
    EXPECT_EQ(engineCore.streamVolume, 1.0f);
    EXPECT_EQ(engineCore.sfxVolume, 0.5f);

    // Left wins over right and stops at 0; the sound-effect row moves its own volume.
    settingsChanged = 0;
    // With both directions held only left applies, so the volume drops to 1 - 1/64 = 63/64.
    Frame({}, {&ControllerState::keyLeft, &ControllerState::keyRight});
    EXPECT_EQ(engineCore.streamVolume, 63.0f / 64.0f);
    EXPECT_EQ(settingsChanged, 1);
    Press(&ControllerState::keyDown);
    EXPECT_EQ(devMenu.selection, 2);
    // Forty steps take 40/64 off 0.5, which is only 32/64, so the volume reaches the lower clamp
    // at 0 well before the loop ends.
    for (int32_t frame = 0; frame < 40; ++frame)
        Frame({}, {&ControllerState::keyLeft});
    EXPECT_EQ(engineCore.sfxVolume, 0.0f);
    EXPECT_EQ(engineCore.streamVolume, 63.0f / 64.0f);

    // Nothing held: nothing changes and the settings stay as they are.
    settingsChanged = 0;
    Frame();
    EXPECT_EQ(settingsChanged, 0);
}

TEST_F(DevMenuAudioTest, StreamsToggleOnAPressAndBackReturnsToAudioSettings)
{
    engineCore.streamsEnabled = 1;
    Show(DevMenuAudio, 0);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(engineCore.streamsEnabled, 0);
    EXPECT_EQ(settingsChanged, 1);
    // The second argument holds the button down without a new press, and the toggle must ignore
    // that.
    Frame({}, {&ControllerState::keyRight}); // held, not pressed
    EXPECT_EQ(engineCore.streamsEnabled, 0);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(engineCore.streamsEnabled, 1);

    // Row 3 is Back: confirm returns to the options screen with selection 1.
    Show(DevMenuAudio, 3);
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 1);

    // B leaves from every row, not only from Back.
    for (int32_t row = 0; row < 4; ++row) {
        Show(DevMenuAudio, row);
        Press(&ControllerState::keyB);
        EXPECT_EQ(devMenu.screen, DevMenuOptions) << row;
        EXPECT_EQ(devMenu.selection, 1) << row;
    }

    // Confirm on a value row does not leave.
    Show(DevMenuAudio, 1);
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuAudio);
}

TEST_F(DevMenuAudioTest, DrawsLabelsAndVolumeBars)
{
    engineCore.streamsEnabled = 0;
    engineCore.streamVolume = 0.5f;
    engineCore.sfxVolume = 1.0f;
    Show(DevMenuAudio, 2);
    Frame();
    const int32_t cx = Cx(), cy = Cy();
    EXPECT_TRUE(ShowsText("AUDIO SETTINGS", cx, cy - 68, DevTextCenter, DevTitleColor));
    EXPECT_TRUE(ShowsText("Streams Enabled:", cx - 96, cy - 24, DevTextLeft, DevEntryColor));
    EXPECT_TRUE(ShowsText("NO", cx + 80, cy - 24, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("Streams Vol:", cx - 96, cy - 8, DevTextLeft, DevEntryColor));
    EXPECT_TRUE(ShowsText("SoundFX Vol:", cx - 96, cy + 8, DevTextLeft, DevSelectedColor));
    EXPECT_TRUE(ShowsText("Back", cx, cy + 24, DevTextCenter, DevEntryColor));

    // Each bar: a black 112x8 frame with fill int(volume x 110) x 6 one pixel in.
    struct Bar {
        int32_t y;
        int32_t fill;
    };
    // The bar fill is the selected-row colour converted to the screen's 16-bit format.
    const uint16_t fill = Rgb565(DevSelectedColor);
    // A stream volume of 0.5 gives int(0.5 x 110) = 55 filled pixels, and a sound-effect volume of
    // 1.0 gives the full 110.
    for (const Bar &bar : {Bar{cy - 8, 55}, Bar{cy + 8, 110}}) {
        // Columns cx+8 to cx+119 form the 112-wide frame. Its top and bottom rows are black, and
        // rows 1 to 6 are filled from cx+9.
        for (int32_t x = cx + 8; x < cx + 120; ++x) {
            EXPECT_EQ(Pixel(x, bar.y), 0) << x;
            EXPECT_EQ(Pixel(x, bar.y + 7), 0) << x;
            const bool filled = x >= cx + 9 && x < cx + 9 + bar.fill;
            for (int32_t y = bar.y + 1; y < bar.y + 7; ++y)
                EXPECT_EQ(Pixel(x, y), filled ? fill : 0) << x << "," << y;
        }
        // Just outside the frame the panel colour remains, which shows the bar is drawn no wider
        // than 112.
        EXPECT_EQ(Pixel(cx + 7, bar.y + 3), Rgb565(DevPanelColor));
        EXPECT_EQ(Pixel(cx + 120, bar.y + 3), Rgb565(DevPanelColor));
    }
}

} // namespace
