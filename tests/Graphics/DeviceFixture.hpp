/*
 * Resets the headless platform and saves videoSettings, settingsValues and settingsChanged. It
 * then forces a windowed 424 x 240 single-screen setup, with the screen shader at 0 and dimming at
 * a fixed state. TearDown releases the device, resets the vertices and puts the saved values back.
 * Open creates the window, display modes, device and shaders in that order. BasePathIn swaps
 * basePath for a test folder for as long as it lives.
 */
#pragma once
// A window and render device on the headless recorder, with the display settings reset around
// each test.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Core/DataFile.hpp"
#include "Core/EngineCore.hpp"
#include "Core/Settings.hpp"
#include "Graphics/DisplayModes.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"

class DeviceFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The recorder is reset before anything is saved, so no window or device from an earlier
        // test leaks in.
        Platform::Headless::Reset();
        savedSettings = videoSettings;
        savedValues = settingsValues;
        savedChanged = settingsChanged;
        videoSettings.windowed = 1;
        videoSettings.pixWidth = 424;
        videoSettings.pixHeight = 240;
        videoSettings.screenCount = 1;
        videoSettings.screenShader = 0;
        videoSettings.dimTimer = 0;
        videoSettings.dimLimit = 1000;
        videoSettings.dimMax = 1.0f;
        videoSettings.dimPercent = 1.0f;
        settingsValues.maxPixWidth = 0;
        deviceLostTimer = 0;
        // The same vertex call ends TearDown, so each test starts from these vertices whatever the
        // last one set.
        SetScreenVertices(18, 24, 30, 36, 12);
    }

    void TearDown() override
    {
        // The device is released while the test's settings are still in place, and only then are
        // the saved settings copied back.
        ReleaseRenderDevice(true);
        deviceLostTimer = 0;
        SetScreenVertices(18, 24, 30, 36, 12);
        videoSettings = savedSettings;
        settingsValues = savedValues;
        settingsChanged = savedChanged;
        // deviceCreated is cleared by hand after the release, so the next SetUp sees no device.
        engineCore.deviceCreated = 0;
        Platform::Headless::Reset();
    }

    // Opens the window with a client area of width x height and creates the device on it.
    bool Open(int32_t width, int32_t height)
    {
        videoSettings.winWidth = width;
        videoSettings.winHeight = height;
        Platform::WindowDescription description;
        description.width = width;
        description.height = height;
        // Open returns false at the first failing step, so a failed window creation never reaches
        // GetDisplayModes or CreateRenderDevice.
        if (!Platform::CreateWindow(description))
            return false;
        GetDisplayModes();
        if (!CreateRenderDevice())
            return false;
        // InitShaders runs only once CreateRenderDevice has succeeded.
        InitShaders();
        videoSettings.windowState = WindowStateActive;
        return true;
    }

    VideoSettings savedSettings{};
    SettingsValues savedValues;
    int32_t savedChanged = 0;
};

// Loose data files come from a folder of the test's own while this lives.
class BasePathIn {
public:
    explicit BasePathIn(const std::string &folder)
    {
        memcpy(saved, basePath, sizeof(basePath));
        // The whole old buffer is kept in saved, and snprintf cuts the folder plus its slash to
        // the buffer's size with a terminating null.
        snprintf(basePath, sizeof(basePath), "%s/", folder.c_str());
    }
    ~BasePathIn() { memcpy(basePath, saved, sizeof(basePath)); }
    // Copies are deleted so that exactly one destructor puts the saved path back.
    BasePathIn(const BasePathIn &) = delete;
    BasePathIn &operator=(const BasePathIn &) = delete;

private:
    char saved[sizeof(basePath)];
};
