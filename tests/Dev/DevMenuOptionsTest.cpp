/*
 * Tests the developer menu's Options screen and its Video Settings screen: where each entry leads,
 * how confirm and back follow the user core's confirm flip, how the video screen prepares working
 * values from the current window, and how it wraps them and writes them. Each test puts a screen
 * in place with Show and drives it with Press and Frame from the DevOptionScreens fixture. It then
 * reads the outcome from devMenu, videoSettings and the headless window. Window size, aspect and
 * fullscreen are held as working values in devMenu and reach videoSettings only on Confirm, while
 * the shader row changes the live setting at once.
 */
#include "Dev/DevOptionScreens.hpp"

#include "Core/Settings.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "User/UserCore.hpp"

namespace {

using DevMenuOptionsTest = DevOptionScreens;

TEST_F(DevMenuOptionsTest, EntriesLeadToTheirScreensAndBackReturnsToOptions)
{
    // Each row gives how many presses of down reach the entry, the screen A must open and the
    // selection that screen must start on.
    struct Case {
        int32_t entry;
        void (*screen)();
        int32_t selection;
    };
    // Entries 0 to 3 open the video, audio, input and debug flag screens, and entry 4, Back,
    // returns to the main screen; every target starts at selection 0.
    const Case cases[] = {
        {0, DevMenuVideo, 0}, {1, DevMenuAudio, 0}, {2, DevMenuInput, 0}, {3, DevMenuDebugFlags, 0}, {4, DevMenuMain, 0},
    };
    for (const Case &c : cases) {
        Show(DevMenuOptions, 0);
        // Down moves one row per press from 0, so c.entry presses land on the entry; the assert
        // stops the case before A is pressed on the wrong row.
        for (int32_t i = 0; i < c.entry; ++i)
            Press(&ControllerState::keyDown);
        ASSERT_EQ(devMenu.selection, c.entry);
        // A non-zero scroll shows that entering a screen resets it to 0.
        devMenu.scroll = 3;
        Press(&ControllerState::keyA);
        EXPECT_EQ(devMenu.screen, c.screen) << "entry " << c.entry;
        EXPECT_EQ(devMenu.selection, c.selection) << "entry " << c.entry;
        EXPECT_EQ(devMenu.scroll, 0) << "entry " << c.entry;
    }

    // Start confirms too; back returns to the main screen on "Options" and forgets the category.
    Show(DevMenuOptions, 1);
    Press(&ControllerState::keyStart);
    EXPECT_EQ(devMenu.screen, DevMenuAudio);

    Show(DevMenuOptions, 2);
    // A leftover category shows that going back clears chosenCategory.
    devMenu.chosenCategory = 5;
    Press(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    // The main screen comes back with selection 3, the Options entry.
    EXPECT_EQ(devMenu.selection, 3);
    EXPECT_EQ(devMenu.chosenCategory, 0);
}

TEST_F(DevMenuOptionsTest, DrawsPanelsTitleAndEntriesInTheirColours)
{
    // Clearing the buffer first means any pixel the panels do not cover reads 0, which the outside
    // checks below rely on.
    memset(screens[0].pixels, 0, sizeof(screens[0].pixels));
    Show(DevMenuOptions, 2);
    Frame();
    const int32_t cx = Cx(), cy = Cy();
    const uint16_t panel = Rgb565(DevPanelColor);

    // Title panel (cx - 128, cy - 84) 256x48 and body panel (cx - 128, cy - 32) 256x72: every edge
    // pixel inside, none outside.
    for (int32_t x = cx - 128; x < cx + 128; ++x) {
        // The title panel spans rows cy - 84 to cy - 37 (48 rows) and the body panel cy - 32 to cy
        // + 39 (72 rows); the rows just beyond each must stay 0.
        EXPECT_EQ(Pixel(x, cy - 84), panel) << x;
        EXPECT_EQ(Pixel(x, cy - 37), panel) << x;
        EXPECT_EQ(Pixel(x, cy - 32), panel) << x;
        EXPECT_EQ(Pixel(x, cy + 39), panel) << x;
        EXPECT_EQ(Pixel(x, cy - 85), 0) << x;
        EXPECT_EQ(Pixel(x, cy - 36), 0) << x;
        EXPECT_EQ(Pixel(x, cy - 33), 0) << x;
        EXPECT_EQ(Pixel(x, cy + 40), 0) << x;
    }
    for (int32_t y = cy - 84; y < cy + 40; ++y) {
        // Rows cy - 36 to cy - 33 are the gap between the two panels, where the side edges are not
        // drawn.
        if (y >= cy - 36 && y < cy - 32)
            continue;
        // The panels are 256 wide, so the left edge is column cx - 128 and the right edge cx +
        // 127.
        EXPECT_EQ(Pixel(cx - 128, y), panel) << y;
        EXPECT_EQ(Pixel(cx + 127, y), panel) << y;
        EXPECT_EQ(Pixel(cx - 129, y), 0) << y;
        EXPECT_EQ(Pixel(cx + 128, y), 0) << y;
    }

    // The title sits at cy - 68 and entries are 12 pixels apart from cy - 24; only entry 2, the
    // selection set by Show, uses the selected colour.
    EXPECT_TRUE(ShowsText("OPTIONS", cx, cy - 68, DevTextCenter, DevTitleColor));
    EXPECT_TRUE(ShowsText("Video Settings", cx, cy - 24, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Audio Settings", cx, cy - 12, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Configure Input", cx, cy, DevTextCenter, DevSelectedColor));
    EXPECT_TRUE(ShowsText("Debug Flags", cx, cy + 12, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Back", cx, cy + 24, DevTextCenter, DevEntryColor));
}

// A core that answers the confirm flip; everything else is unused here.
class FlippedCore : public UserCore {
public:
    bool32 CheckAPIInitialized() override { return 1; }
    bool32 CheckFocusLost() override { return 0; }
    int32_t CheckEnginePause() override { return 0; }
    void StageLoad() override {}
    void FrameInit() override {}
    void OnEvent() override {}
    int32_t GetUserLanguage() override { return 0; }
    int32_t GetUserRegion() override { return 0; }
    int32_t GetUserPlatform() override { return 0; }
    // A non-zero answer swaps the roles of A and B in the menu, as the test below checks.
    int32_t GetConfirmButtonFlip() override { return 1; }
    void LaunchManual() override {}
    void ExitGame() override {}
    int32_t GetDefaultGamepadType() override { return 0; }
    int32_t ReservedQuery(int32_t) override { return 0; }
};

TEST_F(DevMenuOptionsTest, ConfirmFlipMakesBConfirmAndAGoBack)
{
    FlippedCore flipped;
    UserCore *const saved = userCore;
    // The global core is put back at the end, so the flip is in effect only inside this test.
    userCore = &flipped;

    Show(DevMenuOptions, 1);
    // With the flip, B confirms: entry 1 opens the audio screen.
    Press(&ControllerState::keyB);
    EXPECT_EQ(devMenu.screen, DevMenuAudio);

    Show(DevMenuOptions, 1);
    // With the flip, A goes back to the main screen on its Options entry.
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuMain);
    EXPECT_EQ(devMenu.selection, 3);

    // On the video screen's Confirm, A leaves without writing and B writes the window.
    for (Button button : {&ControllerState::keyA, &ControllerState::keyB}) {
        // Row 4 is Confirm. Aspect 0 at scale 0 would size the window 320x240, so a result of
        // 848x480 shows that nothing was written.
        Show(DevMenuVideo, 4);
        devMenu.windowScale = 0;
        devMenu.windowAspect = 0;
        devMenu.windowedChoice = 1;
        Press(button);
        EXPECT_EQ(devMenu.screen, DevMenuOptions);
        EXPECT_EQ(videoSettings.winWidth, button == &ControllerState::keyA ? 848 : 320);
        EXPECT_EQ(videoSettings.winHeight, button == &ControllerState::keyA ? 480 : 240);
    }

    userCore = saved;
}

class DevMenuVideoTest : public DevOptionScreens {
protected:
    // The options screen's "Video Settings" with the window at width x height.
    void OpenVideo(int32_t width, int32_t height)
    {
        // The window size is set before entering, because the video screen prepares its working
        // values from it on the way in.
        videoSettings.winWidth = width;
        videoSettings.winHeight = height;
        Show(DevMenuOptions, 0);
        Press(&ControllerState::keyA);
        ASSERT_EQ(devMenu.screen, DevMenuVideo);
        ASSERT_EQ(devMenu.selection, 0);
    }

    void Select(int32_t row)
    {
        // The loop ends only when the selection reaches the row, so the row must be one the screen
        // has (0 to 5).
        while (devMenu.selection != row)
            Press(&ControllerState::keyDown);
    }
};

TEST_F(DevMenuVideoTest, PreparesScaleAndAspectFromTheWindow)
{
    struct Case {
        int32_t width, height;
        int32_t scale, aspect;
    };
    // Height sets the scale (480 gives 1, 960 gives 3), and width divided by scale + 1 picks the
    // aspect among 320, 360, 384, 400 and 424. 1000x480 gives 500, which matches none, so aspect
    // is 0; a zero height gives 0 for both.
    const Case cases[] = {
        {848, 480, 1, 4},  {640, 480, 1, 0}, {720, 480, 1, 1}, {768, 480, 1, 2}, {800, 480, 1, 3},
        {424, 240, 0, 4},  {1280, 960, 3, 0}, {1000, 480, 1, 0}, {848, 0, 0, 0},  {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        OpenVideo(c.width, c.height);
        EXPECT_EQ(devMenu.windowScale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(devMenu.windowAspect, c.aspect) << c.width << "x" << c.height;
        // windowedChoice follows videoSettings.windowed, which is still set here, so it starts at
        // 1.
        EXPECT_EQ(devMenu.windowedChoice, 1);
        Frame(); // draws without trouble
    }

    videoSettings.windowed = 0;
    OpenVideo(848, 480);
    EXPECT_EQ(devMenu.windowedChoice, 0);
}

// Values prepared from 848x480 and confirmed unchanged write 848x480 back, leave the window active
// and return to the Options screen at selection 0.
TEST_F(DevMenuVideoTest, ConfirmWithoutChangesKeepsTheWindow)
{
    OpenVideo(848, 480);
    Select(4);
    Press(&ControllerState::keyA);
    EXPECT_EQ(videoSettings.winWidth, 848);
    EXPECT_EQ(videoSettings.winHeight, 480);
    EXPECT_EQ(Platform::Headless::state.window.width, 848);
    EXPECT_EQ(Platform::Headless::state.window.height, 480);
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 0);
}

TEST_F(DevMenuVideoTest, ConfirmSizesTheWindowFromAspectAndScale)
{
    struct Case {
        int32_t aspect, scale, maxPixWidth;
        int32_t width, height;
    };
    // Width is the aspect's base width times scale + 1, and height is 240 times scale + 1; for
    // example aspect 2 at scale 2 gives 384 * 3 = 1152 by 720. A non-zero maxPixWidth caps the
    // base width: 424 becomes 400 and gives 800x480 at 2x, while 320 stays under the cap and gives
    // 640x480.
    const Case cases[] = {
        {0, 0, 0, 320, 240},   {1, 0, 0, 360, 240},   {2, 0, 0, 384, 240}, {3, 0, 0, 400, 240},
        {4, 0, 0, 424, 240},   {4, 0, 400, 400, 240}, {4, 1, 400, 800, 480}, {0, 1, 400, 640, 480},
        {2, 2, 0, 1152, 720},  {4, 1, 0, 848, 480},
    };
    for (const Case &c : cases) {
        settingsValues.maxPixWidth = c.maxPixWidth;
        Show(DevMenuVideo, 4);
        devMenu.windowAspect = (uint8_t)c.aspect;
        devMenu.windowScale = (uint8_t)c.scale;
        devMenu.windowedChoice = 1;
        Press(&ControllerState::keyStart);
        EXPECT_EQ(videoSettings.winWidth, c.width) << "aspect " << c.aspect << " scale " << c.scale;
        EXPECT_EQ(videoSettings.winHeight, c.height) << "aspect " << c.aspect << " scale " << c.scale;
        EXPECT_EQ(devMenu.screen, DevMenuOptions);
    }
}

TEST_F(DevMenuVideoTest, ConfirmAtOneTimesResetsTheShader)
{
    ASSERT_GE(userShaderCount, 2);
    // A 1x window sets the shader back to 0; at 2x the chosen shader 1 stays.
    for (int32_t scale : {0, 1}) {
        Show(DevMenuVideo, 4);
        devMenu.windowScale = (uint8_t)scale;
        devMenu.windowAspect = 4;
        devMenu.windowedChoice = 1;
        videoSettings.screenShader = 1;
        Press(&ControllerState::keyA);
        EXPECT_EQ(videoSettings.screenShader, scale == 0 ? 0 : 1) << "scale " << scale;
    }

    // Full screen chosen: the window leaves windowed mode.
    Show(DevMenuVideo, 4);
    devMenu.windowScale = 1;
    devMenu.windowAspect = 4;
    // A Fullscreen value of 0 takes the window out of windowed mode.
    devMenu.windowedChoice = 0;
    Press(&ControllerState::keyA);
    EXPECT_EQ(videoSettings.windowed, 0);
}

TEST_F(DevMenuVideoTest, LeftAndRightWrapTheWorkingValuesAndMarkTheSettings)
{
    ASSERT_GE(userShaderCount, 2);
    OpenVideo(848, 480);

    // Window size: 2x, 3x, 4x, 1x; then left from 1x to 4x.
    for (int32_t expected : {2, 3, 0}) {
        Press(&ControllerState::keyRight);
        EXPECT_EQ(devMenu.windowScale, expected);
    }
    // Any change of a working value marks the settings as changed.
    EXPECT_EQ(settingsChanged, 1);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(devMenu.windowScale, 3);

    // Aspect wraps both ways: right from 4 gives 0, and left from 0 gives 4.
    Select(1);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(devMenu.windowAspect, 0);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(devMenu.windowAspect, 4);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(devMenu.windowAspect, 3);

    // Fullscreen moves between 1 and 0.
    Select(2);
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(devMenu.windowedChoice, 0);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(devMenu.windowedChoice, 1);

    // The shader changes the live setting at once, within the user's shaders.
    Select(3);
    videoSettings.screenShader = 0;
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(videoSettings.screenShader, userShaderCount - 1);
    Press(&ControllerState::keyRight);
    EXPECT_EQ(videoSettings.screenShader, 0);
    // An out-of-range 40 wraps to 0 on right instead of going on to 41.
    videoSettings.screenShader = 40;
    Press(&ControllerState::keyRight);
    EXPECT_EQ(videoSettings.screenShader, 0);

    // Nothing of it touched the window.
    EXPECT_EQ(videoSettings.winWidth, 848);
    EXPECT_EQ(videoSettings.winHeight, 480);

    // Without user shaders the setting stays at 0.
    const int32_t users = userShaderCount;
    // With no user shaders, left leaves the setting at 0 instead of wrapping to -1.
    userShaderCount = 0;
    Press(&ControllerState::keyLeft);
    EXPECT_EQ(videoSettings.screenShader, 0);
    userShaderCount = users;
}

TEST_F(DevMenuVideoTest, DrawsTheWorkingValues)
{
    OpenVideo(848, 480);
    // The selection moves to row 1, so the Window Aspect label must draw in the selected colour.
    Press(&ControllerState::keyDown); // selection 1
    Frame();
    const int32_t cx = Cx(), cy = Cy();
    EXPECT_TRUE(ShowsText("VIDEO SETTINGS", cx, cy - 68, DevTextCenter, DevTitleColor));
    // Labels are left-aligned at cx - 96 on rows 8 apart from cy - 24; values are centred at cx +
    // 80 on the same rows.
    EXPECT_TRUE(ShowsText("Window Size:", cx - 96, cy - 24, DevTextLeft, DevEntryColor));
    EXPECT_TRUE(ShowsText("Window Aspect:", cx - 96, cy - 16, DevTextLeft, DevSelectedColor));
    EXPECT_TRUE(ShowsText("Fullscreen:", cx - 96, cy - 8, DevTextLeft, DevEntryColor));
    EXPECT_TRUE(ShowsText("Screen Shader:", cx - 96, cy, DevTextLeft, DevEntryColor));
    // Scale 1 shows as 2x and aspect 4 as 16:9. windowedChoice 1 shows NO, because the row asks
    // about fullscreen.
    EXPECT_TRUE(ShowsText("2x", cx + 80, cy - 24, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("16:9", cx + 80, cy - 16, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("NO", cx + 80, cy - 8, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("Confirm", cx, cy + 16, DevTextCenter, DevEntryColor));
    EXPECT_TRUE(ShowsText("Cancel", cx, cy + 24, DevTextCenter, DevEntryColor));

    ASSERT_GE(shaderCount, 1);
    videoSettings.screenShader = 0;
    Frame();
    // The buffer is one byte longer than the name field and zeroed, so a name that fills the whole
    // field still ends in a terminator.
    char name[sizeof(ShaderEntry::name) + 1] = {};
    memcpy(name, shaders[0].name, sizeof(shaders[0].name));
    EXPECT_TRUE(ShowsText(name, cx + 80, cy, DevTextCenter, DevValueColor));

    // Values outside the tables.
    videoSettings.screenShader = shaderCount;
    // Scale 4, aspect 5 and shaderCount are each one past their table, so they draw unknown;
    // windowedChoice 0 shows YES.
    devMenu.windowScale = 4;
    devMenu.windowAspect = 5;
    devMenu.windowedChoice = 0;
    Frame();
    EXPECT_TRUE(ShowsText("unknown", cx + 80, cy, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("unknown", cx + 80, cy - 24, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("unknown", cx + 80, cy - 16, DevTextCenter, DevValueColor));
    EXPECT_TRUE(ShowsText("YES", cx + 80, cy - 8, DevTextCenter, DevValueColor));
    videoSettings.screenShader = -1;
    Frame();
    EXPECT_TRUE(ShowsText("unknown", cx + 80, cy, DevTextCenter, DevValueColor));
}

TEST_F(DevMenuVideoTest, CancelAndBackDropTheWorkingValuesButKeepTheShader)
{
    ASSERT_GE(userShaderCount, 2);
    // Raise the scale to 3x and the shader to 1, then press A on row 5, Cancel.
    videoSettings.screenShader = 0;
    OpenVideo(848, 480);
    Press(&ControllerState::keyRight); // 3x
    Select(3);
    Press(&ControllerState::keyRight); // shader 1
    Select(5);
    Press(&ControllerState::keyA);
    EXPECT_EQ(devMenu.screen, DevMenuOptions);
    EXPECT_EQ(devMenu.selection, 0);
    EXPECT_EQ(videoSettings.winWidth, 848);
    EXPECT_EQ(videoSettings.winHeight, 480);
    // The shader changed the live setting when it was picked, so cancelling keeps it and the
    // settings stay marked.
    EXPECT_EQ(videoSettings.screenShader, 1);
    EXPECT_EQ(settingsChanged, 1);

    // Coming back prepares from the window again.
    Press(&ControllerState::keyA);
    ASSERT_EQ(devMenu.screen, DevMenuVideo);
    EXPECT_EQ(devMenu.windowScale, 1);

    // Back from any row, Confirm included, leaves without writing.
    for (int32_t row = 0; row < 6; ++row) {
        Show(DevMenuVideo, row);
        devMenu.windowScale = 3;
        Press(&ControllerState::keyB);
        EXPECT_EQ(devMenu.screen, DevMenuOptions) << row;
        EXPECT_EQ(devMenu.selection, 0) << row;
        EXPECT_EQ(videoSettings.winHeight, 480) << row;
    }
}

} // namespace
