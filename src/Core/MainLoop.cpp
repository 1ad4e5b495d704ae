/*
 * Runs the engine from start to finish. StartEngine parses the command line, creates the memory
 * pools, reads the settings, opens the window, initialises the engine generation and starts the
 * frame timer. RunEngineFrame handles events and runs one frame when the timer says one is due.
 * ShutdownEngine then releases the subsystems. engineRunning is the state they share: StartEngine
 * sets it only when the window opens, and RunMainLoop loops until a frame returns false.
 */
#include "Core/MainLoop.hpp"

#include <cstring>

#include "Audio/AudioDevice.hpp"
#include "Core/CommandLine.hpp"
#include "Core/EngineCore.hpp"
#include "Core/EngineStates.hpp"
#include "Core/FrameTimer.hpp"
#include "Core/GameConfig.hpp"
#include "Core/GameLink.hpp"
#include "Core/Generation.hpp"
#include "Core/Log.hpp"
#include "Core/LogicLibrary.hpp"
#include "Core/Settings.hpp"
#include "Core/Storage.hpp"
#include "Dev/DevMenu.hpp"
#include "Graphics/RenderDevice.hpp"
#include "Graphics/Screens.hpp"
#include "Graphics/VideoSettings.hpp"
#include "Graphics/Window.hpp"
#include "Input/Controllers.hpp"
#include "Mods/ModLoader.hpp"
#include "Mods/ModServices.hpp"
#include "Platform/PlatformWindow.hpp"
#include "Scene/DebugHitboxes.hpp"
#include "Scene/Entity.hpp"
#include "Scene/SceneInfo.hpp"
#include "User/UserCore.hpp"

#if KOBU_LEGACY
#include "Legacy/Script/LegacyScript.hpp"
#endif

// Reset to 0 by StartEngine and raised once per due frame, before the user-core pause check, so
// paused frames are counted too.
uint32_t engineFrameCount = 0;
bool32 engineStorageReady = 0;

namespace {

#if KOBU_LEGACY
// Copied into the game title before the window opens; ApplyWindowTitle later shows whatever the
// title holds after the generation is initialised.
const char *const ProgramName = "KOBUv5U";
#else
const char *const ProgramName = "KOBUv5";
#endif

// Opens the developer menu from a touch in the top-left 32 x 32 pixels of screen 0.
void CheckDevMenuTouchCorner()
{
    // At most 16 touches are looked at, whatever touchStates.count says. Touch coordinates are
    // scaled by screen 0's size; for example x 0.05 on a 424-wide screen gives 21, inside the
    // corner.
    for (int32_t t = 0; t < touchStates.count && t < 16; ++t) {
        if (!touchStates.down[t])
            continue;
        const int32_t x = (int32_t)(touchStates.x[t] * (float)screens[0].size.x);
        const int32_t y = (int32_t)(touchStates.y[t] * (float)screens[0].size.y);
        // Only when the developer menu is enabled, not already showing, and legacyState is
        // nonzero.
        if (x <= 32 && y <= 32 && engineCore.devMenu && sceneInfo.state != EngineStateDeveloperMenu
            && engineCore.legacyState != 0)
            OpenDevMenu();
    }
}

} // namespace

void ApplyWindowTitle()
{
    Platform::SetWindowTitle(gameTitle.title);
}

bool StartEngine(const char *commandLine)
{
    engineFrameCount = 0;
    ParseCommandLine(commandLine);
    // "console=true": standard output is the terminal already; the flag routes the log there.
    engineRunning = 0;

    // On failure the function returns before anything else starts, with engineRunning still 0, so
    // RunMainLoop skips the loop and goes straight to ShutdownEngine.
    engineStorageReady = InitStorage();
    if (!engineStorageReady) {
        // Nothing else starts: no settings (so no refresh rate), no frame timer, no loop.
        PrintLog(LogNormal, "Unable to create the memory pools; the engine does not start");
        return true;
    }

    InitUserCore();
    LoadSettingsINI();
    PrintLog(LogNormal, "Settings read: game logic \"%s\", %d frames a second", gameLogicName,
             (int)videoSettings.refreshRate);
    platformSettings.platform = userCore->GetUserPlatform();
    // Saved and restored after the generation initialisation, so whatever that step leaves in
    // videoSettings.screenShader does not replace the choice read from the settings.
    const int32_t chosenShader = videoSettings.screenShader;
    CopyToField(gameTitle.title, sizeof(gameTitle.title), ProgramName);

    // Without a window, engineRunning stays 0 and a quit is requested, but start-up carries on and
    // returns true, so shutdown still runs.
    if (CreateGameWindow()) {
        engineRunning = 1;
        currentScreen = &screens[0];
        videoSettings.screenCount = 1;
    }
    else {
        Platform::RequestQuit();
    }

#if KOBU_LEGACY
    Legacy::v3::InitAliasTable();
    Legacy::v4::InitAliasTable();
    // The generation is 0 while the mod API is set up for legacy use, and 5 before the real
    // generation is detected.
    engineCore.generation = 0;
    InitModAPI(1);
    engineCore.generation = 5;
    DetectEngineGeneration();
#endif

    // False makes RunMainLoop return at once, with no loop and no ShutdownEngine.
    if (!userCore->CheckAPIInitialized())
        return false;

    InitEngineGeneration();
    PrintLog(LogNormal, "Generation %d game \"%s\" (%s): %d scenes in %d categories", (int)engineCore.generation,
             gameTitle.title, gameTitle.version, (int)sceneInfo.categoryCount ? (int)sceneList.size() : 0,
             (int)sceneInfo.categoryCount);
    videoSettings.screenShader = chosenShader;
    InitShaders();
    ApplyWindowTitle();
    // No shader index read from the settings is negative, so -1 differs from every one of them.
    lastPresentedShader = -1;
    InitFrameTimer();
    return true;
}

bool RunEngineFrame()
{
    // Events are handled on every call, due frame or not; a false result ends the loop without
    // running a frame.
    if (!ProcessEvents())
        return false;
    // Not due yet: true keeps the loop going and the caller simply calls again.
    if (!CheckFrameDue())
        return true;

    AdvanceFrameTimer();
    ++engineFrameCount;
    AudioDevice::Update();
    // A pause reported by the user core skips the rest of the frame, after audio and the frame
    // count have already advanced.
    if (userCore) {
        userCore->FrameInit();
        if (userCore->CheckEnginePause())
            return engineRunning != 0;
    }

    UpdateFocusPause();

    // Read before the frame runs. When no frame runs, this earlier state decides whether the last
    // image is presented again; a frame that runs checks the state afresh, because the frame may
    // change it.
    const bool windowActive = videoSettings.windowState == WindowStateActive;
    // Bit 0 of focusPaused is the focus pause; the engine steps only when it is clear.
    if (engineCore.initialized && !(engineCore.focusPaused & 1)) {
        // The per-frame resets come before the reload and the frame step, so both start from
        // empty.
        ResetForeachStack();
        debugHitboxCount = 0;
        ReloadEngineIfRequested();
        ProcessControllerDebugging();
#if KOBU_LEGACY
        if (LegacyGenerationRunning())
            ProcessLegacyFrame();
        else
            StepEngineFrame();
#else
        StepEngineFrame();
#endif
        if (videoSettings.windowState == WindowStateActive) {
            CheckDevMenuTouchCorner();
            // Frame buffers are copied only when deviceCreated is exactly 1.
            if (engineCore.deviceCreated == 1)
                CopyFrameBuffers();
            if ((engineCore.focusPaused & 1) || engineCore.deviceCreated == 1)
                UpdateScreenDimming();
            PresentFrame();
        }
    }
    else if (windowActive) {
        if ((engineCore.focusPaused & 1) || engineCore.deviceCreated == 1)
            UpdateScreenDimming();
        PresentFrame();
    }
    return engineRunning != 0;
}

void ShutdownEngine()
{
    // Waits for a music loader thread first: it writes into the music pool and the decoder.
    AudioDevice::Release();
    // The audio is released before the render device and the storage, and the mods and the
    // game-logic library go after all of them.
    ReleaseRenderDevice(true);
    // 0 means the settings are written only if settingsChanged is set.
    SaveSettingsINI(0);
    ReleaseUserCore();
    ReleaseStorage();
    UnloadMods();
    UnloadGameLogic();
    engineRunning = 0;
}

int32_t RunMainLoop(const char *commandLine)
{
    if (!StartEngine(commandLine))
        return 0;
    // The loop also stops when a frame returns false, for example when events end the run;
    // ShutdownEngine follows in both cases.
    while (engineRunning) {
        if (!RunEngineFrame())
            break;
    }
    ShutdownEngine();
    return 0;
}
