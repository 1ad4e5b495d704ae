/*
 * Saves every global the developer menu may write in SetUp, before anything is changed, and puts
 * each one back in TearDown. Storage pools and the user core are restored only when the test
 * itself changed them. Screen 0 is the menu's target, and screen 1 is scratch space where
 * ExpectText renders reference text for comparison. The helpers press buttons on controller 0, run
 * one frame of whichever menu screen is current, and compare pixels, text or rectangles against
 * expected colours.
 */
#pragma once
// The developer menu's main screen on a 424 x 240 screen 0 cleared to black, a generation 5 game
// running, every controller button up and no touch; everything the menu writes is restored
// afterwards.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "Audio/Channels.hpp"
#include "Core/EngineCore.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/BlendTables.hpp"
#include "Graphics/DevText.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Input/Controllers.hpp"
#include "KOBU/Revision.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/UserCore.hpp"

#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

// Derived fixtures call DevMenuCoreTest::SetUp first and then override fields, as LegacyMainScreen
// does with the generation.
class DevMenuCoreTest : public testing::Test {
protected:
    static constexpr int32_t Width = 424;
    static constexpr int32_t Height = 240;
    // CX and CY are the screen centre, 212 and 120, from which the tests measure every layout
    // position.
    static constexpr int32_t CX = Width / 2;
    static constexpr int32_t CY = Height / 2;

    void SetUp() override
    {
        // The saves come before any setup write, so TearDown restores the values from before the
        // test.
        savedMenu = devMenu;
        savedScene = sceneInfo;
        savedCore = engineCore;
        savedVideo = videoSettings;
        savedTitle = gameTitle;
        savedRunning = engineRunning;
        memcpy(savedControllers, controllers, sizeof(controllers));
        savedTouches = touchStates;
        // Only each channel's state is saved and restored, not the whole channel record.
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c)
            savedChannelStates[c] = channels[c].state;
#if KOBU_LEGACY
        savedStageState = Legacy::stageState;
#endif
        savedScreen = currentScreen;

        GenerateBlendTables(); // the colour conversion of every drawing
        SetScreenDimensions(&screens[0], Width, Height);
        // Screen 1 gets the same size so that ExpectText can render reference text there at the
        // same coordinates.
        SetScreenDimensions(&screens[1], Width, Height);
        currentScreen = &screens[0];
        ClearScreen(0);

        devMenu = DevMenuState{};
        devMenu.screen = DevMenuMain;
        // Generation 5 with legacyState 1 is what the main-screen tests assume; LegacyMainScreen
        // changes these after this SetUp.
        engineCore.generation = 5;
        engineCore.legacyState = 1;
        engineCore.confirmButtonFlip = 0;
        sceneInfo.state = EngineStateRunScene;
        engineRunning = 1;
        memset(controllers, 0, sizeof(controllers));
        touchStates = TouchStates{};
        for (ChannelInfo &channel : channels)
            channel.state = ChannelFree;
    }

    void TearDown() override
    {
        // The user core is released only if UseUserCore created it, so a core that existed before
        // the test is left alone.
        if (ownsUserCore)
            ReleaseUserCore();
        devMenu = savedMenu;
        sceneInfo = savedScene;
        engineCore = savedCore;
        videoSettings = savedVideo;
        gameTitle = savedTitle;
        engineRunning = savedRunning;
        memcpy(controllers, savedControllers, sizeof(controllers));
        touchStates = savedTouches;
        for (int32_t c = 0; c < CHANNEL_COUNT; ++c)
            channels[c].state = savedChannelStates[c];
        // Pools are written back only when SetPoolUse saved them. Otherwise savedUsed and
        // savedSize still hold zeros and must not overwrite the pools.
        for (int32_t p = 0; p < STORAGE_POOL_COUNT && poolsChanged; ++p) {
            storagePools[p].usedWords = savedUsed[p];
            storagePools[p].size = savedSize[p];
        }
#if KOBU_LEGACY
        Legacy::stageState = savedStageState;
#endif
        currentScreen = savedScreen;
    }

    // The platform core answers GetConfirmButtonFlip from engineCore.confirmButtonFlip.
    void UseUserCore()
    {
        if (!userCore) {
            InitUserCore();
            ownsUserCore = true;
        }
    }

    // What the storage bars show of a pool (restored afterwards).
    void SetPoolUse(int32_t pool, uint32_t usedWords, uint32_t size)
    {
        // Only the first call takes the snapshot of all pools, so later calls for other pools
        // cannot overwrite the saved originals.
        if (!poolsChanged) {
            for (int32_t p = 0; p < STORAGE_POOL_COUNT; ++p) {
                savedUsed[p] = storagePools[p].usedWords;
                savedSize[p] = storagePools[p].size;
            }
            poolsChanged = true;
        }
        storagePools[pool].usedWords = usedWords;
        storagePools[pool].size = size;
    }

    static void ClearScreen(int32_t id)
    {
        // Clearing covers the full pitch of each row, not just Width.
        for (int32_t i = 0; i < screens[id].pitch * Height; ++i)
            screens[id].pixels[i] = 0;
    }

    static uint16_t Color(uint32_t rgb) { return PackRGB565((uint8_t)(rgb >> 16), (uint8_t)(rgb >> 8), (uint8_t)rgb); }

    // There is no bounds check, so callers must keep x and y inside screen 0.
    static uint16_t Pixel(int32_t x, int32_t y) { return screens[0].pixels[y * screens[0].pitch + x]; }

    // One frame of the menu: the current screen runs, then the frame's presses are over.
    static void MenuFrame()
    {
        currentScreen = &screens[0];
        // devMenu.screen holds the current screen's function, so this runs whichever screen is
        // showing.
        devMenu.screen();
        // Press flags last one frame. Clearing them afterwards leaves down set, so the next
        // MenuFrame sees the button as held.
        for (ControllerState &pad : controllers) {
            for (InputState ControllerState::*button : controllerButtons)
                (pad.*button).press = 0;
        }
    }

    // Sets both press and down on controller 0. down stays set until a test clears it, which is
    // how holding a button is simulated.
    static void Press(InputState ControllerState::*button)
    {
        (controllers[0].*button).press = 1;
        (controllers[0].*button).down = 1;
    }

    // The text drawn by itself into a clean screen gives the pixels of rows y to y + 7 that must be
    // in its colour on screen 0, and no others.
    static void ExpectText(const char *text, int32_t x, int32_t y, int32_t align, uint32_t rgb)
    {
        SCOPED_TRACE(testing::Message() << "\"" << text << "\" at " << x << ", " << y);
        // The reference text is drawn alone into a cleared screen 1, so its pixels in that colour
        // are exactly the glyph ink.
        ClearScreen(1);
        currentScreen = &screens[1];
        DrawDevText(text, x, y, align, rgb);
        currentScreen = &screens[0];
        const uint16_t colour = Color(rgb);
        int32_t inked = 0, wrong = 0;
        // Rows y to y+7 are compared across the full width. A stray pixel of that colour or a
        // missing glyph pixel counts as wrong.
        for (int32_t row = y; row < y + 8; ++row) {
            for (int32_t col = 0; col < Width; ++col) {
                const bool expected = screens[1].pixels[row * screens[1].pitch + col] == colour;
                inked += expected;
                wrong += expected != (Pixel(col, row) == colour);
            }
        }
        // Requiring some ink keeps text that draws nothing from passing with zero wrong pixels.
        EXPECT_GT(inked, 0);
        EXPECT_EQ(wrong, 0);
    }

    // Pixels of the rectangle not in the colour.
    static int32_t OffColour(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb)
    {
        int32_t off = 0;
        for (int32_t row = y; row < y + h; ++row) {
            for (int32_t col = x; col < x + w; ++col)
                off += Pixel(col, row) != Color(rgb);
        }
        // Returns 0 when the whole w x h rectangle is in the colour, which is what the tests
        // compare against.
        return off;
    }

    // Sets channels 0, 1 and onward in list order. Channels past the list keep the free state
    // SetUp gave them.
    static void ChannelStates(std::initializer_list<uint8_t> states)
    {
        int32_t c = 0;
        for (uint8_t state : states)
            channels[c++].state = state;
    }

private:
    DevMenuState savedMenu{};
    SceneInfo savedScene{};
    EngineCoreState savedCore;
    VideoSettings savedVideo{};
    GameTitleInfo savedTitle{};
    int32_t savedRunning = 0;
    ControllerState savedControllers[5]{};
    TouchStates savedTouches{};
    uint8_t savedChannelStates[CHANNEL_COUNT]{};
    uint32_t savedUsed[STORAGE_POOL_COUNT]{};
    uint32_t savedSize[STORAGE_POOL_COUNT]{};
#if KOBU_LEGACY
    int32_t savedStageState = 0;
#endif
    ScreenBuffer *savedScreen = nullptr;
    // ownsUserCore and poolsChanged let TearDown undo only what UseUserCore and SetPoolUse
    // actually did.
    bool ownsUserCore = false;
    bool poolsChanged = false;
};
