/*
 * Exercises the video setting ids, the display mode list and screen sizing on the headless device.
 * SetVideoSetting stores a value per id and, for some ids, raises settingsChanged when the value
 * differs; GetVideoSetting reads it back. Open builds displayModes from the headless display's
 * modes and resets a full-screen size that the list does not offer. GetDisplayInfo then answers by
 * mode id. The fixture saves and restores engineCore and the language around each test.
 */
#include <cstring>

#include "Core/GameLink.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Graphics/Screens.hpp"

namespace {

namespace Headless = Platform::Headless;

class VideoSettingIds : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        savedCore = engineCore;
        savedLanguage = platformSettings.language;
    }
    void TearDown() override
    {
        engineCore = savedCore;
        platformSettings.language = savedLanguage;
        DeviceFixture::TearDown();
    }
    EngineCoreState savedCore;
    int32_t savedLanguage = 0;
};

TEST_F(VideoSettingIds, EveryIdReadsStoresAndMarksAsItShould)
{
    struct Case {
        int32_t id;
        int32_t value;    // set, then read back
        int32_t readBack; // what GetVideoSetting answers afterwards
        bool marks;       // a different value marks the settings changed
    };
    const Case cases[] = {
        {VideoSettingWindowed, 0x100, 0, true}, // the low byte is stored
        {VideoSettingBorder, 1, 1, true},
        {VideoSettingExclusiveFS, 0, 0, true},
        {VideoSettingVSync, 0x201, 1, true},
        {VideoSettingTripleBuffering, 1, 1, true},
        {VideoSettingWinWidth, 1280, 1280, true},
        {VideoSettingWinHeight, 720, 720, true},
        {VideoSettingFSWidth, 1920, 1920, false},
        {VideoSettingFSHeight, 1080, 1080, false},
        {VideoSettingRefreshRate, 75, 75, false},
        {VideoSettingShaderSupport, 0x100, 0, false},
        {VideoSettingScreenShader, 2, 2, true},
        {VideoSettingScreenCount, 3, 3, false},
        {VideoSettingStreamsEnabled, 0, 0, true},
        {VideoSettingStreamVolume, 512, 512, true},
        {VideoSettingSfxVolume, 256, 256, true},
        {VideoSettingLanguage, 4, 4, false},
        {22, 5, 0, false},
        {-1, 5, 0, false},
    };
    // These starting values differ from each first set below: windowed 1 against a stored 0, vsync
    // 0 against a stored 1. So every marking id has to mark on its first set.
    videoSettings.windowed = 1;
    videoSettings.border = 0;
    videoSettings.exclusiveFS = 1;
    videoSettings.vsync = 0;
    videoSettings.tripleBuffering = 0;
    videoSettings.shaderSupport = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        settingsChanged = 0;
        SetVideoSetting(c.id, c.value);
        EXPECT_EQ(GetVideoSetting(c.id), c.readBack);
        EXPECT_EQ(settingsChanged, c.marks ? 1 : 0);
        // The same value again changes nothing (a value beyond the byte differs from the byte stored).
        settingsChanged = 0;
        SetVideoSetting(c.id, c.value);
        EXPECT_EQ(settingsChanged, c.marks && c.value != c.readBack ? 1 : 0);
    }
    // The stream volume of 512 is mirrored into engineCore as 0.5, and the language id goes to the
    // platform settings.
    EXPECT_EQ(engineCore.streamVolume, 0.5f);
    EXPECT_EQ(platformSettings.language, 4);

    // 13 sets the idle limit but reads the idle frame count.
    videoSettings.dimTimer = 42;
    SetVideoSetting(VideoSettingDimTimer, 600);
    EXPECT_EQ(videoSettings.dimLimit, 600u);
    EXPECT_EQ(GetVideoSetting(VideoSettingDimTimer), 42);

    // 18 stores a copy, 19 brings it back and always marks; 20 is the flag itself.
    SetVideoSetting(VideoSettingStore, 0);
    SetVideoSetting(VideoSettingWinWidth, 640);
    settingsChanged = 0;
    SetVideoSetting(VideoSettingReload, 0);
    // Reload brings back the 1280 that Store kept, undoing the later 640.
    EXPECT_EQ(videoSettings.winWidth, 1280);
    EXPECT_EQ(settingsChanged, 1);
    EXPECT_EQ(GetVideoSetting(VideoSettingChanged), 1);
    SetVideoSetting(VideoSettingChanged, 0);
    EXPECT_EQ(settingsChanged, 0);
    EXPECT_EQ(GetVideoSetting(VideoSettingStore), 0);
    EXPECT_EQ(GetVideoSetting(VideoSettingWrite), 0);
}

TEST_F(VideoSettingIds, ModeListKeepsMenuModesAscendingAndForgetsAnUnofferedSize)
{
    // Of these ten modes Open keeps the five listed in expected, in ascending order. It drops 640
    // x 400, the entries at 50, 59 and 75 Hz, and the 16-bit mode.
    Headless::state.displays[0].modes = {
        {640, 400, 60, 32},  {800, 600, 50, 32},   {800, 600, 60, 32},   {1280, 720, 75, 32},
        {1280, 1024, 60, 16}, {1600, 900, 60, 24}, // only 24-bit colour modes (32 or 24 bits a pixel) are kept
        {1920, 1080, 59, 32}, {1920, 1080, 60, 32}, {1920, 1080, 144, 32}, {2560, 1440, 120, 32},
    };
    videoSettings.fsWidth = 1024;
    videoSettings.fsHeight = 768;
    videoSettings.refreshRate = 75;
    ASSERT_TRUE(Open(1920, 1080));
    const Platform::DisplayMode expected[] = {{800, 600, 60, 32},    {1600, 900, 60, 24},   {1920, 1080, 60, 32},
                                              {1920, 1080, 144, 32}, {2560, 1440, 120, 32}};
    ASSERT_EQ(displayModeCount, 5);
    for (int32_t m = 0; m < 5; ++m) {
        EXPECT_EQ(displayModes[m].width, expected[m].width);
        EXPECT_EQ(displayModes[m].height, expected[m].height);
        EXPECT_EQ(displayModes[m].refreshRate, expected[m].refreshRate);
    }
    // 1024 x 768 is not offered: back to the desktop size at 60.
    EXPECT_EQ(videoSettings.fsWidth, 0);
    EXPECT_EQ(videoSettings.refreshRate, 60);

    struct Info {
        int32_t askedID, answeredID, width;
        const char *text;
    };
    videoSettings.fsWidth = 1920;
    videoSettings.fsHeight = 1080;
    videoSettings.refreshRate = 144;
    // Ids count from 1 into the list, so 3 is the third mode, 1920 x 1080 at 60. Id -1 answers the
    // last mode, id 5. An id past the end answers 0 and DEFAULT with width 0. Id -2 finds the mode
    // that matches the current full-screen setting, 1920 x 1080 at 144, which is id 4.
    const Info infos[] = {
        {0, 0, 0, "DEFAULT"},  {3, 3, 1920, "1920x1080 @60Hz"}, {-1, 5, 2560, "2560x1440 @120Hz"},
        {6, 0, 0, "DEFAULT"},  {-2, 4, 1920, "1920x1080 @144Hz"},
    };
    for (const Info &info : infos) {
        SCOPED_TRACE(testing::Message() << "id " << info.askedID);
        int32_t id = info.askedID, width = -1, height = -1, rate = -1;
        char text[40];
        GetDisplayInfo(&id, &width, &height, &rate, text);
        EXPECT_EQ(id, info.answeredID);
        EXPECT_EQ(width, info.width);
        EXPECT_STREQ(text, info.text);
    }
    // The current full-screen setting with no matching mode answers "DEFAULT".
    videoSettings.refreshRate = 30;
    int32_t id = -2;
    char text[40];
    GetDisplayInfo(&id, nullptr, nullptr, nullptr, text);
    EXPECT_EQ(id, 0);
    EXPECT_STREQ(text, "DEFAULT");
    GetDisplayInfo(nullptr, nullptr, nullptr, nullptr, text); // nothing, no crash

    int32_t width = 0, height = 0;
    GetDisplaySize(&width, &height);
    // The size reported is the 1920 x 1080 that was passed to Open.
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
}

TEST_F(VideoSettingIds, SetScreenSizeRoundsTheHeightAndClampsToTheBuffer)
{
    struct Case {
        uint8_t screen;
        uint16_t width, height;
        int32_t expectWidth, expectHeight;
    };
    // Heights are rounded down to a multiple of 16, so 200 becomes 192. A width of 2000 is clamped
    // to 1024. At 1024 x 512 the buffer cannot hold the area, and the height drops to 240 within
    // SCREEN_PIXEL_CAPACITY.
    const Case cases[] = {{1, 320, 200, 320, 192}, {3, 2000, 240, 1024, 240}, {0, 1024, 512, 1024, 240}};
    for (const Case &c : cases) {
        SetScreenSize(c.screen, c.width, c.height);
        const ScreenBuffer &screen = screens[c.screen];
        EXPECT_EQ(screen.size.x, c.expectWidth);
        EXPECT_EQ(screen.size.y, c.expectHeight);
        EXPECT_LE(screen.pitch * screen.size.y, SCREEN_PIXEL_CAPACITY);
        // The right clip edge follows the new width.
        EXPECT_EQ(screen.clipX2, c.expectWidth);
    }
    const Vector2 before = screens[0].size;
    // Screen 4 is out of range, so the call leaves screen 0 as it was.
    SetScreenSize(4, 100, 100); // no such screen
    EXPECT_EQ(screens[0].size.x, before.x);
}

} // namespace
