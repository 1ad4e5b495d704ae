/*
 * Checks how window event handling routes keys and window events. This covers developer function
 * keys acting on the scene list, the shader and the engine state, plus Alt combinations,
 * fast-forward, minimise and focus handling of audio channels, and the window size refresh. The
 * WindowKeys fixture saves engine, scene and controller state, installs five scenes in three
 * categories with the middle one empty, and restores everything afterwards. Keys are queued on the
 * headless platform and handled by one ProcessEvents call. WatchKeyboard together with
 * KeyboardReached tells whether a key also went on to the keyboard device.
 */
#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Core/EngineStates.hpp"
#include "Graphics/DevKeys.hpp"
#include "Graphics/DeviceFixture.hpp"
#include "Input/Controllers.hpp"
#include "Input/KeyboardDevice.hpp"
#include "KOBU/SceneList.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/SceneInfo.hpp"

namespace {

namespace Headless = Platform::Headless;

// Whether a key reaches the keyboard device: keyboard 0's A is bound to it alone, every other
// button to nothing, and the press sets A's bit.
void WatchKeyboard(int32_t key)
{
    // Slots 1 to 4 first lose every binding, so no other button can set a bit by accident. Then
    // only controllers[1]'s A listens for the key, and the button words are cleared.
    for (int32_t c = 1; c <= 4; ++c)
        for (InputState ControllerState::*button : controllerButtons)
            (controllers[c].*button).keyMap = 0;
    controllers[1].keyA.keyMap = key;
    for (uint32_t &word : keyboardButtons)
        word = 0;
}

bool KeyboardReached()
{
    return (keyboardButtons[0] & MaskA) != 0;
}

class WindowKeys : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // engineCore, sceneInfo and controllers outlive the test, so they are copied here and put
        // back in TearDown.
        savedCore = engineCore;
        savedScene = sceneInfo;
        memcpy(savedControllers, controllers, sizeof(controllers));
        engineRunning = 1;
        // Categories: scenes 0-2, an empty one, scenes 3-4.
        categories[0].sceneOffsetStart = 0, categories[0].sceneOffsetEnd = 2, categories[0].sceneCount = 3;
        categories[1].sceneOffsetStart = 0, categories[1].sceneOffsetEnd = 0, categories[1].sceneCount = 0;
        categories[2].sceneOffsetStart = 3, categories[2].sceneOffsetEnd = 4, categories[2].sceneCount = 2;
        // The list points at arrays owned by the fixture, so sceneInfo must be restored in
        // TearDown before those members go away.
        sceneInfo.listData = entries;
        sceneInfo.listCategory = categories;
        sceneInfo.categoryCount = 3;
        sceneInfo.activeCategory = 0;
        sceneInfo.listPos = 0;
        sceneInfo.state = EngineStateRunScene;
        engineCore.generation = 5;
        engineCore.legacyState = 1;
    }
    void TearDown() override
    {
        memcpy(controllers, savedControllers, sizeof(controllers));
        for (uint32_t &word : keyboardButtons)
            word = 0;
        engineRunning = 0;
        engineCore = savedCore;
        sceneInfo = savedScene;
        // Channel states and minimisePausedChannels are cleared because the minimise test leaves
        // paused channels behind.
        for (ChannelInfo &channel : channels)
            channel.state = 0;
        minimisePausedChannels = 0;
        DeviceFixture::TearDown();
    }

    void Press(int32_t key, bool alt = false)
    {
        // Left Alt goes down before the key event and up after it, so the modifier is held for
        // this one key only.
        if (alt)
            Headless::PushKey(Platform::KeyLeftAlt, true);
        Platform::Event down;
        down.type = Platform::EventKeyDown;
        down.key = key;
        // system is set for Alt combinations and for F10.
        down.system = alt || key == Platform::KeyF1 + 9;
        Headless::PushEvent(down);
        if (alt)
            Headless::PushKey(Platform::KeyLeftAlt, false);
        // All queued events, including the Alt presses, are handled in this single call.
        ProcessEvents();
    }

    EngineCoreState savedCore;
    SceneInfo savedScene{};
    ControllerState savedControllers[5]{};
    SceneListEntry entries[5]{};
    SceneListCategory categories[3]{};
};

TEST_F(WindowKeys, DeveloperKeysActOnlyWithTheDevMenuFlagExceptF3AndTheAltKeys)
{
    ASSERT_TRUE(Open(1920, 1080));
    const int32_t F1 = Platform::KeyF1;
    struct Case {
        const char *name;
        int32_t key;
        bool alt;
        int32_t devMenu;
    };
    const Case cases[] = {
        {"F1", F1, false, 1},      {"F1", F1, false, 0},      {"F2", F1 + 1, false, 1}, {"F2", F1 + 1, false, 0},
        {"F3", F1 + 2, false, 1},  {"F3", F1 + 2, false, 0},  {"F5", F1 + 4, false, 1}, {"F5", F1 + 4, false, 0},
        {"F12", F1 + 11, false, 1}, {"F12", F1 + 11, false, 0}, {"Esc", 0x1B, false, 1}, {"Esc", 0x1B, false, 0},
        {"AltEnter", 0x0D, true, 0}, {"AltF4", F1 + 3, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " devMenu " << c.devMenu);
        // Each case resets everything a key may change, so no result can carry over from the
        // previous case.
        engineCore.devMenu = c.devMenu;
        engineRunning = 1;
        sceneInfo.state = EngineStateRunScene;
        sceneInfo.activeCategory = 0;
        sceneInfo.listPos = 0;
        videoSettings.screenShader = 0;
        settingsChanged = 0;
        WatchKeyboard(c.key);
        const uint8_t windowed = videoSettings.windowed;
        // Alt+Enter is expected to create exactly one more presenter than this count.
        const int32_t devices = Headless::state.presentersCreated;

        Press(c.key, c.alt);

        const bool dev = c.devMenu != 0;
        if (c.key == F1) {
            // Back from the first scene: the last scene of the last non-empty category, reloaded.
            EXPECT_EQ(sceneInfo.listPos, dev ? 4 : 0);
            EXPECT_EQ(sceneInfo.activeCategory, dev ? 2 : 0);
            EXPECT_EQ(sceneInfo.state, dev ? EngineStateLoadScene : EngineStateRunScene);
        }
        else if (c.key == F1 + 1) {
            // F2 steps forward to the next scene, position 1.
            EXPECT_EQ(sceneInfo.listPos, dev ? 1 : 0);
            EXPECT_EQ(sceneInfo.state, dev ? EngineStateLoadScene : EngineStateRunScene);
        }
        else if (c.key == F1 + 2) {
            EXPECT_EQ(videoSettings.screenShader, 1); // with or without the flag
        }
        else if (c.key == F1 + 4) {
            // F5 sends the current scene to EngineStateLoadScene without moving in the list.
            EXPECT_EQ(sceneInfo.state, dev ? EngineStateLoadScene : EngineStateRunScene);
        }
        else if (c.key == F1 + 11) {
            // F12 adds FrameStepBit to the running state.
            EXPECT_EQ(sceneInfo.state, dev ? EngineStateRunScene | FrameStepBit : EngineStateRunScene);
        }
        else if (c.key == 0x1B) {
            // With the flag, Esc opens the developer menu and is kept from the keyboard device.
            // Without the flag, Esc is an ordinary key.
            EXPECT_EQ(sceneInfo.state, dev ? EngineStateDeveloperMenu : EngineStateRunScene);
            EXPECT_EQ(KeyboardReached(), !dev);
        }
        else if (c.key == 0x0D) {
            EXPECT_EQ(videoSettings.windowed, windowed ^ 1);
            EXPECT_EQ(Headless::state.presentersCreated, devices + 1);
            EXPECT_EQ(settingsChanged, 0);
            EXPECT_EQ(videoSettings.windowState, WindowStateActive);
        }
        else {
            // The remaining case, Alt+F4, stops the engine whether or not the flag is set.
            EXPECT_EQ(engineRunning, 0);
        }
        // The function keys never reach the keyboard device without Alt.
        if (!c.alt && c.key != 0x1B) {
            EXPECT_FALSE(KeyboardReached());
        }
    }

    // Alt+Enter keeps an earlier change marked.
    settingsChanged = 1;
    engineRunning = 1;
    Press(0x0D, true);
    EXPECT_EQ(settingsChanged, 1);
    // Ordinary keys go to the keyboard device, with Alt held or not.
    WatchKeyboard('A');
    // A plain letter, and a letter pressed with Alt held, both reach the keyboard device.
    Press('A');
    EXPECT_TRUE(KeyboardReached());
    WatchKeyboard('B');
    Press('B', true);
    EXPECT_TRUE(KeyboardReached());
}

TEST_F(WindowKeys, BackspaceFastForwardsWhileHeldAndF3CyclesOnlyTheUserShaders)
{
    ASSERT_TRUE(Open(1920, 1080));
    engineCore.devMenu = 1;
    engineCore.fastForwardSpeed = 8;
    // With the flag, holding Backspace sets gameSpeed to fastForwardSpeed. Releasing it sets the
    // speed back to 1 even after the flag is cleared.
    Press(Platform::KeyBackspace);
    EXPECT_EQ(engineCore.gameSpeed, 8);
    engineCore.devMenu = 0;
    Headless::PushKey(Platform::KeyBackspace, false);
    ProcessEvents();
    EXPECT_EQ(engineCore.gameSpeed, 1);

    videoSettings.screenShader = 0;
    // Starting at 0 and wrapping after four user shaders, the five presses run 1, 2, 3, 0, 1.
    for (int32_t press = 1; press <= 5; ++press)
        Press(Platform::KeyF1 + 2);
    EXPECT_EQ(videoSettings.screenShader, 1); // 5 presses over 4 user shaders
}

TEST_F(WindowKeys, SceneSteppingSurvivesMissingOrEmptyScenesLists)
{
    sceneInfo.listPos = 4;
    sceneInfo.activeCategory = 2;
    StepScene(true); // past the last scene: the first of the first category
    EXPECT_EQ(sceneInfo.listPos, 0);
    EXPECT_EQ(sceneInfo.activeCategory, 0);

    for (SceneListCategory &category : categories)
        category.sceneCount = 0;
    StepScene(true); // every category empty: one round, then it gives up
    StepScene(false);

    // With no category list, or with zero categories, StepScene returns without touching listPos
    // in either direction.
    sceneInfo.listCategory = nullptr;
    sceneInfo.listPos = 7;
    StepScene(false);
    EXPECT_EQ(sceneInfo.listPos, 7);
    sceneInfo.listCategory = categories;
    sceneInfo.categoryCount = 0;
    StepScene(true);
    EXPECT_EQ(sceneInfo.listPos, 7);
}

TEST_F(WindowKeys, MinimiseResumesOnlyTheChannelsItPausedAndFocusFollowsTheSetting)
{
    ASSERT_TRUE(Open(1920, 1080));
    // Three channels: a playing effect, a stream the game paused itself, and a stream still
    // loading.
    channels[0].state = ChannelSfx;
    channels[1].state = ChannelStream | ChannelPausedBit; // paused by the game
    channels[2].state = ChannelStreamLoading;
    Headless::PushEvent({Platform::EventMinimised});
    ProcessEvents();
    EXPECT_EQ(videoSettings.windowState, WindowStateInactive);
    // Minimising pauses only the playing effect and leaves the loading stream alone.
    EXPECT_EQ(channels[0].state, ChannelSfx | ChannelPausedBit);
    EXPECT_EQ(channels[2].state, ChannelStreamLoading);
    Headless::PushEvent({Platform::EventRestored});
    ProcessEvents();
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
    EXPECT_EQ(channels[0].state, ChannelSfx);
    // Restoring unpauses only what minimising paused, so the game's own pause on channel 1 stays.
    EXPECT_EQ(channels[1].state, ChannelStream | ChannelPausedBit);

    // With disableFocusPause set, losing focus keeps the window active. Without it, the window
    // goes inactive and windowVoiceStopped stays raised until focus returns.
    settingsValues.disableFocusPause = 1;
    Headless::PushEvent({Platform::EventFocusLost});
    ProcessEvents();
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
    settingsValues.disableFocusPause = 0;
    Headless::PushEvent({Platform::EventFocusLost});
    ProcessEvents();
    EXPECT_EQ(videoSettings.windowState, WindowStateInactive);
    EXPECT_TRUE(windowVoiceStopped);
    Headless::PushEvent({Platform::EventFocusGained});
    ProcessEvents();
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
    EXPECT_FALSE(windowVoiceStopped);
}

TEST_F(WindowKeys, AWindowAsLargeAsTheDisplayBecomesAWholeMultipleOfThePixelSize)
{
    ASSERT_TRUE(Open(1920, 1080));
    videoSettings.winWidth = 1920;
    videoSettings.winHeight = 1080;
    // Both the settings and the headless platform window must take the reduced size, and the
    // window must stay active.
    RefreshWindow();
    EXPECT_EQ(videoSettings.winWidth, 848); // 1080 / 480 = 2
    EXPECT_EQ(videoSettings.winHeight, 480);
    EXPECT_EQ(Headless::state.window.width, 848);
    EXPECT_EQ(videoSettings.windowState, WindowStateActive);
}

} // namespace
