#pragma once
// The option screens on a 424x240 screen 0 (an 848x480 window on the headless device): one call of
// the current screen per frame with controller 0's buttons as the test sets them, and checks of
// what a frame drew.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "Dev/DebugValues.hpp"
#include "Dev/DevMenuCommon.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Graphics/Screens.hpp"
#include "Input/Controllers.hpp"
#include "Input/KeyboardDevice.hpp"

using Button = InputState ControllerState::*;

class DevOptionScreens : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        savedMenu = devMenu;
        savedCore = engineCore;
        memcpy(savedControllers, controllers, sizeof(controllers));
        savedTouches = touchStates;
        savedDebugCount = debugValueCount;

        ASSERT_TRUE(Open(848, 480));
        ASSERT_EQ(screens[0].size.x, 424);
        ASSERT_EQ(screens[0].size.y, 240);
        currentScreen = &screens[0];
        GenerateBlendTables();
        // Every key map bound to a key of its own, so only the button the screen unbinds learns keys.
        for (int32_t c = 0; c < 5; ++c)
            for (int32_t b = 0; b < ControllerButtonCount; ++b)
                controllers[c].*controllerButtons[b] = InputState{0, 0, 1000 + 16 * c + b};
        touchStates = TouchStates{};
        debugValueCount = 0;
        settingsChanged = 0;
        devMenu = DevMenuState{};
    }

    void TearDown() override
    {
        devMenu = savedMenu;
        engineCore = savedCore;
        memcpy(controllers, savedControllers, sizeof(controllers));
        touchStates = savedTouches;
        debugValueCount = savedDebugCount;
        for (uint32_t &word : keyboardButtons)
            word = 0;
        DeviceFixture::TearDown();
    }

    void Show(void (*screen)(), int32_t selection)
    {
        devMenu.screen = screen;
        devMenu.selection = selection;
        devMenu.scroll = 0;
        devMenu.repeatTimer = 0;
    }

    // One frame: the pressed buttons are pressed and held, the held ones only held.
    void Frame(std::initializer_list<Button> pressed = {}, std::initializer_list<Button> held = {})
    {
        ControllerState &pad = controllers[0];
        for (Button button : controllerButtons)
            (pad.*button).press = (pad.*button).down = 0;
        for (Button button : held)
            (pad.*button).down = 1;
        for (Button button : pressed)
            (pad.*button).press = (pad.*button).down = 1;
        devMenu.screen();
        for (Button button : controllerButtons)
            (pad.*button).press = (pad.*button).down = 0;
    }

    void Press(Button button) { Frame({button}); }

    static int32_t Cx() { return screens[0].center.x; }
    static int32_t Cy() { return screens[0].center.y; }

    static uint16_t Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; }

    static uint16_t Rgb565(uint32_t color)
    {
        return (uint16_t)((((color >> 19) & 0x1F) << 11) | (((color >> 10) & 0x3F) << 5) | ((color >> 3) & 0x1F));
    }

    static std::vector<uint16_t> Region(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        std::vector<uint16_t> pixels;
        for (int32_t row = y; row < y + height; ++row)
            for (int32_t col = x; col < x + width; ++col)
                pixels.push_back(Pixel(col, row));
        return pixels;
    }

    // Whether the last frame shows exactly this text (colour and place) on the background around
    // it: the text's box, widened by 4 pixels on each side, is compared with the same box drawn
    // afresh.
    static testing::AssertionResult ShowsText(const char *text, int32_t x, int32_t y, int32_t align, uint32_t color,
                                              uint32_t background = DevPanelColor)
    {
        const int32_t width = 8 * (int32_t)strlen(text);
        const int32_t left = (align == DevTextLeft ? x : align == DevTextRight ? x - width : x - width / 2) - 4;
        const std::vector<uint16_t> shown = Region(left, y, width + 8, 8);

        static std::vector<uint16_t> saved;
        saved.assign(screens[0].pixels, screens[0].pixels + SCREEN_PIXEL_CAPACITY);
        DevFillRect(left, y, width + 8, 8, background);
        DrawDevText(text, x, y, align, color);
        const std::vector<uint16_t> expected = Region(left, y, width + 8, 8);
        memcpy(screens[0].pixels, saved.data(), saved.size() * sizeof(uint16_t));

        if (shown == expected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "\"" << text << "\" not shown at (" << x << ", " << y << ")";
    }

    DevMenuState savedMenu{};
    EngineCoreState savedCore;
    ControllerState savedControllers[5];
    TouchStates savedTouches{};
    int32_t savedDebugCount = 0;
};
