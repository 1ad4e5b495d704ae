#pragma once
// The input devices on the headless platform: a window for the mouse, the four keyboards with
// every key map cleared, the controller records zeroed, and a frame step that runs the event pump
// (pad changes, HID reports, keys) and the input step.

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "Core/EngineCore.hpp"
#include "Core/SettingsGamePad.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Input/Controllers.hpp"
#include "Input/GamePadMapping.hpp"
#include "Input/InputDevices.hpp"
#include "Input/InputSlots.hpp"
#include "Input/KeyboardDevice.hpp"
#include "Input/RawDevice.hpp"
#include "Platform/Headless/HeadlessPlatform.hpp"

class InputFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Platform::Headless::Reset();
        savedVideo = videoSettings;
        savedCore = engineCore;
        ClearRecords();
        engineCore.devMenu = 0;
        engineRunning = 1;
        videoSettings.viewOffsetX = videoSettings.viewOffsetY = 0.0f;
        videoSettings.viewScaleX = videoSettings.viewScaleY = 1.0f;
        videoSettings.dimTimer = 0;
        videoSettings.dimLimit = 1000;
        Platform::WindowDescription window;
        window.width = 424;
        window.height = 240;
        Platform::CreateWindow(window);
        InitInputDevices();
    }

    void TearDown() override
    {
        ReleaseInputDevices();
        rawInputRegistered = 0;
        FreeGamePadMappings();
        ClearRecords();
        for (uint32_t &id : inputSlotIDs)
            id = InputSlotAutoAssign;
        videoSettings = savedVideo;
        engineCore = savedCore;
        engineRunning = 0;
        Platform::Headless::Reset();
    }

    static void ClearRecords()
    {
        memset(controllers, 0, sizeof(controllers));
        memset(stickL, 0, sizeof(stickL));
        memset(stickR, 0, sizeof(stickR));
        memset(triggerL, 0, sizeof(triggerL));
        memset(triggerR, 0, sizeof(triggerR));
        memset(&touchStates, 0, sizeof(touchStates));
        for (uint32_t &word : keyboardButtons)
            word = 0;
    }

    // One frame: pending events (keys, pad changes), HID reports, then the input step.
    static void Frame(int32_t count = 1)
    {
        for (int32_t f = 0; f < count; ++f) {
            ProcessEvents();
            ProcessInputDevices();
        }
    }

    static void Key(int32_t key, bool down) { Platform::Headless::PushKey(key, down); }

    // Binds a key to a button of keyboard k's map (controller k + 1).
    static void Bind(int32_t keyboard, ControllerButton button, int32_t key)
    {
        (controllers[keyboard + 1].*controllerButtons[button]).keyMap = key;
    }

    // down and press of a button record, for comparing with {down, press}.
    static std::pair<int32_t, int32_t> Held(const InputState &state) { return {state.down, state.press}; }

    VideoSettings savedVideo{};
    EngineCoreState savedCore;
};
