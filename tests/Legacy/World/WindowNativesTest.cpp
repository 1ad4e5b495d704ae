// The generation 4 natives that read and change the window options.

#include <gtest/gtest.h>

#include <cstring>

#include "Legacy/World/NativeTestSupport.hpp"
#include "Legacy/World/WindowNatives.hpp"

using namespace Legacy;

namespace {

using WindowNatives = NativeTest;

} // namespace

TEST_F(WindowNatives, ScreenWidthKeepsTheWindowsWholeScale)
{
    // The window is 848 wide over 424 pixels, so the whole scale reads as 2.
    videoSettings.winWidth = 848;
    videoSettings.pixWidth = 424;
    Call(NativeGetWindowScale);
    EXPECT_EQ(CheckResult(), 2);
    // The setter keeps the scale of 2 and multiplies it into the new width: 320 × 2 = 640.
    Call(NativeSetScreenWidth, 320);
    EXPECT_EQ(videoSettings.pixWidth, 320);
    EXPECT_EQ(videoSettings.winWidth, 640);
    Call(NativeGetScreenWidth);
    EXPECT_EQ(CheckResult(), 320);

    // Setting the scale multiplies the current pixel width: 320 × 3 = 960.
    Call(NativeSetWindowScale, 3);
    EXPECT_EQ(videoSettings.winWidth, 960);
    // 1000 / 320 is 3.125, and the getter reports 3.
    videoSettings.winWidth = 1000;
    Call(NativeGetWindowScale);
    EXPECT_EQ(CheckResult(), 3) << "the scale is a whole number";

    // A pixel width of 0 divides to 0.
    videoSettings.pixWidth = 0;
    Call(NativeGetWindowScale);
    EXPECT_EQ(CheckResult(), 0);
    // With the scale read as 0, the new width multiplies to a window width of 0.
    Call(NativeSetScreenWidth, 400);
    EXPECT_EQ(videoSettings.pixWidth, 400);
    EXPECT_EQ(videoSettings.winWidth, 0);
}

TEST_F(WindowNatives, ScaleModeWrapsIntoTheLoadedShaders)
{
    struct Case {
        int32_t mode;
        int32_t shader;
    };
    shaderCount = 3;
    // Each expected shader is the mode's non-negative remainder modulo 3, so 5 gives 2, -1 gives 2
    // and -3 gives 0; INT32_MIN leaves -2 under % and wraps to 1.
    for (const Case &c : {Case{5, 2}, Case{2, 2}, Case{3, 0}, Case{-1, 2}, Case{-3, 0}, Case{INT32_MIN, 1}}) {
        // The 9 is out of range, so each check sees a value the setter wrote.
        videoSettings.screenShader = 9;
        Call(NativeSetWindowScaleMode, c.mode);
        EXPECT_EQ(videoSettings.screenShader, c.shader) << c.mode;
        Call(NativeGetWindowScaleMode);
        EXPECT_EQ(CheckResult(), c.shader);
    }

    // With no shaders loaded the setter returns before touching screenShader.
    shaderCount = 0;
    videoSettings.screenShader = 2;
    Call(NativeSetWindowScaleMode, 1);
    EXPECT_EQ(videoSettings.screenShader, 2) << "nothing without shaders";
}

TEST_F(WindowNatives, FullScreenBorderAndVSyncFlags)
{
    // Full screen reads as the inverse of windowed, and borderless as the inverse of border.
    videoSettings.windowed = 1;
    videoSettings.border = 0;
    videoSettings.vsync = 0;
    Call(NativeGetWindowFullScreen);
    EXPECT_EQ(CheckResult(), 0);
    Call(NativeGetWindowBorderless);
    EXPECT_EQ(CheckResult(), 1);

    Call(NativeSetWindowFullScreen, 1);
    Call(NativeSetWindowBorderless, 0);
    Call(NativeSetWindowVSync, 1);
    EXPECT_EQ(videoSettings.windowed, 0);
    EXPECT_EQ(videoSettings.border, 1);
    EXPECT_EQ(videoSettings.vsync, 1);
    Call(NativeGetWindowFullScreen);
    EXPECT_EQ(CheckResult(), 1);
    Call(NativeGetWindowVSync);
    EXPECT_EQ(CheckResult(), 1);
}

TEST_F(WindowNatives, SettersWithoutAnAddressChangeNothing)
{
    shaderCount = 3;
    videoSettings.winWidth = 848;
    videoSettings.pixWidth = 424;
    videoSettings.screenShader = 1;
    // A byte copy taken first, so the memcmp below catches a change to any field.
    const VideoSettings before = videoSettings;
    for (NativeFunction setter : {NativeSetScreenWidth, NativeSetWindowScale, NativeSetWindowScaleMode,
                                  NativeSetWindowFullScreen, NativeSetWindowBorderless, NativeSetWindowVSync})
        setter(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(memcmp(&before, &videoSettings, sizeof(VideoSettings)), 0);
}

TEST_F(WindowNatives, ScriptSetsTheScreenWidthByGlobalName)
{
    videoSettings.winWidth = 848;
    videoSettings.pixWidth = 424;
    // The natives are found through the global names listed with the script; temp0 is the width
    // argument.
    RunScript("temp0 = 320\n"
              "CallNativeFunction2(SetScreenWidth,temp0,0)\n"
              "CallNativeFunction(GetWindowScale)\n"
              "temp1 = checkResult\n",
              {"SetScreenWidth", "GetWindowScale"});
    EXPECT_EQ(videoSettings.pixWidth, 320);
    EXPECT_EQ(videoSettings.winWidth, 640);
    EXPECT_EQ(Temp(1), 2);
}
