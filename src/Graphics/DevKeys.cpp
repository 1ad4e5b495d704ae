/*
 * Routes key presses to the engine's developer controls ahead of the keyboard device. In
 * HandleKeyDown, system keys are handled first: Alt+Enter toggles windowed mode, Alt+F4 stops the
 * engine, and any other system key goes to KeyboardKeyDown. Ordinary keys reach the keyboard only
 * when the developer table neither handled nor reserves them. DeveloperKey acts only while
 * engineCore.devMenu is non-zero, except for F3, which always cycles screen shaders. StepScene
 * moves the scene list position across categories, and ReloadScene then sets the scene state, or
 * the legacy stage state, so that the scene loads again.
 */
#include "Graphics/DevKeys.hpp"

#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/GameConfig.hpp"
#include "Core/Generation.hpp"
#include "Core/MainLoop.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/Shaders.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Input/KeyboardDevice.hpp"
#include "KOBU/Revision.hpp"
#include "Platform/PlatformEvents.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/SceneInfo.hpp"
#if KOBU_LEGACY
#include "Legacy/World/LegacyWorld.hpp"
#endif

namespace {

// KeyF(12) is KeyF1 + 11.
constexpr int32_t KeyF(int32_t n)
{
    return Platform::KeyF1 + n - 1;
}

void ToggleFrameStep()
{
#if KOBU_LEGACY
    if (LegacyGenerationRunning()) {
        if (StateTakesFrameStep(Legacy::stageState, true))
            Legacy::stageState ^= Legacy::StageStateFrameStepBit;
        return;
    }
    if (engineCore.generation != 5)
        return;
#endif
    if (StateTakesFrameStep(sceneInfo.state, false))
        sceneInfo.state ^= FrameStepBit;
}

void ReloadScene()
{
#if KOBU_LEGACY
    if (LegacyGenerationRunning()) {
        Legacy::stageState = 0;
        return;
    }
    if (engineCore.generation != 5)
        return;
#endif
    // With the frame-step bit set, the state becomes EngineStateStepOver, otherwise
    // EngineStateLoadScene; either value replaces the whole state, bit included.
    sceneInfo.state = (sceneInfo.state & FrameStepBit) ? EngineStateStepOver : EngineStateLoadScene;
}

void ToggleDevMenu()
{
#if KOBU_LEGACY
    // With legacy support the menu is not opened while legacyState is 0, and the press calls
    // CloseDevMenu instead.
    const bool open = sceneInfo.state != EngineStateDeveloperMenu && engineCore.legacyState != 0;
#else
    const bool open = sceneInfo.state != EngineStateDeveloperMenu;
#endif
    if (open)
        OpenDevMenu();
    else
        CloseDevMenu();
}

// The developer-key table; false when the key did nothing here.
bool DeveloperKey(int32_t key)
{
    // Every key except F3 returns false while devMenu is 0.
    const bool dev = engineCore.devMenu != 0;
    switch (key) {
        case Platform::KeyBackspace:
            if (!dev)
                return false;
            // Fast-forward lasts while Backspace is held: HandleKeyUp sets gameSpeed back to 1.
            engineCore.gameSpeed = engineCore.fastForwardSpeed;
            return true;
        case Platform::KeyPause:
        case KeyF(12):
            if (!dev)
                return false;
            ToggleFrameStep();
            return true;
        case Platform::KeyEscape:
            if (!dev)
                return false;
            ToggleDevMenu();
            return true;
        case Platform::KeyInsert:
        case KeyF(11):
            if (!dev)
                return false;
            engineCore.frameStepRequest = 1;
            return true;
        case KeyF(1):
        case KeyF(2):
            if (!dev)
                return false;
            // F2 steps forwards and F1 backwards, and the new position is then loaded.
            StepScene(key == KeyF(2));
            ReloadScene();
            return true;
        case KeyF(3):
            if (userShaderCount > 0) {
                // Negative shader numbers count as -1, so the next press picks shader 0, and the
                // count wraps to 0 after the last shader. F3 returns true even with no shaders, so
                // it never reaches the keyboard.
                const int32_t current = videoSettings.screenShader < 0 ? -1 : videoSettings.screenShader;
                videoSettings.screenShader = (current + 1) % userShaderCount;
            }
            return true;
        case KeyF(4):
            if (!dev)
                return false;
            engineCore.showObjectInfo ^= 1;
            return true;
        case KeyF(5):
            if (!dev)
                return false;
            // Control+F5 refreshes the mod files before the reload.
            if (Platform::IsKeyHeld(Platform::KeyControl))
                RefreshModFiles(0, 1);
            ReloadScene();
            return true;
        case KeyF(6):
            // The screen count stays within 1 to 4, and a press at a limit returns false.
            if (!dev || videoSettings.screenCount <= 1)
                return false;
            videoSettings.screenCount--;
            return true;
        case KeyF(7):
            if (!dev || videoSettings.screenCount >= 4)
                return false;
            videoSettings.screenCount++;
            return true;
        case KeyF(8):
            if (!dev)
                return false;
            engineCore.showObjectRange ^= 1;
            return true;
        case KeyF(9):
            if (!dev)
                return false;
            showHitboxes ^= 1;
            return true;
        case KeyF(10):
            if (!dev)
                return false;
            engineCore.showPalettes ^= 1;
            return true;
        default: return false;
    }
}

// True for every key DeveloperKey has a case for, whether or not that case acts.
bool TableKey(int32_t key)
{
    switch (key) {
        case Platform::KeyBackspace:
        case Platform::KeyPause:
        case Platform::KeyEscape:
        case Platform::KeyInsert:
            return true;
        default: return key >= KeyF(1) && key <= KeyF(12);
    }
}

} // namespace

void HandleKeyDown(int32_t key, bool system)
{
    if (system) {
        const bool altHeld = Platform::IsKeyHeld(Platform::KeyAlt);
        if (key == Platform::KeyEnter && altHeld) {
            // Only the window changes: whether the settings need writing stays as it was.
            const int32_t changed = settingsChanged;
            videoSettings.windowed ^= 1;
            RecreateWindow();
            settingsChanged = changed;
        }
        else if (key == KeyF(4) && altHeld) {
            engineRunning = 0;
        }
        else {
            // Other system keys reach the keyboard before the developer table sees them.
            KeyboardKeyDown(key);
        }
        // The developer keys below still see the key; others were handed on once already.
        if (TableKey(key))
            DeveloperKey(key);
        return;
    }

    // An Escape that DeveloperKey ignored still reaches the keyboard, while the other table keys
    // are kept from it even with the developer menu off.
    if (!DeveloperKey(key) && !(key == Platform::KeyBackspace || key == Platform::KeyPause || key == Platform::KeyInsert
                                || (key >= KeyF(1) && key <= KeyF(12))))
        KeyboardKeyDown(key);
}

void HandleKeyUp(int32_t key)
{
    // Releasing Backspace only ends fast-forward; the keyboard never sees it.
    if (key == Platform::KeyBackspace) {
        engineCore.gameSpeed = 1;
        return;
    }
    KeyboardKeyUp(key);
}

void StepScene(bool forward)
{
    SceneListCategory *categories = sceneInfo.listCategory;
    const int32_t count = sceneInfo.categoryCount;
    if (!categories || !sceneInfo.listData || count == 0)
        return;
    if (sceneInfo.activeCategory >= count)
        sceneInfo.activeCategory = 0;

    // The position wraps in 16 bits, so going backwards from 0 gives 65535, which fails the range
    // test below unless the category ends there.
    sceneInfo.listPos = (uint16_t)(sceneInfo.listPos + (forward ? 1 : -1));
    // One round through the categories at most: every one of them may be empty.
    for (int32_t tries = 0; tries <= count; ++tries) {
        const SceneListCategory &category = categories[sceneInfo.activeCategory];
        // A category takes the position only when it holds scenes and the position lies between
        // its start and end offsets.
        if (sceneInfo.listPos >= category.sceneOffsetStart && sceneInfo.listPos <= category.sceneOffsetEnd
            && category.sceneCount != 0)
            return;
        if (forward) {
            sceneInfo.activeCategory = (uint8_t)(sceneInfo.activeCategory + 1 >= count ? 0 : sceneInfo.activeCategory + 1);
            // Going forwards enters the next category at its first offset, wrapping after the last
            // category.
            sceneInfo.listPos = categories[sceneInfo.activeCategory].sceneOffsetStart;
        }
        else {
            sceneInfo.activeCategory = (uint8_t)(sceneInfo.activeCategory == 0 ? count - 1 : sceneInfo.activeCategory - 1);
            // Going backwards enters the previous category at its last offset, wrapping before the
            // first category.
            sceneInfo.listPos = categories[sceneInfo.activeCategory].sceneOffsetEnd;
        }
    }
}
